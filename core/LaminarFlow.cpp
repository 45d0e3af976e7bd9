// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "LaminarFlow.h"

#include "QuantityText.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

// Keeps the plate's speed as a whole number of steps and derives from it the layers' speeds and
// the Spanish text that lists them. A new speed reaches layerSpeed() and description() through
// m_steps alone.
bool LaminarFlow::setPlateSpeed(double speed)
{
    // Clamped before rounding, so the count stays from 1 to 8: 0.034 gives 3 and 0 gives 1.
    // Comparing counts instead of doubles makes a request that rounds to the current step report
    // no change.
    const int steps = int(std::lround(std::clamp(speed, speedStep, mostSpeed) / speedStep));
    if (steps == m_steps)
        return false;
    m_steps = steps;
    return true;
}

double LaminarFlow::layerSpeed(int layer) const
{
    // The half puts the speed at the layer's middle: with the plate at 4 cm/s, layer 0 moves at 4
    // · 0.5 / 6 ≈ 0.33 cm/s and layer 5 at 3.67.
    return plateSpeed() * (layer + 0.5) / layerCount;
}

QString LaminarFlow::description() const
{
    static_assert(layerCount == 6, "the description says six layers");
    QStringList speeds;
    for (int layer = 0; layer < layerCount; ++layer)
        speeds.append(decimalText(layerSpeed(layer) * 100, 1));
    // The last speed stays out of the join so that it can follow " y " and carry the unit for the
    // whole list.
    const QString listed
            = speeds.first(layerCount - 1).join(QStringLiteral("; ")) + QStringLiteral(" y ")
              + quantityText(layerSpeed(layerCount - 1) * 100, 1, QStringLiteral("cm/s"));
    return QStringLiteral("Aceite entre una placa fija, abajo, y otra que se mueve arriba a v = "
                          "%1, en régimen laminar: avanza en seis capas paralelas que se deslizan "
                          "unas sobre otras con velocidades distintas, más despacio cuanto más "
                          "cerca están de la placa fija; de abajo arriba, %2. Entre cada capa y "
                          "las contiguas aparecen fuerzas de rozamiento interno que se oponen a "
                          "su movimiento relativo: frenan a la más rápida y arrastran a la más "
                          "lenta, y son mayores cuanto más deprisa se mueve la placa.")
            .arg(quantityText(plateSpeed() * 100, 0, QStringLiteral("cm/s")), listed);
}
