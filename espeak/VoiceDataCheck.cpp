// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "VoiceDataCheck.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <optional>
#include <utility>

namespace {

// The data format that espeak-ng 1.51 reads, as phondata's first word gives it.
constexpr quint32 knownFormat = 0x014801;

constexpr qsizetype tableNameSize = 32;
constexpr qsizetype phonemeSize = 16; // mnemonic, flags, program (an index into phonindex), ...
constexpr qsizetype tuneSize = 68; // a name of 12 bytes first
constexpr qsizetype tuneNameSize = 12;
constexpr quint32 dictionaryHashes = 1024;
constexpr char ruleGroupStart = 6;
constexpr char ruleGroupEnd = 7;
constexpr char letterGroup = 18;
constexpr char replacements = 20;

std::optional<QByteArray> readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

quint32 word32(const QByteArray &data, qsizetype at)
{
    quint32 value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | quint8(data[at + i]);
    return value;
}

quint16 word16(const QByteArray &data, qsizetype at)
{
    return quint16(quint8(data[at]) | (quint8(data[at + 1]) << 8));
}

QByteArray nameAt(const QByteArray &data, qsizetype at, qsizetype size)
{
    const QByteArray field = data.mid(at, size);
    const qsizetype end = field.indexOf('\0');
    return end < 0 ? field : field.left(end);
}

struct PhonemeTables
{
    QByteArrayList names;
    quint16 highestProgram = 0; // phonindex's word where the last phoneme program starts
};

// phontab: a count of tables, then each table's phoneme count, its name and its phonemes, to the
// end of the file. Nothing when it is cut short or runs on.
std::optional<PhonemeTables> phonemeTables(const QByteArray &phontab)
{
    if (phontab.size() < 4)
        return std::nullopt;
    const int count = quint8(phontab[0]);
    PhonemeTables tables;
    qsizetype at = 4;
    for (int table = 0; table < count; ++table) {
        if (at + 4 + tableNameSize > phontab.size())
            return std::nullopt;
        const int phonemes = quint8(phontab[at]);
        tables.names.append(nameAt(phontab, at + 4, tableNameSize));
        at += 4 + tableNameSize;
        if (at + phonemes * phonemeSize > phontab.size())
            return std::nullopt;
        for (int phoneme = 0; phoneme < phonemes; ++phoneme) {
            tables.highestProgram = std::max(tables.highestProgram,
                                             word16(phontab, at + phoneme * phonemeSize + 8));
        }
        at += phonemes * phonemeSize;
    }
    if (at != phontab.size())
        return std::nullopt;
    return tables;
}

// How many words a phoneme program's instruction takes, with its operands.
qsizetype instructionWords(quint16 instruction)
{
    static constexpr qsizetype fixed[16] = {0, 1, 0, 0, 1, 1, 0, 1, 1, 2, 4, 2, 2, 2, 2, 2};
    const int kind = instruction >> 12;
    if (fixed[kind] > 0)
        return fixed[kind];
    switch (kind) {
    case 0: // an IPA name is followed by its bytes, two a word
        return ((instruction >> 8) & 0xF) == 0xD ? 1 + ((instruction & 0xFF) + 1) / 2 : 1;
    case 6: // a switch on the vowel type carries its table
        return ((instruction >> 9) & 0x7) == 5 || ((instruction >> 9) & 0x7) == 6 ? 12 : 1;
    default: // conditions, some of two words
        return (instruction & 0xF00) == 0x600 || (instruction & 0xF00) == 0xD00 ? 2 : 1;
    }
}

// phonindex: the phoneme programs, instruction after instruction to the end of the file; every
// call lands inside phonindex and every sound it names lies inside phondata.
bool programsFit(const QByteArray &phonindex, qsizetype phondataSize)
{
    if (phonindex.size() % 2 != 0)
        return false;
    const qsizetype words = phonindex.size() / 2;
    qsizetype at = 0;
    while (at < words) {
        const quint16 instruction = word16(phonindex, 2 * at);
        const qsizetype length = instructionWords(instruction);
        if (at + length > words)
            return false;
        const int kind = instruction >> 12;
        if (kind >= 11) { // a sound: spectra, a wave file, a vowel's start or end
            const qsizetype address = (qsizetype(instruction & 0xF) << 18)
                                      + (qsizetype(word16(phonindex, 2 * at + 2)) << 2);
            if (address >= phondataSize)
                return false;
        } else if (kind == 9 && ((instruction >> 8) & 0xF) == 1) { // a call
            const qsizetype target
                    = (qsizetype(instruction & 0xF) << 16) + word16(phonindex, 2 * at + 2);
            if (target >= words)
                return false;
        }
        at += length;
    }
    return true;
}

// intonations: whole tunes, at least one. Their names, or nothing when damaged.
std::optional<QByteArrayList> tuneNames(const QByteArray &intonations)
{
    if (intonations.isEmpty() || intonations.size() % tuneSize != 0)
        return std::nullopt;
    QByteArrayList names;
    for (qsizetype at = 0; at < intonations.size(); at += tuneSize)
        names.append(nameAt(intonations, at, tuneNameSize));
    return names;
}

// Reads a dictionary the way espeak-ng sets it up, each step within the file.
class DictionaryWalk
{
public:
    explicit DictionaryWalk(QByteArray data)
        : m_data(std::move(data))
    { }

