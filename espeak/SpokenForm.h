// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "WordSpan.h"

#include <QList>
#include <QString>

// A text as the voice reads it: formulas, symbols and units in the words a Spanish physics
// teacher says for them ("P=F2/S2" is "P igual a F dos entre S dos", "kg/m³" is "kilogramos por
// metro cúbico", "§" is "ro"), everything else as written, numbers and ordinary words left to the
// voice. Each stretch of the spoken text knows the stretch of the written text it stands for, so
// that a word heard can be marked where it is written.
class SpokenForm
{
public:
    explicit SpokenForm(const QString &written = QString());

    const QString &text() const { return m_spoken; }

    // The written stretch that the spoken characters [spokenStart, spokenEnd) stand for: the same
    // characters where the text is read as written, the whole symbol, operator or unit where it is
    // read out. Empty (length 0) for the spaces put between the spoken words of a formula.
    WordSpan writtenSpan(int spokenStart, int spokenEnd) const;

private:
    struct Piece
    {
        int spokenStart = 0;
        int spokenLength = 0;
        int writtenStart = 0;
        int writtenLength = 0;
        bool asWritten = false;
    };

    void appendAsWritten(const QString &written, int start, int end);
    void appendReadOut(const QString &words, int writtenStart, int writtenEnd);
    // boundToNumber: a no-break space joins the word to a number before it.
    void appendWord(const QString &written, int start, int end, bool boundToNumber);
    void appendFormula(const QString &written, int start, int end);
    void appendSpace();

    QString m_spoken;
    QList<Piece> m_pieces;
};
