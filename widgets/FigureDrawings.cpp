// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FigureDrawings.h"

#include "Figure.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// The figure shown and one drawn ahead, whatever the budget.
constexpr int leastKept = 2;
// The length of the small card's sides between its corners, in device pixels.
constexpr int sideTile = 64;

// Returns the painter it was given, so that it can be set up inside the call that paints with it.
QPainter &antialiased(QPainter &painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    return painter;
}

} // namespace

FigureDrawings::FigureDrawings(qint64 budgetBytes, QObject *parent)
    : QObject(parent)
    , m_budgetBytes(std::max<qint64>(budgetBytes, 0))
{ }

// A drawing takes 4 bytes a pixel: 687 x 998 is 2,742,504 bytes, so a budget of 20,000,000 gives
// 7. At a ratio of 2 both the pixels and the budget are four times as many, and it is still 7. The
// floor of 1 byte keeps an empty size from dividing by zero.
int FigureDrawings::capacity(QSize pixels, qreal ratio) const
{
    const qint64 bytes = std::max<qint64>(qint64(pixels.width()) * pixels.height() * 4, 1);
    const auto budget = qint64(double(m_budgetBytes) * ratio * ratio);
    return int(std::max<qint64>(budget / bytes, leastKept));
}

// The pointer returned points into m_kept, so it holds only until the list next changes: use it at
// once, do not store it.
const QPixmap *FigureDrawings::drawingOf(Figure *figure, QSize pixels, qreal ratio,
                                         const CardPainting &paintCard, const Painting &paintFigure,
                                         Use use)
{
    if (pixels != m_pixels || ratio != m_ratio)
        startSize(pixels, ratio);
    // Before the lookup, because a new shown figure clears every mark and the drawing asked for
    // must then get its own back.
    if (use == Use::Shown)
        startShowing(figure);
    if (const qsizetype index = indexOf(figure); index >= 0) {
        m_kept.move(index, 0);
        m_kept.first().wanted = true;
        return &m_kept.first().pixmap;
    }
    // With room for three, the shown figure and two drawn ahead for it are all wanted, so a third
    // one ahead gets nothing. A drawing left from an earlier figure would give way instead.
    if (use == Use::Ahead && m_kept.size() >= capacity(m_pixels, m_ratio)) {
        const qsizetype unwanted = oldestUnwanted();
        if (unwanted < 0)
            return nullptr;
        forget(unwanted);
    }
    return keep(figure, paintCard, paintFigure);
}

void FigureDrawings::startSize(QSize pixels, qreal ratio)
{
    // Through forget(), not clear(), so that the connections to the figures go too.
    while (!m_kept.isEmpty())
        forget(0);
    m_pixels = pixels;
    m_ratio = ratio;
    // A null image makes drawCard() paint the small card anew for the new ratio.
    m_smallCard = QImage();
}

void FigureDrawings::startShowing(Figure *figure)
{
    // Showing the same figure again keeps the marks of those drawn ahead for it.
    if (figure == m_shown)
        return;
    m_shown = figure;
    for (Kept &kept : m_kept)
        kept.wanted = false;
}

const QPixmap *FigureDrawings::keep(Figure *figure, const CardPainting &paintCard,
                                    const Painting &paintFigure)
{
    QPixmap drawing(m_pixels);
    drawing.fill(Qt::transparent); // which also gives it an alpha channel
    {
        QPainter painter(&drawing);
        drawCard(painter, paintCard);
    }
    // Set only once the card is on: drawCard() places its pieces by device pixels, while
    // paintFigure draws in logical ones. Each painter ends with its block, since a pixmap takes
    // one painter at a time.
    drawing.setDevicePixelRatio(m_ratio);
    {
        QPainter painter(&drawing);
        paintFigure(antialiased(painter));
    }
    const QMetaObject::Connection changed
            = connect(figure, &Figure::changed, this, [this, figure] { drop(figure); });
    // Gone, its pointer is null: dropping none drops those of figures that are gone.
    const QMetaObject::Connection destroyed
            = connect(figure, &QObject::destroyed, this, [this] { drop(nullptr); });
    m_kept.prepend(Kept{figure, drawing, changed, destroyed, true});
    // The new drawing is first in the list and capacity() is at least two, so trim() never drops
    // it and the pointer below stays good.
    trim();
    return &m_kept.first().pixmap;
}

