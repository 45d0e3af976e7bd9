// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PageTable.h"

#include <QLocale>
#include <QRegularExpression>
#include <QTest>

#include <array>

namespace {

// What the tests expect of one page, kept apart from PageTable so that a change there shows up as
// a difference. The rows below stand in page order, because expectedPage() finds them by position
// and they carry no number of their own.
struct ExpectedPage
{
    // UTF-8 bytes in a plain pointer keep the table constexpr; the tests turn them into text with
    // QString::fromUtf8() before comparing.
    const char *title;
    const char *caption; // the index entry, written out as the reader sees it
    int textLength; // the length the page is written to, in characters
};

// clang-format off
constexpr std::array<ExpectedPage, PageTable::pageCount> expectedPages = {{
    {"Introducción", "Introducción.................................... 1", 973},
    {"Fluidos", "Fluidos............................................ 2", 721},
    {"Densidad", "Densidad........................................ 3", 119},
    {"Peso específico", "Peso específico.............................. 4", 188},
    {"Tensión Superficial", "Tensión Superficial.......................... 5", 372},
    {"Presión Hidrostática", "Presión Hidrostática......................... 6", 881},
    {"Vasos Comunicantes", "Vasos Comunicantes........................ 7", 894},
    {"Viscosidad", "Viscosidad...................................... 8", 373},
    {"Principio de Arquímides", "Principio de Arquímides..................... 9", 317},
    {"Principio de Pascal", "Principio de Pascal......................... 10", 595},
    {"Prensa Hidráulica", "Prensa Hidráulica........................... 11", 866},
    {"Autor", "Autor............................................ 12", 90},
}};
// clang-format on

const ExpectedPage &expectedPage(int number)
{
    // Pages count from 1, the array from 0: page 12 is element 11. at() checks the range, so page
    // 0 or 13 throws std::out_of_range instead of reading past the table.
    return expectedPages.at(number - 1);
}

// The one place where a text may hold two spaces in a row.
const QString pascalFormula = QStringLiteral("P = Po +  §gh");

// Fills the table of a test that runs once for each page. The single column is "number"; the test
// fetches it and looks up both the real entry and the expected one with it.
void addPageRows()
{
    QTest::addColumn<int>("number");
    for (int number = 1; number <= PageTable::pageCount; ++number) {
        // The tag names the row in the test output, for example "page 3 Densidad", so a failure
        // tells which page it belongs to.
        const QString tag = QStringLiteral("page %1 %2")
                                    .arg(number)
                                    .arg(QString::fromUtf8(expectedPage(number).title));
        QTest::newRow(tag.toUtf8().constData()) << number;
    }
}

// Sentences end in a full stop followed by a space or by the end of the text; a full stop inside
// a formula such as "d.g" does not end one.
QStringList sentences(const QString &text)
{
    // The lookbehind leaves the full stop with its sentence and makes the space alone the
    // separator: "A. B." gives "A." and "B.". The last full stop has no space after it, so no
    // empty piece follows. An abbreviation followed by a space would count as the end of a
    // sentence.
    static const QRegularExpression sentenceEnd(QStringLiteral("(?<=\\.) "));
    return text.split(sentenceEnd);
}

// Windows-1252 fills 27 of the 32 code points 0x80 to 0x9F with these characters; the rest of its
// upper half is Latin-1.
bool isWindows1252(QChar c)
{
    static const QString extras = QStringLiteral(
            "\u20AC\u201A\u0192\u201E\u2026\u2020\u2021\u02C6\u2030\u0160\u2039\u0152\u017D"
            "\u2018\u2019\u201C\u201D\u2022\u2013\u2014\u02DC\u2122\u0161\u203A\u0153\u017E\u0178");
    // A QChar is one UTF-16 unit. Half of a surrogate pair lies outside both ranges and is not
    // among the extras, so a character beyond U+FFFF is rejected.
    const char16_t code = c.unicode();
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF))
        return true;
    // What gets here is 0x80 to 0x9F or above 0xFF. The extras are listed by their Unicode values,
    // not by their bytes in the code page, so U+20AC is found while U+0080 is not.
    return extras.contains(c);
}

} // namespace

