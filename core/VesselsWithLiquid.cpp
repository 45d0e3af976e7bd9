// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "VesselsWithLiquid.h"

#include "QuantityText.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// A funnel widens as a cone: its cross-section grows with the square of the height, which the
// vessels' shapes, linear between their points, follow through this many points per stretch.
constexpr int piecesPerStretch = 32;

// The description says "Cuatro" in fixed text and puts "un" before each name, so the list must
// keep four masculine names. The first vessel's rim, at 0.085 m, is the lowest and so sets the
// capacity.
QList<VesselForm> pageVessels()
{
    return {
            VesselForm{QStringLiteral("vaso ancho"), 0.046, {{0, 0.036}, {0.085, 0.036}}, 0},
            VesselForm{QStringLiteral("embudo"),
                       0.099,
                       {{0, 0.012}, {0.012, 0.012}, {0.100, 0.034}},
                       0},
            VesselForm{QStringLiteral("tubo estrecho"), 0.140, {{0, 0.012}, {0.110, 0.012}}, 0},
            VesselForm{QStringLiteral("tubo inclinado"), 0.168, {{0, 0.012}, {0.100, 0.012}}, 0.30},
    };
}

// "a, b, c y d".
QString listed(const QStringList &items)
{
    // A single item has nothing to be joined to, and an empty list has no last() to read.
    if (items.size() < 2)
        return items.join(QString());
    return items.first(items.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" y ")
           + items.last();
}

QString centimetres(double metres)
{
    return quantityText(metres * 100, 1, QStringLiteral("cm"));
}

QString millilitres(double cubicMetres)
{
    return quantityText(cubicMetres * 1e6, 0, QStringLiteral("mL"));
}

} // namespace

double VesselForm::diameterAt(double height) const
{
    if (profile.isEmpty())
        return 0;
    // Heights below the first point take its diameter, just as heights above the rim take the
    // rim's.
    if (height <= profile.first().height)
        return profile.first().diameter;
    // Needs the points in ascending height: the first one at or above the height closes the
    // stretch to interpolate in. In the funnel, 0.056 m is halfway from 0.012 to 0.100, so the
    // diameter is halfway from 0.012 to 0.034: 0.023 m.
    for (qsizetype i = 1; i < profile.size(); ++i) {
        const Width &low = profile.at(i - 1);
        const Width &high = profile.at(i);
        if (height <= high.height) {
            const double rise = high.height - low.height;
            return rise > 0
                           ? low.diameter
                                     + (high.diameter - low.diameter) * (height - low.height) / rise
                           : high.diameter;
        }
    }
    return profile.last().diameter;
}

double VesselForm::horizontalWidthAt(double height) const
{
    // The root is the length of axis per metre of height: 1 for an upright vessel, about 1.044 for
    // a lean of 0.30, which makes a 12 mm tube 12.5 mm wide.
    return diameterAt(height) * std::sqrt(1 + lean * lean);
}

VesselShape VesselForm::shape() const
{
    // A horizontal cut of a round tube leaning from the upright is an ellipse: as deep as the
    // tube is across, and as wide as its horizontal width.
    const auto area = [this](double height) {
        return std::numbers::pi / 4 * diameterAt(height) * horizontalWidthAt(height);
    };
    VesselShape sections;
    if (profile.isEmpty())
        return sections;
    // Only the bottom point is added here. Each stretch then starts at piece 1, so the point where
    // two stretches meet is not entered twice.
    sections.append({profile.first().height, area(profile.first().height)});
    for (qsizetype i = 1; i < profile.size(); ++i) {
        const double low = profile.at(i - 1).height;
        const double high = profile.at(i).height;
        // Equal diameters mean a constant section, leaning or not, so one piece is exact. The
        // funnel gets 34 sections: the bottom, one for its neck and 32 for its cone.
        const bool widens = profile.at(i - 1).diameter != profile.at(i).diameter;
        const int pieces = widens ? piecesPerStretch : 1;
        for (int piece = 1; piece <= pieces; ++piece) {
            const double height = low + (high - low) * piece / pieces;
            sections.append({height, area(height)});
        }
    }
    return sections;
}

VesselsWithLiquid::VesselsWithLiquid()
    : m_vessels(pageVessels())
    , m_system([this] {
        // Reads m_vessels, which must therefore stay declared before m_system, since members are
        // initialised in the order of declaration.
        QList<VesselShape> shapes;
        for (const VesselForm &vessel : std::as_const(m_vessels))
            shapes.append(vessel.shape());
        return shapes;
    }())
{
    // Must come before setVolume(), which clamps to the capacity. The volume still being 0, the
    // starting 80 mL counts as a change and the level gets computed.
    m_capacity = m_system.volumeBelow(m_system.lowestRim());
    setVolume(8 * pourStep);
}

const VesselForm &VesselsWithLiquid::lowestVessel() const
{
    // Dereferences the result at once, so the list must not be empty. Of several equally low rims,
    // the first wins.
    return *std::min_element(
            m_vessels.begin(), m_vessels.end(),
            [](const VesselForm &a, const VesselForm &b) { return a.rim() < b.rim(); });
}

bool VesselsWithLiquid::setVolume(double volume)
{
    volume = std::clamp(volume, leastVolume(), m_capacity);
    // Compared after clamping, so pouring into full vessels reports no change. Past this point
    // volume and level are updated together, which keeps them in step.
    if (volume == m_volume)
        return false;
    m_volume = volume;
    m_level = m_system.levelFor(volume);
    return true;
}

bool VesselsWithLiquid::pour(int steps)
{
    // From a volume between two steps (all that fits), the first step goes to the next one.
    const double inSteps = m_volume / pourStep;
    // The tolerance keeps a quotient such as 7.9999999999 counting as 8 when pouring in; otherwise
    // that step would end where it began. If 234 mL were all that fits, pouring one step out would
    // go from 23.4 up to 24 and then down to 23, leaving 230 mL.
    const double from = steps > 0 ? std::floor(inSteps + 1e-9) : std::ceil(inSteps - 1e-9);
    return setVolume((from + steps) * pourStep);
}

double VesselsWithLiquid::volumeAtLevel(double level) const
{
    // Returned unrounded, because the capacity may lie between two steps and rounding could stop
    // short of full.
    if (level >= m_system.lowestRim())
        return m_capacity;
    const double volume = std::round(m_system.volumeBelow(level) / pourStep) * pourStep;
    // A level near the conduit can round to zero steps, which is raised to one. Nothing is set
    // here; the result is for the caller to pass to setVolume().
    return std::clamp(volume, leastVolume(), m_capacity);
}

QString VesselsWithLiquid::description() const
{
    QStringList names;
    for (const VesselForm &vessel : m_vessels)
        names.append(QStringLiteral("un ") + vessel.name);
    QString text = QStringLiteral("Cuatro vasos comunicantes de distinta forma, unidos por abajo "
                                  "por un conducto ancho: %1. Con %2 de agua en los vasos, la "
                                  "superficie libre queda a la misma altura en todos: h = %3 "
                                  "sobre el conducto")
                           .arg(listed(names), millilitres(m_volume), centimetres(m_level));
    // Reliable although it compares doubles, since setVolume() clamps to this same capacity value.
    if (isFull()) {
        text += QStringLiteral(", el borde del %1, el más bajo; si se añade más agua, se derrama "
                               "por él")
                        .arg(lowestVessel().name);
    }
    return text + QLatin1Char('.');
}
