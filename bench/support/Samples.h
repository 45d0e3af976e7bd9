// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QString>

// A set of measurements of one quantity and the statistics the reports quote.
class Samples
{
public:
    void add(double value) { m_values.append(value); }
    void add(const Samples &other) { m_values.append(other.m_values); }

    qsizetype count() const { return m_values.size(); }
    bool isEmpty() const { return m_values.isEmpty(); }
    const QList<double> &values() const { return m_values; }

    double mean() const;
    double median() const { return percentile(50); }
    double percentile(double percent) const; // nearest rank
    double min() const;
    double max() const;
    // The value farthest from zero, with its sign.
    double worst() const;

    // "median 1.23, quartiles 1.10 to 1.40, mean 1.30, min 1.00, max 2.00 <unit> (n = 20)"
    QString summary(const QString &unit) const;

private:
    QList<double> m_values;
};
