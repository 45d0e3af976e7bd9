// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "VoiceView.h"

#include "AccessibleInterface.h"

#include "VoiceViewAccessible.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QToolTip>

#include <utility>

namespace {

// The symbol is drawn on a 49 x 41 grid, the rectangle's design size, scaled to the widget.
constexpr QSizeF designSize(49, 41);

// The colours of each state.
struct Look
{
    QColor face;
    QColor speaker;
    QColor mark; // dots, waves or cross
    QColor moving; // the wave the sound has reached
};

// Colours left invalid are ones paintSymbol() does not use in that state: Idle has no mark, and
// only Speaking has a moving wave. Unavailable leaves the switch for the final return, which also
// covers a value outside the enumeration.
Look lookFor(VoiceView::State state)
{
    switch (state) {
    case VoiceView::State::Starting:
        return {QColor(0xFF, 0xFF, 0xFF), QColor(0x5F, 0x73, 0x96), QColor(0x5F, 0x73, 0x96), {}};
    case VoiceView::State::Idle:
        return {QColor(0xFF, 0xFF, 0xFF), QColor(0x1C, 0x3A, 0x6E), {}, {}};
    case VoiceView::State::Speaking:
        return {QColor(0x24, 0x5E, 0xA8), QColor(0xFF, 0xFF, 0xFF), QColor(0xFF, 0xFF, 0xFF),
                QColor(0xFF, 0xD8, 0x4D)};
    case VoiceView::State::Unavailable:
        break;
    }
    return {QColor(0xDC, 0xDC, 0xDC), QColor(0x74, 0x74, 0x74), QColor(0xC6, 0x28, 0x28), {}};
}

QPen strokePen(const QColor &seen, qreal width)
{
    return QPen(seen, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// The face lies a little inside the ellipse, so that the ellipse's outline and a sliver of its
// fill show around it: a rim.
void paintFace(QPainter &painter, const QColor &seen)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(seen);
    // An inset of 1.5 on each side makes the face 46 x 38 grid units.
    painter.drawEllipse(QRectF(QPointF(0, 0), designSize).adjusted(1.5, 1.5, -1.5, -1.5));
}

void paintSpeaker(QPainter &painter, const QColor &seen)
{
    QPainterPath speaker;
    speaker.addRect(QRectF(11, 16, 5, 9));
    QPolygonF cone;
    cone << QPointF(16, 16) << QPointF(23, 10) << QPointF(23, 31) << QPointF(16, 25);
    speaker.addPolygon(cone);
    speaker.setFillRule(Qt::WindingFill);
    painter.setPen(strokePen(seen, 1));
    painter.setBrush(seen);
    // The body's right side and the cone's narrow end meet at x = 16, from y = 16 to 25.
    // Simplifying merges the two into one outline for the pen.
    painter.drawPath(speaker.simplified());
}

// Shared by paintWaves() and advance(), so that the phase always names one of the arcs drawn.
constexpr int waveCount = 3;

// Three arcs around the mouth of the speaker, nearest first; the one the sound has reached in
// its own colour.
void paintWaves(QPainter &painter, const Look &look, int reached)
{
    painter.setBrush(Qt::NoBrush);
    const QPointF centre(22, 20.5);
    for (int wave = 0; wave < waveCount; ++wave) {
        painter.setPen(strokePen(wave == reached ? look.moving : look.mark, 2.2));
        // The radii are 5.5, 10 and 14.5, so the outermost arc reaches x = 36.5 on the 49-unit
        // grid.
        const qreal radius = 5.5 + 4.5 * wave;
        const QRectF box(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
        // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock: this
        // runs from 45 degrees below the horizontal to 45 above, opening to the right.
        painter.drawArc(box, -45 * 16, 90 * 16);
    }
}

void paintDots(QPainter &painter, const QColor &seen)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(seen);
    for (int dot = 0; dot < 3; ++dot)
        painter.drawEllipse(QPointF(28.5 + 4.5 * dot, 20.5), 1.8, 1.8);
}

void paintCross(QPainter &painter, const QColor &seen)
{
    painter.setPen(strokePen(seen, 2.6));
    painter.drawLine(QPointF(28, 15.5), QPointF(37, 25.5));
    painter.drawLine(QPointF(37, 15.5), QPointF(28, 25.5));
}

} // namespace

VoiceView::VoiceView(QWidget *parent)
    : QWidget(parent)
    , m_animation(new QTimer(this))
{
    useAccessibleInterface<VoiceView, VoiceViewAccessible>();
    // Tab reaches the view, but a click on it does not take the focus from another widget.
    setFocusPolicy(Qt::TabFocus);
    // setState() returns early for the state already held, so the description of the initial state
    // has to be set here.
    setAccessibleDescription(accessibleDescriptionFor(m_state));
    m_animation->setInterval(300);
    connect(m_animation, &QTimer::timeout, this, &VoiceView::advance);
}

void VoiceView::setState(State state)
{
    // Repeating Speaking must not restart the wave from the centre.
    if (state == m_state)
        return;
    m_state = state;
    setAccessibleDescription(accessibleDescriptionFor(state));
    m_phase = 0;
    if (state == VoiceView::State::Speaking)
        m_animation->start();
    else
        m_animation->stop();
    update();
}

QString VoiceView::describe(State state)
{
    switch (state) {
    case VoiceView::State::Starting:
        return QStringLiteral("Preparando la voz");
    case VoiceView::State::Idle:
        return QStringLiteral("Lista para leer");
    case VoiceView::State::Speaking:
        return QStringLiteral("Leyendo en voz alta");
    case VoiceView::State::Unavailable:
        break;
    }
    return QStringLiteral("Lectura en voz alta no disponible");
}

// How to stop the reading is offered only while there is a reading to stop.
QString VoiceView::accessibleDescriptionFor(State state)
{
    if (state != State::Speaking)
        return describe(state);
    return describe(state) + QStringLiteral(". Espacio, Intro o Esc: dejar de leer");
}

// While reading aloud is not available, the rectangle shows its tooltip (why not) when the
// keyboard brings the focus to it: a greyed "Leer" takes no focus, and a tooltip otherwise comes
// only under the mouse.
void VoiceView::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    if (m_state != State::Unavailable || event->reason() == Qt::MouseFocusReason)
        return;
    // Once the focus has settled: a tooltip goes away with any focus event after it.
    QTimer::singleShot(0, this, [this] {
        if (hasFocus() && m_state == State::Unavailable && !toolTip().isEmpty())
            QToolTip::showText(mapToGlobal(QPoint(0, height())), toolTip(), this);
    });
}

