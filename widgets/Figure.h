// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QPointF>
#include <QSizeF>
#include <QString>

class QPainter;

// One page's figure: what it draws, what it shows in words and how the student moves it. A
// FigureView shows it: it places and scales the drawing, keeps it rendered, names and describes
// it to screen readers, reads it aloud on request and hands it the keys and the mouse.
//
// A figure draws on a card of cardSize design units, which the view scales to the room there
// is. It emits changed() whenever what it shows changes, whoever changed it.
class Figure : public QObject
{
    Q_OBJECT

public:
    // What a key moves: Up and Down the main quantity, Left and Right the second one.
    enum class Axis { Main, Second };

    // Every figure shares the one card, so that they all stand at one size beside the book.
    static constexpr QSizeF cardSize{220, 320};

    using QObject::QObject;

    // What it shows, for its accessible name "Figura: …" ("un cuerpo en un líquido…").
    virtual QString subject() const = 0;
    // What it shows now, in words and with the numbers of its state: what the voice reads and
    // a screen reader is told after each move.
    virtual QString description() const = 0;
    // How the keys move it, told to a screen reader after the description; empty when nothing
    // moves it.
    virtual QString keyHelp() const { return {}; }

    // Draws the card's content in design units; the card itself is drawn already.
    virtual void paint(QPainter &painter) const = 0;

    // Moves an axis by steps (positive up or to the right), as a slider's arrow keys do.
    virtual void step(Axis axis, int steps);
    // Moves the main quantity to its first (Home) or last (End) value.
    virtual void stepToEnd(bool last);

    // Whether a point of the card is on the part that the mouse moves.
    virtual bool isHandle(QPointF point) const;
    // The mouse pressed on the handle at a point; then dragged to another, still pressed.
    virtual void grab(QPointF point);
    virtual void dragTo(QPointF point);

signals:
    void changed();
};
