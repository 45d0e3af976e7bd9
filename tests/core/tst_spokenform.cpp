// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later
#include "PageTable.h"
#include "SpokenForm.h"

#include <QLocale>
#include <QRegularExpression>
#include <QTest>

// Checks how Spanish text with formulas, units and numbers is turned into words for a voice, and
// how a stretch of the spoken text leads back to the written one. Most tables pair a written text
// with its expected wording; two page tests instead take every entry of PageTable and split it
// with wordsOf, using holdsSymbols to tell formula words from plain ones. init sets a Spanish
// default locale before each row, which the number test then replaces with the row's own. WordSpan
// is registered as a metatype here so that it can be a column of a data table.
Q_DECLARE_METATYPE(WordSpan)

namespace QTest {
// Lets a failed QCOMPARE print both spans, as in "(2, 2)", instead of only saying that they
// differ. It has to be declared before the first comparison of two WordSpan values.
template<>
char *toString(const WordSpan &span)
{
    // The QString overload returns a newly allocated array, which is what Qt Test expects to
    // receive and delete.
    return QTest::toString(QStringLiteral("(%1, %2)").arg(span.position).arg(span.length));
}
} // namespace QTest

namespace {

QStringList wordsOf(const QString &text)
{
    // Without the Unicode option \s matches ASCII blanks only, so a value and its unit joined by a
    // no-break space stay one word.
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    // Skipping empty parts keeps blanks at either end from yielding empty words; an empty text
    // gives an empty list.
    return text.split(blanks, Qt::SkipEmptyParts);
}

// A written word that holds a formula, a unit or an indexed quantity, whatever punctuation
// stands around it.
bool holdsSymbols(const QString &word)
{
    // Three alternatives: an operator or symbol anywhere, as in "m/V,"; a point between two small
    // letters, as in "d.g"; or a word that is nothing but a quantity or unit with punctuation
    // around it, as in "S2," or "(Pa)". The anchors of the last keep ordinary words that merely
    // begin with "Pa" or "Pe" from matching, and the second leaves "1.000" alone.
    static const QRegularExpression symbols(
            QStringLiteral("[=/*+§²³]|[a-z]\\.[a-z]|^\\W*([A-Z]\\d|Po|Pa|Pe)\\W*$"));
    return symbols.match(word).hasMatch();
}

} // namespace

// Qt Test pairs each slot with the one of the same name ending in _data and runs it once per row
// of that table, so the two names must be changed together.
class TestSpokenForm : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void readsFormulasSymbolsAndUnitsInWords_data();
    void readsFormulasSymbolsAndUnitsInWords();
    void everyPageKeepsItsOtherWords_data();
    void everyPageKeepsItsOtherWords();
    void noSymbolOfAPageReachesTheVoice_data();
    void noSymbolOfAPageReachesTheVoice();
    void spokenWordsPointAtWhatIsWritten_data();
    void spokenWordsPointAtWhatIsWritten();
    void readsTheProgramsNumbersAsNumbers_data();
    void readsTheProgramsNumbersAsNumbers();
};

void TestSpokenForm::init()
{
    // Set anew before each row, because the default locale belongs to the whole process and
    // readsTheProgramsNumbersAsNumbers changes it.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
}

