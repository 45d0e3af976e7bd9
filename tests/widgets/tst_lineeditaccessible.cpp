// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later
#include "LineEditAccessible.h"
#include "NumberBox.h"
#include "PickList.h"

#include <QAccessible>
#include <QLineEdit>
#include <QTest>

namespace {

// Puts text into line edits and asks their accessibility interfaces for the piece of text at,
// before or after an offset, then compares the piece and its start and end. The three table-driven
// tests share one path: the data function streams rows, askTheBox() builds a box from the row, and
// ask() picks the call to make. Ranges are half-open, so end minus start is the length of the
// piece. The two remaining tests work on the interface directly, one for two kinds of line edit
// and one for the caret, the selection and edits.
struct Answer
{
    QString text;
    int start = 0;
    int end = 0;
};

enum class Request { At, Before, After };

// The three calls differ only in direction, so one switch lets every table use the same checking
// code. The interface hands back the range through the two pointers, which fill the same Answer
// that carries the text.
Answer ask(QAccessibleTextInterface *text, Request request, int offset,
           QAccessible::TextBoundaryType boundary)
{
    Answer answer;
    switch (request) {
    case Request::At:
        answer.text = text->textAtOffset(offset, boundary, &answer.start, &answer.end);
        break;
    case Request::Before:
        answer.text = text->textBeforeOffset(offset, boundary, &answer.start, &answer.end);
        break;
    case Request::After:
        answer.text = text->textAfterOffset(offset, boundary, &answer.start, &answer.end);
        break;
    }
    return answer;
}

// Gives null both when the widget has no interface and when its interface offers no text, so
// callers need a single check. Qt keeps the interface and owns it; the caller must not delete it.
QAccessibleTextInterface *textOf(QLineEdit *edit)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(edit);
    return accessible ? accessible->textInterface() : nullptr;
}

} // namespace

// Lets the enum be a column type for addColumn() and QFETCH, which carry values by meta type. It
// specialises a Qt template, so it stands outside the unnamed namespace and ahead of the first
// use.
Q_DECLARE_METATYPE(QAccessible::TextBoundaryType)

class TestLineEditAccessible : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds the rows by name, the slot's name plus "_data", so the two have to be renamed
    // together.
    void textAtOffset_data();
    void textAtOffset() { askTheBox(Request::At); }
    void textBeforeOffset_data();
    void textBeforeOffset() { askTheBox(Request::Before); }
    void textAfterOffset_data();
    void textAfterOffset() { askTheBox(Request::After); }
    void everyLineEditOfTheProgramAnswersAtTheEnd_data();
    void everyLineEditOfTheProgramAnswersAtTheEnd();
    void caretSelectionAndEditsStayInTheText();

private:
    void addColumns();
    void askTheBox(Request request);
};

// Rows must stream their six values in this order and with these types, or Qt Test stops the run.
// A plain literal such as "12" fits a QString column because Qt Test converts it when it is
// streamed.
void TestLineEditAccessible::addColumns()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QAccessible::TextBoundaryType>("boundary");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
}

// A calculator box holding the row's text is asked as a screen reader asks; a request that never
// ended would leave the test to time out.
void TestLineEditAccessible::askTheBox(Request request)
{
    QFETCH(QString, text);
    QFETCH(QAccessible::TextBoundaryType, boundary);
    QFETCH(int, offset);
    NumberBox box(text);
    QAccessibleTextInterface *accessible = textOf(&box);
    // QVERIFY leaves the function on failure, so ask() is not reached with a null pointer.
    QVERIFY(accessible);
    const Answer answer = ask(accessible, request, offset, boundary);
    // QTEST fetches the named column itself, which is why these three are not fetched above.
    QTEST(answer.text, "expected");
    QTEST(answer.start, "start");
    QTEST(answer.end, "end");
}