    bool isSound()
    {
        if (m_data.size() <= qsizetype(dictionaryHashes) + 8
            || word32(m_data, 0) != dictionaryHashes)
            return false;
        const quint32 rules = word32(m_data, 4);
        return rules > 8 && rules < quint32(m_data.size()) && hashChainsEndBefore(rules)
               && ruleGroupsFit(rules);
    }

private:
    bool at(qsizetype position, char &byte) const
    {
        if (position < 0 || position >= m_data.size())
            return false;
        byte = m_data[position];
        return true;
    }

    // Moves past a string and its terminating zero.
    bool skipString(qsizetype &position) const
    {
        const qsizetype end = m_data.indexOf('\0', position);
        if (end < 0)
            return false;
        position = end + 1;
        return true;
    }

    // A chain of entries per hash, each starting with its length, ended by a zero.
    bool hashChainsEndBefore(qsizetype rules) const
    {
        qsizetype position = 8;
        for (quint32 hash = 0; hash < dictionaryHashes; ++hash) {
            char length = 0;
            while (at(position, length) && length != 0)
                position += quint8(length);
            if (position >= rules)
                return false;
            ++position;
        }
        return true;
    }

    // Groups of rules, each opened and closed by its mark, up to a zero.
    bool ruleGroupsFit(qsizetype position) const
    {
        char byte = 0;
        if (!at(position, byte))
            return false;
        if (byte == ruleGroupEnd)
            return true;
        while (at(position, byte) && byte != 0) {
            if (byte != ruleGroupStart || !at(++position, byte))
                return false;
            if (byte == replacements) {
                position = (position + 4) & ~qsizetype(3); // aligned to a word
                while (position + 4 <= m_data.size() && word32(m_data, position) != 0)
                    ++position;
                if (position + 4 > m_data.size())
                    return false;
                while (at(position, byte) && byte != ruleGroupEnd)
                    ++position;
                if (!at(position++, byte))
                    return false;
                continue;
            }
            if (byte == letterGroup)
                position += 2;
            else if (!skipString(position))
                return false;
            while (at(position, byte) && byte != ruleGroupEnd) {
                if (!skipString(position))
                    return false;
            }
            if (!at(position++, byte))
                return false;
        }
        return at(position, byte);
    }

