// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// The lines every benchmark prints: the booklet's figure, the floor's, the ratio, and whether
// the goal is met. All lines start with "FIGURE" so that scripts can collect them.
namespace FigureReport {

// Goal: booklet <= goalRatio * floor.
bool compare(const QString &title, double booklet, double floor, const QString &unit,
             double goalRatio);
// Goal: booklet <= goal (an absolute figure); the floor is shown for scale.
bool limit(const QString &title, double booklet, double floor, const QString &unit, double goal);
// Goal: booklet <= goal, for a floor so close to zero that a ratio would say nothing; the
// difference is shown instead.
bool overFloor(const QString &title, double booklet, double floor, const QString &unit,
               double goal);
// A figure without a floor, at most goal.
bool atMost(const QString &title, double value, const QString &unit, double goal);
// A figure without a floor, within [-bound, bound].
bool within(const QString &title, double value, const QString &unit, double bound);
// A figure printed for information only.
void note(const QString &title, const QString &text);

} // namespace FigureReport
