// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CommunicatingVessels.h"

#include <algorithm>
#include <limits>

namespace {

// The volume of one vessel up to a level: the area under its cross-section, a trapezium for
// each stretch between two points.
double vesselVolumeBelow(const VesselShape &shape, double level)
{
    double volume = 0;
    for (qsizetype i = 1; i < shape.size(); ++i) {
        const Section &low = shape.at(i - 1);
        const Section &high = shape.at(i);
        if (level <= low.height)
            break;
        const double top = std::min(level, high.height);
        const double rise = high.height - low.height;
        const double areaAtTop
                = rise > 0 ? low.area + (high.area - low.area) * (top - low.height) / rise
                           : low.area;
        volume += (low.area + areaAtTop) / 2 * (top - low.height);
    }
    return volume;
}

} // namespace

CommunicatingVessels::CommunicatingVessels(QList<VesselShape> vessels)
    : m_vessels(std::move(vessels))
{
    m_lowestRim = m_vessels.isEmpty() ? 0 : std::numeric_limits<double>::infinity();
    for (const VesselShape &shape : std::as_const(m_vessels))
        m_lowestRim = std::min(m_lowestRim, shape.isEmpty() ? 0.0 : shape.last().height);
}

double CommunicatingVessels::volumeBelow(double level) const
{
    const double top = std::clamp(level, 0.0, m_lowestRim);
    double volume = 0;
    for (const VesselShape &shape : m_vessels)
        volume += vesselVolumeBelow(shape, top);
    return volume;
}

double CommunicatingVessels::levelFor(double volume) const
{
    if (volume <= 0)
        return 0;
    if (volume >= volumeBelow(m_lowestRim))
        return m_lowestRim;
    // The volume grows with the level: halving the interval finds it to the last bit.
    double low = 0;
    double high = m_lowestRim;
    for (int i = 0; i < 200 && low < high; ++i) {
        const double middle = low + (high - low) / 2;
        if (middle <= low || middle >= high)
            break;
        (volumeBelow(middle) < volume ? low : high) = middle;
    }
    return high;
}

double CommunicatingVessels::levelAfterAdding(double level, double volume) const
{
    return levelFor(volumeBelow(level) + volume);
}
