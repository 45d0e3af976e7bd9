#include "speech/DefaultSpeech.h"

#include "speech/SpeechControl.h"

namespace {

// Placeholder until the engine lands: reports that speech is unavailable.
class NoSpeech : public SpeechControl
{
public:
    void speak(const QString &) override { }
    void setSpeed(qint32) override { }
    void setTone(qint32) override { }
    State state() const override { return State::Unavailable; }
    QString unavailableReason() const override
    {
        return QStringLiteral("La voz no está disponible.");
    }
};

} // namespace

SpeechControl *createDefaultSpeech()
{
    return new NoSpeech;
}