// Checks the contents of PageTable page by page: numbering and lookup, then titles and index
// captions, then the length, form, characters and wording of the texts. Tests that hold for all
// pages take their rows from addPageRows(); those about particular pages list page number and
// phrase themselves. The last test checks the helper isWindows1252() itself.
class TestPageTable : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test recognises this name and calls it once before the test functions, which then run in
    // the order of their declaration.
    void initTestCase();
    void entriesAreInPageOrder();
    void entryIsLookedUpByNumber_data();
    void entryIsLookedUpByNumber();
    void titleAndPageLabel_data();
    void titleAndPageLabel();
    void indexCaption_data();
    void indexCaption();
    void arquimedesIsSpelledDifferentlyInTitleAndText();
    void textLengthIsNearItsTarget_data();
    void textLengthIsNearItsTarget();
    void textIsOneCleanParagraph_data();
    void textIsOneCleanParagraph();
    void textUsesOnlyWindows1252_data();
    void textUsesOnlyWindows1252();
    void formulaIsQuotedVerbatim_data();
    void formulaIsQuotedVerbatim();
    void introductionRepeatsTheEndOfFluids();
    void pageStatesItsFacts_data();
    void pageStatesItsFacts();
    void pageAvoidsMisleadingWording_data();
    void pageAvoidsMisleadingWording();
    void pageIsOneSentence_data();
    void pageIsOneSentence();
    void windows1252CheckRejectsOutsiders_data();
    void windows1252CheckRejectsOutsiders();
};

void TestPageTable::initTestCase()
{
    // Reaches QLocale objects constructed by default and %L1 in QString::arg(). Plain %1, as used
    // for the expected page labels, does not follow the default locale.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
}

void TestPageTable::entriesAreInPageOrder()
{
    const QList<PageEntry> &entries = PageTable::entries();
    // QCOMPARE leaves the function on failure. Without this check, a list that is too short, or
    // even empty, would pass the loop below.
    QCOMPARE(entries.size(), PageTable::pageCount);
    for (int i = 0; i < entries.size(); ++i)
        QCOMPARE(entries.at(i).number, i + 1);
}

void TestPageTable::entryIsLookedUpByNumber_data()
{
    addPageRows();
}

void TestPageTable::entryIsLookedUpByNumber()
{
    QFETCH(int, number);
    // Has to stay a reference: a copy would have an address of its own and fail the comparison of
    // addresses below.
    const PageEntry &entry = PageTable::entry(number);
    QCOMPARE(entry.number, number);
    // Compares addresses, not contents: entry() must hand out the very element of entries(), so
    // entry(4) is the one at index 3.
    QCOMPARE(&entry, &PageTable::entries().at(number - 1));
}

void TestPageTable::titleAndPageLabel_data()
{
    addPageRows();
}

void TestPageTable::titleAndPageLabel()
{
    QFETCH(int, number);
    const PageEntry &entry = PageTable::entry(number);
    QCOMPARE(entry.title, QString::fromUtf8(expectedPage(number).title));
    QCOMPARE(entry.pageLabel, QStringLiteral("Página %1").arg(number));
}

void TestPageTable::indexCaption_data()
{
    addPageRows();
}

// Checks the whole caption first, with its exact run of dots, and then its agreement with the
// title and the page label of the same entry.
void TestPageTable::indexCaption()
{
    QFETCH(int, number);
    const QString caption = PageTable::indexCaption(number);
    QCOMPARE(caption, QString::fromUtf8(expectedPage(number).caption));

    const PageEntry &entry = PageTable::entry(number);
    QVERIFY(caption.startsWith(entry.title));
    // The number a reader sees at the end of the entry is the page that its click shows.
    const QString captionNumber = caption.section(QLatin1Char(' '), -1);
    // Section -1 is the part after the last space, so spaces within a title do no harm: "Página 4"
    // gives "4", and so does the caption of "Peso específico".
    const QString labelNumber = entry.pageLabel.section(QLatin1Char(' '), -1);
    QCOMPARE(captionNumber, labelNumber);
}

// The two spellings are both intended: "Arquímides" in the title, "Arquímedes" in the text.
// Correcting the title or carrying its spelling into the text fails here.
void TestPageTable::arquimedesIsSpelledDifferentlyInTitleAndText()
{
    const PageEntry &entry = PageTable::entry(9);
    QCOMPARE(entry.title, QStringLiteral("Principio de Arquímides"));
    QVERIFY(entry.text.contains(QStringLiteral("Arquímedes")));
    QVERIFY(!entry.text.contains(QStringLiteral("Arquímides")));
}

void TestPageTable::textLengthIsNearItsTarget_data()
{
    addPageRows();
}

