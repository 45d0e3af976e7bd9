// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CalculatorControls.h"
#include "CalculatorWindow.h"
#include "Clicks.h"
#include "ColourCode.h"
#include "DesignedControl.h"
#include "LabelButton.h"
#include "NumberBox.h"

#include <QAccessible>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>

#include <limits>

namespace {

// qRgb() sets the alpha to 255, as QColor::rgb() does and as an opaque pixel has, so whole QRgb
// values can be compared. Yellow marks the chosen option and the box that holds the last result.
constexpr QRgb yellow = qRgb(0xFF, 0xFF, 0x00);
// The background of the three options that are not chosen.
constexpr QRgb paleYellow = qRgb(0xFF, 0xFF, 0xC0);
// What a calculation gives the boxes it read, and what Reset gives all four; a box not yet touched
// by either has the theme's colour instead.
constexpr QRgb white = qRgb(0xFF, 0xFF, 0xFF);

// The calculator as the book opens it.
struct Calculator
{
    // By the time this body runs, both members exist, so the window is shown with its controls
    // already looked up.
    Calculator() { window.showWindow(); }

    // Returns the outcome instead of checking it here, because QVERIFY leaves the function it is
    // written in: inside a helper it would end the helper and let the test go on.
    bool exposed() { return QTest::qWaitForWindowExposed(&window); }

    // Goes through key events, as a user's typing does, while fill() sets the texts from the
    // program. An empty text sends no key, so it would leave the old content in place, merely
    // selected.
    void type(QLineEdit *box, const QString &text)
    {
        // With everything selected, the first key replaces the old text: typing 50 over the
        // initial 0 gives 50, not a number with a stray 0.
        box->selectAll();
        QTest::keyClicks(box, text);
    }

    // The arguments follow the order F1, S1, F2, S2, which the "inputs" columns of the data tables
    // also use. The texts go in as they are, so a number must already carry the locale's decimal
    // separator.
    void fill(const QString &f1, const QString &s1, const QString &f2, const QString &s2)
    {
        ui.txtf1->setText(f1);
        ui.txts1->setText(s1);
        ui.txtf2->setText(f2);
        ui.txts2->setText(s2);
    }

    QList<QLineEdit *> boxes() const { return ui.boxes(); }
    QList<QRadioButton *> options() const { return ui.options(); }

    // The colour a user sees inside a control, in its top left corner, away from any text,
    // indicator or focus mark.
    static QRgb shown(QWidget *control)
    {
        // grab() paints the control at this moment, so the pixel is current even if a repaint is
        // still pending.
        const QImage image = control->grab().toImage();
        return image.pixel(1, 1);
    }

    // Inside a box's frame, on the left: its text is right-aligned.
    static QRgb shownInBox(QLineEdit *box)
    {
        const QImage image = box->grab().toImage();
        return image.pixel(4, image.height() / 2);
    }

    // Reads the colour set in the palette, not the one painted; shownInBox() covers the painting.
    // Base is the role a line edit fills its background with.
    static QRgb background(QLineEdit *box) { return box->palette().color(QPalette::Base).rgb(); }

    // The text the label holds, which is already shortened when the working is too long; the whole
    // working is then in the label's tooltip.
    QString working() const { return ui.lblcuenta->text(); }

    // What a screen reader reads for the working line.
    QString workingReadAloud() const
    {
        // The query can return null. The placeholder text then fails a comparison with a readable
        // value, and also fails an isEmpty() check, so a missing interface cannot pass for a
        // cleared working.
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(ui.lblcuenta);
        return accessible ? accessible->text(QAccessible::Name) : QStringLiteral("<none>");
    }

    // Must stay declared before ui: members are built in declaration order, and ui is made from
    // this window.
    CalculatorWindow window;
    const CalculatorControls ui{window};
};

// Rows for a test that runs under a full-stop and under a comma locale: the expected texts
// write "#" for the locale's decimal separator.
void addLocaleColumns()
{
    // Values are streamed into a row in the order of its columns, so each row that starts with
    // these two must give the locale first and the separator second.
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("separator");
}

// One locale to run under, with the name it gets in the test output.
struct LocaleRow
{
    const char *tag;
    QLocale locale;
    QString separator;
};

// The separators are written out here instead of being asked of QLocale, so the expected texts do
// not depend on the class that the locale comes from.
QList<LocaleRow> localeRows()
{
    return {{"full stop", QLocale::c(), QStringLiteral(".")},
            {"comma", QLocale(QLocale::Spanish, QLocale::Spain), QStringLiteral(",")}};
}

// For tests whose table has no other columns: they run twice, once for each locale.
void addLocaleRows()
{
    addLocaleColumns();
    for (const LocaleRow &row : localeRows())
        QTest::newRow(row.tag) << row.locale << row.separator;
}

// Replaces every "#", so "2#5" becomes "2.5" or "2,5", and a text cannot hold a "#" of its own.
// The input is read as UTF-8 because the expected workings contain "·".
QString withSeparator(const char *text, const QString &separator)
{
    return QString::fromUtf8(text).replace(QLatin1Char('#'), separator);
}

// Records which boxes change background, in order.
class BackgroundOrder : public QObject
{
public:
    // Recording starts here, so tests create this object after filling the boxes and just before
    // the step they watch. Declared after the Calculator, it is also destroyed before the boxes it
    // filters.
    explicit BackgroundOrder(const QList<QLineEdit *> &boxes)
    {
        for (QLineEdit *box : boxes)
            box->installEventFilter(this);
    }

    // Qt sends PaletteChange while the palette is being set, so the names are in the order in
    // which the program coloured the boxes. A box given two different colours in turn is listed
    // twice.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::PaletteChange)
            names.append(watched->objectName());
        // The event must still reach the box; returning true would stop it here and the box would
        // not react to its new palette.
        return false;
    }

    QStringList names;
};

} // namespace

