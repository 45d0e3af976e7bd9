// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <array>

// Page 2: the particles of a solid, a liquid and a gas, each in a vessel. The forces between
// them keep a solid's particles in order and close together, so that it keeps its shape and
// volume; a liquid's close but free to move past one another, so that it keeps its volume and
// takes the shape of its vessel; and a gas's so weak that its particles part and it fills all
// the room it has. Liquids and gases are fluids.
class StatesOfMatter
{
public:
    enum class State { Solid, Liquid, Gas };
    static constexpr std::array<State, 3> states{State::Solid, State::Liquid, State::Gas};

    // "Sólido", "Líquido", "Gas".
    static QString name(State state);
    // Its shape and its volume, in a few words for the drawing: "propia", "la del vaso";
    // "propio", "todo el vaso".
    static QString shapeLine(State state);
    static QString volumeLine(State state);
    static bool isFluid(State state) { return state != State::Solid; }

    static QString description();
};