void TestPageTable::textLengthIsNearItsTarget()
{
    QFETCH(int, number);
    // size() counts UTF-16 units. For the characters that textUsesOnlyWindows1252() admits, that
    // equals the number of characters.
    const qsizetype length = PageTable::entry(number).text.size();
    const int target = expectedPage(number).textLength;
    // The conversion to double must come before the division; in whole numbers, any deviation
    // smaller than the target would come out as 0. For page 3, with a target of 119, lengths from
    // 108 to 130 pass: 11 / 119 is about 0.092, while 12 / 119 is about 0.101.
    const double deviation = double(length - target) / target;
    if (qAbs(deviation) > 0.10)
        QFAIL(qPrintable(
                QStringLiteral("%1 characters, %2 expected within 10 %").arg(length).arg(target)));
}

void TestPageTable::textIsOneCleanParagraph_data()
{
    addPageRows();
}

void TestPageTable::textIsOneCleanParagraph()
{
    QFETCH(int, number);
    const QString text = PageTable::entry(number).text;

    // Besides the usual breaks and the tab, the class holds U+2028 and U+2029, the line and
    // paragraph separators of Unicode, which are hard to notice in a source text.
    static const QRegularExpression breaks(QStringLiteral("[\\n\\r\\t\\x{2028}\\x{2029}]"));
    QVERIFY2(!text.contains(breaks), "line break or tab");
    QCOMPARE(text.trimmed(), text);
    QVERIFY2(text.at(0).isUpper(), "does not start with a capital");
    QVERIFY2(text.endsWith(QLatin1Char('.')), "does not end with a full stop");

    // The formula is cut from a copy, because its own two spaces would trip the check. Cutting
    // joins what stood on either side, so a formula with a space before it must be followed by
    // something else, such as a comma or a full stop. On pages without the formula nothing
    // changes.
    QString withoutFormula = text;
    withoutFormula.remove(pascalFormula);
    QVERIFY2(!withoutFormula.contains(QStringLiteral("  ")), "double space");

    // The opening parenthesis is left out on purpose of the check, as a space before it is normal:
    // "d.g (densidad" passes, "gravedad )" does not.
    static const QRegularExpression spaceBeforeMark(QStringLiteral(" [.,;:)]"));
    QVERIFY2(!text.contains(spaceBeforeMark), "space before a punctuation mark");
}

void TestPageTable::textUsesOnlyWindows1252_data()
{
    addPageRows();
}

void TestPageTable::textUsesOnlyWindows1252()
{
    QFETCH(int, number);
    const PageEntry &entry = PageTable::entry(number);
    // Title and label are held to the same character set as the text. The index caption is not in
    // the list, but indexCaption() compares it with a written-out string.
    for (const QString &fixedText : {entry.title, entry.pageLabel, entry.text}) {
        for (QChar c : fixedText) {
            // The message gives the code point in at least four hexadecimal digits and the first
            // 40 characters of the string, enough to find the place. The first character outside
            // the set ends the row.
            if (!isWindows1252(c))
                QFAIL(qPrintable(QStringLiteral("U+%1 in \"%2\"")
                                         .arg(c.unicode(), 4, 16, QLatin1Char('0'))
                                         .arg(fixedText.left(40))));
        }
    }
}

// The formulas are matched as plain text, so their spacing counts: "Pe= P/V" has a space on one
// side of the sign only, and evening it out in the page fails the test.
void TestPageTable::formulaIsQuotedVerbatim_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("formula");
    QTest::newRow("specific weight")
            << 4 << QStringLiteral("Pe= P/V = d.g (densidad por gravedad)");
    QTest::newRow("surface tension") << 5 << QStringLiteral("o=F/l");
    QTest::newRow("pressure") << 6 << QStringLiteral("P=F/S");
    // Shares the constant with textIsOneCleanParagraph(), so the formula demanded here is exactly
    // the one exempted there from the ban on double spaces.
    QTest::newRow("hydrostatics, two spaces before the density sign") << 10 << pascalFormula;
    QTest::newRow("press, pressure under the small piston") << 11 << QStringLiteral("P=F2/S2");
    QTest::newRow("press, force on the large piston") << 11 << QStringLiteral("F1=(S1/S2)*F2");
}

void TestPageTable::formulaIsQuotedVerbatim()
{
    QFETCH(int, number);
    QFETCH(QString, formula);
    QVERIFY2(PageTable::entry(number).text.contains(formula), qPrintable(formula));
}

// Pages 1 and 2 hold the same two sentences, so an edit to them on one page must be made on the
// other as well.
void TestPageTable::introductionRepeatsTheEndOfFluids()
{
    const QStringList introduction = sentences(PageTable::entry(1).text);
    const QStringList fluids = sentences(PageTable::entry(2).text);
    // With at least four sentences, the repeated second and third are followed by one more;
    // likewise, the check on fluids makes sure that something precedes its last two.
    QVERIFY(introduction.size() > 3);
    QVERIFY(fluids.size() > 2);
    // mid(1, 2) takes the second and third sentences. If fluids had five, the other side would
    // take those at index 3 and 4. Order and punctuation must match too.
    QCOMPARE(introduction.mid(1, 2), fluids.mid(fluids.size() - 2));
}

