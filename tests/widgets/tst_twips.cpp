// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Twips.h"

#include <QTest>

// Checks the conversion from twips to whole pixels at 15 twips to the pixel, with one table row
// per case. It needs no widgets or screen, so it runs without a GUI application.
class TestTwips : public QObject
{
    Q_OBJECT

private slots:
    void twipsToPixels_data();
    void twipsToPixels();
};

void TestTwips::twipsToPixels_data()
{
    QTest::addColumn<int>("twips");
    QTest::addColumn<int>("pixels");
    QTest::newRow("zero") << 0 << 0;
    QTest::newRow("one pixel") << 15 << 1;
    QTest::newRow("index left") << 1560 << 104;
    QTest::newRow("index width") << 3615 << 241;
    // 3320 / 15 is 221.33, which goes to 221.
    QTest::newRow("rounds down below half") << 3320 << 221;
    QTest::newRow("rounds up from half") << 2452 << 163;
    QTest::newRow("exact half rounds up") << 22 << 1;
    QTest::newRow("just below half") << 7 << 0;
    QTest::newRow("negative") << -15 << -1;
    // -8 / 15 is -0.53 and must give -1; a plain integer division would cut it to 0.
    QTest::newRow("negative half") << -8 << -1;
    QTest::newRow("cover width") << 11190 << 746;
}

void TestTwips::twipsToPixels()
{
    QFETCH(int, twips);
    QFETCH(int, pixels);
    QCOMPARE(Twips::toPixels(twips), pixels);
}

QTEST_GUILESS_MAIN(TestTwips)
#include "tst_twips.moc"
