// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PictureWindow.h"

#include "AccessibleInterface.h"
#include "WidgetColours.h"

#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>

namespace {

// A window to assistive technology, named by its title: a plain top-level widget would be a
// "filler" to AT-SPI, which a screen reader does not present as a window.
class PictureWindowAccessible : public QAccessibleWidget
{
public:
    explicit PictureWindowAccessible(PictureWindow *window)
        : QAccessibleWidget(window, QAccessible::Window)
    { }
};

} // namespace

PictureWindow::PictureWindow(const Frame &frame, QWidget *parent)
    : QWidget(parent,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_frame(frame)
    , m_picture(frame.pictureName, frame.pictureSize)
{
    useAccessibleInterface<PictureWindow, PictureWindowAccessible>();
    setWindowTitle(frame.caption);
    setAttribute(Qt::WA_OpaquePaintEvent);
    WidgetColours::setColour(this, QPalette::Window, frame.background);
    if (frame.state == ShowState::Normal)
        setFixedSize(frame.clientSize);
    else
        resize(frame.clientSize);
}

void PictureWindow::showWindow()
{
    if (!m_placed) {
        centreOnScreen();
        m_placed = true;
    }
    if (m_frame.state == ShowState::Maximized)
        showMaximized();
    else
        show();
}

void PictureWindow::centreOnScreen()
{
    const QScreen *screen = this->screen();
    if (!screen)
        return;
    QRect geometry(QPoint(0, 0), m_frame.clientSize);
    geometry.moveCenter(screen->availableGeometry().center());
    move(geometry.topLeft());
}

void PictureWindow::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().brush(backgroundRole()));
    painter.drawPixmap(QPoint(0, 0), m_picture.pixmap(devicePixelRatioF()));
}

void PictureWindow::closeEvent(QCloseEvent *event)
{
    event->accept();
    emit closeBoxClicked();
}

void PictureWindow::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || m_frame.state != ShowState::Maximized
        || !isVisible())
        return;
    // Maximized yet not resizable. A fixed size would keep the window manager from maximizing
    // the window at all, so a window that the user restores or resizes is maximized again. A
    // window manager that offers to minimize it anyway would leave it with no way back (it has
    // no taskbar entry): it comes back at once.
    if (isMinimized() || !(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        QTimer::singleShot(0, this, &PictureWindow::restoreMaximized);
}

void PictureWindow::restoreMaximized()
{
    if (!isVisible() || ((windowState() & Qt::WindowMaximized) && !isMinimized()))
        return;
    const bool wasMinimized = isMinimized();
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
    if (wasMinimized) {
        show();
        raise();
        activateWindow();
    }
}
