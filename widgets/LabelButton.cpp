// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "LabelButton.h"

#include "AccessibleInterface.h"

#include "ColourCode.h"
#include "LabelButtonAccessible.h"
#include "WidgetColours.h"

#include <QAccessible>
#include <QApplication>

#include <QMouseEvent>
#include <QPainter>

#include <utility>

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
    finishPendingClick();
    keepMouse();
    m_inDoubleClick = false;
    if (isClickButton(event->button()))
        m_clickButtonsDown |= event->button();
    setBackground(pressColour);
    event->accept();
}

void LabelButton::mouseReleaseEvent(QMouseEvent *event)
{
    m_awaitedRelease.reset();
    setBackground(m_releaseColour);
    event->accept();
    if (event->buttons() == Qt::NoButton)
        letMouseGo();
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
    keepMouse();
    if (isClickButton(event->button()))
        m_clickButtonsDown |= event->button();
    event->accept();
}

// The label keeps the mouse while a button is held: the release comes back here even when the
// pointer has left it. Qt's own implicit grab is not enough, as it can lose track of a gesture
// that another button began (a context menu opened and closed meanwhile), and then a release
// reaches the window but no widget. A grab of the pointer would cost two round trips to the X
// server with every click, so the label watches the releases that reach the application's
// windows until its buttons are let go, and takes one that no widget gave it as its own, at the
// same place on the screen, once the window has dealt with it.
void LabelButton::keepMouse()
{
    if (m_keepingMouse)
        return;
    m_keepingMouse = true;
    qApp->installEventFilter(this);
}

void LabelButton::letMouseGo()
{
    if (!m_keepingMouse)
        return;
    m_keepingMouse = false;
    qApp->removeEventFilter(this);
}

bool LabelButton::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease && watched->isWindowType() && m_keepingMouse) {
        const auto *release = static_cast<QMouseEvent *>(event);
        m_awaitedRelease = MissedRelease{release->button(), release->buttons(),
                                         release->modifiers(), release->globalPosition()};
        QMetaObject::invokeMethod(this, &LabelButton::takeMissedRelease, Qt::QueuedConnection);
    }
    return false;
}

void LabelButton::takeMissedRelease()
{
    if (!m_awaitedRelease)
        return;
    const MissedRelease missed = *std::exchange(m_awaitedRelease, std::nullopt);
    QMouseEvent release(QEvent::MouseButtonRelease, mapFromGlobal(missed.globalPosition),
                        missed.globalPosition, missed.button, missed.buttons, missed.modifiers);
    mouseReleaseEvent(&release);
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