void TestSpokenForm::readsFormulasSymbolsAndUnitsInWords_data()
{
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("spoken");

    // The formulas and units of the pages, as they stand there.
    QTest::newRow("density") << QStringLiteral("d = m/V,")
                             << QStringLiteral("d igual a m entre V,");
    // The slash of a unit is read "por", that of the quotient m/V above "entre". The closing full
    // stop is kept.
    QTest::newRow("density unit") << QStringLiteral("se mide en kg/m³.")
                                  << QStringLiteral("se mide en kilogramos por metro cúbico.");
    // The point in "d.g" is a product, and the blank after "Pe=" must not lead to a doubled one in
    // the spoken text.
    QTest::newRow("specific weight") << QStringLiteral("Pe= P/V = d.g (densidad por gravedad)")
                                     << QStringLiteral("P sub e igual a P entre V igual a d por g "
                                                       "(densidad por gravedad)");
    QTest::newRow("specific weight unit") << QStringLiteral("Se mide en N/m³ y")
                                          << QStringLiteral("Se mide en newtons por "
                                                            "metro cúbico y");
    // An "o" is read as sigma when it stands in a formula; the row on letters named in the prose
    // shows a lone "o" left alone.
    QTest::newRow("surface tension")
            << QStringLiteral("o=F/l, donde") << QStringLiteral("sigma igual a F entre l, donde");
    QTest::newRow("surface tension unit")
            << QStringLiteral("mide en N/m.") << QStringLiteral("mide en newtons por metro.");
    QTest::newRow("pressure") << QStringLiteral("superficie: P=F/S.")
                              << QStringLiteral("superficie: P igual a F entre S.");
    QTest::newRow("pressure unit") << QStringLiteral("se mide en Pa: un pascal")
                                   << QStringLiteral("se mide en pascales: un pascal");
    // Blanks are carried over as written, so both spaces after the plus remain, and "§gh" is split
    // into three separate factors.
    QTest::newRow("fundamental equation, two spaces kept")
            << QStringLiteral("es P = Po +  §gh, donde")
            << QStringLiteral("es P igual a P cero más  ro g h, donde");
    QTest::newRow("surface pressure in the prose") << QStringLiteral("donde Po es la presión")
                                                   << QStringLiteral("donde P cero es la "
                                                                     "presión");
    QTest::newRow("density symbol in the prose") << QStringLiteral("y § representa la densidad")
                                                 << QStringLiteral("y ro representa la densidad");
    QTest::newRow("indexed quantities in the prose")
            << QStringLiteral("de superficie S2, se aplica una fuerza F2, se")
            << QStringLiteral("de superficie S dos, se aplica una fuerza F dos, se");
    QTest::newRow("press pressure") << QStringLiteral("presión P=F2/S2. Según")
                                    << QStringLiteral("presión P igual a F dos entre S dos. Según");
    // The opening bracket vanishes and the closing one becomes a comma: the pause tells the
    // listener that the quotient ends before the product.
    QTest::newRow("press force, the bracket a pause")
            << QStringLiteral("superficie: F1=(S1/S2)*F2, donde")
            << QStringLiteral("superficie: F uno igual a S uno entre S dos, por F dos, donde");
    QTest::newRow("comparison") << QStringLiteral("Como S1 es mayor que S2, F1 es")
                                << QStringLiteral("Como S uno es mayor que S dos, F uno es");

    // Units the pages could use.
    QTest::newRow("pressure as newtons per square metre")
            << QStringLiteral("1 N/m²") << QStringLiteral("1 newton por metro cuadrado");
    // The square of a second is "al cuadrado", while that of a metre in the row above is
    // "cuadrado".
    QTest::newRow("acceleration") << QStringLiteral("9,8 m/s²")
                                  << QStringLiteral("9,8 metros por segundo al cuadrado");
    // The figures bind a value's unit to it with a no-break space.
    QTest::newRow("a force as the figures write it")
            << QStringLiteral("su peso, 77,2\u00a0N, es mayor")
            << QStringLiteral("su peso, 77,2\u00a0newtons, es mayor");
    QTest::newRow("a height and a volume as the figures write them")
            << QStringLiteral("Con 80\u00a0mL de agua: h = 5,5\u00a0cm sobre el conducto")
            << QStringLiteral("Con 80\u00a0mililitros de agua: h igual a 5,5\u00a0centímetros "
                              "sobre el conducto");
    // The points between the letters are products, but the one after "h" ends the sentence and
    // stays.
    QTest::newRow("the pressure at a depth")
            << QStringLiteral("con la profundidad: P = d.g.h. La cara")
            << QStringLiteral("con la profundidad: P igual a d por g por h. La cara");
    QTest::newRow("a piston's area and the pressure it adds")
            << QStringLiteral("un émbolo de S = 50\u00a0cm²: Po = F/S = 2000\u00a0Pa")
            << QStringLiteral("un émbolo de S igual a 50\u00a0centímetros cuadrados: P cero igual "
                              "a F entre S igual a 2000\u00a0pascales");
    QTest::newRow("an indexed height") << QStringLiteral("del aceite, h1 = 4,0\u00a0cm, y")
                                       << QStringLiteral("del aceite, h uno igual a "
                                                         "4,0\u00a0centímetros, y");
    // In a compound unit only the part before the slash takes the plural: "centímetros por
    // segundo".
    QTest::newRow("pressures, a speed")
            << QStringLiteral("9800\u00a0Pa o 9,8\u00a0kPa a 2\u00a0cm/s")
            << QStringLiteral("9800\u00a0pascales o 9,8\u00a0kilopascales a "
                              "2\u00a0centímetros por segundo");
    // A one-letter unit is read out when a no-break space binds it to its number. With an ordinary
    // space it stays a letter, as "9,8 N" does further down.
    QTest::newRow("one-letter lengths and volumes bound to their number")
            << QStringLiteral("a 0,5\u00a0m de profundidad, 1\u00a0L")
            << QStringLiteral("a 0,5\u00a0metros de profundidad, 1\u00a0litro");
    // The singular follows a value of exactly 1 or -1. Neither 21, which ends in 1, nor 1,5, which
    // begins with it, may trigger it.
    QTest::newRow("a unit after one in the singular")
            << QStringLiteral("1\u00a0N, 1\u00a0cm², 1 kg/m³ y -1\u00a0J; 21\u00a0N y 1,5\u00a0cm")
            << QStringLiteral("1\u00a0newton, 1\u00a0centímetro cuadrado, 1 kilogramo por metro "
                              "cúbico y -1\u00a0julio; 21\u00a0newtons y 1,5\u00a0centímetros");
    // Both signs are read "por", whether they touch their operands or have spaces around them.
    QTest::newRow("the figures' products: a middle dot and a times sign")
            << QStringLiteral("S2·d2 = S1·d1 y F1 = 4 × F2")
            << QStringLiteral("S dos por d dos igual a S uno por d uno y F uno igual a 4 por F "
                              "dos");
    // One text with both readings of the slash: "entre" in F2/S2 and "por" in N/cm².
    QTest::newRow("the press figure's values")
            << QStringLiteral(
                       "S2 = 10\u00a0cm², P = F2/S2 = 2\u00a0N/cm²; baja 2\u00a0cm: 20\u00a0cm³")
            << QStringLiteral("S dos igual a 10\u00a0centímetros cuadrados, P igual a F dos entre "
                              "S dos igual a 2\u00a0newtons por centímetro cuadrado; baja "
                              "2\u00a0centímetros: 20\u00a0centímetros cúbicos");
    // Units without a number before them are read in the plural.
    QTest::newRow("mass, volume, area")
            << QStringLiteral("kg, m³ y m²")
            << QStringLiteral("kilogramos, metros cúbicos y metros cuadrados");

    // What stays as written.
    QTest::newRow("numbers and ordinary words")
            << QStringLiteral("pesa 9,8 N y mide 1.000 m, es decir, nada")
            << QStringLiteral("pesa 9,8 N y mide 1.000 m, es decir, nada");
    // The same letters that stand for quantities in "o=F/l" remain plain letters when no formula
    // surrounds them.
    QTest::newRow("letters named in the prose")
            << QStringLiteral("la o representa la letra griega sigma y la l, la longitud")
            << QStringLiteral("la o representa la letra griega sigma y la l, la longitud");
    QTest::newRow("a lone quantity letter")
            << QStringLiteral("La densidad, d, es") << QStringLiteral("La densidad, d, es");
    QTest::newRow("brackets around a unit")
            << QStringLiteral("(Pa)") << QStringLiteral("(pascales)");
    // U+2060 is invisible and has no width; left in the spoken text it would make the comparison
    // fail although both strings look alike.
    QTest::newRow("word joiners that keep a formula on one line are not read")
            << QStringLiteral("P=F2/\u2060S2") << QStringLiteral("P igual a F dos entre S dos");
    QTest::newRow("empty") << QString() << QString();
}

