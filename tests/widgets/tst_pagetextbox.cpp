// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later
#include "DesignFont.h"
#include "PageTable.h"
#include "PageTextBox.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTest>
#include <QTextLayout>

namespace {

// Checks a text box that adds invisible joiners to a page's text so that formulas stay on one
// line, while positions and copied text still refer to the text as written. Line breaking is
// measured on a bare QTextLayout through linesAt and lineOf, at many widths and without a box.
// Positions, copying and painting go through a real PageTextBox. The page texts come from
// PageTable, and the formulas listed here must occur in them literally.
struct PageFormula
{
    int page;
    const char16_t *formula;
};

// Every formula and unit of the book, as written on its page.
constexpr PageFormula pageFormulas[] = {
        {3, u"d = m/V"},        {3, u"kg/m³"},          {4, u"Pe= P/V = d.g"},
        {4, u"N/m³"},           {5, u"o=F/l"},          {5, u"N/m"},
        {6, u"P=F/S"},          {10, u"P = Po +  §gh"}, {11, u"P=F2/S2"},
        {11, u"F1=(S1/S2)*F2"},
};

// The lines of text laid out at a width, as the box lays out its page.
QList<QTextLine> linesAt(QTextLayout &layout, qreal width)
{
    QTextOption option;
    // The same wrap mode as in setUpBox, so that lines break here by the rule the box uses.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QList<QTextLine> lines;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width decides where this line ends, and so where the next createLine() starts; it
        // must be set before the loop goes on.
        line.setLineWidth(width);
        lines.append(line);
    }
    layout.endLayout();
    // The lines are handles into the layout, not copies. They hold only while the layout lives and
    // until it is laid out again.
    return lines;
}

// A box as the book sets its page box up, at a width and font size.
void setUpBox(QPlainTextEdit &box, int width, double points)
{
    box.setReadOnly(true);
    box.setFont(DesignFont::sansSerif(points).toFont());
    // A scroll bar that is always there keeps the text width the same for short and long pages;
    // one that came and went would change the wrapping.
    box.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box.setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    box.resize(width, 249);
}

QImage painted(QWidget &widget)
{
    // A common format without alpha, so that comparing two images compares only their colours.
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

int lineOf(const QList<QTextLine> &lines, int position)
{
    for (int i = 0; i < lines.size(); ++i) {
        const QTextLine &line = lines.at(i);
        // The end is exclusive: with lines of 10 and 5 characters, position 10 is on the second
        // line and position 15 is on none, which gives -1.
        if (position >= line.textStart() && position < line.textStart() + line.textLength())
            return i;
    }
    return -1;
}

} // namespace

class TestPageTextBox : public QObject
{
    Q_OBJECT

private slots:
    void formulasNeverBreakAcrossLines_data();
    void formulasNeverBreakAcrossLines();
    void showsTheWrittenTextWithJoinersOnly_data();
    void showsTheWrittenTextWithJoinersOnly();
    void positionsMapBetweenWrittenAndShownText_data();
    void positionsMapBetweenWrittenAndShownText();
    void copiesTheTextAsWritten_data();
    void copiesTheTextAsWritten();
    void paintsWhatAPlainBoxPaints_data();
    void paintsWhatAPlainBoxPaints();
};

void TestPageTextBox::formulasNeverBreakAcrossLines_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("formula");
    for (const PageFormula &entry : pageFormulas) {
        const QString formula = QString::fromUtf16(entry.formula);
        // The tag holds page and formula, since one page can have several formulas.
        QTest::addRow("page %d: %s", entry.page, qPrintable(formula)) << entry.page << formula;
    }
}

void TestPageTextBox::formulasNeverBreakAcrossLines()
{
    QFETCH(int, page);
    QFETCH(QString, formula);
    const QString written = PageTable::entry(page).text;
    // Stops the test if the list of formulas and the page text no longer agree, before any
    // position is worked out from them.
    QVERIFY(written.contains(formula));
    const QString shown = PageTextBox::shownText(written);
    // The formula gets the same joiners as the page; searched for as written, it would not be
    // found wherever one had been inserted.
    const QString shownFormula = PageTextBox::shownText(formula);
    const int start = int(shown.indexOf(shownFormula));
    QVERIFY(start >= 0);
    // Lines are contiguous, so a formula whose first and last characters share a line lies wholly
    // on that line.
    const int last = start + int(shownFormula.size()) - 1;

    const QFont font = DesignFont::sansSerif(9.75).toFont();
    QTextLayout layout(shown, font);
    QTextLayout plainLayout(written, font);
    const int plainStart = int(written.indexOf(formula));
    const int plainLast = plainStart + int(formula.size()) - 1;
    // From a narrow column to a wide one, so that every formula meets the end of a line somewhere;
    // the same text without the box's care breaks inside the formula at some width.
    int plainSplits = 0;
    // 101 widths, from 120 to 420 in steps of 3. Both layouts are laid out afresh at each one, so
    // the lines must be used before the next turn.
    for (int width = 120; width <= 420; width += 3) {
        const QList<QTextLine> lines = linesAt(layout, width);
        const int line = lineOf(lines, start);
        QVERIFY(line >= 0);
        QVERIFY2(lineOf(lines, last) == line,
                 qPrintable(QStringLiteral("split at %1 pixels: \"%2\"")
                                    .arg(width)
                                    .arg(shown.mid(lines.at(line).textStart(),
                                                   lines.at(line).textLength()))));
        const QList<QTextLine> plainLines = linesAt(plainLayout, width);
        if (lineOf(plainLines, plainStart) != lineOf(plainLines, plainLast))
            ++plainSplits;
    }
    // Guards the test itself: if the plain text never split the formula at these widths, the check
    // above would pass without proving anything.
    QVERIFY(plainSplits > 0);
}

