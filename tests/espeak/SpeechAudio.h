// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QList>

// Measures on 16-bit mono speech, for checking what the voice produced.
namespace SpeechAudio {

QList<qint16> samplesOf(const QByteArray &bytes);
double rms(const QList<qint16> &samples);
double durationMs(const QByteArray &bytes, int sampleRate);
// Median fundamental frequency over the voiced frames, by autocorrelation; 0 if none is voiced.
double medianPitchHz(const QList<qint16> &samples, int sampleRate);
// How alike the loudness of both is over their first durationMs, from -1 to 1 (Pearson
// correlation of 10 ms loudness frames). Two renderings of one text come close to 1, even
// though espeak-ng's noise sources make their samples differ.
double loudnessLikeness(const QList<qint16> &a, const QList<qint16> &b, int sampleRate,
                        int durationMs);

} // namespace SpeechAudio
