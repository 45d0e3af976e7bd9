// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QObject>
#include <QPixmap>
#include <QPointer>

#include <functional>

class Figure;
class QPainter;

// The drawings a FigureView keeps: the card and its shadow once for the view's size and ratio,
// and each figure drawn on a copy of it. The drawings of the figures shown last are kept, as
// many as it is given, so that going back to a page copies its figure instead of drawing it
// again. A figure's drawing is dropped when the figure changes, shown or not, and
// when it is destroyed; all of them when the size or the ratio changes.
class FigureDrawings : public QObject
{
    Q_OBJECT

public:
    using Painting = std::function<void(QPainter &)>;

    explicit FigureDrawings(int keptFigures, QObject *parent = nullptr);

    // The figure's drawing at this size (in device pixels) and ratio: kept, or drawn now,
    // the card by paintCard and the figure over it by paintFigure, both antialiased.
    const QPixmap &drawingOf(Figure *figure, QSize pixels, qreal ratio, const Painting &paintCard,
                             const Painting &paintFigure);
    void drop(const Figure *figure);

    bool keeps(const Figure *figure) const;
    int keptCount() const { return int(m_kept.size()); }

private:
    struct Kept
    {
        QPointer<Figure> figure;
        QPixmap pixmap;
        QMetaObject::Connection changed;
        QMetaObject::Connection destroyed;
    };

    void keepCard(QSize pixels, qreal ratio, const Painting &paintCard);
    void trim();
    void forget(qsizetype index);

    const int m_keptFigures;
    QPixmap m_card;
    QList<Kept> m_kept; // the most recently shown first
};
