// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PcmAnalysis.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Searches raw 16-bit samples for loudness, onsets and alignment. The bytes are viewed in place
// rather than copied, so the returned pointer is valid only while the array lives unchanged.
// Ranges are given in samples, and the loudness and onset searches cut them to what the recording
// holds.
const qint16 *samplesOf(const QByteArray &pcm)
{
    return reinterpret_cast<const qint16 *>(pcm.constData());
}

} // namespace

namespace PcmAnalysis {

qint64 sampleCount(const QByteArray &pcm)
{
    return pcm.size() / 2;
}

qint64 firstSound(const QByteArray &pcm, qint64 from, int threshold)
{
    const qint16 *samples = samplesOf(pcm);
    for (qint64 i = std::max<qint64>(from, 0); i < sampleCount(pcm); ++i) {
        // Widened to int first, because the magnitude of -32768 does not fit in 16 bits.
        if (std::abs(int(samples[i])) >= threshold)
            return i;
    }
    return -1;
}

int peak(const QByteArray &pcm, qint64 from, qint64 length)
{
    const qint16 *samples = samplesOf(pcm);
    int largest = 0;
    const qint64 end = std::min(from + length, sampleCount(pcm));
    for (qint64 i = std::max<qint64>(from, 0); i < end; ++i)
        largest = std::max(largest, std::abs(int(samples[i])));
    // Stays 0 for an empty range.
    return largest;
}

QList<qint64> onsetsAfterSilence(const QByteArray &pcm, qint64 from, qint64 to, qint64 minSilence,
                                 int threshold)
{
    const qint16 *samples = samplesOf(pcm);
    QList<qint64> onsets;
    // Silence is counted only from the start of the range, so sound right at its beginning is no
    // onset when minSilence is positive.
    qint64 quiet = 0;
    for (qint64 i = std::max<qint64>(from, 0); i < std::min(to, sampleCount(pcm)); ++i) {
        if (std::abs(int(samples[i])) < threshold) {
            ++quiet;
            continue;
        }
        // With minSilence 3, three quiet samples and then sound at index 3 report 3. The loud
        // samples after it find quiet at 0 and add nothing.
        if (quiet >= minSilence)
            onsets.append(i);
        quiet = 0;
    }
    return onsets;
}

Match bestLag(const QByteArray &reference, qint64 from, qint64 length, const QByteArray &recording,
              qint64 guess, qint64 radius)
{
    const qint16 *ref = samplesOf(reference);
    const qint16 *rec = samplesOf(recording);
    const qint64 refEnd = std::min(from + length, sampleCount(reference));
    // Below any real correlation, so the first lag that fits replaces it. If none fits, the caller
    // gets the guess with -2.
    Match best{guess, -2};
    double refEnergy = 0;
    for (qint64 i = from; i < refEnd; ++i)
        refEnergy += double(ref[i]) * ref[i];
    for (qint64 lag = guess - radius; lag <= guess + radius; ++lag) {
        // Skips lags at which the reference piece would reach outside the recording.
        if (from + lag < 0 || refEnd + lag > sampleCount(recording))
            continue;
        double product = 0;
        double recEnergy = 0;
        for (qint64 i = from; i < refEnd; ++i) {
            const double r = rec[i + lag];
            product += double(ref[i]) * r;
            recEnergy += r * r;
        }
        // Dividing by both energies takes loudness out: a copy at half volume still scores 1. If
        // either side is silent, the score is 0.
        const double norm = std::sqrt(refEnergy * recEnergy);
        const double correlation = norm > 0 ? product / norm : 0;
        // On a tie the smaller lag stays.
        if (correlation > best.correlation)
            best = {lag, correlation};
    }
    return best;
}

} // namespace PcmAnalysis
