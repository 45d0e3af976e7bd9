// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "WordSpan.h"

#include <QList>
#include <QString>

// A text as a listener is to hear it: formulas, symbols and units in the words a Spanish physics
// teacher says for them ("P=F2/S2" is "P igual a F dos entre S dos", "kg/m³" is "kilogramos por
// metro cúbico", "§" is "ro"), everything else as written, ordinary words left to the voice. Each
// stretch of the spoken text knows the stretch of the written text it stands for, so that a word
// heard can be marked where it is written. The booklet's voice reads every text through it, and
// the figures describe themselves to a screen reader in its words (inWords()).
class SpokenForm
{
public:
    // How the text writes its numbers.
    enum class Numbers {
        // As Spanish prose does, left to the voice (the page texts).
        AsWritten,
        // As the program writes them, with the default locale's decimal separator (formatDouble,
        // quantityText): each read as spokenNumber() says it, so that "0.001" under a locale with
        // a decimal point is heard as a thousandth and not as a thousand.
        InDefaultLocale,
    };

    explicit SpokenForm(const QString &written = QString(), Numbers numbers = Numbers::AsWritten);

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
    // boundToNumber: a no-break space joins the word to a number before it; afterOne: that
    // number, or the word before, is 1 (a unit is then read in the singular).
    void appendWord(const QString &written, int start, int end, bool boundToNumber, bool afterOne);
    void appendFormula(const QString &written, int start, int end);
    void appendSpace();

    Numbers m_numbers = Numbers::AsWritten;
    QString m_spoken;
    QList<Piece> m_pieces;
};

// A text the program wrote, its numbers in the default locale, as a listener is to hear it: the
// text of its SpokenForm. What the figures tell a screen reader and the booklet's voice.
QString inWords(const QString &programText);

// A number as formatDouble writes it, in the words a Spanish voice reads as that number: a
// decimal comma whatever the locale (to a Spanish voice a full stop separates thousands), a
// fraction of more than three digits digit by digit (not as a number of millions), an exponent as
// "por diez elevado a", a minus sign as "menos": "-1.25E+20" under a locale with a decimal point
// is "menos 1,25 por diez elevado a 20".
QString spokenNumber(const QString &written);
