// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later
#include "DesignFont.h"
#include "PageTable.h"
#include "PageTextBox.h"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

namespace {

// Checks a text box that shows a page with invisible joiners added to its formulas, while
// everything outside sees the text as written. Two sets of offsets run through the tests: written
// ones, used by the clipboard and the screen reader, and shown ones, used by the document and its
// cursor; documentPosition() and writtenPosition() convert between them. Line breaking is checked
// on bare text layouts, and painting against a plain box given the same shown text. The remaining
// tests go through the accessibility interface, including offsets past the end.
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
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // The option has to be set before the layout begins, since it decides where createLine() may
    // break.
    layout.setTextOption(option);
    layout.beginLayout();
    QList<QTextLine> lines;
    // An invalid line marks the end of the text. The width must be set before the next line is
    // created, because it settles how much text this one takes. The lines refer to the layout, so
    // they hold only until it is laid out again.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        lines.append(line);
    }
    layout.endLayout();
    return lines;
}

// A box as the book sets its page box up, at a width and font size.
void setUpBox(QPlainTextEdit &box, int width, double points)
{
    box.setReadOnly(true);
    box.setFont(DesignFont::sansSerif(points).toFont());
    // With the bar shown whatever the text's length, the width left for text depends only on the
    // box's width, and two boxes of one size wrap alike.
    box.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box.setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    box.resize(width, 249);
}