void TestPageTable::pageStatesItsFacts_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("fact"); // a regular expression, so that wording may vary around it

    QTest::newRow("introduction: hydrostatics is part of physics, of fluid mechanics")
            << 1 << QStringLiteral("parte de la física, dentro de la mecánica de fluidos");
    QTest::newRow("introduction: liquid helium comes close to a perfect liquid")
            << 1 << QStringLiteral("helio líquido");
    // The leading \b wants "d" as a word of its own; otherwise the end of "densidad = m/V" would
    // match as well.
    QTest::newRow("density: symbol and definition") << 3 << QStringLiteral("\\bd = m/V\\b");
    QTest::newRow("density: SI unit") << 3 << QStringLiteral("kg/m³");
    QTest::newRow("specific weight: SI unit") << 4 << QStringLiteral("N/m³");
    QTest::newRow("specific weight: P is the weight, not the pressure")
            << 4 << QStringLiteral("P es el peso, no la presión");
    QTest::newRow("surface tension: force across a line drawn on the surface")
            << 5 << QStringLiteral("línea trazada en la superficie");
    // \w+ stands for a single word, and by default QRegularExpression counts just ASCII letters,
    // digits and the underscore: "tangente a ella y" fits, "tangente a la superficie y" does not.
    QTest::newRow("surface tension: tangent to the surface, perpendicular to the line")
            << 5 << QStringLiteral("tangente a \\w+ y perpendicular a la línea");
    QTest::newRow("surface tension: o stands for sigma")
            << 5 << QStringLiteral("la o representa la letra griega sigma");
    QTest::newRow("surface tension: l is the length of the line")
            << 5 << QStringLiteral("la l, la longitud de la línea");
    // The lookahead keeps the unit of specific weight, N/m³, from passing for N/m. The \b alone
    // would not, since ³ is no word character by default and a boundary lies before it.
    QTest::newRow("surface tension: SI unit") << 5 << QStringLiteral("\\bN/m\\b(?!³)");
    QTest::newRow("surface tension: unbalanced pull makes the membrane")
            << 5 << QStringLiteral("hacia dentro, por lo que");
    QTest::newRow("pressure: grows with depth")
            << 6 << QStringLiteral("presión aumenta con la profundidad");
    QTest::newRow("pressure: equal in every direction at a point")
            << 6 << QStringLiteral("en cada punto, actúa por igual en todas las direcciones");
    QTest::newRow("vessels: open to the air") << 7 << QStringLiteral("abiertos al aire");
    QTest::newRow("vessels: any shape") << 7 << QStringLiteral("de igual o distinta forma");
    QTest::newRow("vessels: one pressure on every free surface")
            << 7
            << QStringLiteral("sobre cada superficie libre actúa la misma presión atmosférica");
    QTest::newRow("archimedes: stated as a principle")
            << 9 << QStringLiteral("principio de Arquímedes establece que");
    QTest::newRow("archimedes: direction of the buoyancy")
            << 9 << QStringLiteral("empuje vertical y hacia arriba");
    QTest::newRow("archimedes: floating decided by density")
            << 9
            << QStringLiteral("flota un cuerpo menos denso que el fluido y se hunde uno más denso");
    // .* leaves room for any words between the two halves, as long as they come in this order. It
    // does not cross a line break.
    QTest::newRow("pascal: an increase of pressure is transmitted")
            << 10 << QStringLiteral("todo aumento de presión .* se transmite íntegramente");
    QTest::newRow("vessels: the level whatever the shape of each vessel")
            << 7 << QStringLiteral("sea cual sea la forma de cada vaso");
    QTest::newRow("pascal: the last term is density, acceleration of gravity and depth")
            << 10
            << QStringLiteral("§gh es el producto de la densidad, la aceleración de la gravedad y "
                              "la profundidad");
    QTest::newRow("pascal: a rise at the surface reaches the bottom")
            << 10 << QStringLiteral("la del fondo aumenta en la misma cantidad");
    QTest::newRow("press: the calculator numbers the pistons the other way round")
            << 11 << QStringLiteral("calculadora .*el 1 es el émbolo menor");
}

