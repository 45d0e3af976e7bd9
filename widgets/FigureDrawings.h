// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QPointer>

#include <functional>

class Figure;
class QPainter;

// The drawings a FigureView keeps, each figure drawn on its card for the view's size and ratio,
// so that showing a figure again copies its drawing instead of drawing it again. They are kept
// within a budget of bytes (at a ratio of 1; four times as many at a ratio of 2), and always at
// least two, the figure shown and one drawn ahead:
// - the figure shown is kept first, and the drawings beyond the budget are dropped, the oldest
//   first, those asked for since the figure shown last changed after the others;
// - a figure drawn ahead is drawn and kept only while that leaves the figure shown and the
//   others drawn ahead for it in place, so that a small budget never has one drawing push out
//   another over and over;
// A figure's drawing is dropped when the figure changes, shown or not, and when it is destroyed;
// all of them when the size or the ratio changes.
class FigureDrawings : public QObject
{
    Q_OBJECT

public:
    using Painting = std::function<void(QPainter &)>;
    // A card, its shadow included, on a paint device of this size in logical pixels. Its
    // corners lie within cornerMargin of the device's corners, and along its sides it is the
    // same all the way: FigureDrawings draws it once, small, and makes each drawing's card of
    // its pieces (0,1 ms at 687 x 998, where the whole card antialiased is some 2 ms).
    using CardPainting = std::function<void(QPainter &, QSizeF)>;
    static constexpr int cornerMargin = 24; // logical pixels
    enum class Use { Shown, Ahead };

    explicit FigureDrawings(qint64 budgetBytes, QObject *parent = nullptr);

    // The figure's drawing at this size (in device pixels) and ratio: kept, or drawn now, the
    // card by paintCard and the figure over it by paintFigure, both antialiased. Drawn ahead
    // with no room left for it, none (nothing is drawn).
    const QPixmap *drawingOf(Figure *figure, QSize pixels, qreal ratio,
                             const CardPainting &paintCard, const Painting &paintFigure,
                             Use use = Use::Shown);
    void drop(const Figure *figure);

    bool keeps(const Figure *figure) const;
    int keptCount() const { return int(m_kept.size()); }
    // How many drawings of this size and ratio are kept at most.
    int capacity(QSize pixels, qreal ratio) const;

private:
    struct Kept
    {
        QPointer<Figure> figure;
        QPixmap pixmap;
        QMetaObject::Connection changed;
        QMetaObject::Connection destroyed;
        bool wanted = false; // asked for since the figure shown last changed
    };

    void startSize(QSize pixels, qreal ratio);
    void startShowing(Figure *figure);
    qsizetype indexOf(const Figure *figure) const;
    // The last drawing that has not been asked for since the figure shown changed, or -1.
    qsizetype oldestUnwanted() const;
    const QPixmap *keep(Figure *figure, const CardPainting &paintCard, const Painting &paintFigure);
    // The card on a drawing of m_pixels (device pixels, at a ratio of 1 until the card is on).
    void drawCard(QPainter &painter, const CardPainting &paintCard);
    void trim();
    void forget(qsizetype index);

    const qint64 m_budgetBytes;
    QSize m_pixels;
    qreal m_ratio = 0;
    QImage m_smallCard; // the card whose pieces make each drawing's, for m_ratio
    QPointer<Figure> m_shown;
    QList<Kept> m_kept; // the most recently asked for first
};
