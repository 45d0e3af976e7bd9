// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BookWindow.h"
#include "CalculatorWindow.h"
#include "CoverWindow.h"
#include "LabelButton.h"
#include "RecordingSpeech.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include <memory>
#include <vector>

namespace {

// Every window of the program, loaded as the user meets them.
struct AllWindows
{
    CoverWindow cover;
    BookWindow book{new RecordingSpeech};
    CalculatorWindow calculator;

    // The pointers are to members, so they are valid only as long as this object lives. The order,
    // cover, book, calculator, is the order in which the tests search for a name.
    std::vector<QWidget *> list() { return {&cover, &book, &calculator}; }
};

} // namespace

// Measures captions on windows that are built once and never shown. The _data functions walk the
// windows and store a control's object name in each row; the test functions look the name up
// again, measure the caption with the control's own font and compare it with the room there. The
// search stops at the first window that has the name, so names must be unique across the three
// windows.
class TestCaptions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void labelButtonCaptionsFit_data();
    void labelButtonCaptionsFit();
    void labelCaptionsFit_data();
    void labelCaptionsFit();
    void buttonCaptionsFit_data();
    void buttonCaptionsFit();
    void designFacesResolveToTheNarrowStandIn();

private:
    // Null until initTestCase() has run. The other functions use it without a check, which holds
    // because a skip in initTestCase() makes QTest skip them all.
    std::unique_ptr<AllWindows> m_windows;
};

void TestCaptions::initTestCase()
{
    // Caption widths depend on the font, so results measured with another family would say nothing
    // about the design. The check comes before the windows are built.
    if (!QFontDatabase::families().contains(QStringLiteral("Liberation Sans")))
        QSKIP("Liberation Sans (package fonts-liberation) is not installed");
    m_windows = std::make_unique<AllWindows>();
}

void TestCaptions::labelButtonCaptionsFit_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("lines");
    for (QWidget *window : m_windows->list()) {
        for (LabelButton *button : window->findChildren<LabelButton *>()) {
            // "Cálculo de prensa Hidráulica" stands in a label made tall enough for two lines.
            const int lines = button->objectName() == QStringLiteral("txtcalculo") ? 2 : 1;
            QTest::newRow(qPrintable(button->objectName())) << button->objectName() << lines;
        }
    }
}

void TestCaptions::labelButtonCaptionsFit()
{
    QFETCH(QString, name);
    QFETCH(int, lines);
    LabelButton *button = nullptr;
    for (QWidget *window : m_windows->list()) {
        // Keeps the first match; later windows are no longer searched.
        if (!button)
            button = window->findChild<LabelButton *>(name);
    }
    QVERIFY(button);
    // Lay the caption out as the label does: a caption that does not fit wraps, and an index
    // entry then loses its page number below the label's edge.
    const QFontMetricsF metrics(button->font());
    // The area inside the contents margins, not the whole widget.
    const QRectF room = button->contentsRect();
    const QRectF laidOut
            = metrics.boundingRect(room, Qt::TextWordWrap | button->alignment(), button->text());
    // Rounding absorbs small differences between text height and line spacing: with a spacing of
    // 15, a height of 29 gives 1.93, so two lines.
    const int usedLines = qRound(laidOut.height() / metrics.lineSpacing());
    QVERIFY2(usedLines <= lines, qPrintable(QStringLiteral("%1 lines; one line is %2 px in %3 px")
                                                    .arg(usedLines)
                                                    .arg(metrics.horizontalAdvance(button->text()))
                                                    .arg(room.width())));
    // The right number of lines is not enough: even a single line can be taller than the label.
    QVERIFY(laidOut.height() <= room.height());
}

void TestCaptions::labelCaptionsFit_data()
{
    QTest::addColumn<QString>("name");
    for (QWidget *window : m_windows->list()) {
        for (QLabel *label : window->findChildren<QLabel *>()) {
            // Label buttons have their own test, which lays the text out with wrapping, and an
            // empty label has nothing to measure.
            if (!qobject_cast<LabelButton *>(label) && !label->text().isEmpty())
                QTest::newRow(qPrintable(label->objectName())) << label->objectName();
        }
    }
}

void TestCaptions::labelCaptionsFit()
{
    QFETCH(QString, name);
    QLabel *label = nullptr;
    for (QWidget *window : m_windows->list()) {
        if (!label)
            label = window->findChild<QLabel *>(name);
    }
    QVERIFY(label);
    const QFontMetrics metrics(label->font());
    // No wrapping is allowed for here: the whole text must fit on one line across the label.
    QVERIFY(metrics.horizontalAdvance(label->text()) <= label->width());
    QVERIFY(metrics.height() <= label->height());
}

void TestCaptions::buttonCaptionsFit_data()
{
    QTest::addColumn<QString>("name");
    for (QWidget *window : m_windows->list()) {
        for (QAbstractButton *button : window->findChildren<QAbstractButton *>())
            QTest::newRow(qPrintable(button->objectName())) << button->objectName();
    }
}

void TestCaptions::buttonCaptionsFit()
{
    QFETCH(QString, name);
    QAbstractButton *button = nullptr;
    for (QWidget *window : m_windows->list()) {
        if (!button)
            button = window->findChild<QAbstractButton *>(name);
    }
    QVERIFY(button);
    // Option buttons and the check box: the caption must fit the room the style leaves it
    // beside the indicator, or it is cut off.
    QStyleOptionButton option;
    // Gives the option the button's rectangle, state and font metrics, so the style answers in the
    // button's own coordinates. It does not copy the text, which is set separately.
    option.initFrom(button);
    option.text = button->text();
    // Every button that is not a radio button is measured as a check box.
    const bool isOption = qobject_cast<QRadioButton *>(button);
    const QRect contents = button->style()->subElementRect(isOption ? QStyle::SE_RadioButtonContents
                                                                    : QStyle::SE_CheckBoxContents,
                                                           &option, button);
    const int captionWidth = QFontMetrics(button->font()).horizontalAdvance(button->text());
    QVERIFY2(captionWidth <= contents.width(), qPrintable(QStringLiteral("%1 px caption in %2 px")
                                                                  .arg(captionWidth)
                                                                  .arg(contents.width())));
    // right() is the last pixel inside the rectangle, hence the strict comparison: in a button 100
    // px wide, contents from 20 with a width of 80 end at 99 and pass.
    QVERIFY(contents.left() >= 0 && contents.right() < button->width());
}

void TestCaptions::designFacesResolveToTheNarrowStandIn()
{
    for (QWidget *window : m_windows->list()) {
        for (QWidget *control : window->findChildren<QWidget *>()) {
            const bool showsText
                    = qobject_cast<QLabel *>(control) || qobject_cast<QAbstractButton *>(control)
                      || qobject_cast<QLineEdit *>(control) || qobject_cast<QComboBox *>(control)
                      || qobject_cast<QPlainTextEdit *>(control);
            // Composite Qt controls can bring inner widgets of their own; those without an object
            // name are passed over.
            if (control->objectName().isEmpty() || !showsText)
                continue;
            // QFontInfo tells which family is really used, while font().family() would only repeat
            // the one asked for. The first mismatch ends the test, so later controls are then not
            // compared.
            QCOMPARE(QFontInfo(control->font()).family(), QStringLiteral("Liberation Sans"));
        }
    }
}

QTEST_MAIN(TestCaptions)
#include "tst_captions.moc"
