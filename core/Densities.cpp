// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Densities.h"

namespace {

// The rows must keep the order of Material's enumerators, because substance() uses the
// enumerator's value as the index: Hielo is 2, the row with 917. The table is built on the first
// call and lives until the program exits, so references to its rows stay valid.
const std::array<Substance, materialCount> &materials()
{
    static const std::array<Substance, materialCount> table = {
            Substance{QStringLiteral("el"), QStringLiteral("corcho"), 240},
            Substance{QStringLiteral("la"), QStringLiteral("madera de pino"), 500},
            Substance{QStringLiteral("el"), QStringLiteral("hielo"), 917},
            Substance{QStringLiteral("el"), QStringLiteral("aluminio"), 2700},
            Substance{QStringLiteral("el"), QStringLiteral("hierro"), 7874},
    };
    return table;
}

// Same rule with Liquid's enumerators: AguaDeMar is 2, the row with 1025.
const std::array<Substance, liquidCount> &liquids()
{
    static const std::array<Substance, liquidCount> table = {
            Substance{QStringLiteral("el"), QStringLiteral("aceite"), 920}, // olive oil
            Substance{QStringLiteral("el"), QStringLiteral("agua"), 1000},
            Substance{QStringLiteral("el"), QStringLiteral("agua de mar"), 1025},
            Substance{QStringLiteral("el"), QStringLiteral("mercurio"), 13600},
    };
    return table;
}

} // namespace

const Substance &substance(Material material)
{
    // at() checks the index and throws for a value outside the enumeration.
    return materials().at(std::size_t(material));
}

const Substance &substance(Liquid liquid)
{
    return liquids().at(std::size_t(liquid));
}
