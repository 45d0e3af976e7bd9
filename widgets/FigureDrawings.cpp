// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FigureDrawings.h"

#include "Figure.h"

#include <QPainter>

#include <algorithm>

namespace {

// The figure shown and one drawn ahead, whatever the budget.
constexpr int leastKept = 2;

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

int FigureDrawings::capacity(QSize pixels, qreal ratio) const
{
    const qint64 bytes = std::max<qint64>(qint64(pixels.width()) * pixels.height() * 4, 1);
    const auto budget = qint64(double(m_budgetBytes) * ratio * ratio);
    return int(std::max<qint64>(budget / bytes, leastKept));
}

const QPixmap *FigureDrawings::drawingOf(Figure *figure, QSize pixels, qreal ratio,
                                         const Painting &paintCard, const Painting &paintFigure,
                                         Use use)
{
    if (pixels != m_pixels || ratio != m_ratio)
        startSize(pixels, ratio);
    if (use == Use::Shown)
        startShowing(figure);
    if (const qsizetype index = indexOf(figure); index >= 0) {
        m_kept.move(index, 0);
        m_kept.first().wanted = true;
        return &m_kept.first().pixmap;
    }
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
    while (!m_kept.isEmpty())
        forget(0);
    m_pixels = pixels;
    m_ratio = ratio;
}

void FigureDrawings::startShowing(Figure *figure)
{
    if (figure == m_shown)
        return;
    m_shown = figure;
    for (Kept &kept : m_kept)
        kept.wanted = false;
}

const QPixmap *FigureDrawings::keep(Figure *figure, const Painting &paintCard,
                                    const Painting &paintFigure)
{
    QPixmap drawing(m_pixels);
    drawing.setDevicePixelRatio(m_ratio);
    drawing.fill(Qt::transparent);
    {
        QPainter painter(&drawing);
        antialiased(painter);
        painter.save();
        paintCard(painter);
        painter.restore();
        paintFigure(painter);
    }
    const QMetaObject::Connection changed
            = connect(figure, &Figure::changed, this, [this, figure] { drop(figure); });
    // Gone, its pointer is null: dropping none drops those of figures that are gone.
    const QMetaObject::Connection destroyed
            = connect(figure, &QObject::destroyed, this, [this] { drop(nullptr); });
    m_kept.prepend(Kept{figure, drawing, changed, destroyed, true});
    trim();
    return &m_kept.first().pixmap;
}

void FigureDrawings::drop(const Figure *figure)
{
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

qsizetype FigureDrawings::oldestUnwanted() const
{
    for (qsizetype i = m_kept.size() - 1; i >= 0; --i) {
        if (!m_kept.at(i).wanted)
            return i;
    }
    return -1;
}

void FigureDrawings::trim()
{
    const int most = capacity(m_pixels, m_ratio);
    while (m_kept.size() > most) {
        const qsizetype unwanted = oldestUnwanted();
        forget(unwanted > 0 ? unwanted : m_kept.size() - 1);
    }
}

void FigureDrawings::forget(qsizetype index)
{
    disconnect(m_kept.at(index).changed);
    disconnect(m_kept.at(index).destroyed);
    m_kept.removeAt(index);
}

bool FigureDrawings::keeps(const Figure *figure) const
{
    return indexOf(figure) >= 0;
}