// grab() draws the widget even if it was not shown. The fixed format without alpha makes two
// pictures comparable pixel by pixel.
QImage painted(QWidget &widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// A line covers its start but not its end, so the offset just after the last character is on no
// line and gives -1, as does an offset that was not found.
int lineOf(const QList<QTextLine> &lines, int position)
{
    for (int i = 0; i < lines.size(); ++i) {
        const QTextLine &line = lines.at(i);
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
    void screenReaderGetsTheTextAsWritten_data();
    void screenReaderGetsTheTextAsWritten();
    void screenReaderOffsetsAreWrittenOffsets();
    void screenReaderLinesAreTheShownLines();
    void offsetsOfALongerPageArePastTheEnd();
    void wordsAtTheEndOfATextEndingInAWord();
};

void TestPageTextBox::formulasNeverBreakAcrossLines_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("formula");
    for (const PageFormula &entry : pageFormulas) {
        const QString formula = QString::fromUtf16(entry.formula);
        QTest::addRow("page %d: %s", entry.page, qPrintable(formula)) << entry.page << formula;
    }
}

// Lays the page out at many widths, once as shown and once as written, and looks up the lines of
// the formula's first and last characters.
void TestPageTextBox::formulasNeverBreakAcrossLines()
{
    QFETCH(int, page);
    QFETCH(QString, formula);
    const QString written = PageTable::entry(page).text;
    // Guards the table above: a formula that is not on its page would leave nothing to check.
    QVERIFY(written.contains(formula));
    const QString shown = PageTextBox::shownText(written);
    // The formula goes through the same conversion by itself, so that it can be found in the shown
    // page, where its joiners are part of the string.
    const QString shownFormula = PageTextBox::shownText(formula);
    const int start = int(shown.indexOf(shownFormula));
    QVERIFY(start >= 0);
    // The last character itself and not the offset after it, which may already belong to the next
    // line.
    const int last = start + int(shownFormula.size()) - 1;

    const QFont font = DesignFont::sansSerif(9.75).toFont();
    QTextLayout layout(shown, font);
    QTextLayout plainLayout(written, font);
    const int plainStart = int(written.indexOf(formula));
    const int plainLast = plainStart + int(formula.size()) - 1;
    // From a narrow column to a wide one, so that every formula meets the end of a line somewhere;
    // the same text without the box's care breaks inside the formula at some width.
    int plainSplits = 0;
    // 101 widths, from 120 to 420 in steps of 3. The same layouts are used again for each, as
    // every pass through linesAt() starts the layout afresh.
    for (int width = 120; width <= 420; width += 3) {
        const QList<QTextLine> lines = linesAt(layout, width);
        const int line = lineOf(lines, start);
        QVERIFY(line >= 0);
        // Lines follow one another without gaps, so when both ends of the formula are on one line,
        // all of it is.
        QVERIFY2(lineOf(lines, last) == line,
                 qPrintable(QStringLiteral("split at %1 pixels: \"%2\"")
                                    .arg(width)
                                    .arg(shown.mid(lines.at(line).textStart(),
                                                   lines.at(line).textLength()))));
        const QList<QTextLine> plainLines = linesAt(plainLayout, width);
        if (lineOf(plainLines, plainStart) != lineOf(plainLines, plainLast))
            ++plainSplits;
    }
    // Proves that the widths really put a line's end inside the formula; without this, the check
    // above could pass with no joiners at all.
    QVERIFY(plainSplits > 0);
}

void TestPageTextBox::showsTheWrittenTextWithJoinersOnly_data()
{
    QTest::addColumn<int>("page");
    // The rows come from the page table itself, so a page added there is tested too.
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
    // The slash is at 4 and its joiner is shown at 5, after it, so offsets up to the slash are the
    // same in both texts.
    QTest::newRow("before the first joiner") << text << 4 << 4;
    // Written 5 is the "S", which the joiner pushes to 6.
    QTest::newRow("right after a joiner") << text << 5 << 6;
    QTest::newRow("between the joiners") << text << 8 << 9;
    // Written 13 is the "m" after the second slash; with two joiners before it, it is shown at 15.
    QTest::newRow("after both joiners") << text << 13 << 15;
    QTest::newRow("the end") << text << 15 << 17;
    // No joiner is added here, so the "c" stays at 6 in both texts.
    QTest::newRow("a slash between spaces is left alone") << QStringLiteral("a / b c") << 6 << 6;
}

void TestPageTextBox::positionsMapBetweenWrittenAndShownText()
{
    QFETCH(QString, written);
    QFETCH(int, writtenPosition);
    QFETCH(int, shownPosition);
    PageTextBox box;
    box.setWrittenText(written);
    // Both directions are checked on the same pair, so each mapping has to undo the other at these
    // offsets.
    QCOMPARE(box.documentPosition(writtenPosition), shownPosition);
    QCOMPARE(box.writtenPosition(shownPosition), writtenPosition);
}

void TestPageTextBox::copiesTheTextAsWritten_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    // -1 stands for the end of the page, which the test fills in once it has the text.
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
    // The row's offsets are written ones, while a cursor moves in the shown document, so both ends
    // are converted. Moving the second end with KeepAnchor is what makes the selection.
    selection.setPosition(box.documentPosition(from));
    selection.setPosition(box.documentPosition(to), QTextCursor::KeepAnchor);
    box.setTextCursor(selection);
    box.copy();
    const QMimeData *copied = QGuiApplication::clipboard()->mimeData();
    if (!copied)
        QSKIP("this platform has no clipboard");
    // The selection covers the joiners the document holds, and none of them may reach the
    // clipboard.
    QCOMPARE(copied->text(), written.mid(from, to - from));
}

void TestPageTextBox::paintsWhatAPlainBoxPaints_data()
{
    QTest::addColumn<int>("firstPage");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("width");
    QTest::addColumn<double>("points");
    // The first page and size are painted before the row's own, so each row is one kind of change:
    // none here, then the text, the width, the font size, and finally all three.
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
    // The picture is thrown away; painting is what fills the glyphs the box keeps, so that the
    // changes after it meet old ones.
    painted(box);
    setUpBox(box, width, points);
    box.setWrittenText(PageTable::entry(page).text);

    QPlainTextEdit plain;
    setUpBox(plain, width, points);
    // The plain box gets the joiners too, as without them its lines could break elsewhere and the
    // pictures would differ for that reason alone.
    plain.setPlainText(PageTextBox::shownText(PageTable::entry(page).text));
    QCOMPARE(painted(box), painted(plain));
}