// Drives the calculator window as a user would, by clicks and keys, and checks the texts, colours
// and spoken working that follow. Qt Test runs each private slot as a test; a slot whose name ends
// in _data first fills the table for the slot named before the suffix, which then runs once per
// row. Every test builds its own Calculator, so what can carry over from one to the next is
// application-wide: the default locale, which init() puts back, and the palette, which the test
// that changes it restores. Tests that click or grab first wait for the window to be exposed.
class TestCalculatorWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void controlGeometryAndFonts_data();
    void controlGeometryAndFonts();
    void designTexts();
    void firstOpeningSelectsTheForce();
    void choosingAnOptionMarksIt_data();
    void choosingAnOptionMarksIt();
    void arrowKeysMoveTheChoice();
    void tabOrder();
    void calcularWritesTheResult_data();
    void calcularWritesTheResult();
    void solvedColoursAreAppliedInOrder();
    void missingDataChangesNoColour();
    void outOfRangeChangesNoColour();
    void messageAfterAResultIsNotYellow_data();
    void messageAfterAResultIsNotYellow();
    void longTextIsShownElidedInTheMiddle_data();
    void longTextIsShownElidedInTheMiddle();
    void longTextIsShownWholeWhileEdited();
    void resultReadBackUnderSpanishLocale();
    void typingChangesNothingUntilCalcular();
    void noOptionSelectedChangesNothing();
    void resetClearsTheBoxesAndKeepsTheOption();

    void workingLine_data();
    void workingLine();
    void resetClearsTheWorking_data();
    void resetClearsTheWorking();
    void anotherOptionLeavesTheWorking_data();
    void anotherOptionLeavesTheWorking();
    void typingLeavesTheWorking_data();
    void typingLeavesTheWorking();
    void noOptionSelectedLeavesTheWorking();
    void longWorkingIsCutAndReadWhole();
    void longWorkingKeepsItsWords_data();
    void longWorkingKeepsItsWords();
    void notesStandOnPlainPaper_data();
    void notesStandOnPlainPaper();

private:
    // Under the given locale: F1 from S1 2.5, F2 1000 and S2 50.
    static void calculateForce(Calculator &calculator, const QString &separator);
};

void TestCalculatorWindow::init()
{
    // Qt Test calls init() before every test and every data row. Several tests set a Spanish
    // default and leave it set, and without this the next one would expect "2.5" and meet "2,5".
    QLocale::setDefault(QLocale::c());
}

void TestCalculatorWindow::controlGeometryAndFonts_data()
{
    // The columns must exist before the first row is added.
    DesignedControl::addColumns();
    const auto row = DesignedControl::addRow;
    row("lblcalculosdeprensa", QRect(96, 80, 177, 25), 18, true, true);
    row("lblcalcular", QRect(88, 112, 177, 25), 13, true, false);
    row("lbldatos", QRect(264, 112, 121, 25), 13, true, true);
    // Each option shares its top edge with the box of the same quantity: 136, 166, 192 and 221.
    // Moving one of a pair means changing both rows.
    row("optf1", QRect(96, 136, 137, 17), 11, false, false);
    row("opts1", QRect(96, 166, 137, 17), 11, false, false);
    row("optf2", QRect(96, 192, 137, 17), 11, false, false);
    row("opts2", QRect(96, 221, 137, 17), 11, false, false);
    row("txtf1", QRect(264, 136, 113, 19), 11, false, false);
    row("txts1", QRect(264, 166, 113, 19), 11, false, false);
    row("txtf2", QRect(264, 192, 113, 19), 11, false, false);
    row("txts2", QRect(264, 221, 113, 19), 11, false, false);
    row("lblcalc", QRect(400, 136, 65, 21), 11, true, false);
    row("lblreset", QRect(400, 163, 65, 21), 11, true, false);
    row("lblcerrar", QRect(400, 192, 65, 21), 11, true, false);
    // Starts at 246, just below the last box, which ends at 221 + 19 = 240. Its size decides how
    // much of a long working fits, and notesStandOnPlainPaper() needs it clear of every other
    // control.
    row("lblcuenta", QRect(72, 246, 270, 40), 11, false, false);
    row("lblunidades", QRect(88, 44, 377, 17), 11, false, false);
}

void TestCalculatorWindow::controlGeometryAndFonts()
{
    Calculator calculator;
    // There is no QFETCH here: the current row is left to DesignedControl, which is handed just
    // the window.
    DesignedControl::verify(&calculator.window);
}

// Reads properties and no pixels, so it does not wait for the window to be exposed.
void TestCalculatorWindow::designTexts()
{
    Calculator calculator;
    const CalculatorControls &ui = calculator.ui;
    QCOMPARE(ui.lblcalculosdeprensa->text(), QStringLiteral("Prensa Hidráulica"));
    QCOMPARE(ui.lblcalcular->text(), QStringLiteral("¿Qué quiero calcular?"));
    QCOMPARE(ui.lbldatos->text(), QStringLiteral("Completar Datos"));
    QCOMPARE(ui.optf1->text(), QStringLiteral("Fuerza a Realizar:"));
    QCOMPARE(ui.opts1->text(), QStringLiteral("Area del embolo menor:"));
    QCOMPARE(ui.optf2->text(), QStringLiteral("Peso a elevar:"));
    QCOMPARE(ui.opts2->text(), QStringLiteral("Area del embolo mayor:"));
    QCOMPARE(ui.lblcalc->text(), QStringLiteral("Calcular"));
    QCOMPARE(ui.lblreset->text(), QStringLiteral("Reset"));
    QCOMPARE(ui.lblcerrar->text(), QStringLiteral("Cerrar"));
    QCOMPARE(ui.lblunidades->text(),
             QStringLiteral("Cualquier unidad sirve: una para las dos fuerzas y otra para las dos "
                            "áreas."));
    QVERIFY(ui.lblcuenta->text().isEmpty());
    for (QLineEdit *box : calculator.boxes()) {
        QCOMPARE(box->text(), QStringLiteral("0"));
        // The mask drops the vertical part of the alignment, which would otherwise make the
        // comparison fail.
        QCOMPARE(box->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        QCOMPARE(box->maxLength(), std::numeric_limits<int>::max()); // a number of any length
        // Before any calculation a box has the theme's window background, not the fixed white it
        // gets later.
        QCOMPARE(box->palette().color(QPalette::Base),
                 ColourCode::toColor(ColourCode::WindowBackground));
    }
    // A fixed red, so it is compared with a literal; the next label's colour is looked up because
    // it changes with the theme.
    QCOMPARE(ui.lbldatos->palette().color(QPalette::WindowText).rgb(), qRgb(0xC0, 0, 0));
    // A label writes in its foreground role, which follows the theme's highlight.
    QCOMPARE(ui.lblcalcular->palette().color(ui.lblcalcular->foregroundRole()),
             ColourCode::toColor(ColourCode::Highlight));
}

void TestCalculatorWindow::firstOpeningSelectsTheForce()
{
    Calculator calculator;
    QVERIFY(calculator.exposed());
    QVERIFY(calculator.ui.optf1->isChecked());
    QCOMPARE(calculator.ui.selectedOption(), calculator.ui.optf1);
    QCOMPARE(Calculator::shown(calculator.ui.optf1), yellow);
    for (QRadioButton *other : {calculator.ui.opts1, calculator.ui.optf2, calculator.ui.opts2}) {
        QVERIFY(!other->isChecked());
        QCOMPARE(Calculator::shown(other), paleYellow);
    }

    // Calcular straight away, with every box at 0.
    Clicks::click(calculator.ui.lblcalc);
    // With the force as the unknown, the message goes into the force's own box. A 0 in any of the
    // other three counts as missing.
    QCOMPARE(calculator.ui.txtf1->text(), QStringLiteral("Falta/n dato/s"));
}

void TestCalculatorWindow::choosingAnOptionMarksIt_data()
{
    // Holds object names instead of pointers, because the table is filled before the test has
    // built a window.
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::newRow("smaller area, then weight")
            << QStringLiteral("opts1") << QStringLiteral("optf2");
    QTest::newRow("larger area, then force") << QStringLiteral("opts2") << QStringLiteral("optf1");
    QTest::newRow("weight, then larger area") << QStringLiteral("optf2") << QStringLiteral("opts2");
}

void TestCalculatorWindow::choosingAnOptionMarksIt()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    Calculator calculator;
    QVERIFY(calculator.exposed());
    // Both clicks go to the same window, so the second round also proves that the first choice is
    // unmarked again.
    const QStringList clicked{first, second};
    for (const QString &name : clicked) {
        auto *chosen = calculator.window.findChild<QRadioButton *>(name);
        // findChild() returns null for a name that matches nothing, for instance after a control
        // is renamed.
        QVERIFY(chosen);
        Clicks::click(chosen);
        for (QRadioButton *option : calculator.options()) {
            // Checked for all four options after each click, so exactly one may be selected at a
            // time.
            QCOMPARE(option->isChecked(), option == chosen);
            QCOMPARE(Calculator::shown(option), option == chosen ? yellow : paleYellow);
        }
    }
    // Choosing touches no box.
    for (QLineEdit *box : calculator.boxes())
        QCOMPARE(box->text(), QStringLiteral("0"));
}

