// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Application.h"
#include "BookControls.h"
#include "BookWindow.h"
#include "CalculatorControls.h"
#include "CalculatorWindow.h"
#include "ControlLookup.h"
#include "CoverWindow.h"
#include "LabelButton.h"
#include "RecordingSpeech.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

QAccessibleInterface *accessibleFor(QWidget *widget)
{
    return QAccessible::queryAccessibleInterface(widget);
}

void press(QWidget *widget)
{
    QAccessibleInterface *accessible = accessibleFor(widget);
    QVERIFY(accessible);
    QAccessibleActionInterface *actions = accessible->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
}

} // namespace

class TestAccessibility : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void labelButtonsArePushButtons();
    void pressingAnIndexEntryShowsItsPage();
    void pressingCalcularComputes();
    void pressingSalirEnds();
    void otherControlsHaveNames_data();
    void otherControlsHaveNames();
    void listsAreLabelledByTheirCaptions_data();
    void listsAreLabelledByTheirCaptions();
    void labelButtonsStayOutOfTheFocusOrder();

private:
    std::unique_ptr<Application> m_application;
};

void TestAccessibility::init()
{
    QLocale::setDefault(QLocale::c());
    m_application = std::make_unique<Application>([] { return new RecordingSpeech; });
    m_application->start();
    m_application->openBook();
    m_application->openCalculator();
}

void TestAccessibility::cleanup()
{
    m_application.reset();
}

void TestAccessibility::labelButtonsArePushButtons()
{
    const QList<QWidget *> windows{m_application->cover(), m_application->book(),
                                   m_application->calculator()};
    int buttons = 0;
    for (QWidget *window : windows) {
        for (LabelButton *button : window->findChildren<LabelButton *>()) {
            QAccessibleInterface *accessible = accessibleFor(button);
            QVERIFY(accessible);
            QCOMPARE(accessible->role(), QAccessible::Button);
            QCOMPARE(accessible->text(QAccessible::Name), button->text());
            ++buttons;
        }
    }
    QVERIFY(buttons > 0);
}

void TestAccessibility::pressingAnIndexEntryShowsItsPage()
{
    const BookControls book(*m_application->book());
    press(book.lblprincipiodearquimides);
    QCOMPARE(book.lbltitulo->text(), QStringLiteral("Principio de Arquímides"));
    QCOMPARE(book.lblpagina->text(), QStringLiteral("Página 9"));
}

void TestAccessibility::pressingCalcularComputes()
{
    const CalculatorControls calculator(*m_application->calculator());
    calculator.txts1->setText(QStringLiteral("2"));
    calculator.txtf2->setText(QStringLiteral("1000"));
    calculator.txts2->setText(QStringLiteral("50"));
    press(calculator.lblcalc);
    QCOMPARE(calculator.txtf1->text(), QStringLiteral("40"));
}

void TestAccessibility::pressingSalirEnds()
{
    QSignalSpy ended(m_application.get(), &Application::ended);
    press(control<LabelButton>(*m_application->book(), u"lblsalir"));
    QCOMPARE(ended.count(), 1);
}

void TestAccessibility::otherControlsHaveNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("accessibleName");
    QTest::newRow("voice") << QStringLiteral("voz") << QStringLiteral("Voz");
    QTest::newRow("read aloud") << QStringLiteral("chkvoz") << QStringLiteral("Leer");
    QTest::newRow("page text") << QStringLiteral("txttexto")
                               << QStringLiteral("Texto de la página");
    QTest::newRow("force box") << QStringLiteral("txtf1") << QStringLiteral("Fuerza a Realizar");
    QTest::newRow("smaller area box")
            << QStringLiteral("txts1") << QStringLiteral("Area del embolo menor");
    QTest::newRow("weight box") << QStringLiteral("txtf2") << QStringLiteral("Peso a elevar");
    QTest::newRow("larger area box")
            << QStringLiteral("txts2") << QStringLiteral("Area del embolo mayor");
}

void TestAccessibility::otherControlsHaveNames()
{
    QFETCH(QString, name);
    QFETCH(QString, accessibleName);
    QWidget *control = m_application->book()->findChild<QWidget *>(name);
    if (!control)
        control = m_application->calculator()->findChild<QWidget *>(name);
    QVERIFY(control);
    QAccessibleInterface *accessible = accessibleFor(control);
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name), accessibleName);
}

void TestAccessibility::listsAreLabelledByTheirCaptions_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("caption");
    QTest::newRow("tone") << QStringLiteral("cmbtono") << QStringLiteral("lbltono")
                          << QStringLiteral("Tono");
    QTest::newRow("speed") << QStringLiteral("cmbspeed") << QStringLiteral("lblvelocidad")
                           << QStringLiteral("Vel.");
}

void TestAccessibility::listsAreLabelledByTheirCaptions()
{
    // An editable list's accessible name is its text on this desktop; screen readers name it
    // through the label it is labelled by.
    QFETCH(QString, list);
    QFETCH(QString, label);
    QFETCH(QString, caption);
    BookWindow *book = m_application->book();
    auto *combo = book->findChild<QComboBox *>(list);
    auto *labelWidget = book->findChild<QLabel *>(label);
    QVERIFY(combo && labelWidget);
    QCOMPARE(combo->accessibleName(), caption);
    QAccessibleInterface *accessible = accessibleFor(combo);
    QVERIFY(accessible);
    const auto relations = accessible->relations(QAccessible::Label);
    QVERIFY(!relations.isEmpty());
    QCOMPARE(relations.first().first->object(), labelWidget);
    QCOMPARE(relations.first().first->text(QAccessible::Name), caption);
}

void TestAccessibility::labelButtonsStayOutOfTheFocusOrder()
{
    for (LabelButton *button : m_application->book()->findChildren<LabelButton *>())
        QCOMPARE(button->focusPolicy(), Qt::NoFocus);
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
