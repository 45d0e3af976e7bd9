/*
 * Holds the book's page table against a hand-written list of titles, index captions and text
 * lengths, and checks the wording, characters and formulas of the page texts. The page-by-page
 * slots take their numbers from addPageRows() and compare PageTable::entry() with expectedPage(),
 * both counting from 1. The remaining slots look at particular pages or at the list as a whole.
 * The character check is a helper of this test, so it has rows of its own that show what it
 * accepts and refuses.
 */
#include "book/PageTable.h"

#include <QLocale>
#include <QRegularExpression>
#include <QTest>

#include <array>

namespace {

// One row per page, in page order. The strings are UTF-8 and are converted with fromUtf8() where
// they are used. The array takes its length from PageTable::pageCount: if that grows without a new
// row here, the extra element has null strings and a length of 0, which is later used as a
// divisor.
struct ExpectedPage
{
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
    // Page 1 is element 0. at() throws for a number outside the table instead of reading past it.
    return expectedPages.at(number - 1);
}

// The one place where a text may hold two spaces in a row.
const QString pascalFormula = QStringLiteral("P = Po +  §gh");

// Gives one row per page, tagged for example "page 10 Principio de Pascal", so a failure names its
// page.
void addPageRows()
{
    QTest::addColumn<int>("number");
    for (int number = 1; number <= PageTable::pageCount; ++number) {
        const QString tag = QStringLiteral("page %1 %2")
                                    .arg(number)
                                    .arg(QString::fromUtf8(expectedPage(number).title));
        // newRow() takes 8-bit text and copies it, so the temporary needs to last only for this
        // statement.
        QTest::newRow(tag.toUtf8().constData()) << number;
    }
}

// Sentences end in a full stop followed by a space or by the end of the text; a full stop inside
// a formula such as "d.g" does not end one.
QStringList sentences(const QString &text)
{
    // The lookbehind matches the space but not the stop, so each sentence keeps its full stop:
    // "Uno d.g dos. Tres." gives "Uno d.g dos." and "Tres.".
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
    const char16_t code = c.unicode();
    // ASCII and the Latin-1 upper range pass at once, control characters such as a line feed
    // included; textIsOneCleanParagraph() looks for those. The gap from 0x80 to 0x9F and whatever
    // lies above 0xFF must be found in the list, so half of a surrogate pair is refused.
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF))
        return true;
    return extras.contains(c);
}

} // namespace

class TestPageTable : public QObject
{
    Q_OBJECT

private slots:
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
    void windows1252CheckRejectsOutsiders_data();
    void windows1252CheckRejectsOutsiders();
};

void TestPageTable::initTestCase()
{
    // Runs once before the other slots, so labels and captions are checked with Spanish as the
    // default locale.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
}