// In "12 34" the characters stand at 0 to 4 and the end is 5. Offsets outside that are expected to
// act as the nearest valid one: 6 answers like 5, and -1 like 0.
void TestLineEditAccessible::textAtOffset_data()
{
    addColumns();
    const QString words = QStringLiteral("12 34");
    const QString sentences = QStringLiteral("Uno. Dos");
    // clang-format off
    QTest::newRow("char at 0") << words << QAccessible::CharBoundary << 0 << "1" << 0 << 1;
    QTest::newRow("char in the middle") << words << QAccessible::CharBoundary << 3 << "3" << 3 << 4;
    QTest::newRow("char at the end") << words << QAccessible::CharBoundary << 5 << "" << 5 << 5;
    QTest::newRow("char past the end") << words << QAccessible::CharBoundary << 6 << "" << 5 << 5;
    QTest::newRow("char before 0") << words << QAccessible::CharBoundary << -1 << "1" << 0 << 1;
    QTest::newRow("word at 0") << words << QAccessible::WordBoundary << 0 << "12" << 0 << 2;
    // The space between words counts as a piece of its own, from 2 to 3, and is not joined to
    // either number.
    QTest::newRow("word, the gap") << words << QAccessible::WordBoundary << 2 << " " << 2 << 3;
    QTest::newRow("word in the last") << words << QAccessible::WordBoundary << 4 << "34" << 3 << 5;
    // No word begins at the end, so the answer is an empty range there and not the "34" that stops
    // at 5.
    QTest::newRow("word at the end") << words << QAccessible::WordBoundary << 5 << "" << 5 << 5;
    QTest::newRow("word past the end") << words << QAccessible::WordBoundary << 6 << "" << 5 << 5;
    QTest::newRow("word before 0") << words << QAccessible::WordBoundary << -1 << "12" << 0 << 2;
    QTest::newRow("word, one number, end") << "56" << QAccessible::WordBoundary << 2 << "" << 2 << 2;
    // A sentence keeps the space after its full stop: "Uno. " takes 0 to 5, so "Dos" starts at 5.
    QTest::newRow("sentence at 0") << sentences << QAccessible::SentenceBoundary << 0 << "Uno. " << 0 << 5;
    QTest::newRow("sentence, last") << sentences << QAccessible::SentenceBoundary << 6 << "Dos" << 5 << 8;
    QTest::newRow("sentence at the end") << sentences << QAccessible::SentenceBoundary << 8 << "" << 8 << 8;
    QTest::newRow("sentence past the end") << sentences << QAccessible::SentenceBoundary << 9 << "" << 8 << 8;
    QTest::newRow("line at 0") << words << QAccessible::LineBoundary << 0 << words << 0 << 5;
    // A line edit has one line, so the end still belongs to it and the whole text comes back,
    // unlike the character and word rows at the same offset.
    QTest::newRow("line at the end") << words << QAccessible::LineBoundary << 5 << words << 0 << 5;
    QTest::newRow("line past the end") << words << QAccessible::LineBoundary << 6 << words << 0 << 5;
    QTest::newRow("line before 0") << words << QAccessible::LineBoundary << -1 << words << 0 << 5;
    QTest::newRow("paragraph at the end") << words << QAccessible::ParagraphBoundary << 5 << words << 0 << 5;
    QTest::newRow("whole text at the end") << words << QAccessible::NoBoundary << 5 << words << 0 << 5;
    QTest::newRow("empty, char") << "" << QAccessible::CharBoundary << 0 << "" << 0 << 0;
    // With no text, 0 is the only valid offset, so 1 is brought back to it.
    QTest::newRow("empty, word past the end") << "" << QAccessible::WordBoundary << 1 << "" << 0 << 0;
    QTest::newRow("empty, sentence before 0") << "" << QAccessible::SentenceBoundary << -1 << "" << 0 << 0;
    QTest::newRow("empty, line") << "" << QAccessible::LineBoundary << 0 << "" << 0 << 0;
    QTest::newRow("empty, paragraph") << "" << QAccessible::ParagraphBoundary << 0 << "" << 0 << 0;
    // clang-format on
}

