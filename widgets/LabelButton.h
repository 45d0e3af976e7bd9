// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLabel>
#include <QTimer>
#include <QtGlobal>

#include <optional>

// A label that acts as a push button: its background takes the press colour while a mouse
// button is held on it and the release colour when the button is let go. A left or right
// press and release on the label emits clicked(); the middle button only colours. A double
// click acts once, and its second press shows no press colour.
class LabelButton : public QLabel
{
    Q_OBJECT

public:
    static constexpr quint32 pressColour = 0x00FF8080;
    static constexpr quint32 borderColour = 0x80000008; // window text

    LabelButton(const QString &caption, quint32 initialBackground, quint32 releaseColour,
                QWidget *parent = nullptr);

    void setTextColour(quint32 code);

    quint32 background() const { return m_background; }
    quint32 releaseColour() const { return m_releaseColour; }

    // Runs the action as a click does (used by the accessibility press action).
    void click();
    // A click from the keyboard: the press colour for a moment, then the release colour and the
    // action, in the order a mouse click shows them. A key pressed again before the moment is
    // over completes the pending click first, so every key press acts once.
    void animateClick();
    bool isClickPending() const { return m_keyClickPending; }
    // Runs a pending keyboard click now; nothing when none is pending.
    void finishPendingClick();

    // Names the key that clicks the button, for the tooltip and for assistive technology.
    void setKeyHint(const QString &hint);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setBackground(quint32 code);
    void keepMouse();
    void letMouseGo();
    void takeMissedRelease();
    static bool isClickButton(Qt::MouseButton button);

    quint32 m_background;
    quint32 m_releaseColour;
    Qt::MouseButtons m_clickButtonsDown;
    bool m_inDoubleClick = false;
    bool m_keepingMouse = false;
    // A release that reached a window while the label kept the mouse, until the label has it.
    struct MissedRelease
    {
        Qt::MouseButton button = Qt::NoButton;
        Qt::MouseButtons buttons;
        Qt::KeyboardModifiers modifiers;
        QPointF globalPosition;
    };
    std::optional<MissedRelease> m_awaitedRelease;
    QTimer m_keyRelease;
    bool m_keyClickPending = false;
};