// What each page must teach, beyond its formula: symbols, units, conditions.
void TestPageTable::pageStatesItsFacts()
{
    QFETCH(int, number);
    QFETCH(QString, fact);
    const QRegularExpression pattern(fact);
    // An invalid pattern matches nothing, so without this check a typing error in a row would look
    // like a fact missing from the page.
    QVERIFY2(pattern.isValid(), qPrintable(pattern.errorString()));
    QVERIFY2(PageTable::entry(number).text.contains(pattern), qPrintable(fact));
}

// Several phrases are the counterpart of a fact demanded above: "dice que" is barred where
// "establece que" is required, "así que" where "por lo que" is. Unlike the facts, these are plain
// strings, so characters special to a regular expression need no escaping.
void TestPageTable::pageAvoidsMisleadingWording_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("wording");

    // Read as a Bose-Einstein condensate.
    QTest::newRow("introduction: condensed helium") << 1 << QStringLiteral("helio condensado a");
    QTest::newRow("surface tension: colloquial link") << 5 << QStringLiteral("así que");
    // Vessels of equal shape communicate just as well.
    QTest::newRow("vessels: different shapes only")
            << 7 << QStringLiteral("de formas y tamaños diferentes");
    QTest::newRow("archimedes: colloquial verb") << 9 << QStringLiteral("dice que");
    // A floating body's weight equals the buoyancy; it is not less than it.
    QTest::newRow("archimedes: weight less than buoyancy") << 9 << QStringLiteral("peso sea menor");
    // Hydrostatics is a part of physics (fluid mechanics), not of hydrology.
    QTest::newRow("introduction: part of hydrology") << 1 << QStringLiteral("hidrología");
    // "Su forma" could be the liquid's, or the level's.
    QTest::newRow("vessels: whose shape") << 7 << QStringLiteral("sea cual sea su forma");
    // g is the acceleration of gravity, not the gravity itself.
    QTest::newRow("pascal: gravity for its acceleration")
            << 10 << QStringLiteral("densidad, la gravedad y");
    // The pressure itself differs with depth (P = Po + dgh); only its increase is the same.
    QTest::newRow("pascal: the pressure itself is transmitted")
            << 10 << QStringLiteral("la presión ejercida en un punto");
}

void TestPageTable::pageAvoidsMisleadingWording()
{
    QFETCH(int, number);
    QFETCH(QString, wording);
    QVERIFY2(!PageTable::entry(number).text.contains(wording), qPrintable(wording));
}

void TestPageTable::pageIsOneSentence_data()
{
    QTest::addColumn<int>("number");
    QTest::newRow("density") << 3;
    QTest::newRow("credits") << 12;
}

void TestPageTable::pageIsOneSentence()
{
    QFETCH(int, number);
    // A text without a full stop followed by a space comes back from split() whole, as a list of
    // one.
    QCOMPARE(sentences(PageTable::entry(number).text).size(), 1);
}

// Tests the helper, not the pages: if isWindows1252() accepted everything,
// textUsesOnlyWindows1252() would pass whatever the texts held.
void TestPageTable::windows1252CheckRejectsOutsiders_data()
{
    QTest::addColumn<QChar>("character");
    QTest::addColumn<bool>("encodable");
    QTest::newRow("section sign") << QChar(0x00A7) << true;
    QTest::newRow("n with tilde") << QChar(0x00F1) << true;
    QTest::newRow("euro sign") << QChar(0x20AC) << true;
    QTest::newRow("en dash") << QChar(0x2013) << true;
    // Falls in the gap between the two accepted ranges and is missing from the extras, so it is
    // refused by the lookup.
    QTest::newRow("C1 control left empty in 1252") << QChar(0x0081) << false;
    // Rho and sigma are outside the set; the texts write § for the density and o for sigma, which
    // are both inside it.
    QTest::newRow("greek rho") << QChar(0x03C1) << false;
    QTest::newRow("greek sigma") << QChar(0x03C3) << false;
    QTest::newRow("superscript three is latin-1") << QChar(0x00B3) << true;
    // Easily confused with the en dash U+2013 accepted above, but a different character that
    // Windows-1252 lacks.
    QTest::newRow("minus sign") << QChar(0x2212) << false;
}

void TestPageTable::windows1252CheckRejectsOutsiders()
{
    QFETCH(QChar, character);
    QFETCH(bool, encodable);
    QCOMPARE(isWindows1252(character), encodable);
}

// Supplies main() with a QCoreApplication, so no display is needed. The .moc include has to follow
// the class because Q_OBJECT is used in a .cpp file here.
QTEST_GUILESS_MAIN(TestPageTable)
#include "tst_pagetable.moc"
