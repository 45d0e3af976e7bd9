// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "CommunicatingVessels.h"

#include <QList>
#include <QString>

// One vessel of page 7's set as it stands on the conduit: round in cross-section, upright or
// leaning. Lengths in m; heights above the conduit.
struct VesselForm
{
    struct Width
    {
        double height = 0;
        double diameter = 0; // across the vessel, square to its axis; linear between points
    };

    QString name; // a masculine noun, as "un …" and "del …" name it: "vaso ancho"
    double axis = 0; // where its axis meets the conduit, along the conduit
    QList<Width> profile; // from the conduit (height 0) up to its rim
    double lean = 0; // how far its axis moves along the conduit per metre of height

    double rim() const { return profile.isEmpty() ? 0 : profile.last().height; }
    double diameterAt(double height) const;
    // Where its axis stands at a height, and the width of its horizontal section there (a
    // leaning tube is cut aslant, so wider than it is across).
    double axisAt(double height) const { return axis + lean * height; }
    double horizontalWidthAt(double height) const;
    // Its horizontal cross-sections, close enough to the true ones for the level to be right to
    // a hundredth of a millimetre.
    VesselShape shape() const;
};

// Page 7's communicating vessels: a wide vessel, a funnel, a narrow tube and a leaning tube,
// their rims at different heights, joined at the bottom by a conduit that is always full. Water
// poured in or taken out stands at one level in all of them; the volume is the water above the
// conduit, in steps of pourStep, from one step up to all that fits below the lowest rim.
class VesselsWithLiquid
{
public:
    static constexpr double pourStep = 10e-6; // m³: 10 mL
    static constexpr double conduitBore = 0.009; // m

    VesselsWithLiquid();

    const QList<VesselForm> &vessels() const { return m_vessels; }
    // The vessel whose rim is lowest: where the water runs over.
    const VesselForm &lowestVessel() const;

    double volume() const { return m_volume; }
    double level() const { return m_level; } // m above the conduit
    double leastVolume() const { return pourStep; }
    double capacity() const { return m_capacity; }
    bool isFull() const { return m_volume >= m_capacity; }

    // Sets the volume, held between the least and the capacity. Returns whether it changed.
    bool setVolume(double volume);
    // Pours steps of pourStep in (out when negative), from the step at or past the volume.
    bool pour(int steps);
    // The volume that brings the water to a level, rounded to the nearest step.
    double volumeAtLevel(double level) const;

    // "Cuatro vasos comunicantes … Con 80 mL de agua, la superficie libre queda a la misma
    // altura en todos: h = 5,0 cm sobre el conducto."
    QString description() const;

private:
    QList<VesselForm> m_vessels;
    CommunicatingVessels m_system;
    double m_capacity = 0;
    double m_volume = 0;
    double m_level = 0;
};