void TestPageTextBox::showsTheWrittenTextWithJoinersOnly_data()
{
    QTest::addColumn<int>("page");
    for (const PageEntry &entry : PageTable::entries())
        QTest::addRow("page %d", entry.number) << entry.number;
}

void TestPageTextBox::showsTheWrittenTextWithJoinersOnly()
{
    QFETCH(int, page);
    const QString written = PageTable::entry(page).text;
    PageTextBox box;
    box.setWrittenText(written);
    QCOMPARE(box.writtenText(), written);
    // What the box holds is the written text with no-break spaces (which read as spaces) and
    // invisible word joiners.
    QCOMPARE(box.toPlainText().remove(QChar(PageTextBox::wordJoiner)), written);
}

void TestPageTextBox::positionsMapBetweenWrittenAndShownText_data()
{
    QTest::addColumn<QString>("written");
    QTest::addColumn<int>("writtenPosition");
    QTest::addColumn<int>("shownPosition");
    // "P=F2/S2 y kg/m³" is shown "P=F2/⁠S2 y kg/⁠m³".
    const QString text = QStringLiteral("P=F2/S2 y kg/m³");
    QTest::newRow("before the first joiner") << text << 4 << 4;
    // Written position 5 is the S after the first slash. The joiner takes shown position 5, so the
    // S moves to 6.
    QTest::newRow("right after a joiner") << text << 5 << 6;
    QTest::newRow("between the joiners") << text << 8 << 9;
    QTest::newRow("after both joiners") << text << 13 << 15;
    // The 15 written characters gain two joiners, so the end moves to 17.
    QTest::newRow("the end") << text << 15 << 17;
    QTest::newRow("a slash between spaces is left alone") << QStringLiteral("a / b c") << 6 << 6;
}

void TestPageTextBox::positionsMapBetweenWrittenAndShownText()
{
    QFETCH(QString, written);
    QFETCH(int, writtenPosition);
    QFETCH(int, shownPosition);
    PageTextBox box;
    box.setWrittenText(written);
    // Each row is checked both ways, so the two mappings must be inverses at these positions.
    QCOMPARE(box.documentPosition(writtenPosition), shownPosition);
    QCOMPARE(box.writtenPosition(shownPosition), writtenPosition);
}

void TestPageTextBox::copiesTheTextAsWritten_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    // A negative end stands for the end of the page, whose length is only known once the test has
    // fetched its text.
    QTest::newRow("page 11, all of it") << 11 << 0 << -1;
    QTest::newRow("page 4, all of it") << 4 << 0 << -1;
    QTest::newRow("page 10, the formula and after it") << 10 << 320 << 400;
}

void TestPageTextBox::copiesTheTextAsWritten()
{
    QFETCH(int, page);
    QFETCH(int, from);
    QFETCH(int, to);
    const QString written = PageTable::entry(page).text;
    if (to < 0)
        to = int(written.size());
    PageTextBox box;
    box.setReadOnly(true);
    box.setWrittenText(written);
    QTextCursor selection(box.document());
    // The rows count in written characters but the cursor in shown ones, so both ends are mapped.
    // This needs the text to be set already.
    selection.setPosition(box.documentPosition(from));
    selection.setPosition(box.documentPosition(to), QTextCursor::KeepAnchor);
    box.setTextCursor(selection);
    box.copy();
    const QMimeData *copied = QGuiApplication::clipboard()->mimeData();
    if (!copied)
        QSKIP("this platform has no clipboard");
    // Joiners left in the copy, or no-break spaces not turned back, would make it differ from the
    // written slice.
    QCOMPARE(copied->text(), written.mid(from, to - from));
}

void TestPageTextBox::paintsWhatAPlainBoxPaints_data()
{
    QTest::addColumn<int>("firstPage");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("width");
    QTest::addColumn<double>("points");
    // First and second page, width and size are all equal here: a second paint with nothing
    // changed must also come out right.
    QTest::newRow("one page") << 3 << 3 << 249 << 9.75;
    QTest::newRow("the next page") << 3 << 4 << 249 << 9.75;
    QTest::newRow("the same page, narrower") << 10 << 10 << 180 << 9.75;
    QTest::newRow("the same page, larger type") << 10 << 10 << 249 << 12.0;
    QTest::newRow("a page, narrower and larger") << 1 << 11 << 200 << 12.0;
}

// The box keeps its paragraphs' glyphs between paints: whatever changed since the last paint,
// it paints just what a plain box given the same text from the start paints.
void TestPageTextBox::paintsWhatAPlainBoxPaints()
{
    QFETCH(int, firstPage);
    QFETCH(int, page);
    QFETCH(int, width);
    QFETCH(double, points);
    PageTextBox box;
    setUpBox(box, 249, 9.75);
    box.setWrittenText(PageTable::entry(firstPage).text);
    // The image is thrown away; the paint is needed so that the box has glyphs kept from the first
    // page, width and font before these change.
    painted(box);
    setUpBox(box, width, points);
    box.setWrittenText(PageTable::entry(page).text);

    QPlainTextEdit plain;
    setUpBox(plain, width, points);
    // The plain box gets the text with its joiners, since without them its lines could break
    // elsewhere and the images would differ for that reason alone.
    plain.setPlainText(PageTextBox::shownText(PageTable::entry(page).text));
    QCOMPARE(painted(box), painted(plain));
}

QTEST_MAIN(TestPageTextBox)
#include "tst_pagetextbox.moc"
