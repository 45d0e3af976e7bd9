// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QtGlobal>

#include <functional>
#include <memory>

// Where the synthesized speech goes: 16-bit mono samples pushed in as the output has room.
// No call waits for the sound server: connecting happens in the background and the output tells
// its owner when there is something new to look at.
class AudioOutput
{
public:
    enum class Reach {
        Opening, // connecting in the background
        Ready, // samples can be played
        Unreachable // no sound server answers, or it stopped answering
    };

    // Called on any thread, whenever reach() changes or the output has room again after start();
    // it must only schedule a look at the output.
    using Changed = std::function<void()>;

    virtual ~AudioOutput() = default;

    // Begins connecting for playback at sampleRate; returns at once.
    virtual void open(int sampleRate, Changed changed) = 0;
    virtual Reach reach() const = 0;

    // Starts a new piece of playback, dropping anything not yet played. False when the output
    // is not ready.
    virtual bool start() = 0;
    virtual void stop() = 0; // silence: drops anything not yet played

    virtual qint64 bytesFree() const = 0;
    virtual qint64 write(const char *data, qint64 size) = 0; // returns the bytes taken
    // How much of what was written since start() has been heard.
    virtual qint64 playedUSecs() const = 0;
};

// Makes the audio output when the engine is ready; nullptr when there is none.
using AudioOutputFactory = std::function<std::unique_ptr<AudioOutput>()>;
