// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "SpeechFault.h"

#include <QString>
#include <QStringList>

// What the engine checks of espeak-ng's data before espeak-ng reads it. espeak-ng 1.51 follows
// the tables of its data files without checking their bounds: with a file cut short or damaged
// it reads past its buffers when it starts, when the voice is set and while it speaks (where it
// ends the program), while its calls report success; it says so, if at all, only on its
// standard error ("Unknown phoneme table", "Empty _dict file"). The checks walk the same tables
// within the files' bounds. They know the layout of the data format espeak-ng 1.51 reads; data
// of another format is left to espeak-ng's own version check.
class VoiceDataCheck
{
public:
    // folder: the espeak-ng-data folder espeak-ng reads (espeak_Info() says which).
    explicit VoiceDataCheck(QString folder);

    // The files every voice needs (phontab, phonindex, phondata, intonations): NoVoiceData when
    // one is missing, DamagedVoiceData when one is cut short or inconsistent.
    SpeechFault checkSharedData() const;

    // A voice's own data, from its voice file (a path under the folder): the phoneme table, the
    // dictionary and the tunes it names. NoSpanishVoice when the voice file or its dictionary is
    // missing, DamagedVoiceData when one is damaged or names what the shared data lacks.
    SpeechFault checkVoice(const QString &voiceFile) const;

private:
    QString m_folder;
};