void TestCalculatorWindow::arrowKeysMoveTheChoice()
{
    Calculator calculator;
    QVERIFY(calculator.exposed());
    // The click helper is not used here: the arrow keys act from the button that has the focus, so
    // it is given directly.
    calculator.ui.optf1->setFocus();
    QTest::keyClick(calculator.ui.optf1, Qt::Key_Down);
    QVERIFY(calculator.ui.opts1->isChecked());
    // The focus has to move with the choice, or the next arrow key would start again from the old
    // button.
    QCOMPARE(QApplication::focusWidget(), calculator.ui.opts1);
    QCOMPARE(Calculator::shown(calculator.ui.opts1), yellow);
    QCOMPARE(Calculator::shown(calculator.ui.optf1), paleYellow);
    QTest::keyClick(calculator.ui.opts1, Qt::Key_Down);
    QVERIFY(calculator.ui.optf2->isChecked());
    // The whole path is optf1, opts1, optf2 and back to opts1, so both directions are covered.
    QTest::keyClick(calculator.ui.optf2, Qt::Key_Up);
    QVERIFY(calculator.ui.opts1->isChecked());
}

void TestCalculatorWindow::tabOrder()
{
    Calculator calculator;
    QVERIFY(calculator.exposed());
    // An option other than the first is chosen, to tell a group entered at its chosen button from
    // one entered at its first.
    Clicks::click(calculator.ui.optf2);
    calculator.ui.optf2->setFocus();
    // One stop for the option group, entered at the chosen button, then the four boxes.
    const QList<QWidget *> expected{calculator.ui.txtf1, calculator.ui.txts1, calculator.ui.txtf2,
                                    calculator.ui.txts2, calculator.ui.optf2};
    // The list ends at optf2, where the focus started, so the loop goes once round the whole
    // window.
    for (QWidget *next : expected) {
        // Each Tab is sent to whatever has the focus at that moment, as a real key press would be.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
    // Passing through the group with Tab must not change the choice.
    QVERIFY(calculator.ui.optf2->isChecked());
}

void TestCalculatorWindow::calcularWritesTheResult_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QStringList>("inputs"); // f1, s1, f2, s2
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("result");
    // F1 = F2 · S1 / S2 = 1000 · 2 / 50 = 40. The 7 already in the force box is overwritten and
    // plays no part.
    QTest::newRow("force from 2, 1000, 50")
            << QStringLiteral("optf1")
            << QStringList{QStringLiteral("7"), QStringLiteral("2"), QStringLiteral("1000"),
                           QStringLiteral("50")}
            << QStringLiteral("txtf1") << QStringLiteral("40");
    // S2 = S1 · F2 / F1 = 2 · 1000 / 40 = 50. The box of the unknown may be empty.
    QTest::newRow("larger area from 2, 40, 1000")
            << QStringLiteral("opts2")
            << QStringList{QStringLiteral("40"), QStringLiteral("2"), QStringLiteral("1000"),
                           QStringLiteral("")}
            << QStringLiteral("txts2") << QStringLiteral("50");
    // A negative number is accepted and its sign carried through: 1000 · -2 / 50 = -40.
    QTest::newRow("negative area") << QStringLiteral("optf1")
                                   << QStringList{QStringLiteral("0"), QStringLiteral("-2"),
                                                  QStringLiteral("1000"), QStringLiteral("50")}
                                   << QStringLiteral("txtf1") << QStringLiteral("-40");
    // Longer than a line edit's usual limit of 32 767 characters, which would cut the 2 off.
    QTest::newRow("smaller area written with 40 000 digits")
            << QStringLiteral("optf1")
            << QStringList{QStringLiteral("7"), QString(39999, QLatin1Char('0')) + QLatin1Char('2'),
                           QStringLiteral("1000"), QStringLiteral("50")}
            << QStringLiteral("txtf1") << QStringLiteral("40");
    // F2 = F1 · S2 / S1 = 40 · 50 / 2 = 1000. The "x" is no number, but it stands in the unknown's
    // box, which is not read.
    QTest::newRow("weight") << QStringLiteral("optf2")
                            << QStringList{QStringLiteral("40"), QStringLiteral("2"),
                                           QStringLiteral("x"), QStringLiteral("50")}
                            << QStringLiteral("txtf2") << QStringLiteral("1000");
    // S1 = S2 · F1 / F2 = 50 · 40 / 1000 = 2.
    QTest::newRow("smaller area") << QStringLiteral("opts1")
                                  << QStringList{QStringLiteral("40"), QStringLiteral("0"),
                                                 QStringLiteral("1000"), QStringLiteral("50")}
                                  << QStringLiteral("txts1") << QStringLiteral("2");
}

