#pragma once

#include "speech/AudioOutput.h"

#include <memory>

class QAudioSink;
class QIODevice;

// Plays through the system's default sound output with a QAudioSink in push mode.
//
// Deleting a QAudioSink can run QCoreApplication::processEvents() (PulseAudio back end of
// Qt 6.4), so the owner of this output must be ready for events while it is destroyed.
class SinkAudioOutput : public AudioOutput
{
public:
    SinkAudioOutput();
    ~SinkAudioOutput() override;

    bool start(int sampleRate) override;
    void stop() override;
    qint64 bytesFree() const override;
    qint64 write(const char *data, qint64 size) override;
    qint64 playedUSecs() const override;
    bool hasFailed() const override;

private:
    void prepareSink(int sampleRate);

    std::unique_ptr<QAudioSink> m_sink;
    int m_sampleRate = 0;
    QIODevice *m_device = nullptr;
};