void FigureDrawings::drawCard(QPainter &painter, const CardPainting &paintCard)
{
    const int margin = int(std::ceil(cornerMargin * m_ratio));
    // With no middle left between the corners there is nothing to tile, so the whole card is
    // painted. The drawing's ratio is still 1 here, hence the scaling by hand.
    if (m_pixels.width() <= 2 * margin || m_pixels.height() <= 2 * margin) {
        painter.scale(m_ratio, m_ratio);
        paintCard(antialiased(painter), QSizeF(m_pixels) / m_ratio);
        return;
    }
    // At a ratio of 1.5 the margin is 36 and the small card 136 pixels square.
    const QSize small(2 * margin + sideTile, 2 * margin + sideTile);
    if (m_smallCard.isNull()) {
        m_smallCard = QImage(small, QImage::Format_ARGB32_Premultiplied);
        m_smallCard.fill(Qt::transparent);
        m_smallCard.setDevicePixelRatio(m_ratio);
        QPainter cardPainter(&m_smallCard);
        paintCard(antialiased(cardPainter), QSizeF(small) / m_ratio);
        // Back to 1, so that drawImage() copies pixel for pixel; the higher ratio served only to
        // let paintCard work in logical pixels.
        m_smallCard.setDevicePixelRatio(1);
    }
    // The small card's corners as they are, the middle of its sides copied along the sides
    // (copies, not stretched: a stretched image is drawn ten times slower), and its centre,
    // paper, over all the rest.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    const int right = m_pixels.width() - margin;
    const int bottom = m_pixels.height() - margin;
    const int smallRight = small.width() - margin;
    const int smallBottom = small.height() - margin;
    painter.drawImage(QPoint(0, 0), m_smallCard, QRect(0, 0, margin, margin));
    painter.drawImage(QPoint(right, 0), m_smallCard, QRect(smallRight, 0, margin, margin));
    painter.drawImage(QPoint(0, bottom), m_smallCard, QRect(0, smallBottom, margin, margin));
    painter.drawImage(QPoint(right, bottom), m_smallCard,
                      QRect(smallRight, smallBottom, margin, margin));
    // The last tile is cut to what remains: 687 wide with a margin of 24, nine tiles of 64 run
    // from 24 to 600 and a tenth of 63 ends at 663.
    for (int x = margin; x < right; x += sideTile) {
        const int width = std::min(sideTile, right - x);
        painter.drawImage(QPoint(x, 0), m_smallCard, QRect(margin, 0, width, margin));
        painter.drawImage(QPoint(x, bottom), m_smallCard,
                          QRect(margin, smallBottom, width, margin));
    }
    for (int y = margin; y < bottom; y += sideTile) {
        const int height = std::min(sideTile, bottom - y);
        painter.drawImage(QPoint(0, y), m_smallCard, QRect(0, margin, margin, height));
        painter.drawImage(QPoint(right, y), m_smallCard, QRect(smallRight, margin, margin, height));
    }
    // A QRect made of two points includes both, hence the - 1.
    painter.fillRect(QRect(QPoint(margin, margin), QPoint(right - 1, bottom - 1)),
                     m_smallCard.pixelColor(margin, margin));
}

void FigureDrawings::drop(const Figure *figure)
{
    // Backwards, so that removing an entry does not shift those still to be checked.
    for (qsizetype i = m_kept.size() - 1; i >= 0; --i) {
        const Figure *kept = m_kept.at(i).figure.data();
        if (!kept || kept == figure)
            forget(i);
    }
}

qsizetype FigureDrawings::indexOf(const Figure *figure) const
{
    for (qsizetype i = 0; i < m_kept.size(); ++i) {
        if (m_kept.at(i).figure == figure)
            return i;
    }
    return -1;
}

// Searches from the end, where the drawings asked for longest ago are.
qsizetype FigureDrawings::oldestUnwanted() const
{
    for (qsizetype i = m_kept.size() - 1; i >= 0; --i) {
        if (!m_kept.at(i).wanted)
            return i;
    }
    return -1;
}

// Drops something only after a shown figure is drawn, as one drawn ahead has already made its
// room. If the shown figure is redrawn after a change, the others may all be wanted; then the last
// goes.
void FigureDrawings::trim()
{
    const int most = capacity(m_pixels, m_ratio);
    while (m_kept.size() > most) {
        const qsizetype unwanted = oldestUnwanted();
        forget(unwanted > 0 ? unwanted : m_kept.size() - 1);
    }
}

// Without the disconnecting, a figure drawn again and again would gather one more pair of
// connections each time.
void FigureDrawings::forget(qsizetype index)
{
    disconnect(m_kept.at(index).changed);
    disconnect(m_kept.at(index).destroyed);
    m_kept.removeAt(index);
}

// Only looks: unlike drawingOf(), it neither moves the drawing to the front nor marks it as
// wanted.
bool FigureDrawings::keeps(const Figure *figure) const
{
    return indexOf(figure) >= 0;
}
