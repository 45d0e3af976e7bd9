// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>

#include <memory>

class QAudioSource;
class QIODevice;

// Records a PulseAudio source (the null sink's monitor) as 16-bit mono and notes when each piece
// of it was read, so that a sample of the recording can be placed on BenchClock.
class MonitorRecorder : public QObject
{
    Q_OBJECT

public:
    struct Read
    {
        qint64 atNs = 0;
        qint64 samplesAfter = 0; // recorded samples once this read was done
    };

    explicit MonitorRecorder(QObject *parent = nullptr);
    ~MonitorRecorder() override;

    // deviceId: e.g. "bench.monitor". fragmentMs: the piece size asked of the server.
    bool start(const QByteArray &deviceId, int sampleRate, int fragmentMs);
    void stop();

    int sampleRate() const { return m_sampleRate; }
    const QByteArray &samples() const { return m_samples; }
    qint64 sampleCount() const { return m_samples.size() / 2; }
    const QList<Read> &reads() const { return m_reads; }

    // When the recording's first sample was captured, on BenchClock: every sample has been
    // captured before it is read, so the earliest any read allows is the best estimate.
    qint64 firstSampleNs() const;
    // How much later than that estimate the reads came, in ms (median over the reads): how
    // far behind the recording is delivered.
    double medianDeliveryMs() const;

    double timeOfSampleMs(qint64 sample, qint64 originNs) const;

private:
    void readAvailable();

    std::unique_ptr<QAudioSource> m_source;
    QIODevice *m_device = nullptr;
    int m_sampleRate = 0;
    QByteArray m_samples;
    QList<Read> m_reads;
};
