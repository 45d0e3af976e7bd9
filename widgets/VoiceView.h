// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>

class QFocusEvent;
class QKeyEvent;
class QMouseEvent;
class QPainter;
class QTimer;

// voz: the speech engine's place in the book window, drawn over the ellipse Shape1. A speaker
// shows the engine's state: dimmed with dots while the voice starts, dark on a light face when
// ready, light with sound waves on a blue face while reading (a bright wave moves outward), grey
// and crossed out when unavailable. The face lies a little inside the ellipse, whose rim frames
// it; the corners are left to the page. A click on it (left button pressed and released on it),
// or Space or Return while it has the focus, is clicked().
class VoiceView : public QWidget
{
    Q_OBJECT

public:
    explicit VoiceView(QWidget *parent = nullptr);

    // What the voice is doing, as the view shows it.
    enum class State { Starting, Idle, Speaking, Unavailable };

    void setState(State state);
    State state() const { return m_state; }

    static QString describe(State state);
    // What a screen reader says of the view: the state and, while there is a voice, how to stop
    // the reading.
    static QString accessibleDescriptionFor(State state);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    void advance();
    void paintSymbol(QPainter &painter) const;
    void paintFocusMark(QPainter &painter) const;

    State m_state = State::Starting;
    QTimer *m_animation;
    int m_phase = 0; // while reading: the wave the sound has reached
    bool m_pressed = false; // the left button went down on the view
};
