// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "UTube.h"

std::optional<UTubeBalance> balanceUTube(double denserDensity, double lighterDensity,
                                         double lighterColumn)
{
    // Negating the whole test also rejects a NaN density. Equal densities are refused; an empty
    // column is accepted.
    if (!(lighterDensity > 0 && lighterDensity < denserDensity) || lighterColumn < 0)
        return std::nullopt;
    UTubeBalance balance;
    balance.lighterHeight = lighterColumn;
    balance.denserHeight = lighterColumn * lighterDensity / denserDensity;
    // One bore makes fall and rise equal: 0.10 m at 800 over 1000 stands 0.08 high, so the drop is
    // 0.04.
    balance.interfaceDrop = balance.denserHeight / 2;
    return balance;
}