void TestCalculatorWindow::calcularWritesTheResult()
{
    QFETCH(QString, option);
    QFETCH(QStringList, inputs);
    QFETCH(QString, target);
    QFETCH(QString, result);
    Calculator calculator;
    QVERIFY(calculator.exposed());
    Clicks::click(calculator.window.findChild<QRadioButton *>(option));
    calculator.fill(inputs.at(0), inputs.at(1), inputs.at(2), inputs.at(3));
    Clicks::click(calculator.ui.lblcalc);
    for (QLineEdit *box : calculator.boxes()) {
        // Exactly one box turns yellow, the one written to; the three that were read turn white.
        if (box->objectName() == target) {
            QCOMPARE(box->text(), result);
            QCOMPARE(Calculator::background(box), yellow);
        } else {
            QCOMPARE(Calculator::background(box), white);
        }
    }
    auto *targetBox = calculator.window.findChild<QLineEdit *>(target);
    // The checks above read the palette; this one reads a painted pixel, so the yellow must also
    // reach the screen.
    QCOMPARE(Calculator::shownInBox(targetBox), yellow);
}

void TestCalculatorWindow::solvedColoursAreAppliedInOrder()
{
    // Boxes start in the theme's window background; a grey one makes every change visible.
    const QPalette original = QGuiApplication::palette();
    // A copy, so that the original stays intact for the restore.
    QPalette theme = original;
    theme.setColor(QPalette::Base, QColor(0x90, 0x90, 0x90));
    // Set before the window is built, so that the boxes start out grey.
    QGuiApplication::setPalette(theme);
    // The palette belongs to the application, so the later tests would inherit the grey. A guard
    // is needed because a failing QCOMPARE returns early. Declared before the Calculator, it runs
    // after the window is gone.
    auto restore = qScopeGuard([&] { QGuiApplication::setPalette(original); });

    Calculator calculator;
    QVERIFY(calculator.exposed());
    calculator.fill(QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("1000"),
                    QStringLiteral("50"));
    // Created after fill(), so the list holds what the click alone causes.
    BackgroundOrder order(calculator.boxes());
    Clicks::click(calculator.ui.lblcalc);
    // The result's box comes first, then the others as F2, S1, S2, which is not the order of
    // boxes(). The comparison also requires that no box changes colour twice.
    const QStringList expected{QStringLiteral("txtf1"), QStringLiteral("txtf2"),
                               QStringLiteral("txts1"), QStringLiteral("txts2")};
    QCOMPARE(order.names, expected);
}

void TestCalculatorWindow::missingDataChangesNoColour()
{
    Calculator calculator;
    QVERIFY(calculator.exposed());
    calculator.fill(QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("1000"),
                    QStringLiteral("50"));
    Clicks::click(calculator.ui.lblcalc);
    // This first result, 1000 · 2 / 50, leaves the force box yellow and the others white, the
    // state that the next click must not alter.
    QCOMPARE(calculator.ui.txtf1->text(), QStringLiteral("40"));

    Clicks::click(calculator.ui.optf2);
    // The weight needs S1 as its divisor, so a 0 here leaves the calculation without data.
    calculator.ui.txts1->setText(QStringLiteral("0"));
    BackgroundOrder order(calculator.boxes());
    Clicks::click(calculator.ui.lblcalc);
    QCOMPARE(calculator.ui.txtf2->text(), QStringLiteral("Falta/n dato/s"));
    QVERIFY(order.names.isEmpty());
    // The yellow stays on the force because the message was written to another box, which was
    // white already. A message that lands on the yellow box itself is covered by
    // messageAfterAResultIsNotYellow().
    QCOMPARE(Calculator::background(calculator.ui.txtf1), yellow);
    QCOMPARE(Calculator::background(calculator.ui.txtf2), white);

    // The message reads as 0 in a later calculation that needs it.
    Clicks::click(calculator.ui.optf1);
    // S1 is valid again, which leaves the message in the weight's box as the one gap.
    calculator.ui.txts1->setText(QStringLiteral("2"));
    Clicks::click(calculator.ui.lblcalc);
    QCOMPARE(calculator.ui.txtf1->text(), QStringLiteral("Falta/n dato/s"));
}

void TestCalculatorWindow::outOfRangeChangesNoColour()
{
    Calculator calculator;
    QVERIFY(calculator.exposed());
    // 1E+400 is a well-formed number, but the largest double is about 1.8E+308.
    calculator.fill(QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("1E+400"),
                    QStringLiteral("50"));
    BackgroundOrder order(calculator.boxes());
    Clicks::click(calculator.ui.lblcalc);
    QCOMPARE(calculator.ui.txtf1->text(), QStringLiteral("Fuera de rango"));
    QVERIFY(order.names.isEmpty());

    // A zero met first in the checks wins: the huge box is never read.
    calculator.ui.txts1->setText(QStringLiteral("0"));
    Clicks::click(calculator.ui.lblcalc);
    QCOMPARE(calculator.ui.txtf1->text(), QStringLiteral("Falta/n dato/s"));
}

// A message written where the last result stood does not keep its yellow: it would read as one.
void TestCalculatorWindow::messageAfterAResultIsNotYellow_data()
{
    QTest::addColumn<QString>("s1"); // F1 is computed again from S1, 1000 and 50
    QTest::addColumn<QString>("message");
    QTest::newRow("missing data") << QStringLiteral("0") << QStringLiteral("Falta/n dato/s");
    // Here S1 itself is the number beyond the range, while F2 and S2 stay valid.
    QTest::newRow("out of range") << QStringLiteral("1E+400") << QStringLiteral("Fuera de rango");
}

void TestCalculatorWindow::messageAfterAResultIsNotYellow()
{
    QFETCH(QString, s1);
    QFETCH(QString, message);
    Calculator calculator;
    QVERIFY(calculator.exposed());
    calculator.fill(QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("1000"),
                    QStringLiteral("50"));
    Clicks::click(calculator.ui.lblcalc);
    // Makes sure there is a yellow to lose; without it the white check below could pass on a box
    // that was never marked.
    QCOMPARE(Calculator::background(calculator.ui.txtf1), yellow);

    calculator.ui.txts1->setText(s1);
    Clicks::click(calculator.ui.lblcalc);
    QCOMPARE(calculator.ui.txtf1->text(), message);
    // The same box is the unknown both times, so the message replaces the result and has to take
    // its colour away.
    QCOMPARE(Calculator::background(calculator.ui.txtf1), white);
    QCOMPARE(Calculator::shownInBox(calculator.ui.txtf1), white);
}