void TestPageTextBox::screenReaderGetsTheTextAsWritten_data()
{
    QTest::addColumn<int>("page");
    for (int page : {3, 4, 10, 11})
        QTest::addRow("page %d", page) << page;
}

void TestPageTextBox::screenReaderGetsTheTextAsWritten()
{
    QFETCH(int, page);
    PageTextBox box;
    setUpBox(box, 249, 9.75);
    const QString written = PageTable::entry(page).text;
    box.setWrittenText(written);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&box);
    QVERIFY(accessible && accessible->textInterface());
    QAccessibleTextInterface *text = accessible->textInterface();
    QCOMPARE(accessible->text(QAccessible::Value), written);
    // The count leaves the joiners out, so a reader that goes from 0 to the count gets exactly the
    // written page.
    QCOMPARE(text->characterCount(), int(written.size()));
    QCOMPARE(text->text(0, text->characterCount()), written);
    QVERIFY(accessible->state().readOnly);
    QVERIFY(accessible->state().multiLine);
}

// The caret and the selection a screen reader is told of, and sets, stand where they stand in the
// text as written, past any joiner the box shows.
void TestPageTextBox::screenReaderOffsetsAreWrittenOffsets()
{
    PageTextBox box;
    setUpBox(box, 249, 9.75);
    const QString written = PageTable::entry(11).text;
    box.setWrittenText(written);
    QAccessibleTextInterface *text = QAccessible::queryAccessibleInterface(&box)->textInterface();
    const int formula = int(written.indexOf(QStringLiteral("F1=(S1/S2)*F2")));
    QVERIFY(formula > 0);
    // In "F1=(S1/S2)*F2" the slash is at 6 and the "*" at 10.
    const int afterJoiners
            = formula + 10; // at "*", past the slashes of this and an earlier formula

    text->setCursorPosition(afterJoiners);
    QCOMPARE(text->cursorPosition(), afterJoiners);
    // Looks at the document itself: the caret is on the "*" only if the written offset was moved
    // past the joiners. Reading it back through the interface alone would not show that.
    QCOMPARE(box.document()->characterAt(box.textCursor().position()), QChar(u'*'));

    // 13 is the length of the formula, so the selection ends right after its last character.
    text->setSelection(0, formula, formula + 13);
    int start = 0;
    int end = 0;
    text->selection(0, &start, &end);
    QCOMPARE(text->selectionCount(), 1);
    QCOMPARE(text->text(start, end), QStringLiteral("F1=(S1/S2)*F2"));
    text->removeSelection(0);
    QCOMPARE(text->selectionCount(), 0);
}

void TestPageTextBox::screenReaderLinesAreTheShownLines()
{
    PageTextBox box;
    setUpBox(box, 249, 9.75);
    box.show();
    // The lines are read from the box's own layout, so the window has to be up first.
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    const QString written = PageTable::entry(11).text;
    box.setWrittenText(written);
    QAccessibleTextInterface *text = QAccessible::queryAccessibleInterface(&box)->textInterface();
    // Only the first paragraph is walked, so the page must be a single paragraph for the joined
    // lines to equal all of its text.
    const QTextLayout *layout = box.document()->firstBlock().layout();
    // Makes sure the text really wraps; with a single line, the walk would prove little.
    QVERIFY(layout->lineCount() > 3);

    QString lines;
    int start = 0;
    int end = 0;
    QString line = text->textAtOffset(0, QAccessible::LineBoundary, &start, &end);
    QCOMPARE(start, 0);
    for (int i = 0; i < layout->lineCount(); ++i) {
        const QTextLine shown = layout->lineAt(i);
        // The layout counts in shown offsets, so the line's end is converted before it is compared
        // with the answer.
        QCOMPARE(end, box.writtenPosition(shown.textStart() + shown.textLength()));
        lines += line;
        // Each answer's start is the offset for the next question. After the last shown line, one
        // more question is asked, and that one has to come back empty.
        line = text->textAfterOffset(start, QAccessible::LineBoundary, &start, &end);
    }
    QCOMPARE(lines, written);
    QVERIFY(line.isEmpty());
    const QString last = text->textAtOffset(text->characterCount() - 1, QAccessible::LineBoundary,
                                            &start, &end);
    QVERIFY(written.endsWith(last));
    // start is now that of the last line, so the line before it must exist.
    QVERIFY(!text->textBeforeOffset(start, QAccessible::LineBoundary, &start, &end).isEmpty());
}