// Only the left button arms a click. Others go to QWidget, which ignores the press so that it can
// reach the parent. Qt's default double-click handler calls this too, so a double click emits
// clicked() twice.
void VoiceView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_pressed = true;
    event->accept();
}

void VoiceView::mouseReleaseEvent(QMouseEvent *event)
{
    // The exchange reads the flag and clears it in one step, so each press gives at most one
    // click. It is not evaluated for other buttons: releasing the right one while the left is held
    // leaves the click armed.
    if (event->button() != Qt::LeftButton || !std::exchange(m_pressed, false)) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    // Qt sends the release to the widget that was pressed even when the pointer has left it, so
    // dragging off the view cancels the click. The whole rectangle counts, corners included.
    if (rect().contains(event->position().toPoint()))
        emit clicked();
}

void VoiceView::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        emit clicked();
        return;
    default:
        // Other keys, Escape among them, are left to QWidget, which passes on what it does not use
        // to the parent.
        QWidget::keyPressEvent(event);
    }
}

void VoiceView::advance()
{
    // With three waves the phase runs 0, 1, 2, 0; at 300 ms a step, a full round takes 900 ms.
    m_phase = (m_phase + 1) % waveCount;
    update();
}

void VoiceView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.save();
    // Each axis has its own factor, so the symbol fills the widget even when the proportions
    // differ: at 98 x 41 it is stretched to twice its width. The saved state is restored
    // afterwards because the focus mark is measured in widget pixels.
    painter.scale(width() / designSize.width(), height() / designSize.height());
    paintSymbol(painter);
    painter.restore();
    if (hasFocus())
        paintFocusMark(painter);
}

void VoiceView::paintSymbol(QPainter &painter) const
{
    const Look look = lookFor(m_state);
    // The face goes first, as the speaker and the marks are painted over it.
    paintFace(painter, look.face);
    paintSpeaker(painter, look.speaker);
    switch (m_state) {
    case VoiceView::State::Starting:
        paintDots(painter, look.mark);
        break;
    case VoiceView::State::Idle:
        break;
    case VoiceView::State::Speaking:
        paintWaves(painter, look, m_phase);
        break;
    case VoiceView::State::Unavailable:
        paintCross(painter, look.mark);
        break;
    }
}

// A dotted frame along the rectangle's edge, seen in the corners beside the ellipse.
void VoiceView::paintFocusMark(QPainter &painter) const
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    // A one-pixel pen draws a rectangle one pixel wider and higher than its size; without the
    // adjustment the right and bottom sides would fall outside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