// Wider than its box, a text shows its first and last characters, a number its sign and its
// exponent, with the middle left out, while the box is not being edited.
void TestCalculatorWindow::longTextIsShownElidedInTheMiddle_data()
{
    QTest::addColumn<QStringList>("inputs"); // f1, s1, f2, s2; F1 is computed
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    // F1 = 1E-299 · -3 / 7, written with fifteen significant digits. The sign and the exponent are
    // what must survive the shortening.
    QTest::newRow("a negative result with fifteen digits and an exponent")
            << QStringList{QStringLiteral("0"), QStringLiteral("-3"), QStringLiteral("1E-299"),
                           QStringLiteral("7")}
            << QStringLiteral("txtf1") << QStringLiteral("-4.28571428571429E-300")
            << QStringLiteral("-4.") << QStringLiteral("E-300");
    // Here the long text is an input, not the result, so the shortening is shown to apply to any
    // box.
    QTest::newRow("a typed number the focus has left")
            << QStringList{QStringLiteral("0"), QStringLiteral("-7.7777777777777E+10"),
                           QStringLiteral("3"), QStringLiteral("2")}
            << QStringLiteral("txts1") << QStringLiteral("-7.7777777777777E+10")
            << QStringLiteral("-7.") << QStringLiteral("E+10");
}

void TestCalculatorWindow::longTextIsShownElidedInTheMiddle()
{
    QFETCH(QStringList, inputs);
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(QString, start);
    QFETCH(QString, end);
    Calculator calculator;
    QVERIFY(calculator.exposed());
    calculator.fill(inputs.at(0), inputs.at(1), inputs.at(2), inputs.at(3));
    Clicks::click(calculator.ui.lblcalc);
    auto *shownBox = calculator.window.findChild<NumberBox *>(box);
    QVERIFY(shownBox);
    // The shortening is for display: text() still returns the whole number, and calculations read
    // that.
    QCOMPARE(shownBox->text(), text);
    // Proves that the row's text really is too wide in the font in use; if it fitted, the checks
    // below would say nothing about shortening.
    QVERIFY(shownBox->fontMetrics().horizontalAdvance(text) > shownBox->contentsRect().width());
    const QString shown = shownBox->shownText();
    // 0x2026 is the ellipsis character, which takes the place of the digits left out.
    QVERIFY2(shown.startsWith(start) && shown.endsWith(end) && shown.contains(QChar(0x2026)),
             qPrintable(shown));
    // The shortened text must itself fit, measured in the same font and against the same width.
    QVERIFY(shownBox->fontMetrics().horizontalAdvance(shown) <= shownBox->contentsRect().width());
}

void TestCalculatorWindow::longTextIsShownWholeWhileEdited()
{
    Calculator calculator;
    QVERIFY(calculator.exposed());
    const QString text = QStringLiteral("-7.7777777777777E+10");
    // The controls are handed out as QLineEdit pointers, while isBeingEdited() and shownText()
    // belong to NumberBox.
    auto *box = static_cast<NumberBox *>(calculator.ui.txts1);
    box->setFocus();
    calculator.type(box, text);
    QVERIFY(box->isBeingEdited());
    // While it is edited the text is not shortened, although it is wider than the box; otherwise
    // the user would be typing into hidden digits.
    QCOMPARE(box->shownText(), text);

    // Left, written by the program or read by a calculation, it is shown elided again, its
    // first digit in view.
    QTest::keyClick(box, Qt::Key_Return);
    // Polled instead of checked once, so the editing may also end a little after the key press has
    // been handled.
    QTRY_VERIFY(!box->isBeingEdited());
    QCOMPARE(box->shownText().front(), QLatin1Char('-'));
    QVERIFY(box->shownText() != text);
    // A cursor key is enough to start editing again; the text need not change.
    QTest::keyClick(box, Qt::Key_End);
    QVERIFY(box->isBeingEdited());
    // Giving the focus to another box ends the editing at once, so a plain QVERIFY follows.
    calculator.ui.txtf2->setFocus();
    QVERIFY(!box->isBeingEdited());
    QVERIFY(box->shownText() != text);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_End);
    QVERIFY(box->isBeingEdited());
    // The third way out: a text set by the program ends the editing even though the box keeps the
    // focus. The added 0 makes the new text differ from the old one.
    box->setText(text + QLatin1Char('0'));
    QVERIFY(!box->isBeingEdited());
}

void TestCalculatorWindow::resultReadBackUnderSpanishLocale()
{
    // Set before the Calculator is built, so the window is created and used under the same locale.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    Calculator calculator;
    QVERIFY(calculator.exposed());
    // F1 = 5 · 4 / 8 = 2.5, chosen because it needs a decimal separator, which must come out as a
    // comma.
    calculator.fill(QStringLiteral("0"), QStringLiteral("4"), QStringLiteral("5"),
                    QStringLiteral("8"));
    Clicks::click(calculator.ui.lblcalc);
    QCOMPARE(calculator.ui.txtf1->text(), QStringLiteral("2,5"));

    // The result, read again: F2 = F1 × S2 ÷ S1 = 2,5 × 8 ÷ 4.
    Clicks::click(calculator.ui.optf2);
    Clicks::click(calculator.ui.lblcalc);
    // 5 is also what the weight held at the start, so the round trip closes. A comma read wrongly
    // would leave another number or a message here.
    QCOMPARE(calculator.ui.txtf2->text(), QStringLiteral("5"));
}

void TestCalculatorWindow::typingChangesNothingUntilCalcular()
{
    Calculator calculator;
    QVERIFY(calculator.exposed());
    BackgroundOrder order(calculator.boxes());
    // Typed with keys, since this test is about what editing itself sets off.
    calculator.type(calculator.ui.txts1, QStringLiteral("2"));
    calculator.type(calculator.ui.txtf2, QStringLiteral("1000"));
    calculator.type(calculator.ui.txts2, QStringLiteral("50"));
    // The three inputs are already enough for a result, and still the force keeps its 0.
    QCOMPARE(calculator.ui.txtf1->text(), QStringLiteral("0"));
    QVERIFY(order.names.isEmpty());
    Clicks::click(calculator.ui.lblcalc);
    QCOMPARE(calculator.ui.txtf1->text(), QStringLiteral("40"));
}