void TestSpokenForm::readsFormulasSymbolsAndUnitsInWords()
{
    QFETCH(QString, written);
    QFETCH(QString, spoken);
    QCOMPARE(SpokenForm(written).text(), spoken);
}

void TestSpokenForm::everyPageKeepsItsOtherWords_data()
{
    QTest::addColumn<int>("number");
    // A row carries the page's number alone; the test looks up the text by it, and the row's name
    // tells which page failed.
    for (const PageEntry &page : PageTable::entries())
        QTest::addRow("page %d", page.number) << page.number;
}

void TestSpokenForm::everyPageKeepsItsOtherWords()
{
    QFETCH(int, number);
    const QString written = PageTable::entry(number).text;
    const QStringList spokenWords = wordsOf(SpokenForm(written).text());
    // Index of the first spoken word not yet matched. It only moves forward, so the words must
    // appear in their written order.
    qsizetype next = 0;
    for (const QString &word : wordsOf(written)) {
        // These words are meant to change, so their absence from the spoken text is no failure.
        if (holdsSymbols(word))
            continue;
        // Searching from next makes a repeated word count each time: for "la" written twice, the
        // second must be found after the first. Extra spoken words in between are allowed, since
        // formulas grow when read.
        const qsizetype found = spokenWords.indexOf(word, next);
        QVERIFY2(found >= 0, qPrintable(QStringLiteral("\"%1\" is not read").arg(word)));
        next = found + 1;
    }
}