    const QByteArray m_data;
};

// What a voice file names: the phoneme table, the dictionary and the tunes.
struct VoiceNames
{
    QByteArray phonemes;
    QByteArray dictionary;
    QByteArrayList tunes;
};

VoiceNames voiceNames(const QByteArray &voiceFile)
{
    VoiceNames names{"en", "en", {}}; // espeak-ng's default language
    bool languageSet = false;
    for (QByteArray line : voiceFile.split('\n')) {
        if (const qsizetype comment = line.indexOf("//"); comment >= 0)
            line.truncate(comment);
        const QByteArrayList words = line.simplified().split(' ');
        if (words.size() < 2)
            continue;
        const QByteArray &key = words.first();
        if (key == "language" && !languageSet) {
            names.phonemes = names.dictionary = words.at(1);
            languageSet = true;
        } else if (key == "phonemes") {
            names.phonemes = words.at(1);
        } else if (key == "dictionary") {
            names.dictionary = words.at(1);
        } else if (key == "tunes") {
            names.tunes = words.mid(1);
            names.tunes.removeAll("NULL");
        }
    }
    return names;
}

} // namespace

VoiceDataCheck::VoiceDataCheck(QString folder)
    : m_folder(std::move(folder))
{ }

SpeechFault VoiceDataCheck::checkSharedData() const
{
    const QDir folder(m_folder);
    const std::optional<QByteArray> phontab = readFile(folder.filePath(QStringLiteral("phontab")));
    const std::optional<QByteArray> phonindex
            = readFile(folder.filePath(QStringLiteral("phonindex")));
    const std::optional<QByteArray> phondata
            = readFile(folder.filePath(QStringLiteral("phondata")));
    const std::optional<QByteArray> intonations
            = readFile(folder.filePath(QStringLiteral("intonations")));
    if (!phontab || !phonindex || !phondata || !intonations)
        return SpeechFault::NoVoiceData;
    // Its format and sample rate, which espeak-ng reads without looking at the size.
    if (phondata->size() < 8)
        return SpeechFault::DamagedVoiceData;
    if (word32(*phondata, 0) != knownFormat)
        return SpeechFault::None; // espeak-ng refuses a format not its own
    const std::optional<PhonemeTables> tables = phonemeTables(*phontab);
    if (word32(*phondata, 4) == 0 || !tables || tables->highestProgram >= phonindex->size() / 2
        || !programsFit(*phonindex, phondata->size()) || !tuneNames(*intonations))
        return SpeechFault::DamagedVoiceData;
    return SpeechFault::None;
}

SpeechFault VoiceDataCheck::checkVoice(const QString &voiceFile) const
{
    const QDir folder(m_folder);
    const std::optional<QByteArray> voice = readFile(voiceFile);
    if (!voice)
        return SpeechFault::NoSpanishVoice;
    const VoiceNames names = voiceNames(*voice);
    const std::optional<QByteArray> dictionary
            = readFile(folder.filePath(QString::fromLatin1(names.dictionary + "_dict")));
    if (!dictionary)
        return SpeechFault::NoSpanishVoice;
    const std::optional<QByteArray> phondata
            = readFile(folder.filePath(QStringLiteral("phondata")));
    if (!phondata || phondata->size() < 8 || word32(*phondata, 0) != knownFormat)
        return SpeechFault::None; // left to espeak-ng, as above
    const std::optional<QByteArray> phontab = readFile(folder.filePath(QStringLiteral("phontab")));
    const std::optional<QByteArray> intonations
            = readFile(folder.filePath(QStringLiteral("intonations")));
    const std::optional<PhonemeTables> tables = phontab ? phonemeTables(*phontab) : std::nullopt;
    const std::optional<QByteArrayList> tunes
            = intonations ? tuneNames(*intonations) : std::nullopt;
    if (!tables || !tunes || !tables->names.contains(names.phonemes))
        return SpeechFault::DamagedVoiceData;
    for (const QByteArray &tune : names.tunes) {
        if (!tunes->contains(tune))
            return SpeechFault::DamagedVoiceData;
    }
    return DictionaryWalk(*dictionary).isSound() ? SpeechFault::None
                                                 : SpeechFault::DamagedVoiceData;
}