void TestCalculatorWindow::noOptionSelectedChangesNothing()
{
    Calculator calculator;
    QVERIFY(calculator.exposed());
    for (QRadioButton *option : calculator.options()) {
        // Qt refuses to uncheck the chosen button of an auto-exclusive group, so the exclusivity
        // has to go first.
        option->setAutoExclusive(false);
        option->setChecked(false);
    }
    QVERIFY(!calculator.ui.selectedOption());
    // These inputs would give a result for any of the four unknowns, such as F1 = 3 · 2 / 4 = 1.5,
    // so an unwanted calculation would change a text or a colour.
    calculator.fill(QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                    QStringLiteral("4"));
    BackgroundOrder order(calculator.boxes());
    Clicks::click(calculator.ui.lblcalc);
    QCOMPARE(calculator.ui.txtf1->text(), QStringLiteral("1"));
    QCOMPARE(calculator.ui.txts2->text(), QStringLiteral("4"));
    QVERIFY(order.names.isEmpty());
}

void TestCalculatorWindow::resetClearsTheBoxesAndKeepsTheOption()
{
    Calculator calculator;
    QVERIFY(calculator.exposed());
    // Not the option that the window opens with, so a Reset that went back to the default would be
    // noticed.
    Clicks::click(calculator.ui.opts2);
    calculator.fill(QStringLiteral("40"), QStringLiteral("2"), QStringLiteral("1000"),
                    QStringLiteral("9"));
    Clicks::click(calculator.ui.lblcalc);
    // S2 = 2 · 1000 / 40 = 50 replaces the 9 and turns this box yellow, which gives Reset both a
    // text and a colour to clear.
    QCOMPARE(calculator.ui.txts2->text(), QStringLiteral("50"));

    Clicks::click(calculator.ui.lblreset);
    for (QLineEdit *box : calculator.boxes()) {
        QCOMPARE(box->text(), QStringLiteral("0"));
        // Reset gives white, not the theme's background that the boxes had on opening.
        QCOMPARE(Calculator::background(box), white);
    }
    QVERIFY(calculator.ui.opts2->isChecked());
    QCOMPARE(Calculator::shown(calculator.ui.opts2), yellow);

    Clicks::click(calculator.ui.lblcalc);
    // The zeros left by Reset count as missing, and the message lands in the box of the option
    // that was kept.
    QCOMPARE(calculator.ui.txts2->text(), QStringLiteral("Falta/n dato/s"));
}

// The line shows the working with the locale's separator; a screen reader reads it in words,
// its numbers with a decimal comma whatever the locale.
void TestCalculatorWindow::workingLine_data()
{
    // Must come before the columns below, since each row streams the locale and the separator
    // first.
    addLocaleColumns();
    QTest::addColumn<QString>("option");
    QTest::addColumn<QStringList>("inputs"); // f1, s1, f2, s2, "#" for the decimal separator
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("spoken");
    for (const LocaleRow &locale : localeRows()) {
        // Adds one case for the current locale. The inputs and the shown line get that locale's
        // separator, but the spoken text is taken as it stands, because it has a comma in both.
        const auto add = [&](const char *what, const char *option,
                             std::initializer_list<const char *> texts, const char *line,
                             const char *spoken) {
            QStringList inputs;
            for (const char *text : texts)
                inputs.append(withSeparator(text, locale.separator));
            // The tag joins both names, such as "force, comma", so that a case stays distinct in
            // each locale.
            QTest::addRow("%s, %s", what, locale.tag)
                    << locale.locale << locale.separator << QString::fromLatin1(option) << inputs
                    << withSeparator(line, locale.separator) << QString::fromUtf8(spoken);
        };
        // 1000 · 2.5 / 50 = 50. The 0 in the force's own box does not count as missing, as it is
        // the unknown.
        add("force", "optf1", {"0", "2#5", "1000", "50"},
            "F1 = F2 · S1 / S2 = 1000 · 2#5 / 50 = 50",
            "F uno es igual a F dos por S uno entre S dos: 1000 por 2,5 entre 50, igual a 50");
        // 2.5 · 50 / 1000 = 0.125, which puts a decimal separator in the result as well as in an
        // input.
        add("smaller area", "opts1", {"50", "0", "1000", "2#5"},
            "S1 = S2 · F1 / F2 = 2#5 · 50 / 1000 = 0#125",
            "S uno es igual a S dos por F uno entre F dos: 2,5 por 50 entre 1000, igual a 0,125");
        add("weight", "optf2", {"7#5", "3", "0", "48"}, "F2 = F1 · S2 / S1 = 7#5 · 48 / 3 = 120",
            "F dos es igual a F uno por S dos entre S uno: 7,5 por 48 entre 3, igual a 120");
        add("larger area", "opts2", {"3", "1#5", "1200", "0"},
            "S2 = S1 · F2 / F1 = 1#5 · 1200 / 3 = 600",
            "S dos es igual a S uno por F dos entre F uno: 1,5 por 1200 entre 3, igual a 600");
        // An empty box counts as missing, just as a 0 does.
        add("one missing", "optf1", {"0", "2#5", "", "50"}, "Falta F2", "Faltan datos: F dos");
        // A text that is no number counts as missing too. Two names are joined with "y" and the
        // verb becomes plural.
        add("two missing", "opts2", {"0", "2#5", "abc", "0"}, "Faltan F1 y F2",
            "Faltan datos: F uno y F dos");
        // Three names take a comma and then "y". The force is left out because it is the unknown.
        add("all missing", "optf1", {"0", "0", "0", "0"}, "Faltan S1, F2 y S2",
            "Faltan datos: S uno, F dos y S dos");
        // Every input fits in a double, but the result is about 6.7E+899. The operation is still
        // written out, with the verdict in place of the number.
        add("result beyond the double range", "optf1", {"0", "1E+300", "1E+300", "1#5E-300"},
            "F1 = F2 · S1 / S2 = 1E+300 · 1E+300 / 1#5E-300: el resultado está fuera de rango",
            "F uno es igual a F dos por S uno entre S dos: 1 por diez elevado a 300 por 1 por diez "
            "elevado a 300 entre 1,5 por diez elevado a menos 300; el resultado está fuera de "
            "rango");
        // Two different faults in one line: S1 is missing and S2 cannot be held in a double, and
        // both are reported.
        add("box beyond the double range", "optf2", {"40", "0", "0", "1E+400"},
            "Falta S1; S2 está fuera de rango", "Faltan datos: S uno; S dos está fuera de rango");
    }
}