void TestPageTable::entriesAreInPageOrder()
{
    const QList<PageEntry> &entries = PageTable::entries();
    QCOMPARE(entries.size(), PageTable::pageCount);
    // Numbers must run from 1 without gaps or repeats, so that position and page number can stand
    // for each other.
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
    const PageEntry &entry = PageTable::entry(number);
    QCOMPARE(entry.number, number);
    // Compares addresses: entry() must return the stored element itself, and entries() the same
    // list at each call.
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

void TestPageTable::indexCaption()
{
    QFETCH(int, number);
    const QString caption = PageTable::indexCaption(number);
    QCOMPARE(caption, QString::fromUtf8(expectedPage(number).caption));

    const PageEntry &entry = PageTable::entry(number);
    QVERIFY(caption.startsWith(entry.title));
    // The number a reader sees at the end of the entry is the page that its click shows.
    const QString captionNumber = caption.section(QLatin1Char(' '), -1);
    // Section -1 is what follows the last space, so "Página 12" and the caption of the last page
    // both give "12".
    const QString labelNumber = entry.pageLabel.section(QLatin1Char(' '), -1);
    QCOMPARE(captionNumber, labelNumber);
}

void TestPageTable::arquimedesIsSpelledDifferentlyInTitleAndText()
{
    // The title and the text differ in one letter on purpose of this check: making them alike, in
    // either place, fails it.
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
    const qsizetype length = PageTable::entry(number).text.size();
    const int target = expectedPage(number).textLength;
    // Converted to double before dividing, as whole numbers would round small deviations to 0. For
    // a target of 90, lengths from 81 to 99 pass; 9 / 90 is exactly at the limit and is accepted.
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

    // Besides the usual breaks this covers the Unicode line and paragraph separators, U+2028 and
    // U+2029.
    static const QRegularExpression breaks(QStringLiteral("[\\n\\r\\t\\x{2028}\\x{2029}]"));
    QVERIFY2(!text.contains(breaks), "line break or tab");
    QCOMPARE(text.trimmed(), text);
    // Needs a text of at least one character; an empty one would get through the two checks above.
    QVERIFY2(text.at(0).isUpper(), "does not start with a capital");
    QVERIFY2(text.endsWith(QLatin1Char('.')), "does not end with a full stop");

    QString withoutFormula = text;
    // Only the formula goes, not the spaces beside it. With a space on both sides, "a P = Po +
    // §gh b" would become "a  b" and count as a double space, so the formula has to touch a mark
    // on one side.
    withoutFormula.remove(pascalFormula);
    QVERIFY2(!withoutFormula.contains(QStringLiteral("  ")), "double space");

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
    for (const QString &fixedText : {entry.title, entry.pageLabel, entry.text}) {
        for (QChar c : fixedText) {
            // The message gives the code in at least four hexadecimal digits, such as "U+03c1",
            // and the first 40 characters of the text it is in.
            if (!isWindows1252(c))
                QFAIL(qPrintable(QStringLiteral("U+%1 in \"%2\"")
                                         .arg(c.unicode(), 4, 16, QLatin1Char('0'))
                                         .arg(fixedText.left(40))));
        }
    }
}

void TestPageTable::formulaIsQuotedVerbatim_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("formula");
    // Formulas are matched character by character, so spacing counts: "Pe= P/V" has no space
    // before its equals sign.
    QTest::newRow("specific weight")
            << 4 << QStringLiteral("Pe= P/V = d.g (densidad por gravedad)");
    QTest::newRow("surface tension") << 5 << QStringLiteral("o=F/l");
    QTest::newRow("pressure") << 6 << QStringLiteral("P=F/S");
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

void TestPageTable::introductionRepeatsTheEndOfFluids()
{
    const QStringList introduction = sentences(PageTable::entry(1).text);
    const QStringList fluids = sentences(PageTable::entry(2).text);
    // The sizes are checked before slicing: the introduction needs sentences two and three with at
    // least one after them, and the other page at least one before its last two.
    QVERIFY(introduction.size() > 3);
    QVERIFY(fluids.size() > 2);
    // With five sentences in the second list, mid(3) takes the fourth and fifth, to be equal to
    // the introduction's second and third, in the same order.
    QCOMPARE(introduction.mid(1, 2), fluids.mid(fluids.size() - 2));
}

void TestPageTable::windows1252CheckRejectsOutsiders_data()
{
    QTest::addColumn<QChar>("character");
    QTest::addColumn<bool>("encodable");
    QTest::newRow("section sign") << QChar(0x00A7) << true;
    QTest::newRow("n with tilde") << QChar(0x00F1) << true;
    QTest::newRow("euro sign") << QChar(0x20AC) << true;
    QTest::newRow("en dash") << QChar(0x2013) << true;
    // Falls in the 0x80 to 0x9F gap and is not among the listed extras.
    QTest::newRow("C1 control left empty in 1252") << QChar(0x0081) << false;
    QTest::newRow("greek rho") << QChar(0x03C1) << false;
    QTest::newRow("superscript three is latin-1") << QChar(0x00B3) << true;
    // Looks much like the en dash accepted above, but U+2212 is neither in Latin-1 nor among the
    // extras.
    QTest::newRow("minus sign") << QChar(0x2212) << false;
}

void TestPageTable::windows1252CheckRejectsOutsiders()
{
    QFETCH(QChar, character);
    QFETCH(bool, encodable);
    QCOMPARE(isWindows1252(character), encodable);
}

// Runs with a core application object only, so no display is needed.
QTEST_GUILESS_MAIN(TestPageTable)
#include "tst_pagetable.moc"
