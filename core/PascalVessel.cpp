// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PascalVessel.h"

#include "HydrostaticPressure.h"
#include "QuantityText.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

// Works out the pressures in a water vessel under a piston and puts them into Spanish words. An
// object's only state is a whole number of force steps, changed by setForce(); the force and the
// pressures are derived from it at each call, so there is no stored result to refresh. The table
// of points and the arrow scale do not depend on that state.
QString pascals(double value)
{
    return quantityText(value, 0, QStringLiteral("Pa"));
}

QString metres(double value)
{
    return quantityText(value, 2, QStringLiteral("m"));
}

} // namespace

const QList<PascalVessel::Point> &PascalVessel::points()
{
    // From shallowest to deepest; description() lists the points in this order.
    static const QList<Point> table = {
            {QStringLiteral("bajo el techo"), ceilingDepth},
            {QStringLiteral("en la pared izquierda"), leftWallDepth},
            {QStringLiteral("en el fondo"), bottomDepth},
            {QStringLiteral("en el extremo de la rama"), branchEndDepth},
    };
    return table;
}

bool PascalVessel::setForce(double force)
{
    // Clamped before rounding, so the count stays within 0 to 10: 25 N becomes 20 N, or 10 steps,
    // and 7.3 N is 3.65 steps, rounded to 4, or 8 N. Whole steps also make the comparison below
    // exact.
    const int steps = int(std::lround(std::clamp(force, 0.0, mostForce) / forceStep));
    if (steps == m_steps)
        return false;
    m_steps = steps;
    return true;
}

double PascalVessel::surfacePressure() const
{
    return force() / pistonArea;
}

double PascalVessel::pressureAt(double depth) const
{
    return pressureAtDepth(substance(liquid).density, depth, surfacePressure());
}

double PascalVessel::weightPressure(double depth)
{
    return pressureAtDepth(substance(liquid).density, depth);
}

ArrowScale PascalVessel::arrowScale()
{
    // branchEndDepth is the greatest depth in points(); a deeper point added there would have to
    // take its place here. The :: reaches the free function, which the member of the same name
    // hides.
    return ::arrowScale(mostForce / pistonArea + weightPressure(branchEndDepth));
}

QString PascalVessel::description() const
{
    QStringList atPoints;
    for (const Point &point : points()) {
        atPoints.append(
                QStringLiteral("%1, a %2, %3")
                        .arg(point.where, metres(point.depth), pascals(pressureAt(point.depth))));
    }
    const QString vessel = QStringLiteral("Un recipiente cerrado, lleno de agua, con un émbolo de "
                                          "S = %1 en el cuello y una "
                                          "rama inclinada hacia abajo. ")
                                   .arg(quantityText(pistonArea * 1e4, 0, QStringLiteral("cm²")));
    // Starts with a space because both endings below append it after a full stop.
    const QString equation = QStringLiteral(" A una profundidad h, la presión es P = Po + §gh: ")
                             + atPoints.join(QStringLiteral("; ")) + QLatin1Char('.');
    if (m_steps == 0) {
        return vessel
               + QStringLiteral("El émbolo no empuja: en su cara, la que toca el agua, Po = "
                                "0 Pa, y la presión en cada punto es solo la del agua.")
               + equation;
    }
    return vessel
           + QStringLiteral("El émbolo empuja con F = %1 y añade en su cara, la que toca el "
                            "agua, la presión Po = F/S = %2, que se transmite íntegra a todos los "
                            "puntos del líquido.")
                     .arg(quantityText(force(), 0, QStringLiteral("N")), pascals(surfacePressure()))
           + equation
           + QStringLiteral(" Todas son %1 mayores que sin el émbolo.")
                     .arg(pascals(surfacePressure()));
}