void TestCalculatorWindow::workingLine()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, option);
    QFETCH(QStringList, inputs);
    QFETCH(QString, line);
    QFETCH(QString, spoken);
    QLocale::setDefault(locale);
    Calculator calculator;
    QVERIFY(calculator.exposed());
    Clicks::click(calculator.window.findChild<QRadioButton *>(option));
    calculator.fill(inputs.at(0), inputs.at(1), inputs.at(2), inputs.at(3));
    Clicks::click(calculator.ui.lblcalc);
    QCOMPARE(calculator.working(), line);
    QCOMPARE(calculator.workingReadAloud(), spoken);
    // The tooltip is there for a working that had to be cut; all of these fit.
    QVERIFY(calculator.ui.lblcuenta->toolTip().isEmpty());
}

// Not a slot, so Qt Test does not run it as a test. The caller must already have set the default
// locale that the separator belongs to. It chooses the force itself, so it works from any option,
// and it checks nothing: the result, 1000 · 2.5 / 50 = 50, is for the caller to compare.
void TestCalculatorWindow::calculateForce(Calculator &calculator, const QString &separator)
{
    Clicks::click(calculator.ui.optf1);
    calculator.fill(QStringLiteral("0"), withSeparator("2#5", separator), QStringLiteral("1000"),
                    QStringLiteral("50"));
    Clicks::click(calculator.ui.lblcalc);
}

void TestCalculatorWindow::resetClearsTheWorking_data()
{
    addLocaleRows();
}

void TestCalculatorWindow::resetClearsTheWorking()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, separator);
    QLocale::setDefault(locale);
    Calculator calculator;
    QVERIFY(calculator.exposed());
    calculateForce(calculator, separator);
    // Shows that there is a working to clear before Reset is clicked.
    QCOMPARE(calculator.working(),
             withSeparator("F1 = F2 · S1 / S2 = 1000 · 2#5 / 50 = 50", separator));
    Clicks::click(calculator.ui.lblreset);
    QVERIFY(calculator.working().isEmpty());
    // The spoken text is checked separately from the shown one, so a screen reader must not go on
    // reading a working that is gone.
    QVERIFY(calculator.workingReadAloud().isEmpty());
    // The next Calcular writes it again, from the cleared boxes.
    Clicks::click(calculator.ui.lblcalc);
    QCOMPARE(calculator.working(), QStringLiteral("Faltan S1, F2 y S2"));
}

void TestCalculatorWindow::anotherOptionLeavesTheWorking_data()
{
    addLocaleRows();
}

void TestCalculatorWindow::anotherOptionLeavesTheWorking()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, separator);
    QLocale::setDefault(locale);
    Calculator calculator;
    QVERIFY(calculator.exposed());
    calculateForce(calculator, separator);
    // Kept as it was written, so the comparisons below need no separator of their own.
    const QString forceLine = calculator.working();
    Clicks::click(calculator.ui.opts2);
    QCOMPARE(calculator.working(), forceLine);
    // Changes the option a second time, now by keyboard, since a click and an arrow key reach the
    // buttons by different routes.
    QTest::keyClick(calculator.ui.opts2, Qt::Key_Up);
    QVERIFY(calculator.ui.optf2->isChecked());
    QCOMPARE(calculator.working(), forceLine);

    // Until Calcular: the weight from F1 50 (the result), S1 2.5 and S2 50.
    Clicks::click(calculator.ui.lblcalc);
    // 50 · 50 / 2.5 = 1000, the weight the force was calculated from.
    QCOMPARE(calculator.working(),
             withSeparator("F2 = F1 · S2 / S1 = 50 · 50 / 2#5 = 1000", separator));
}

void TestCalculatorWindow::typingLeavesTheWorking_data()
{
    addLocaleRows();
}

void TestCalculatorWindow::typingLeavesTheWorking()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, separator);
    QLocale::setDefault(locale);
    Calculator calculator;
    QVERIFY(calculator.exposed());
    calculateForce(calculator, separator);
    const QString forceLine = calculator.working();
    // A 0 in S2 would make the force impossible to calculate, and still the old working stays
    // until Calcular.
    calculator.type(calculator.ui.txts2, QStringLiteral("0"));
    calculator.type(calculator.ui.txtf2, withSeparator("12#5", separator));
    QCOMPARE(calculator.working(), forceLine);

    Clicks::click(calculator.ui.lblcalc);
    QCOMPARE(calculator.working(), QStringLiteral("Falta S2"));
    calculator.type(calculator.ui.txts2, QStringLiteral("5"));
    // A message about missing data is kept in the same way as a working: filling the gap does not
    // remove it.
    QCOMPARE(calculator.working(), QStringLiteral("Falta S2"));
    Clicks::click(calculator.ui.lblcalc);
    // 12.5 · 2.5 / 5 = 6.25.
    QCOMPARE(calculator.working(),
             withSeparator("F1 = F2 · S1 / S2 = 12#5 · 2#5 / 5 = 6#25", separator));
}

void TestCalculatorWindow::noOptionSelectedLeavesTheWorking()
{
    Calculator calculator;
    QVERIFY(calculator.exposed());
    calculateForce(calculator, QStringLiteral("."));
    const QString forceLine = calculator.working();
    const QString forceSpoken = calculator.workingReadAloud();
    QVERIFY(!forceLine.isEmpty());
    for (QRadioButton *option : calculator.options()) {
        option->setAutoExclusive(false);
        option->setChecked(false);
    }
    // With S1 at 0, a calculation would have replaced the working by a message, so an unchanged
    // line shows that none was made.
    calculator.ui.txts1->setText(QStringLiteral("0"));
    Clicks::click(calculator.ui.lblcalc);
    QCOMPARE(calculator.working(), forceLine);
    QCOMPARE(calculator.workingReadAloud(), forceSpoken);
}

