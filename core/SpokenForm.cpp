// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later
#include "SpokenForm.h"

#include <QLocale>
#include <QStringList>
#include <QStringView>

#include <algorithm>
#include <array>
#include <optional>

namespace {

// Joins characters into one line on screen; nothing to the voice.
constexpr char16_t wordJoiner = 0x2060;

struct ReadOut
{
    QStringView written;
    QStringView spoken;
    QStringView singular = {}; // a unit after the number 1
};

// Unit symbols, read in full as the plural a measurement is given in, or the singular after 1.
constexpr std::array units = {
        ReadOut{u"kg/m³", u"kilogramos por metro cúbico", u"kilogramo por metro cúbico"},
        ReadOut{u"N/m³", u"newtons por metro cúbico", u"newton por metro cúbico"},
        ReadOut{u"N/m²", u"newtons por metro cuadrado", u"newton por metro cuadrado"},
        ReadOut{u"N/cm²", u"newtons por centímetro cuadrado", u"newton por centímetro cuadrado"},
        ReadOut{u"N/m", u"newtons por metro", u"newton por metro"},
        ReadOut{u"m/s²", u"metros por segundo al cuadrado", u"metro por segundo al cuadrado"},
        ReadOut{u"Pa", u"pascales", u"pascal"},
        ReadOut{u"kPa", u"kilopascales", u"kilopascal"},
        ReadOut{u"cm/s", u"centímetros por segundo", u"centímetro por segundo"},
        ReadOut{u"cm", u"centímetros", u"centímetro"},
        ReadOut{u"mL", u"mililitros", u"mililitro"},
        ReadOut{u"kg", u"kilogramos", u"kilogramo"},
        ReadOut{u"m³", u"metros cúbicos", u"metro cúbico"},
        ReadOut{u"m²", u"metros cuadrados", u"metro cuadrado"},
        ReadOut{u"cm³", u"centímetros cúbicos", u"centímetro cúbico"},
        ReadOut{u"cm²", u"centímetros cuadrados", u"centímetro cuadrado"},
};

// Units of one letter, read as units only where a no-break space binds them to the number before
// them, as the figures write their values ("77,2 N"); elsewhere they are letters of the prose.
constexpr std::array boundUnits = {
        ReadOut{u"N", u"newtons", u"newton"},
        ReadOut{u"m", u"metros", u"metro"},
        ReadOut{u"L", u"litros", u"litro"},
        ReadOut{u"J", u"julios", u"julio"},
};

// Quantities written with more than one letter.
constexpr std::array symbols = {
        ReadOut{u"Po", u"P cero"}, // the pressure at the free surface, P with the index 0
        ReadOut{u"Pe", u"P sub e"}, // specific weight: P with the index e ("P e" is heard "P y")
};

constexpr std::array<QStringView, 10> digitNames = {u"cero",  u"uno",  u"dos",   u"tres", u"cuatro",
                                                    u"cinco", u"seis", u"siete", u"ocho", u"nueve"};

const ReadOut *lookUp(const auto &table, QStringView written)
{
    for (const ReadOut &entry : table) {
        if (entry.written == written)
            return &entry;
    }
    return nullptr;
}

// Whether the word before position i (across the blanks before it) is the number one.
bool followsOne(const QString &written, int i)
{
    int end = i;
    while (end > 0 && written.at(end - 1).isSpace())
        --end;
    int start = end;
    while (start > 0 && !written.at(start - 1).isSpace())
        --start;
    const QStringView before = QStringView(written).sliced(start, end - start);
    return before == u"1" || before == u"-1";
}

bool isQuantityLetter(QChar character)
{
    return character.isLetter() || character == u'§';
}

// The operators of a formula; "." between two letters is a product ("d.g"), and so are the
// middle dot and the times sign the figures write ("d·g", "4 × F2").
std::optional<QStringView> operatorName(QChar character)
{
    switch (character.unicode()) {
    case u'=':
        return u"igual a";
    case u'/':
        return u"entre";
    case u'*':
    case u'.':
    case u'·':
    case u'×':
        return u"por";
    case u'+':
        return u"más";
    case u'-':
        return u"menos";
    case u'²':
        return u"al cuadrado";
    case u'³':
        return u"al cubo";
    default:
        return std::nullopt;
    }
}

QString letterName(QChar letter)
{
    if (letter == u'§')
        return QStringLiteral("ro"); // the section sign stands for the density, rho
    if (letter == u'o')
        return QStringLiteral("sigma"); // the surface tension, written with an o
    return QString(letter);
}

QString indexName(QStringView digits)
{
    if (digits.size() == 1)
        return digitNames.at(digits.at(0).digitValue()).toString();
    return digits.toString();
}

QString withoutJoiners(QStringView text)
{
    QString plain = text.toString();
    plain.remove(QChar(wordJoiner));
    return plain;
}

bool opensWord(QChar character)
{
    return QStringView(u"¿¡«\"'").contains(character);
}

bool closesWord(QChar character)
{
    return QStringView(u".,;:!?»\"'…").contains(character);
}

// Brackets that open or close outside a word, as in "(densidad" or "gravedad),".
int unmatchedBrackets(QStringView text)
{
    return int(text.count(u'(')) - int(text.count(u')'));
}

bool hasLetterDotLetter(QStringView text)
{
    for (qsizetype i = 1; i + 1 < text.size(); ++i) {
        if (text.at(i) == u'.' && text.at(i - 1).isLetter() && text.at(i + 1).isLetter())
            return true;
    }
    return false;
}

// A letter with an index, as "F1" or "S2".
bool isIndexedQuantity(QStringView text)
{
    if (text.size() < 2 || !text.at(0).isLetter())
        return false;
    return std::all_of(text.begin() + 1, text.end(), [](QChar c) { return c.isDigit(); });
}

bool isFormula(QStringView word)
{
    if (word.isEmpty())
        return false;
    const bool onlyFormulaCharacters = std::all_of(word.begin(), word.end(), [](QChar c) {
        return isQuantityLetter(c) || c.isDigit() || QStringView(u"=/*·×+-().²³").contains(c);
    });
    if (!onlyFormulaCharacters)
        return false;
    const bool hasOperator = std::any_of(
            word.begin(), word.end(), [](QChar c) { return QStringView(u"=/*·×+§").contains(c); });
    return hasOperator || hasLetterDotLetter(word) || isIndexedQuantity(word);
}

// A number as the program writes it in the default locale: a sign, digits, the locale's decimal
// separator and digits, an exponent ("-12", "0,001", "1.25E+20").
bool isNumberInDefaultLocale(QStringView word)
{
    auto digitsFrom = [&word](qsizetype at) {
        while (at < word.size() && word.at(at).isDigit())
            ++at;
        return at;
    };
    qsizetype at = word.startsWith(u'-') ? 1 : 0;
    qsizetype end = digitsFrom(at);
    if (end == at)
        return false;
    const QString separator = QLocale().decimalPoint();
    if (word.sliced(end).startsWith(separator)) {
        at = end + separator.size();
        end = digitsFrom(at);
        if (end == at)
            return false;
    }
    if (end < word.size() && word.at(end) == u'E') {
        at = end + 1;
        if (at >= word.size() || (word.at(at) != u'+' && word.at(at) != u'-'))
            return false;
        end = digitsFrom(at + 1);
        if (end == at + 1)
            return false;
    }
    return end == word.size();
}

// A fraction of more than three digits is read digit by digit, not as a number of millions.
QString spokenFraction(QStringView digits)
{
    if (digits.size() <= 3)
        return digits.toString();
    QStringList each;
    for (QChar digit : digits)
        each.append(QString(digit));
    return each.join(QLatin1Char(' '));
}

} // namespace

