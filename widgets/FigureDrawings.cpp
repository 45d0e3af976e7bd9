// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FigureDrawings.h"

#include "Figure.h"

#include <QPainter>

#include <algorithm>

namespace {

QPainter &antialiased(QPainter &painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    return painter;
}

} // namespace

FigureDrawings::FigureDrawings(int keptFigures, QObject *parent)
    : QObject(parent)
    , m_keptFigures(std::max(keptFigures, 1))
{ }

const QPixmap &FigureDrawings::drawingOf(Figure *figure, QSize pixels, qreal ratio,
                                         const Painting &paintCard, const Painting &paintFigure)
{
    if (m_card.size() != pixels || m_card.devicePixelRatio() != ratio)
        keepCard(pixels, ratio, paintCard);
    for (qsizetype i = 0; i < m_kept.size(); ++i) {
        if (m_kept.at(i).figure == figure) {
            m_kept.move(i, 0);
            return m_kept.first().pixmap;
        }
    }
    QPixmap drawing = m_card.copy();
    drawing.setDevicePixelRatio(ratio);
    {
        QPainter painter(&drawing);
        paintFigure(antialiased(painter));
    }
    const QMetaObject::Connection changed
            = connect(figure, &Figure::changed, this, [this, figure] { drop(figure); });
    // Gone, its pointer is null: dropping none drops those of figures that are gone.
    const QMetaObject::Connection destroyed
            = connect(figure, &QObject::destroyed, this, [this] { drop(nullptr); });
    m_kept.prepend(Kept{figure, drawing, changed, destroyed});
    trim();
    return m_kept.first().pixmap;
}

void FigureDrawings::keepCard(QSize pixels, qreal ratio, const Painting &paintCard)
{
    while (!m_kept.isEmpty())
        forget(0);
    m_card = QPixmap(pixels);
    m_card.setDevicePixelRatio(ratio);
    m_card.fill(Qt::transparent);
    QPainter painter(&m_card);
    paintCard(antialiased(painter));
}

void FigureDrawings::drop(const Figure *figure)
{
    for (qsizetype i = m_kept.size() - 1; i >= 0; --i) {
        const Figure *kept = m_kept.at(i).figure.data();
        if (!kept || kept == figure)
            forget(i);
    }
}

void FigureDrawings::trim()
{
    while (m_kept.size() > m_keptFigures)
        forget(m_kept.size() - 1);
}

void FigureDrawings::forget(qsizetype index)
{
    disconnect(m_kept.at(index).changed);
    disconnect(m_kept.at(index).destroyed);
    m_kept.removeAt(index);
}

bool FigureDrawings::keeps(const Figure *figure) const
{
    return std::any_of(m_kept.cbegin(), m_kept.cend(),
                       [figure](const Kept &kept) { return kept.figure.data() == figure; });
}