// Where nothing comes before, the expected range is empty at 0. That covers the first piece and
// each line or paragraph request, since the box has just one of those.
void TestLineEditAccessible::textBeforeOffset_data()
{
    addColumns();
    const QString words = QStringLiteral("12 34");
    // clang-format off
    QTest::newRow("char at 0") << words << QAccessible::CharBoundary << 0 << "" << 0 << 0;
    QTest::newRow("char at the end") << words << QAccessible::CharBoundary << 5 << "4" << 4 << 5;
    QTest::newRow("char past the end") << words << QAccessible::CharBoundary << 6 << "4" << 4 << 5;
    QTest::newRow("word at 0") << words << QAccessible::WordBoundary << 0 << "" << 0 << 0;
    // Offset 4 lies inside "34", which begins at 3. The piece before is counted from that
    // beginning, so it is the gap at 2 to 3 and not the "3".
    QTest::newRow("word in the last") << words << QAccessible::WordBoundary << 4 << " " << 2 << 3;
    // At the end no word is under the offset, so the last one, 3 to 5, is itself the piece before.
    QTest::newRow("word at the end") << words << QAccessible::WordBoundary << 5 << "34" << 3 << 5;
    QTest::newRow("word past the end") << words << QAccessible::WordBoundary << 6 << "34" << 3 << 5;
    QTest::newRow("word before 0") << words << QAccessible::WordBoundary << -1 << "" << 0 << 0;
    QTest::newRow("sentence at the end") << "Uno. Dos" << QAccessible::SentenceBoundary << 8 << "Dos" << 5 << 8;
    QTest::newRow("line at the end, one line") << words << QAccessible::LineBoundary << 5 << "" << 0 << 0;
    QTest::newRow("paragraph in the middle") << words << QAccessible::ParagraphBoundary << 3 << "" << 0 << 0;
    QTest::newRow("empty, word") << "" << QAccessible::WordBoundary << 0 << "" << 0 << 0;
    // clang-format on
}

// Where nothing follows, the range is empty at the end of the text, 5 to 5 for "12 34", the mirror
// of the 0 to 0 expected when asking before.
void TestLineEditAccessible::textAfterOffset_data()
{
    addColumns();
    const QString words = QStringLiteral("12 34");
    // clang-format off
    QTest::newRow("char at 0") << words << QAccessible::CharBoundary << 0 << "2" << 1 << 2;
    QTest::newRow("char, last one") << words << QAccessible::CharBoundary << 4 << "" << 5 << 5;
    QTest::newRow("word at 0") << words << QAccessible::WordBoundary << 0 << " " << 2 << 3;
    QTest::newRow("word in the middle") << words << QAccessible::WordBoundary << 2 << "34" << 3 << 5;
    QTest::newRow("word in the last") << words << QAccessible::WordBoundary << 3 << "" << 5 << 5;
    QTest::newRow("word at the end") << words << QAccessible::WordBoundary << 5 << "" << 5 << 5;
    QTest::newRow("word past the end") << words << QAccessible::WordBoundary << 6 << "" << 5 << 5;
    // -1 is taken as 0, inside "12", so the next piece is the gap, just as in the row at 0.
    QTest::newRow("word before 0") << words << QAccessible::WordBoundary << -1 << " " << 2 << 3;
    QTest::newRow("sentence at 0") << "Uno. Dos" << QAccessible::SentenceBoundary << 0 << "Dos" << 5 << 8;
    QTest::newRow("line at 0, one line") << words << QAccessible::LineBoundary << 0 << "" << 5 << 5;
    QTest::newRow("paragraph past the end") << words << QAccessible::ParagraphBoundary << 6 << "" << 5 << 5;
    QTest::newRow("empty, char") << "" << QAccessible::CharBoundary << 0 << "" << 0 << 0;
    // clang-format on
}

