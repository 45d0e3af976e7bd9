// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Samples.h"

#include <algorithm>
#include <cmath>
#include <numeric>

// Reduces the collected values to single figures, with 0 as the answer of each statistic when
// there are none; check isEmpty() to tell that from a measured 0.
double Samples::mean() const
{
    if (m_values.isEmpty())
        return 0;
    return std::accumulate(m_values.cbegin(), m_values.cend(), 0.0) / double(m_values.size());
}

double Samples::percentile(double percent) const
{
    if (m_values.isEmpty())
        return 0;
    // Sorts a copy, so that values() keeps the order of measurement.
    QList<double> sorted = m_values;
    std::sort(sorted.begin(), sorted.end());
    // Of 5 values the 25th percentile is ceil(1.25) = 2, the second smallest. Nothing is
    // interpolated: the median of 4 values is the second. The clamp makes percent 0 the smallest
    // value.
    const qsizetype rank = qsizetype(std::ceil(percent / 100.0 * double(sorted.size())));
    return sorted.at(std::clamp<qsizetype>(rank - 1, 0, sorted.size() - 1));
}

double Samples::min() const
{
    return m_values.isEmpty() ? 0 : *std::min_element(m_values.cbegin(), m_values.cend());
}

double Samples::max() const
{
    return m_values.isEmpty() ? 0 : *std::max_element(m_values.cbegin(), m_values.cend());
}

double Samples::worst() const
{
    // On a tie, such as -3 and 3, the positive one is returned.
    return std::abs(min()) > std::abs(max()) ? min() : max();
}

QString Samples::summary(const QString &unit) const
{
    return QStringLiteral("median %1, quartiles %2 to %3, mean %4, min %5, max %6 %7 (n = %8)")
            .arg(median(), 0, 'f', 3)
            .arg(percentile(25), 0, 'f', 3)
            .arg(percentile(75), 0, 'f', 3)
            .arg(mean(), 0, 'f', 3)
            .arg(min(), 0, 'f', 3)
            .arg(max(), 0, 'f', 3)
            .arg(unit)
            .arg(count());
}
