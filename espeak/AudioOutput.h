// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QtGlobal>

#include <functional>
#include <memory>

// Where the synthesized speech goes: 16-bit mono samples pushed in as the output has room.
class AudioOutput
{
public:
    virtual ~AudioOutput() = default;

    // (Re)starts playback from silence, dropping anything not yet played. False when there is
    // no output to play through.
    virtual bool start(int sampleRate) = 0;
    virtual void stop() = 0;

    virtual qint64 bytesFree() const = 0;
    virtual qint64 write(const char *data, qint64 size) = 0; // returns the bytes taken
    // How much of what was written since start() has been heard.
    virtual qint64 playedUSecs() const = 0;
    // The output broke down after starting.
    virtual bool hasFailed() const = 0;
};

// Makes the audio output when the engine is ready; nullptr when there is none.
using AudioOutputFactory = std::function<std::unique_ptr<AudioOutput>()>;
