// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FigureView.h"

#include "AccessibleInterface.h"
#include "Figure.h"
#include "FigureDrawings.h"
#include "FigureStyle.h"
#include "FigureViewAccessible.h"
#include "MessagePacer.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {

// The card's shadow, below and to the right of it, in logical pixels.
constexpr int shadowRight = 5;
constexpr int shadowBottom = 6;
// A screen reader is told of a figure held moving at most this often.
constexpr int announcementIntervalMs = 500;
// The bytes of the drawings kept at a ratio of 1 (four times as many at 2): a maximized window
// keeps three on 1366 x 768 (1,3 MB each), the figure shown and those of the pages before and
// after it, and two on 1920 x 1080 (2,7 MB each), the least FigureDrawings keeps.
constexpr qint64 drawingsBudgetBytes = 4 * 1024 * 1024;

QString readHint()
{
    return QStringLiteral("Espacio o Intro: leer la figura en voz alta.");
}

} // namespace

FigureView::FigureView(QWidget *parent)
    : QWidget(parent)
    , m_pacer(new MessagePacer(announcementIntervalMs, this))
    , m_drawings(new FigureDrawings(drawingsBudgetBytes, this))
{
    useAccessibleInterface<FigureView, FigureViewAccessible>();
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true); // the handle shows a hand under the mouse
    // Descriptions posted by moveFigure() leave as moved() only when the pacer lets them through.
    connect(m_pacer, &MessagePacer::passed, this, &FigureView::moved);
}

FigureView::~FigureView() = default;

void FigureView::setFigure(Figure *figure)
{
    if (figure == m_figure)
        return;
    disconnect(m_figureChanged);
    m_figure = figure;
    // A description of the former figure still waiting must not be announced once another is
    // shown.
    m_pacer->drop();
    if (figure)
        m_figureChanged = connect(figure, &Figure::changed, this, &FigureView::figureChanged);
    describe();
    update();
}

void FigureView::figureChanged()
{
    // Its drawing, kept, was dropped as it changed.
    describe();
    update();
}

// Rebuilds name, description and tooltip from the figure's present state, so it has to run after
// every change of it. A figure without key help leaves out that part and its separator; without a
// figure all three are cleared.
void FigureView::describe()
{
    if (m_figure) {
        setAccessibleName(QStringLiteral("Figura: ") + m_figure->subject());
        const QString keys = m_figure->keyHelp();
        setAccessibleDescription(m_figure->description() + QLatin1Char(' ')
                                 + (keys.isEmpty() ? QString() : keys + QLatin1Char(' '))
                                 + readHint());
        setToolTip(keys.isEmpty() ? readHint() : keys + QLatin1Char('\n') + readHint());
    } else {
        setAccessibleName(QString());
        setAccessibleDescription(QString());
        setToolTip(QString());
    }
}

QRect FigureView::geometryIn(const QRect &room)
{
    const QSizeF card = Figure::cardSize;
    // The tighter side sets the scale, after setting the shadow's fixed pixels aside. A room of
    // 665 x 646 gives min(660 / 220, 640 / 320) = 2, so a view of 445 x 646.
    const qreal scale = std::min((room.width() - shadowRight) / card.width(),
                                 (room.height() - shadowBottom) / card.height());
    const QSize size(int(std::floor(card.width() * scale)) + shadowRight,
                     int(std::floor(card.height() * scale)) + shadowBottom);
    // A room 266 high allows a scale of 260 / 320, a card 178 wide, and so an empty rectangle.
    if (size.width() - shadowRight < minimumWidth)
        return {};
    return QRect(room.topLeft(), size);
}

QRectF FigureView::cardRect() const
{
    return QRectF(0, 0, width() - shadowRight, height() - shadowBottom);
}

qreal FigureView::scale() const
{
    const QRectF card = cardRect();
    // Rounding down in geometryIn() can leave the two ratios slightly apart; the smaller one keeps
    // the whole figure on the card.
    return std::min(card.width() / Figure::cardSize.width(),
                    card.height() / Figure::cardSize.height());
}

QPointF FigureView::toCard(QPointF point) const
{
    // A division is enough because the card starts at the view's own origin.
    return point / scale();
}

const QPixmap *FigureView::drawingOf(Figure *figure, FigureDrawings::Use use)
{
    const qreal ratio = devicePixelRatioF();
    // The drawing covers the whole view, shadow included, in device pixels: 445 x 646 at a ratio
    // of 2 asks for 890 x 1292.
    return m_drawings->drawingOf(
            figure, (QSizeF(size()) * ratio).toSize(), ratio, &FigureView::paintCard,
            [this, figure](QPainter &painter) {
                painter.scale(scale(), scale());
                // Set after the scale, so the clip is in design units and keeps the figure off the
                // shadow.
                painter.setClipRect(QRectF(QPointF(0, 0), Figure::cardSize));
                figure->paint(painter);
            },
            use);
}

void FigureView::drawAhead(Figure *figure)
{
    if (figure && isVisible() && !size().isEmpty())
        drawingOf(figure, FigureDrawings::Use::Ahead);
}

