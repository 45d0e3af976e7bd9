// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Figure.h"
#include "FigureDrawings.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>

class MessagePacer;

// The page's figure beside the book: a card of paper with the figure drawn on it, scaled to the
// widget (see geometryIn()). It is drawn once for each size, ratio and state of the figure into a
// kept pixmap (FigureDrawings, which keeps those of the figures shown last and drawn ahead too,
// within a budget), which every paint copies. It takes the focus (Tab and a click) and then:
// - Up/Down, Left/Right, Home/End move the figure as a slider's keys do, and a drag moves its
//   handle; each change of the description is passed on by moved(), at most twice a second;
// - Space, Return or a click (a press and release with no drag) ask for it to be read aloud.
// Its accessible name is "Figura: " and the figure's subject; its description the figure's,
// then how the keys move it.
class FigureView : public QWidget
{
    Q_OBJECT

public:
    explicit FigureView(QWidget *parent = nullptr);
    ~FigureView() override;

    // The figure shown (kept by its owner), or none.
    void setFigure(Figure *figure);
    Figure *figure() const { return m_figure; }
    // Draws a figure that is not shown yet at the view's size, so that showing it soon only
    // copies its drawing. Nothing while the view has no room for it.
    void drawAhead(Figure *figure);

    // The largest geometry of the view whose card fits the room, at its top left; empty when
    // the card would be narrower than legible (minimumWidth).
    static QRect geometryIn(const QRect &room);
    static constexpr int minimumWidth = 200; // of the card, in logical pixels

    // The card within the view (the rest is its shadow), and the scale of its design units.
    QRectF cardRect() const;
    qreal scale() const;
    // The card and its shadow on a paint device of this size (logical pixels).
    static void paintCard(QPainter &painter, QSizeF size);

signals:
    // Space, Return or a click: the description is to be read aloud.
    void readRequested();
    // The student moved the figure and its description changed (paced: see MessagePacer).
    void moved(const QString &description);
    // The figure has been painted (from the paint event).
    void painted();

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void figureChanged();
    void describe();
    const QPixmap *drawingOf(Figure *figure, FigureDrawings::Use use);
    void paintFocusFrame(QPainter &painter) const;
    QPointF toCard(QPointF point) const;
    // Runs a move of the figure and passes its new description on when it changed.
    template<typename Move>
    void moveFigure(Move move);

    QPointer<Figure> m_figure;
    QMetaObject::Connection m_figureChanged;
    MessagePacer *m_pacer;
    FigureDrawings *m_drawings;
    bool m_pressed = false; // the left button went down on the view
    bool m_holding = false; // ... on the figure's handle
    bool m_moved = false; // ... and the mouse has moved since: a drag, not a click
    QPoint m_pressPoint;
};
