// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QList>
#include <QtGlobal>

// Measures on 16-bit mono recordings, in samples.
namespace PcmAnalysis {

qint64 sampleCount(const QByteArray &pcm);
// The first sample at or after from whose magnitude reaches threshold; -1 if none.
qint64 firstSound(const QByteArray &pcm, qint64 from, int threshold);
// The largest magnitude in [from, from + length).
int peak(const QByteArray &pcm, qint64 from, qint64 length);
// Where sound begins again after at least minSilence samples below threshold, within [from, to).
QList<qint64> onsetsAfterSilence(const QByteArray &pcm, qint64 from, qint64 to, qint64 minSilence,
                                 int threshold);

struct Match
{
    qint64 lag = 0; // recording index minus reference index
    double correlation = 0; // normalized, -1 to 1
};
// The lag within guess +- radius at which reference[from, from + length) best matches the
// recording.
Match bestLag(const QByteArray &reference, qint64 from, qint64 length, const QByteArray &recording,
              qint64 guess, qint64 radius);

} // namespace PcmAnalysis