void TestLineEditAccessible::everyLineEditOfTheProgramAnswersAtTheEnd_data()
{
    QTest::addColumn<bool>("inAList");
    QTest::newRow("calculator box") << false;
    QTest::newRow("text field of an editable list") << true;
}

// Where a screen reader asks after Ctrl+Left at the end of a box: Qt's own line edit interface
// never comes back from this request.
void TestLineEditAccessible::everyLineEditOfTheProgramAnswersAtTheEnd()
{
    QFETCH(bool, inAList);
    NumberBox box(QStringLiteral("1234"));
    PickList list;
    list.addItems({QStringLiteral("95"), QStringLiteral("175")});
    // The field belongs to the list, and it is used on the next line without a check, so PickList
    // must have it as soon as it is built.
    QLineEdit *edit = inAList ? list.lineEdit() : &box;
    // Replaces whatever the list's field held, so both rows are asked about the same four
    // characters.
    edit->setText(QStringLiteral("1234"));
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(edit);
    QVERIFY(accessible && accessible->textInterface() && accessible->editableTextInterface());
    QCOMPARE(accessible->role(), QAccessible::EditableText);
    QCOMPARE(accessible->text(QAccessible::Value), QStringLiteral("1234"));
    // Offset 4 is the length of "1234", whose last character belongs to a word.
    const Answer answer
            = ask(accessible->textInterface(), Request::At, 4, QAccessible::WordBoundary);
    QCOMPARE(answer.start, 4);
    QCOMPARE(answer.end, 4);
    const Answer before
            = ask(accessible->textInterface(), Request::Before, 4, QAccessible::WordBoundary);
    QCOMPARE(before.text, QStringLiteral("1234"));
}

// A screen reader may hold offsets of a longer text than the box has now.
void TestLineEditAccessible::caretSelectionAndEditsStayInTheText()
{
    NumberBox box(QStringLiteral("1200"));
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&box);
    QAccessibleTextInterface *text = accessible->textInterface();
    QAccessibleEditableTextInterface *editable = accessible->editableTextInterface();

    // The text has four characters, so 9 is brought back to 4.
    text->setCursorPosition(9);
    QCOMPARE(text->cursorPosition(), 4);
    // 1 to 9 is cut to 1 to 4, which leaves "200" selected.
    text->setSelection(0, 1, 9);
    int start = 0;
    int end = 0;
    text->selection(0, &start, &end);
    QCOMPARE(text->selectionCount(), 1);
    QCOMPARE(std::pair(start, end), std::pair(1, 4));
    QCOMPARE(box.selectedText(), QStringLiteral("200"));
    // Only the marking goes; the characters stay, as the next reading of the text shows.
    text->removeSelection(0);
    QCOMPARE(text->selectionCount(), 0);
    QCOMPARE(text->text(2, 9), QStringLiteral("00"));
    // Offset 4 is the end, where there is no character to have a rectangle.
    QVERIFY(!text->characterRect(4).isValid());

    // Each edit works on the result of the one before, so their order matters. 9 is past the end,
    // and the insertion lands after "1200".
    editable->insertText(9, QStringLiteral(",5"));
    QCOMPARE(box.text(), QStringLiteral("1200,5"));
    editable->replaceText(0, 4, QStringLiteral("3"));
    QCOMPARE(box.text(), QStringLiteral("3,5"));
    // "3,5" has three characters, so 1 to 9 is cut to 1 to 3 and takes away ",5".
    editable->deleteText(1, 9);
    QCOMPARE(box.text(), QStringLiteral("3"));
    accessible->setText(QAccessible::Value, QStringLiteral("48"));
    QCOMPARE(box.text(), QStringLiteral("48"));
}

QTEST_MAIN(TestLineEditAccessible)
#include "tst_lineeditaccessible.moc"
