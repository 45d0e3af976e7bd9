// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>

// One vessel's horizontal cross-section at a height above the conduit that joins the vessels.
struct Section
{
    double height = 0; // m above the conduit
    double area = 0; // m²
};

// A vessel's shape: its cross-section from the conduit (the first point, height 0) up to its rim
// (the last point), changing linearly between the points given.
using VesselShape = QList<Section>;

// Vessels of any shapes joined at the bottom by a conduit that is always full: the liquid in
// them stands at one level in every vessel, the level at which their volumes below it add up to
// the liquid poured in. Heights and levels in m above the conduit, volumes in m³.
class CommunicatingVessels
{
public:
    explicit CommunicatingVessels(QList<VesselShape> vessels);

    // The liquid the vessels hold together up to that level (no higher than each one's rim).
    double volumeBelow(double level) const;
    // The level the liquid stops at when poured in: the lowest rim, where it runs over.
    double lowestRim() const { return m_lowestRim; }
    // The one level of a volume of liquid: 0 for none, the lowest rim for all that fits or more.
    double levelFor(double volume) const;
    // The level after adding a volume of liquid (taking it out when negative) at a level.
    double levelAfterAdding(double level, double volume) const;

private:
    QList<VesselShape> m_vessels;
    double m_lowestRim = 0;
};
