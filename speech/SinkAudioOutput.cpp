#include "speech/SinkAudioOutput.h"

#include <QAudioFormat>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>

namespace {

// Long enough to ride over a late timer tick, short enough that an interrupted page falls
// silent at once. Buffers much over 100 ms keep short texts from being heard at all.
constexpr qint64 bufferMs = 75;

} // namespace

SinkAudioOutput::SinkAudioOutput() = default;

SinkAudioOutput::~SinkAudioOutput()
{
    stop();
}

bool SinkAudioOutput::start(int sampleRate)
{
    stop();
    prepareSink(sampleRate);
    // The sink keeps the size it was granted last time unless it is asked again before start().
    m_sink->setBufferSize(qsizetype(sampleRate * qint64(sizeof(qint16)) * bufferMs / 1000));
    m_device = m_sink->start();
    return m_device != nullptr;
}

void SinkAudioOutput::stop()
{
    if (m_sink)
        m_sink->stop();
    m_device = nullptr;
}

qint64 SinkAudioOutput::bytesFree() const
{
    return m_device ? m_sink->bytesFree() : 0;
}

qint64 SinkAudioOutput::write(const char *data, qint64 size)
{
    return m_device ? m_device->write(data, size) : 0;
}

qint64 SinkAudioOutput::playedUSecs() const
{
    return m_device ? m_sink->processedUSecs() : 0;
}

bool SinkAudioOutput::hasFailed() const
{
    if (!m_device)
        return false;
    switch (m_sink->error()) {
    case QAudio::NoError:
    case QAudio::UnderrunError: // it has played all it was given
        return false;
    case QAudio::OpenError:
    case QAudio::IOError:
    case QAudio::FatalError:
        break;
    }
    return true;
}

void SinkAudioOutput::prepareSink(int sampleRate)
{
    if (m_sink && m_sampleRate == sampleRate)
        return;
    QAudioFormat format;
    format.setSampleRate(sampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    m_sink = std::make_unique<QAudioSink>(QMediaDevices::defaultAudioOutput(), format);
    m_sampleRate = sampleRate;
}
