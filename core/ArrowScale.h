// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// How a figure draws forces to scale: the largest at the full length of its arrows, the others
// in proportion, and a bar of a round number of newtons that shows the scale.
struct ArrowScale
{
    double fullLength = 1; // N drawn at the full length
    double bar = 1; // N of the scale bar: 1, 2 or 5 times a power of ten

    double share(double force) const { return force / fullLength; } // of the full length
};

// The bar is the roundest value no longer than half the largest force, so that it is at least a
// fifth of the full length. A largest force of zero or less draws at a scale of 1 N.
ArrowScale arrowScale(double largestForce);

// Two forces that may differ by a large factor, as a press's: the larger at full length as long as
// the smaller then keeps at least minimumShare of it; past that the smaller is drawn at
// minimumShare and the larger is longer than the full length (share() > 1), to be drawn at full
// length and marked as cut. Forces as magnitudes.
ArrowScale arrowScale(double largerForce, double smallerForce, double minimumShare);
