// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Figure.h"
#include "PistonPress.h"

#include <QLineF>
#include <QRectF>

// Page 11: the hydraulic press, two vertical cylinders of different bore joined at the bottom by
// a conduit, full of liquid, a piston in each. The push F2 on the piston on the left, the smaller
// one in the student's press, is felt by the other as the same pressure over its area, S1, which
// lifts it with F1 = (S1/S2) * F2. Labels follow page 11's numbering; the bores are drawn to the
// areas (their diameters in the ratio of the square roots) and both forces to one scale. A pushed
// press is shown after a stroke that does not depend on the push: the smaller piston down
// d2 = 2 cm, the larger up d1 in the inverse ratio of the areas, so that S2·d2 = S1·d1. Up/Down
// (or dragging the left piston) push harder or less, Right/Left give the piston on the right a
// larger or smaller area, Home/End no push and the largest. After a calculation it shows the
// calculator's four values, numbered as page 11 numbers the pistons (the smaller is 2, whichever
// the calculator pushed), until moved again.
class PressFigure : public Figure
{
    Q_OBJECT

public:
    explicit PressFigure(QObject *parent = nullptr);

    const PistonPress &press() const { return m_press; }
    void setPush(double newtons);
    void setLargeArea(double squareCentimetres);
    void showCalculation(const PressValues &values);

    QString subject() const override;
    QString description() const override;
    QString keyHelp() const override;
    void paint(QPainter &painter) const override;

    void step(Axis axis, int steps) override;
    void stepToEnd(bool last) override;
    bool isHandle(QPointF point) const override;
    void grab(QPointF point) override;
    void dragTo(QPointF point) override;

    // A drag down or up by this much, in design units, pushes a step harder or less (the
    // pistons' stroke does not follow it).
    static constexpr qreal dragStep = 6;

    // The drawing, in design units, for the calculator's piston 1 (pushed, on the left) or 2.
    static qreal restLevel(); // where both pistons' faces stand with no push
    qreal boreWidth(int calculatorIndex) const;
    QRectF pistonRect(int calculatorIndex) const; // its face is the bottom
    // A force's arrow from its tail to its head; cut when it is longer than drawn.
    struct ForceArrow
    {
        QLineF line;
        bool cut = false;
    };
    ForceArrow forceArrow(int calculatorIndex) const;

private:
    qreal unitsPerCentimetre() const;
    qreal centreX(int calculatorIndex) const;
    qreal drawnDescent() const;
    qreal drawnRise() const;
    void emitIf(bool changed);
    void paintLiquid(QPainter &painter) const;
    void paintVessel(QPainter &painter) const;
    void paintPistons(QPainter &painter) const;
    void paintStrokes(QPainter &painter) const;
    void paintForces(QPainter &painter) const;
    void paintForce(QPainter &painter, int calculatorIndex) const;
    void paintScaleBar(QPainter &painter) const;
    void paintLabels(QPainter &painter) const;
    void paintCaptions(QPainter &painter) const;

    PistonPress m_press;
    QPointF m_grabPoint;
    double m_grabbedPush = 0;
};