void TestSpokenForm::noSymbolOfAPageReachesTheVoice_data()
{
    // The same rows serve here: one per page.
    everyPageKeepsItsOtherWords_data();
}

void TestSpokenForm::noSymbolOfAPageReachesTheVoice()
{
    QFETCH(int, number);
    const QString spoken = SpokenForm(PageTable::entry(number).text).text();
    // Applies to the spoken text the very test by which the previous check skips written words, so
    // the words left out there are covered here: whatever was a symbol must have become something
    // else.
    for (const QString &word : wordsOf(spoken))
        QVERIFY2(!holdsSymbols(word),
                 qPrintable(QStringLiteral("\"%1\" in: %2").arg(word, spoken)));
}

void TestSpokenForm::spokenWordsPointAtWhatIsWritten_data()
{
    // Positions count characters from zero. A WordSpan holds a position and a length in the
    // written text.
    QTest::addColumn<QString>("written");
    QTest::addColumn<int>("spokenStart");
    QTest::addColumn<int>("spokenLength");
    QTest::addColumn<WordSpan>("expected");

    // "P=F2/S2 sube" is spoken "P igual a F dos entre S dos sube".
    const QString formula = QStringLiteral("P=F2/S2 sube");
    QTest::newRow("a letter read as it is") << formula << 0 << 1 << WordSpan{0, 1};
    // "igual" covers 2 to 6 of the spoken text, and its source is the single "=" at position 1.
    // The next row gets the same span from the "a", since both words come from one sign.
    QTest::newRow("first word of an operator") << formula << 2 << 5 << WordSpan{1, 1};
    QTest::newRow("second word of an operator") << formula << 8 << 1 << WordSpan{1, 1};
    QTest::newRow("letter of an indexed quantity") << formula << 10 << 1 << WordSpan{2, 2};
    // The spoken "dos" leads to the whole of "F2", not just to its digit: a symbol is pointed at
    // as a unit.
    QTest::newRow("index of an indexed quantity") << formula << 12 << 3 << WordSpan{2, 2};
    QTest::newRow("the slash") << formula << 16 << 5 << WordSpan{4, 1};
    QTest::newRow("a word after the formula") << formula << 28 << 4 << WordSpan{8, 4};
    // The blank between "P" and "igual" was added for the voice and has no written counterpart,
    // hence a length of zero.
    QTest::newRow("a space between two symbols") << formula << 1 << 1 << WordSpan{0, 0};
    // Spoken 8 to 11 is "a F ", which touches "=" at 1 and "F2" at 2 and 3; the span runs from the
    // start of the first to the end of the last, three characters.
    QTest::newRow("a stretch over two symbols") << formula << 8 << 4 << WordSpan{1, 3};

    QTest::newRow("unit read in full") << QStringLiteral("en kg/m³.") << 3 << 10 << WordSpan{3, 5};
    // The unit takes 27 characters when spoken, from 3 to 29, but five when written, so the full
    // stop at 30 leads back to 8.
    QTest::newRow("punctuation after a unit")
            << QStringLiteral("en kg/m³.") << 30 << 1 << WordSpan{8, 1};
    // Inside ordinary words the mapping is character by character: "ría" gives just those three
    // letters, not the whole of "fría".
    QTest::newRow("part of a word read as written")
            << QStringLiteral("agua fría") << 6 << 3 << WordSpan{6, 3};
}

void TestSpokenForm::spokenWordsPointAtWhatIsWritten()
{
    QFETCH(QString, written);
    QFETCH(int, spokenStart);
    QFETCH(int, spokenLength);
    QFETCH(WordSpan, expected);
    const SpokenForm form(written);
    // writtenSpan takes a start and an end, the end being one past the last character, so the
    // row's length is added to its start.
    QCOMPARE(form.writtenSpan(spokenStart, spokenStart + spokenLength), expected);
}

