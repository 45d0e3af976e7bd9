#pragma once

#include "ClauseGuard.h"
#include "SpokenWord.h"

#include <QList>
#include <QString>

// A word of the spoken text, in UTF-16 units of the QString.
struct WordSpan
{
    int position = 0;
    int length = 0;

    friend bool operator==(const WordSpan &, const WordSpan &) = default;
};

// The words of one utterance and when each is heard. espeak-ng counts text positions in
// characters from 1 of the guarded text it was given (see ClauseGuard); here they become UTF-16
// positions of the text that was asked to be spoken. Only words
// that start past the previous one are kept, so that a listener sees them in reading order.
class WordTimeline
{
public:
    void reset(const QString &text = QString());
    void add(const SpokenWord &word);
    // The words whose audio has begun by playedMs and that were not reached before, in order.
    QList<WordSpan> reach(qint64 playedMs);

private:
    struct Mark
    {
        WordSpan span;
        int audioMs = 0;
    };

    char32_t characterAt(int character) const;
    bool startsWord(int character) const;
    int wordEnd(int character, int length) const;

    QString m_text;
    ClauseGuard m_guard;
    QList<int> m_characterStarts; // UTF-16 position of each character, and the end of the text
    QList<Mark> m_marks;
    qsizetype m_reached = 0;
};