QString spokenNumber(const QString &written)
{
    QStringView rest(written);
    QString spoken;
    if (rest.startsWith(u'-')) {
        spoken = QStringLiteral("menos ");
        rest = rest.sliced(1);
    }
    const qsizetype exponentAt = rest.indexOf(u'E');
    const QStringView mantissa = exponentAt < 0 ? rest : rest.first(exponentAt);
    const QString separator = QLocale().decimalPoint();
    const qsizetype separatorAt = mantissa.indexOf(separator);
    if (separatorAt < 0)
        spoken += mantissa;
    else
        spoken += mantissa.first(separatorAt).toString() + QLatin1Char(',')
                  + spokenFraction(mantissa.sliced(separatorAt + separator.size()));
    if (exponentAt >= 0) {
        const int exponent = rest.sliced(exponentAt + 1).toInt();
        spoken += QStringLiteral(" por diez elevado a ")
                  + (exponent < 0 ? QStringLiteral("menos %1").arg(-exponent)
                                  : QString::number(exponent));
    }
    return spoken;
}

QString inWords(const QString &programText)
{
    return SpokenForm(programText, SpokenForm::Numbers::InDefaultLocale).text();
}

SpokenForm::SpokenForm(const QString &written, Numbers numbers)
    : m_numbers(numbers)
{
    m_spoken.reserve(written.size() + written.size() / 4);
    int i = 0;
    const int size = int(written.size());
    while (i < size) {
        int end = i;
        const bool blank = written.at(i).isSpace();
        while (end < size && written.at(end).isSpace() == blank)
            ++end;
        if (blank) {
            appendAsWritten(written, i, end);
        } else {
            const bool boundToNumber
                    = i >= 2 && written.at(i - 1) == QChar(0x00A0) && written.at(i - 2).isDigit();
            appendWord(written, i, end, boundToNumber, followsOne(written, i));
        }
        i = end;
    }
}

