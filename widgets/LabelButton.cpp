// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "LabelButton.h"

#include "AccessibleInterface.h"

#include "ColourCode.h"
#include "LabelButtonAccessible.h"
#include "WidgetColours.h"

#include <QAccessible>

#include <QMouseEvent>
#include <QPainter>

namespace {

// As long as a quick press of a mouse button shows the press colour.
constexpr int keyPressShownMs = 100;

} // namespace

LabelButton::LabelButton(const QString &caption, quint32 initialBackground, quint32 releaseColour,
                         QWidget *parent)
    : QLabel(caption, parent)
    , m_background(initialBackground)
    , m_releaseColour(releaseColour)
{
    useAccessibleInterface<LabelButton, LabelButtonAccessible>();
    setFrameStyle(QFrame::NoFrame);
    setContentsMargins(1, 1, 1, 1); // room for the flat border drawn in paintEvent
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setWordWrap(true);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::NoFocus);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setTextColour(ColourCode::WindowText);
    setBackground(initialBackground);
    m_keyRelease.setSingleShot(true);
    m_keyRelease.setInterval(keyPressShownMs);
    connect(&m_keyRelease, &QTimer::timeout, this, &LabelButton::finishPendingClick);
}

void LabelButton::setTextColour(quint32 code)
{
    WidgetColours::setColour(this, QPalette::WindowText, code);
}

void LabelButton::click()
{
    emit clicked();
}

void LabelButton::animateClick()
{
    finishPendingClick();
    setBackground(pressColour);
    m_keyClickPending = true;
    m_keyRelease.start();
}

void LabelButton::finishPendingClick()
{
    if (!m_keyClickPending)
        return;
    m_keyClickPending = false;
    m_keyRelease.stop();
    setBackground(m_releaseColour);
    emit clicked();
}

void LabelButton::setKeyHint(const QString &hint)
{
    setToolTip(hint);
    setAccessibleDescription(hint);
}

bool LabelButton::isClickButton(Qt::MouseButton button)
{
    return button == Qt::LeftButton || button == Qt::RightButton;
}

void LabelButton::mousePressEvent(QMouseEvent *event)
{
    // The label keeps the mouse while a button is held, so the release comes back here even
    // when the pointer has left it. Qt's own implicit grab is not enough: it can lose track of a
    // gesture that another button began (a context menu opened and closed meanwhile).
    finishPendingClick();
    grabMouse();
    m_inDoubleClick = false;
    if (isClickButton(event->button()))
        m_clickButtonsDown |= event->button();
    setBackground(pressColour);
    event->accept();
}

void LabelButton::mouseReleaseEvent(QMouseEvent *event)
{
    setBackground(m_releaseColour);
    event->accept();
    if (event->buttons() == Qt::NoButton)
        releaseMouse();
    const Qt::MouseButton button = event->button();
    if (!isClickButton(button) || !m_clickButtonsDown.testFlag(button))
        return;
    m_clickButtonsDown &= ~Qt::MouseButtons(button);
    if (m_inDoubleClick) {
        // The release that ends a double click: the first click already acted.
        m_inDoubleClick = false;
        return;
    }
    if (rect().contains(event->position().toPoint()))
        emit clicked();
}

void LabelButton::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Stands in for the second press of a double click: no press colour, no second action.
    // QLabel's default would run mousePressEvent again.
    m_inDoubleClick = true;
    grabMouse();
    if (isClickButton(event->button()))
        m_clickButtonsDown |= event->button();
    event->accept();
}

void LabelButton::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    QPainter painter(this);
    painter.setPen(ColourCode::toColor(borderColour));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void LabelButton::setBackground(quint32 code)
{
    m_background = code;
    WidgetColours::setColour(this, QPalette::Window, code);
}
