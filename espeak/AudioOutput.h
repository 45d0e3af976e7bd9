// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QtGlobal>

#include <functional>
#include <memory>

// Where the synthesized speech goes: 16-bit mono samples, which the output takes from its source
// on a thread of its own as it has room for them, so that they never wait for the thread that
// owns the output. No call waits for the sound server: connecting happens in the background and
// the output tells its owner when there is something new to look at.
class AudioOutput
{
public:
    enum class Reach {
        Opening, // connecting in the background
        Ready, // samples can be played
        Unreachable // no sound server answers, or it stopped answering
    };

    // The samples to play, read by the output on its own thread.
    class Source
    {
    public:
        // Copies at most maxBytes of the samples ready to play into data and returns how many;
        // 0 when none is ready yet. After a 0 (or fewer bytes than asked), the source calls
        // samplesReady() of its output once it has more.
        virtual qint64 takeSamples(char *data, qint64 maxBytes) = 0;

    protected:
        ~Source() = default;
    };

    // Called on any thread, whenever reach() changes or the played position of a piece becomes
    // known; it must only schedule a look at the output.
    using Changed = std::function<void()>;

    virtual ~AudioOutput() = default;

    // Begins connecting for playback at sampleRate; returns at once. The source outlives the
    // output.
    virtual void open(int sampleRate, Source &source, Changed changed) = 0;
    virtual Reach reach() const = 0;
    // After it has become Unreachable: connects again in the background, as open() did, and
    // reports as open() does. Nothing while Opening or Ready.
    virtual void reconnect() = 0;

    // Starts a new piece of playback, dropping anything not yet played; from now on the output
    // takes from its source. False when the output is not ready.
    virtual bool start() = 0;
    // Silence: drops anything not yet played and takes nothing more until start().
    virtual void stop() = 0;
    // The source has samples again after it gave fewer than asked; any thread.
    virtual void samplesReady() = 0;

    // How much the output has taken since start(), and how much of that has been heard.
    virtual qint64 takenUSecs() const = 0;
    virtual qint64 playedUSecs() const = 0;
};

// Makes the audio output when the engine is ready; nullptr when there is none.
using AudioOutputFactory = std::function<std::unique_ptr<AudioOutput>()>;