void TestCalculatorWindow::longWorkingIsCutAndReadWhole()
{
    // Fifteen digits and an exponent in every number need more lines than the label has.
    Calculator calculator;
    QVERIFY(calculator.exposed());
    const QString longNumber = QStringLiteral("-1.23456789012345E-100");
    // With the same number x in all three inputs, the result x · x / x is x again, so one text
    // serves for every place in the expected line.
    calculator.fill(QStringLiteral("0"), longNumber, longNumber, longNumber);
    Clicks::click(calculator.ui.lblcalc);
    // Negative operands stand in brackets, the result does not. arg() fills every %1 with the same
    // number.
    const QString whole
            = QStringLiteral("F1 = F2 · S1 / S2 = (%1) · (%1) / (%1) = %1").arg(longNumber);
    QLabel *label = calculator.ui.lblcuenta;
    QVERIFY(calculator.working() != whole);
    QCOMPARE(label->toolTip(), whole);
    // The decimals are separated by spaces, the minus signs become words and the exponent is
    // spoken as a power of ten.
    const QString spokenNumber
            = QStringLiteral("menos 1,2 3 4 5 6 7 8 9 0 1 2 3 4 5 por diez elevado a menos 100");
    QCOMPARE(calculator.workingReadAloud(),
             QStringLiteral("F uno es igual a F dos por S uno entre S dos: %1 por %1 entre %1, "
                            "igual a %1")
                     .arg(spokenNumber));
    const QFontMetrics metrics(label->font());
    // Lays the text out again with the label's own font, width, wrapping and alignment, to find
    // the height that it really needs.
    const QRect laidOut = metrics.boundingRect(
            label->contentsRect(), Qt::TextWordWrap | int(label->alignment()), label->text());
    // The cut text must fit in the label's height, or its last line would be clipped.
    QVERIFY(laidOut.height() <= label->contentsRect().height());

    // A working that fits is shown whole again, without the tooltip.
    calculateForce(calculator, QStringLiteral("."));
    QVERIFY(!calculator.working().contains(QChar(u'…')));
    QVERIFY(label->toolTip().isEmpty());
}

void TestCalculatorWindow::longWorkingKeepsItsWords_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QStringList>("boxes"); // F1, S1, F2, S2
    QTest::addColumn<QString>("ending");
    const QString big = QStringLiteral("-1.23456789012345E-100");
    // The result equals the inputs, as x · x / x = x, so its sign and first digits are known in
    // advance.
    QTest::newRow("a result") << "optf1" << QStringList{QStringLiteral("0"), big, big, big}
                              << QStringLiteral(" = -1.2");
    // S2 = S1 · F2 / F1 is about -8.9E+595: each input fits in a double but the result does not,
    // so the line ends in words instead of a number.
    QTest::newRow("a result out of range")
            << "opts2"
            << QStringList{QStringLiteral("-1.23456789012345E-300"),
                           QStringLiteral("-9.87654321098765E+300"),
                           QStringLiteral("-1.11111111111111E-5"), QStringLiteral("0")}
            << QStringLiteral(": el resultado está fuera de rango");
}

// What is left out of a working too long for its lines are digits in the middle of numbers:
// its words, every number's sign, first digits and exponent, and the verdict stay.
void TestCalculatorWindow::longWorkingKeepsItsWords()
{
    QFETCH(QString, option);
    QFETCH(QStringList, boxes);
    QFETCH(QString, ending);
    Calculator calculator;
    QVERIFY(calculator.exposed());
    calculator.window.findChild<QRadioButton *>(option)->setChecked(true);
    calculator.fill(boxes.at(0), boxes.at(1), boxes.at(2), boxes.at(3));
    Clicks::click(calculator.ui.lblcalc);
    const QString whole = calculator.ui.lblcuenta->toolTip();
    const QString shown = calculator.working();
    // An empty tooltip would mean that the working was not cut, and the comparison below would
    // then prove nothing.
    QVERIFY2(!whole.isEmpty(), qPrintable(shown));
    QVERIFY2(shown.contains(ending), qPrintable(shown));

    // The text with each number, whole or elided, as "#", its exponent's digits kept.
    const auto words = [](const QString &text) {
        QString kept;
        bool inNumber = false;
        bool inExponent = false;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text.at(i);
            // An exponent starts at a digit with "E" two places before it, the sign being in
            // between, and goes on while digits follow. For "E-100" it starts at the 1. The test i
            // > 1 keeps i - 2 from going below the start of the text.
            inExponent = c.isDigit() && (inExponent || (i > 1 && text.at(i - 2) == u'E'));
            // Separators, the ellipsis and the word joiner U+2060 belong to a number once one has
            // begun; elsewhere they are kept as text. The digits in names such as F1 also become
            // "#", alike in both texts.
            const bool partOfNumber
                    = !inExponent
                      && (c.isDigit() || (inNumber && QStringView(u".,…\u2060").contains(c)));
            // One "#" for a whole run of digits, so its length does not matter.
            if (partOfNumber && !inNumber)
                kept += QLatin1Char('#');
            if (!partOfNumber)
                kept += c;
            inNumber = partOfNumber;
        }
        return kept;
    };
    QCOMPARE(words(shown), words(whole));
    QLabel *label = calculator.ui.lblcuenta;
    const QFontMetrics metrics(label->font());
    // The same measurement as in longWorkingIsCutAndReadWhole(): keeping the words must not cost
    // more lines than the label has.
    const QRect laidOut = metrics.boundingRect(label->contentsRect(),
                                               Qt::TextWordWrap | int(label->alignment()), shown);
    QVERIFY(laidOut.height() <= label->contentsRect().height());
}

void TestCalculatorWindow::notesStandOnPlainPaper_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("working") << QStringLiteral("lblcuenta");
    QTest::newRow("units") << QStringLiteral("lblunidades");
}

void TestCalculatorWindow::notesStandOnPlainPaper()
{
    QFETCH(QString, name);
    Calculator calculator;
    auto *note = calculator.window.findChild<QLabel *>(name);
    QVERIFY(note);
    for (QWidget *control : calculator.window.findChildren<QWidget *>()) {
        // findChildren() also returns widgets nested deeper, whose geometry is relative to their
        // own parent. Only direct children of the window share the note's coordinates.
        if (control != note && control->parentWidget() == &calculator.window)
            QVERIFY2(!control->geometry().intersects(note->geometry()),
                     qPrintable(control->objectName()));
    }
    // Nothing drawn on the sheet under the note is darker than its ruling: no ink of the press
    // rule, no edge of the sheet.
    const QImage sheet = calculator.window.picture().pixmap(1).toImage();
    const QRect area = note->geometry();
    // QRect::bottom() and right() are the last row and column inside the rectangle, hence <=. A
    // note 17 high that starts at 44 is scanned from 44 to 60.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor pixel = sheet.pixelColor(x, y);
            // The smallest channel decides, so a strong colour fails as well as a dark one: pure
            // red has a green and a blue of 0. A pixel that is not fully opaque fails too.
            QVERIFY2(pixel.alpha() == 255
                             && qMin(pixel.red(), qMin(pixel.green(), pixel.blue())) >= 0xA0,
                     qPrintable(QStringLiteral("%1 at %2, %3").arg(pixel.name()).arg(x).arg(y)));
        }
    }
}

// Creates the QApplication that widgets need and runs the tests. The moc output is included after
// it because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(TestCalculatorWindow)
#include "tst_calculatorwindow.moc"
