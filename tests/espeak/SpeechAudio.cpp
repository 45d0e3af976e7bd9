// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SpeechAudio.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Measures loudness, length, pitch and likeness of 16-bit recordings, with plain loops over short
// frames. For pitch, overlapping frames that are loud enough go to an autocorrelation search, and
// the median of the pitches found is the result. For likeness, the loudness of successive 10 ms
// frames is correlated between two recordings. A result of 0 stands for "nothing to measure", such
// as silence or too few samples.
constexpr double frameMs = 40;
constexpr double hopMs = 10;
constexpr double lowestPitchHz = 60;
constexpr double highestPitchHz = 400;
constexpr double voicedLoudness = 0.3; // of the whole recording's RMS
constexpr double voicedPeak = 0.6; // normalized autocorrelation at the period

// Compares the frame with itself shifted by lag, over the overlapping part only. Dividing by the
// energy of both parts makes the value independent of volume: 1 for an exact repeat, 0 when either
// part is silent.
double normalizedAutocorrelation(const qint16 *frame, qsizetype length, qsizetype lag)
{
    double product = 0;
    double energyA = 0;
    double energyB = 0;
    for (qsizetype i = 0; i + lag < length; ++i) {
        product += double(frame[i]) * frame[i + lag];
        energyA += double(frame[i]) * frame[i];
        energyB += double(frame[i + lag]) * frame[i + lag];
    }
    return energyA > 0 && energyB > 0 ? product / std::sqrt(energyA * energyB) : 0;
}

double framePitchHz(const qint16 *frame, qsizetype length, int sampleRate)
{
    const auto shortestLag = qsizetype(sampleRate / highestPitchHz);
    const auto longestLag = qsizetype(sampleRate / lowestPitchHz);
    double best = 0;
    qsizetype bestLag = 0;
    // At 22050 Hz the lags run from 55 to 367 samples, and a 40 ms frame has 882, so even the
    // longest lag stays below half a frame and is compared over more than one period.
    for (qsizetype lag = shortestLag; lag <= longestLag && lag < length / 2; ++lag) {
        const double value = normalizedAutocorrelation(frame, length, lag);
        // A strict comparison keeps the shortest of equal lags. A period of 100 samples also
        // repeats at 200, which would halve the pitch.
        if (value > best) {
            best = value;
            bestLag = lag;
        }
    }
    return best >= voicedPeak && bestLag > 0 ? double(sampleRate) / bestLag : 0;
}

double rmsOf(const qint16 *samples, qsizetype count)
{
    double sum = 0;
    for (qsizetype i = 0; i < count; ++i)
        sum += double(samples[i]) * samples[i];
    return count > 0 ? std::sqrt(sum / count) : 0;
}

} // namespace

namespace SpeechAudio {

QList<qint16> samplesOf(const QByteArray &bytes)
{
    // The integer division drops an odd last byte: 5 bytes give 2 samples. The copy keeps the
    // machine's byte order.
    QList<qint16> samples(bytes.size() / qsizetype(sizeof(qint16)));
    std::memcpy(samples.data(), bytes.constData(), size_t(samples.size()) * sizeof(qint16));
    return samples;
}

double rms(const QList<qint16> &samples)
{
    return rmsOf(samples.constData(), samples.size());
}

double durationMs(const QByteArray &bytes, int sampleRate)
{
    return sampleRate > 0 ? double(bytes.size() / 2) * 1000.0 / sampleRate : 0;
}

double medianPitchHz(const QList<qint16> &samples, int sampleRate)
{
    const auto frame = qsizetype(sampleRate * frameMs / 1000);
    const auto hop = qsizetype(sampleRate * hopMs / 1000);
    const double threshold = voicedLoudness * rms(samples);
    QList<double> pitches;
    for (qsizetype start = 0; start + frame <= samples.size(); start += hop) {
        const qint16 *data = samples.constData() + start;
        // Quiet frames are skipped because background noise could pass for a pitch. In a fully
        // silent recording the threshold is 0 and frames get past this line, but their
        // autocorrelation is 0.
        if (rmsOf(data, frame) < threshold)
            continue;
        const double pitch = framePitchHz(data, frame, sampleRate);
        if (pitch > 0)
            pitches.append(pitch);
    }
    if (pitches.isEmpty())
        return 0;
    std::sort(pitches.begin(), pitches.end());
    // With an even count this takes the upper of the two middle values, so the result is always a
    // pitch that was measured.
    return pitches.at(pitches.size() / 2);
}

double loudnessLikeness(const QList<qint16> &a, const QList<qint16> &b, int sampleRate,
                        int durationMs)
{
    const auto frame = qsizetype(sampleRate * hopMs / 1000);
    // The shorter recording limits the comparison, and a part frame is dropped: 305 ms gives at
    // most 30 frames.
    const qsizetype frames
            = std::min({qsizetype(durationMs / hopMs), a.size() / frame, b.size() / frame});
    QList<double> loudA;
    QList<double> loudB;
    for (qsizetype i = 0; i < frames; ++i) {
        loudA.append(rmsOf(a.constData() + i * frame, frame));
        loudB.append(rmsOf(b.constData() + i * frame, frame));
    }
    const auto mean = [](const QList<double> &values) {
        double sum = 0;
        for (const double value : values)
            sum += value;
        return values.isEmpty() ? 0 : sum / values.size();
    };
    const double meanA = mean(loudA);
    const double meanB = mean(loudB);
    double product = 0;
    double spreadA = 0;
    double spreadB = 0;
    for (qsizetype i = 0; i < frames; ++i) {
        product += (loudA.at(i) - meanA) * (loudB.at(i) - meanB);
        spreadA += (loudA.at(i) - meanA) * (loudA.at(i) - meanA);
        spreadB += (loudB.at(i) - meanB) * (loudB.at(i) - meanB);
    }
    // Constant loudness has no spread to correlate and gives 0, even for two identical recordings.
    return spreadA > 0 && spreadB > 0 ? product / std::sqrt(spreadA * spreadB) : 0;
}

} // namespace SpeechAudio
