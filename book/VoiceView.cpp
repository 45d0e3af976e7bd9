/*
 * Draws the speech state as a small clickable widget. setState() is the entry point: it updates
 * the accessible description, runs or stops the timer and asks for a repaint. While speaking, each
 * timeout moves m_phase on, and paintEvent() derives the bar heights from it. Mouse handling is
 * separate and ends in clicked(), leaving the state untouched.
 */
#include "book/VoiceView.h"

#include "ui/ColourCode.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include <cmath>
#include <utility>

VoiceView::VoiceView(QWidget *parent)
    : QWidget(parent)
    , m_animation(new QTimer(this))
{
    // Reachable with the Tab key, while a click doesn't take the focus.
    setFocusPolicy(Qt::TabFocus);
    // setState() ignores an unchanged state, so the initial one has to be described here.
    setAccessibleDescription(describe(m_state));
    m_animation->setInterval(80);
    connect(m_animation, &QTimer::timeout, this, &VoiceView::advance);
}

void VoiceView::setState(SpeechControl::State state)
{
    if (state == m_state)
        return;
    m_state = state;
    setAccessibleDescription(describe(state));
    if (state == SpeechControl::State::Speaking) {
        m_animation->start();
    } else {
        m_animation->stop();
        // The next reading starts the wave from the same position.
        m_phase = 0;
    }
    update();
}

QString VoiceView::describe(SpeechControl::State state)
{
    switch (state) {
    case SpeechControl::State::Starting:
        return QStringLiteral("Preparando la voz");
    case SpeechControl::State::Idle:
        return QStringLiteral("Lista para leer");
    case SpeechControl::State::Speaking:
        return QStringLiteral("Leyendo en voz alta");
    case SpeechControl::State::Unavailable:
        break;
    }
    // Outside the switch, so that a value not listed there also gets a text.
    return QStringLiteral("Lectura en voz alta no disponible");
}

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
    // A left release always clears the flag, wherever it happens. The release of another button
    // stops at the first test and leaves a left press pending.
    if (event->button() != Qt::LeftButton || !std::exchange(m_pressed, false)) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    // Dragging off the view before releasing cancels the click.
    if (rect().contains(event->position().toPoint()))
        emit clicked();
}

void VoiceView::advance()
{
    // Eight steps of a quarter of pi make one full sine period, so the wrap is seamless; at 80 ms
    // a step the wave repeats every 640 ms.
    m_phase = (m_phase + 1) % 8;
    update();
}

void VoiceView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect area = rect();
    const QColor base = ColourCode::toColor(ColourCode::WindowBackground);
    const QColor accent = ColourCode::toColor(ColourCode::Highlight);
    const QColor border = palette().color(QPalette::Mid);

    switch (m_state) {
    case SpeechControl::State::Speaking: {
        painter.fillRect(area, accent);
        // Sound bars rising and falling along the edges outside the ellipse.
        painter.setPen(Qt::NoPen);
        painter.setBrush(base);
        const int bars = 6;
        // Twelve slots for six bars and the gaps between them. In a 120 pixel wide view each is 10
        // wide and the bars start at 5, 25 and so on to 105, leaving 5 at both ends.
        const qreal barWidth = area.width() / qreal(bars * 2);
        for (int i = 0; i < bars; ++i) {
            // Between 0 and 1. The i * 2 puts each bar a quarter period ahead of its left
            // neighbour, which makes the wave travel.
            const qreal level = 0.5 + 0.5 * std::sin((m_phase + i * 2) * 3.14159 / 4);
            // At least 2 pixels, so no bar vanishes; in a view 100 high it grows to 20.
            const qreal height = 2 + level * area.height() * 0.18;
            const qreal x = barWidth * (0.5 + 2 * i);
            painter.drawRect(QRectF(x, 0, barWidth, height));
            painter.drawRect(QRectF(x, area.height() - height, barWidth, height));
        }
        break;
    }
    case SpeechControl::State::Unavailable:
        painter.fillRect(area, palette().color(QPalette::Disabled, QPalette::Window));
        painter.setPen(QPen(palette().color(QPalette::Disabled, QPalette::WindowText), 2));
        painter.drawLine(area.topLeft(), area.bottomRight());
        painter.drawLine(area.topRight(), area.bottomLeft());
        break;
    case SpeechControl::State::Starting:
    case SpeechControl::State::Idle:
        painter.fillRect(area, base);
        break;
    }
    painter.setPen(border);
    painter.setBrush(Qt::NoBrush);
    // A one pixel outline reaches one pixel beyond the rectangle's width and height, so without
    // the adjustment the right and bottom edges would be cut off.
    painter.drawRect(area.adjusted(0, 0, -1, -1));
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        painter.drawRect(area.adjusted(1, 1, -2, -2));
    }
}