WordSpan SpokenForm::writtenSpan(int spokenStart, int spokenEnd) const
{
    auto piece = std::upper_bound(m_pieces.cbegin(), m_pieces.cend(), spokenStart,
                                  [](int start, const Piece &p) { return start < p.spokenStart; });
    if (piece != m_pieces.cbegin())
        --piece;
    int from = -1;
    int to = -1;
    for (; piece != m_pieces.cend() && piece->spokenStart < spokenEnd; ++piece) {
        const int pieceEnd = piece->spokenStart + piece->spokenLength;
        if (pieceEnd <= spokenStart)
            continue;
        int start = piece->writtenStart;
        int end = piece->writtenStart + piece->writtenLength;
        if (piece->asWritten) {
            start += std::max(spokenStart - piece->spokenStart, 0);
            end -= std::max(pieceEnd - spokenEnd, 0);
        }
        from = from < 0 ? start : std::min(from, start);
        to = std::max(to, end);
    }
    if (from < 0)
        return {};
    return {from, to - from};
}

void SpokenForm::appendAsWritten(const QString &written, int start, int end)
{
    if (end <= start)
        return;
    m_pieces.append({int(m_spoken.size()), end - start, start, end - start, true});
    m_spoken.append(QStringView(written).sliced(start, end - start));
}

void SpokenForm::appendReadOut(const QString &words, int writtenStart, int writtenEnd)
{
    m_pieces.append({int(m_spoken.size()), int(words.size()), writtenStart,
                     writtenEnd - writtenStart, false});
    m_spoken.append(words);
}

void SpokenForm::appendSpace()
{
    m_spoken.append(QLatin1Char(' '));
}

