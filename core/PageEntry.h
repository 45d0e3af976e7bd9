// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

struct PageEntry
{
    int number = 0; // 1 to 12, also the position of the page's index entry
    QString title; // shown in lbltitulo
    QString pageLabel; // "Página N", shown in lblpagina
    QString text; // one paragraph, shown in txttexto and spoken on request
};
