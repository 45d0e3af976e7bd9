// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PageNumberKeys.h"

#include <QTest>

// Digits typed one after another, each within the second the window gives; "giveUp" when none
// came in time.
class TestPageNumberKeys : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a slot ending in _data with the slot of the same name without it: the first
    // fills the table, the second runs once per row.
    void pagesOfTheDigitsTyped_data();
    void pagesOfTheDigitsTyped();
};

void TestPageNumberKeys::pagesOfTheDigitsTyped_data()
{
    QTest::addColumn<QString>("typed"); // digits; "." for the second passing without a digit
    QTest::addColumn<QList<int>>("pages");
    QTest::addColumn<bool>("waiting"); // a digit still waits at the end

    QTest::newRow("a digit that ends the number") << QStringLiteral("3") << QList<int>{3} << false;
    // No page up to 12 has two digits and begins with 2 to 9, so such a digit need not wait.
    QTest::newRow("the highest one-digit page") << QStringLiteral("9") << QList<int>{9} << false;
    QTest::newRow("1 waits for a second digit") << QStringLiteral("1") << QList<int>{} << true;
    QTest::newRow("1 alone, the second passing") << QStringLiteral("1.") << QList<int>{1} << false;
    QTest::newRow("10") << QStringLiteral("10") << QList<int>{10} << false;
    QTest::newRow("11") << QStringLiteral("11") << QList<int>{11} << false;
    QTest::newRow("12, the last page") << QStringLiteral("12") << QList<int>{12} << false;
    // The 3 brings two pages in one call, since the waiting 1 has to be settled before it.
    QTest::newRow("13 is no page: 1, then 3") << QStringLiteral("13") << QList<int>{1, 3} << false;
    QTest::newRow("0 alone is no page") << QStringLiteral("0") << QList<int>{} << false;
    QTest::newRow("one page after another")
            << QStringLiteral("4711.") << QList<int>{4, 7, 11} << false;
    QTest::newRow("12 then 1 waiting") << QStringLiteral("121") << QList<int>{12} << true;
    QTest::newRow("a second passing with nothing waiting")
            << QStringLiteral("5..") << QList<int>{5} << false;
}

void TestPageNumberKeys::pagesOfTheDigitsTyped()
{
    QFETCH(QString, typed);
    QFETCH(QList<int>, pages);
    QFETCH(bool, waiting);
    // A new object for each row, so no digit waits over from the row before.
    PageNumberKeys keys(12);
    QList<int> shown;
    for (QChar key : typed) {
        if (key == u'.') {
            // An empty optional means that nothing was waiting, as for the second "." of "5..".
            if (const std::optional<int> page = keys.giveUp())
                shown.append(*page);
        } else {
            shown.append(keys.type(key.digitValue()));
        }
    }
    QCOMPARE(shown, pages);
    // The pages alone cannot tell a waiting digit from a dropped one: "1" and "0" both end with an
    // empty list, and isWaiting() separates them.
    QCOMPARE(keys.isWaiting(), waiting);
}

QTEST_GUILESS_MAIN(TestPageNumberKeys)
#include "tst_pagenumberkeys.moc"