// What the program writes itself (the figures' descriptions) has its numbers in the default
// locale; a listener hears them with a decimal comma whatever that locale is, never a thousandth
// as a thousand.
void TestSpokenForm::readsTheProgramsNumbersAsNumbers_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("spoken");
    const QLocale c = QLocale::c();
    const QLocale spanish(QLocale::Spanish, QLocale::Spain);
    // Shared by the first two rows: the same quantities written under two locales must sound the
    // same.
    const QString volume = QStringLiteral("1 litro, es decir, 0,001\u00a0metros cúbicos, pesa "
                                          "7,874\u00a0kilogramos.");
    QTest::newRow("C: a decimal point") << c
                                        << QStringLiteral("1 litro, es decir, 0.001\u00a0m³, pesa "
                                                          "7.874\u00a0kg.")
                                        << volume;
    QTest::newRow("Spanish: a decimal comma")
            << spanish << QStringLiteral("1 litro, es decir, 0,001\u00a0m³, pesa 7,874\u00a0kg.")
            << volume;
    // In "32.8." the first point is the decimal mark and the second ends the sentence, so only the
    // first becomes a comma. The zero of "1.0" is kept as well.
    QTest::newRow("C: at the end of a sentence and in a list")
            << c << QStringLiteral("es 32.8. De abajo arriba, 0.3; 1.0 y 3.7\u00a0cm/s")
            << QStringLiteral("es 32,8. De abajo arriba, 0,3; 1,0 y 3,7\u00a0centímetros por "
                              "segundo");
    QTest::newRow("C: a share") << c << QStringLiteral("con el 91.7 % sumergido")
                                << QStringLiteral("con el 91,7 % sumergido");
    QTest::newRow("C: whole numbers as they are")
            << c << QStringLiteral("11760\u00a0Pa, 1\u00a0cm")
            << QStringLiteral("11760\u00a0pascales, 1\u00a0centímetro");
    // The minus becomes "menos" here, whereas SpokenForm alone leaves "-1" as it is in the table
    // of formulas and units.
    QTest::newRow("C: a negative value in a formula")
            << c << QStringLiteral("F2 = -40.5\u00a0N")
            << QStringLiteral("F dos igual a menos 40,5\u00a0newtons");
    QTest::newRow("C: the calculator's long fraction, digit by digit")
            << c << QStringLiteral("F2 = 1352.02170963365")
            << QStringLiteral("F dos igual a 1352,0 2 1 7 0 9 6 3 3 6 5");
    QTest::newRow("Spanish: the calculator's long fraction")
            << spanish << QStringLiteral("F2 = 1352,02170963365")
            << QStringLiteral("F dos igual a 1352,0 2 1 7 0 9 6 3 3 6 5");
    // The plus of an exponent is not spoken, and the leading zero of "E-05" is dropped.
    QTest::newRow("C: exponents")
            << c << QStringLiteral("S2 = 1E+200, S1 = 1.25E-05")
            << QStringLiteral("S dos igual a 1 por diez elevado a 200, S uno igual a 1,25 por diez "
                              "elevado a menos 5");
    QTest::newRow("Spanish: an exponent") << spanish << QStringLiteral("-2,5E+301")
                                          << QStringLiteral("menos 2,5 por diez elevado a 301");
    // Under the Spanish locale "1.5" is not a number with a decimal part, so it must pass
    // unchanged rather than be taken for one and a half.
    QTest::newRow("Spanish: a full stop is no decimal point there")
            << spanish << QStringLiteral("es 1.5 o 2") << QStringLiteral("es 1.5 o 2");
    QTest::newRow("C: a comma is no decimal point there")
            << c << QStringLiteral("0,3 y 1") << QStringLiteral("0,3 y 1");
    // The 1 of "h1" is an index, read "uno"; the decimal comma goes to 4.0 alone.
    QTest::newRow("C: indices and words with digits are not numbers")
            << c << QStringLiteral("h1 = 4.0\u00a0cm")
            << QStringLiteral("h uno igual a 4,0\u00a0centímetros");
}

void TestSpokenForm::readsTheProgramsNumbersAsNumbers()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, written);
    QFETCH(QString, spoken);
    // Replaces the locale set by init and must precede inWords, which is given the text alone and
    // so has the default locale to tell the decimal mark by.
    QLocale::setDefault(locale);
    QCOMPARE(inWords(written), spoken);
    // The voice reads the words it is given as they are.
    QCOMPARE(SpokenForm(spoken).text(), spoken);
}

// The class is defined in a .cpp file, so the .moc with its meta-object code is included after it;
// Qt Test finds the private slots through that code.
QTEST_GUILESS_MAIN(TestSpokenForm)
#include "tst_spokenform.moc"
