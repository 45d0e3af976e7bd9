// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "StatesOfMatter.h"

// Solid and Liquid return from inside the switch, while Gas breaks out to the shared return at the
// end, so a string comes back on every path. The switch has no default, so a compiler can warn
// when a state added to the enum is not handled here.
QString StatesOfMatter::name(State state)
{
    switch (state) {
    case State::Solid:
        return QStringLiteral("Sólido");
    case State::Liquid:
        return QStringLiteral("Líquido");
    case State::Gas:
        break;
    }
    return QStringLiteral("Gas");
}

QString StatesOfMatter::shapeLine(State state)
{
    // Liquid and gas share one answer, the same split that isFluid() makes.
    return state == State::Solid ? QStringLiteral("propia") : QStringLiteral("la del vaso");
}

QString StatesOfMatter::volumeLine(State state)
{
    // Here the liquid sides with the solid instead: Liquid gives "la del vaso" for its shape but
    // "propio" for its volume.
    return state == State::Gas ? QStringLiteral("todo el vaso") : QStringLiteral("propio");
}

QString StatesOfMatter::description()
{
    return QStringLiteral(
            "Las partículas de un sólido, de un líquido y de un gas, cada uno en un vaso. En el "
            "sólido están ordenadas y muy juntas: conserva su forma y su volumen y no toca las "
            "paredes del vaso. En el líquido están juntas pero desordenadas y se mueven unas "
            "respecto de otras: conserva su volumen, pero toma la forma del fondo del vaso, de "
            "pared a pared, con la superficie libre horizontal. En el gas están muy separadas y "
            "se mueven en todas direcciones: llena todo el vaso, que ha de estar cerrado. El "
            "líquido y el gas son fluidos: no tienen forma propia y adoptan la del recipiente "
            "que los contiene.");
}
