// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later
#include "DesignFont.h"

#include <QTest>

class TestDesignFont : public QObject
{
    Q_OBJECT

private slots:
    void fontSizes_data();
    void fontSizes();
    void fontStyle();
};

void TestDesignFont::fontSizes_data()
{
    QTest::addColumn<double>("points");
    QTest::addColumn<int>("pixels");
    QTest::newRow("8.25 pt") << 8.25 << 11;
    QTest::newRow("9.75 pt") << 9.75 << 13;
    QTest::newRow("12 pt") << 12.0 << 16;
    QTest::newRow("13.5 pt") << 13.5 << 18;
    QTest::newRow("15 pt") << 15.0 << 20;
}

void TestDesignFont::fontSizes()
{
    QFETCH(double, points);
    QFETCH(int, pixels);
    // A QFont sized in points reports a pixelSize() of -1, so this also fails if the size is not
    // set in pixels.
    QCOMPARE(DesignFont::sansSerif(points).toFont().pixelSize(), pixels);
}

void TestDesignFont::fontStyle()
{
    const QFont plain = DesignFont::standard().toFont();
    QVERIFY(!plain.bold());
    QVERIFY(!plain.underline());
    // The two flags are bold and underline, in that order.
    const QFont heading = DesignFont::sansSerif(13.5, true, true).toFont();
    QVERIFY(heading.bold());
    QVERIFY(heading.underline());
    QVERIFY(!DesignFont::arial(15).toFont().bold());
}

QTEST_GUILESS_MAIN(TestDesignFont)
#include "tst_designfont.moc"