// A run of characters between blanks: the punctuation around it stays as written, and what it
// holds is read out when it is a unit, a quantity or a formula.
void SpokenForm::appendWord(const QString &written, int start, int end, bool boundToNumber,
                            bool afterOne)
{
    int coreStart = start;
    int coreEnd = end;
    auto core = [&] {
        return QStringView(written).sliced(coreStart, coreEnd - coreStart);
    };
    for (bool stripped = true; stripped && coreStart < coreEnd;) {
        stripped = false;
        if (opensWord(written.at(coreStart))) {
            ++coreStart;
            stripped = true;
        } else if (closesWord(written.at(coreEnd - 1))) {
            --coreEnd;
            stripped = true;
        } else if (coreEnd - coreStart > 1 && written.at(coreStart) == u'('
                   && written.at(coreEnd - 1) == u')') {
            ++coreStart; // brackets around the whole word
            --coreEnd;
            stripped = true;
        } else if (written.at(coreStart) == u'(' && unmatchedBrackets(core()) > 0) {
            ++coreStart;
            stripped = true;
        } else if (written.at(coreEnd - 1) == u')' && unmatchedBrackets(core()) < 0) {
            --coreEnd;
            stripped = true;
        }
    }

    appendAsWritten(written, start, coreStart);
    const QString plain = withoutJoiners(core());
    if (m_numbers == Numbers::InDefaultLocale && isNumberInDefaultLocale(plain)) {
        appendReadOut(spokenNumber(plain), coreStart, coreEnd);
        appendAsWritten(written, coreEnd, end);
        return;
    }
    const ReadOut *boundUnit = boundToNumber ? lookUp(boundUnits, plain) : nullptr;
    if (const ReadOut *unit = boundUnit ? boundUnit : lookUp(units, plain))
        appendReadOut((afterOne ? unit->singular : unit->spoken).toString(), coreStart, coreEnd);
    else if (const ReadOut *symbol = lookUp(symbols, plain))
        appendReadOut(symbol->spoken.toString(), coreStart, coreEnd);
    else if (isFormula(plain))
        appendFormula(written, coreStart, coreEnd);
    else
        appendAsWritten(written, coreStart, coreEnd);
    appendAsWritten(written, coreEnd, end);
}

// Each quantity, number and operator of the formula becomes its own spoken stretch, separated by
// spaces; a closing bracket before more of the formula is a pause.
void SpokenForm::appendFormula(const QString &written, int start, int end)
{
    bool spokenBefore = false;
    auto appendToken = [&](const QString &words, int from, int to) {
        if (words.isEmpty())
            return;
        if (spokenBefore)
            appendSpace();
        appendReadOut(words, from, to);
        spokenBefore = true;
    };
    auto moreFollows = [&](int from) {
        for (int j = from; j < end; ++j) {
            if (written.at(j) != QChar(wordJoiner))
                return true;
        }
        return false;
    };

    int i = start;
    while (i < end) {
        const QChar character = written.at(i);
        if (isQuantityLetter(character)) {
            int runEnd = i;
            while (runEnd < end && written.at(runEnd).isLetter())
                ++runEnd;
            const ReadOut *symbol
                    = runEnd - i > 1 ? lookUp(symbols, QStringView(written).sliced(i, runEnd - i))
                                     : nullptr;
            if (symbol) {
                appendToken(symbol->spoken.toString(), i, runEnd);
                i = runEnd;
                continue;
            }
            int indexEnd = i + 1;
            while (indexEnd < end && written.at(indexEnd).isDigit())
                ++indexEnd;
            QString name = letterName(character);
            if (indexEnd > i + 1)
                name += QLatin1Char(' ')
                        + indexName(QStringView(written).sliced(i + 1, indexEnd - i - 1));
            appendToken(name, i, indexEnd);
            i = indexEnd;
        } else if (character.isDigit()) {
            int numberEnd = i;
            while (numberEnd < end && written.at(numberEnd).isDigit())
                ++numberEnd;
            appendToken(written.sliced(i, numberEnd - i), i, numberEnd);
            i = numberEnd;
        } else if (character == u')' && moreFollows(i + 1)) {
            appendReadOut(QStringLiteral(","), i, i + 1);
            ++i;
        } else {
            if (const auto name = operatorName(character))
                appendToken(name->toString(), i, i + 1);
            ++i; // brackets and joiners are not read
        }
    }
}