// A screen reader may ask at an offset of the page shown before, past the end of this one: it is
// taken as the end, and the box's cursor is never set out of range.
void TestPageTextBox::offsetsOfALongerPageArePastTheEnd()
{
    // Turns the warning Qt prints when a cursor is set out of range into a failure. It has to be
    // in force before the calls below, as some of them have no other check.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("out of range")));
    PageTextBox box;
    setUpBox(box, 249, 9.75);
    box.setWrittenText(PageTable::entry(1).text);
    // The second page replaces the first in the same box, which is how a reader comes to hold
    // offsets that are too large.
    box.setWrittenText(PageTable::entry(2).text);
    QAccessibleTextInterface *text = QAccessible::queryAccessibleInterface(&box)->textInterface();
    const int count = text->characterCount();
    constexpr int stale = 962;
    // Keeps the test meaningful: if the page grew past this offset, nothing below would be out of
    // range.
    QVERIFY(count < stale);
    int start = 0;
    int end = 0;
    QVERIFY(text->text(stale, stale + 1).isEmpty());
    for (QAccessible::TextBoundaryType boundary :
         {QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::LineBoundary}) {
        // The answers are not compared; what counts is that the calls return and set off no
        // warning.
        text->textAtOffset(stale, boundary, &start, &end);
        text->textBeforeOffset(stale, boundary, &start, &end);
        text->textAfterOffset(stale, boundary, &start, &end);
    }
    text->attributes(stale, &start, &end);
    QVERIFY(!text->characterRect(stale).isValid());
    // The start is valid and only the end is too large, so the selection is expected to run from 2
    // to the end of the page.
    text->setSelection(0, 2, stale);
    text->selection(0, &start, &end);
    QCOMPARE(end, count);
    text->setCursorPosition(stale);
    QCOMPARE(text->cursorPosition(), count);
}

// The word at the end of a text whose last character belongs to a word, where a screen reader
// asks after Ctrl+Left from the end: Qt's default search for it never ends.
void TestPageTextBox::wordsAtTheEndOfATextEndingInAWord()
{
    PageTextBox box;
    setUpBox(box, 249, 9.75);
    box.setWrittenText(QStringLiteral("P=F2/S2"));
    QAccessibleTextInterface *text = QAccessible::queryAccessibleInterface(&box)->textInterface();
    // Seven characters, counted without the joiner after the slash.
    const int count = text->characterCount();
    int start = 0;
    int end = 0;
    QVERIFY(text->textAtOffset(count, QAccessible::WordBoundary, &start, &end).isEmpty());
    QCOMPARE(std::pair(start, end), std::pair(count, count));
    // From the end, the word before is the one that stops there, "S2" at 5 to 7.
    QCOMPARE(text->textBeforeOffset(count, QAccessible::WordBoundary, &start, &end),
             QStringLiteral("S2"));
    // The last character is inside "S2", and no word follows it, so the answer is empty at the
    // end.
    QCOMPARE(text->textAfterOffset(count - 1, QAccessible::WordBoundary, &start, &end), QString());
    QCOMPARE(std::pair(start, end), std::pair(count, count));
}

// The boxes are widgets, so the main function has to set up a full application and not the guiless
// kind.
QTEST_MAIN(TestPageTextBox)
#include "tst_pagetextbox.moc"