void FigureView::paintEvent(QPaintEvent *)
{
    if (!m_figure)
        return;
    const QPixmap *drawing = drawingOf(m_figure, FigureDrawings::Use::Shown);
    QPainter painter(this);
    painter.drawPixmap(0, 0, *drawing);
    // Painted over the copy and not into the kept drawing, so a change of focus needs no new
    // drawing of the figure.
    if (hasFocus())
        paintFocusFrame(painter);
    emit painted();
}

// Paper with the edge of the book's pages, lifted off the table by a soft shadow of stacked
// translucent outlines, as the book's own, on a paint device of the given size (in logical
// pixels: the view's, or the smaller one FigureDrawings makes its card from).
void FigureView::paintCard(QPainter &painter, QSizeF size)
{
    const QRectF card(0, 0, size.width() - shadowRight, size.height() - shadowBottom);
    painter.setPen(Qt::NoPen);
    // From the widest outline to the narrowest, with alpha 8, 13, 18 and 23: they overlap towards
    // the middle, so the shadow fades outwards.
    for (int layer = 0; layer < 4; ++layer) {
        const qreal grow = 3 - layer;
        painter.setBrush(QColor(0, 0, 0, 8 + 5 * layer));
        painter.drawRoundedRect(card.translated(3, 4).adjusted(-grow, -grow, grow, grow), 6 + grow,
                                6 + grow);
    }
    painter.setBrush(FigureStyle::paper);
    painter.setPen(QPen(FigureStyle::paperEdge, 1));
    // Half a pixel inwards, the 1-pixel pen falls within the card's bounds.
    painter.drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
}

void FigureView::paintFocusFrame(QPainter &painter) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(cardRect().adjusted(2, 2, -2, -2), 5, 5);
}

template<typename Move>
void FigureView::moveFigure(Move move)
{
    // The figure must be set, as the event handlers check first. Comparing descriptions, and not
    // positions, keeps a step that changes no wording, such as one against a limit, from being
    // announced.
    const QString before = m_figure->description();
    move();
    const QString after = m_figure->description();
    if (after != before)
        m_pacer->post(after);
}

void FigureView::keyPressEvent(QKeyEvent *event)
{
    // Keys of the numeric keypad carry their own modifier and are let through; any other modifier
    // leaves the key to the parent class, so shortcuts still work.
    if (!m_figure || (event->modifiers() & ~Qt::KeypadModifier)) {
        QWidget::keyPressEvent(event);
        return;
    }
    using Axis = Figure::Axis;
    switch (event->key()) {
    case Qt::Key_Up:
        moveFigure([this] { m_figure->step(Axis::Main, +1); });
        break;
    case Qt::Key_Down:
        moveFigure([this] { m_figure->step(Axis::Main, -1); });
        break;
    case Qt::Key_Right:
        moveFigure([this] { m_figure->step(Axis::Second, +1); });
        break;
    case Qt::Key_Left:
        moveFigure([this] { m_figure->step(Axis::Second, -1); });
        break;
    case Qt::Key_Home:
        moveFigure([this] { m_figure->stepToEnd(false); });
        break;
    case Qt::Key_End:
        moveFigure([this] { m_figure->stepToEnd(true); });
        break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A held key asks for one reading only; its repeats are still accepted below.
        if (!event->isAutoRepeat())
            emit readRequested();
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void FigureView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_figure) {
        QWidget::mousePressEvent(event);
        return;
    }
    event->accept();
    m_pressed = true;
    m_moved = false;
    m_pressPoint = event->position().toPoint();
    // Settled once, at the press: a drag that begins off the handle never picks it up on the way.
    m_holding = m_figure->isHandle(toCard(event->position()));
    if (m_holding) {
        m_figure->grab(toCard(event->position()));
        setCursor(Qt::ClosedHandCursor);
    }
}

void FigureView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_figure)
        return;
    const QPointF point = toCard(event->position());
    if (!m_pressed) {
        setCursor(m_figure->isHandle(point) ? Qt::OpenHandCursor : Qt::ArrowCursor);
        return;
    }
    // Small shakes of the hand still count as a click. Once the distance is passed, m_moved stays
    // set until the release, even if the mouse returns to where it was pressed.
    if (!m_moved
        && (event->position().toPoint() - m_pressPoint).manhattanLength()
                   < QApplication::startDragDistance())
        return;
    m_moved = true;
    // A drag off the handle moves nothing, but it still keeps the release from being taken as a
    // click.
    if (m_holding)
        moveFigure([this, point] { m_figure->dragTo(point); });
}

void FigureView::mouseReleaseEvent(QMouseEvent *event)
{
    // The button is tested first, so the release of another one leaves m_pressed as it is and the
    // gesture goes on.
    if (event->button() != Qt::LeftButton || !std::exchange(m_pressed, false)) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    const bool dragged = std::exchange(m_moved, false);
    if (std::exchange(m_holding, false))
        setCursor(Qt::OpenHandCursor);
    // A click on the handle without a drag asks for the reading too; letting go outside the view
    // cancels it.
    if (!dragged && rect().contains(event->position().toPoint()))
        emit readRequested();
}
