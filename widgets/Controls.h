// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "DesignFont.h"
#include "Twips.h"

#include <QLatin1StringView>
#include <QWidget>

// Gives a control its design name, geometry (logical pixels, see Twips::rect) and font.
template<typename Control>
Control *placeControl(Control *control, QLatin1StringView name, QRect geometry,
                      const DesignFont &font = DesignFont::standard())
{
    control->setObjectName(QString(name));
    control->setGeometry(geometry);
    control->setFont(font.toFont());
    return control;
}
