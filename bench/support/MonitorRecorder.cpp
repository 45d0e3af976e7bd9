// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MonitorRecorder.h"

#include "BenchClock.h"
#include "Samples.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSource>
#include <QMediaDevices>

#include <limits>

// Collects audio from a capture device into one growing buffer and logs the clock time and running
// sample count of every read. The timing methods work backwards from that log to estimate when the
// recording began, and then place single samples relative to it. They need at least one read to
// give a meaningful result. Stopping keeps the recording available; starting again clears it.
MonitorRecorder::MonitorRecorder(QObject *parent)
    : QObject(parent)
{ }

MonitorRecorder::~MonitorRecorder()
{
    stop();
}

bool MonitorRecorder::start(const QByteArray &deviceId, int sampleRate, int fragmentMs)
{
    QAudioDevice monitor;
    for (const QAudioDevice &device : QMediaDevices::audioInputs()) {
        if (device.id() == deviceId)
            monitor = device;
    }
    if (monitor.isNull())
        return false;
    QAudioFormat format;
    format.setSampleRate(sampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    m_source = std::make_unique<QAudioSource>(monitor, format);
    // Two bytes per sample: 48000 Hz and 10 ms give 48000 * 2 * 10 / 1000 = 960 bytes.
    m_source->setBufferSize(qsizetype(sampleRate) * 2 * fragmentMs / 1000);
    m_sampleRate = sampleRate;
    m_samples.clear();
    m_reads.clear();
    m_device = m_source->start();
    if (!m_device)
        return false;
    connect(m_device, &QIODevice::readyRead, this, &MonitorRecorder::readAvailable);
    return true;
}

void MonitorRecorder::stop()
{
    if (!m_source)
        return;
    // Takes what is still waiting in the device, which must happen before the source is stopped.
    readAvailable();
    m_source->stop();
    m_device = nullptr;
}

void MonitorRecorder::readAvailable()
{
    if (!m_device)
        return;
    const QByteArray piece = m_device->readAll();
    if (piece.isEmpty())
        return;
    const qint64 at = BenchClock::nowNs();
    m_samples.append(piece);
    m_reads.append({at, m_samples.size() / 2});
}

qint64 MonitorRecorder::firstSampleNs() const
{
    qint64 earliest = std::numeric_limits<qint64>::max();
    // Each read puts the start at its own time minus the audio so far. At 48000 Hz, a read at 50
    // ms ending at sample 480 says 40 ms, and one at 58 ms ending at 960 says 38 ms; 38 ms wins.
    for (const Read &read : m_reads)
        earliest = std::min(earliest, read.atNs - read.samplesAfter * 1000000000 / m_sampleRate);
    return earliest;
}

double MonitorRecorder::medianDeliveryMs() const
{
    const qint64 first = firstSampleNs();
    Samples delays;
    // With a start of 38 ms, sample 480 was due at 48 ms, so a read at 50 ms came 2 ms late.
    for (const Read &read : m_reads)
        delays.add(BenchClock::msBetween(first + read.samplesAfter * 1000000000 / m_sampleRate,
                                         read.atNs));
    return delays.median();
}

double MonitorRecorder::timeOfSampleMs(qint64 sample, qint64 originNs) const
{
    return BenchClock::msBetween(originNs, firstSampleNs())
           + double(sample) * 1000.0 / m_sampleRate;
}
