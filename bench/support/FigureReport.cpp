// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FigureReport.h"

#include <cmath>
#include <cstdio>

namespace {

void print(const QString &line)
{
    std::printf("%s\n", qPrintable(line));
    // Pushes each line out at once: stdout into a pipe is block-buffered, and a process that ends
    // without normal exit would lose what is still in the buffer.
    std::fflush(stdout);
}

QString verdict(bool met)
{
    return met ? QStringLiteral("met") : QStringLiteral("MISSED");
}

// Three decimals below 10 in magnitude, one from there on: 2.5 gives "2.500", 12.34 gives "12.3".
QString number(double value)
{
    return QString::number(value, 'f', std::abs(value) < 10 ? 3 : 1);
}

} // namespace

namespace FigureReport {

bool compare(const QString &title, double booklet, double floor, const QString &unit,
             double goalRatio)
{
    // A floor of zero or less gives no usable ratio: it is printed as 0.00 and the goal counts as
    // missed. With booklet 3, floor 2 and goalRatio 1.5 the ratio is 1.50, which is met, since the
    // bound is inclusive.
    const double ratio = floor > 0 ? booklet / floor : 0;
    const bool met = floor > 0 && ratio <= goalRatio;
    // The later arg() calls fill the lowest marker left, so their order must stay that of %5, %6
    // and %7; %3 takes the unit wherever it stands.
    print(QStringLiteral("FIGURE %1: booklet %2 %3, floor %4 %3, ratio %5 (goal <= %6x: %7)")
                  .arg(title, number(booklet), unit, number(floor))
                  .arg(ratio, 0, 'f', 2)
                  .arg(goalRatio, 0, 'f', 2)
                  .arg(verdict(met)));
    return met;
}

bool limit(const QString &title, double booklet, double floor, const QString &unit, double goal)
{
    // The floor has no part in the verdict; without a positive one the ratio is shown as "-".
    const bool met = booklet <= goal;
    const QString ratio
            = floor > 0 ? QString::number(booklet / floor, 'f', 2) : QStringLiteral("-");
    print(QStringLiteral("FIGURE %1: booklet %2 %3, floor %4 %3, ratio %5 (goal <= %6 %3: %7)")
                  .arg(title, number(booklet), unit, number(floor), ratio, number(goal))
                  .arg(verdict(met)));
    return met;
}

bool overFloor(const QString &title, double booklet, double floor, const QString &unit, double goal)
{
    // Judges the booklet's figure itself, not the difference: booklet 0.8, floor 0.1 and goal 1
    // print 0.700 over the floor and are met. The difference is negative when the booklet beats
    // the floor.
    const bool met = booklet <= goal;
    print(QStringLiteral("FIGURE %1: booklet %2 %3, floor %4 %3, %5 %3 over the floor "
                         "(goal <= %6 %3: %7)")
                  .arg(title, number(booklet), unit, number(floor), number(booklet - floor),
                       number(goal), verdict(met)));
    return met;
}

bool atMost(const QString &title, double value, const QString &unit, double goal)
{
    const bool met = value <= goal;
    print(QStringLiteral("FIGURE %1: %2 %3 (goal <= %4 %3: %5)")
                  .arg(title, number(value), unit, number(goal), verdict(met)));
    return met;
}

bool within(const QString &title, double value, const QString &unit, double bound)
{
    // Both ends count as met, and the printed value keeps its sign: with bound 5, -5 is met and -6
    // missed.
    const bool met = std::abs(value) <= bound;
    print(QStringLiteral("FIGURE %1: %2 %3 (goal within +-%4 %3: %5)")
                  .arg(title, number(value), unit, number(bound), verdict(met)));
    return met;
}

void note(const QString &title, const QString &text)
{
    print(QStringLiteral("NOTE %1: %2").arg(title, text));
}

} // namespace FigureReport
