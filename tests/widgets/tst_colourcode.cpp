// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ColourCode.h"

#include <QTest>

// Checks how colour codes become colours. Plain codes carry their own blue, green and red bytes,
// while system codes, with the top bit set, name a palette role and take its colour. Each test
// runs once for each row of its _data function, whose column names and types must match the QFETCH
// lines.
class TestColourCode : public QObject
{
    Q_OBJECT

private slots:
    void colourCodes_data();
    void colourCodes();
    void systemColoursFollowThePalette_data();
    void systemColoursFollowThePalette();
};

void TestColourCode::colourCodes_data()
{
    QTest::addColumn<quint32>("code");
    QTest::addColumn<QRgb>("rgb");
    // The byte order is blue, green, red: &H00FF8080& is a light blue, not a pink.
    QTest::newRow("press colour is light blue") << quint32(0x00FF8080) << qRgb(0x80, 0x80, 0xFF);
    // From the highest colour byte down, 80 is blue, FF green and FF red, which qRgb takes in the
    // opposite order.
    QTest::newRow("light yellow") << quint32(0x0080FFFF) << qRgb(0xFF, 0xFF, 0x80);
    QTest::newRow("pale yellow") << quint32(0x00C0FFFF) << qRgb(0xFF, 0xFF, 0xC0);
    QTest::newRow("yellow") << quint32(0x0000FFFF) << qRgb(0xFF, 0xFF, 0x00);
    // This row and the next put C0 in the lowest and then the highest colour byte, so swapping red
    // and blue would fail both. The grey, white and black rows read the same either way and could
    // not show it.
    QTest::newRow("dark red") << quint32(0x000000C0) << qRgb(0xC0, 0x00, 0x00);
    QTest::newRow("dark blue") << quint32(0x00C00000) << qRgb(0x00, 0x00, 0xC0);
    QTest::newRow("light grey") << quint32(0x00E0E0E0) << qRgb(0xE0, 0xE0, 0xE0);
    QTest::newRow("white") << quint32(0x00FFFFFF) << qRgb(0xFF, 0xFF, 0xFF);
    QTest::newRow("black") << quint32(0x00000000) << qRgb(0, 0, 0);
}

void TestColourCode::colourCodes()
{
    QFETCH(quint32, code);
    QFETCH(QRgb, rgb);
    QVERIFY(!ColourCode::isSystem(code));
    // The default palette is passed only because the call needs one: a plain code's colour comes
    // from its own bytes.
    QCOMPARE(ColourCode::toColor(code, QPalette()).rgb(), rgb);
}

void TestColourCode::systemColoursFollowThePalette_data()
{
    QTest::addColumn<quint32>("code");
    QTest::addColumn<int>("role");
    // The number in the row name is the low part of the code in decimal: 0x0D is 13 and 0x12 is
    // 18.
    QTest::newRow("2 active title bar") << quint32(0x80000002) << int(QPalette::Highlight);
    QTest::newRow("5 window background") << quint32(0x80000005) << int(QPalette::Base);
    QTest::newRow("7 menu text") << quint32(0x80000007) << int(QPalette::WindowText);
    // Window text maps to Text, while menu and button text map to WindowText.
    QTest::newRow("8 window text") << quint32(0x80000008) << int(QPalette::Text);
    QTest::newRow("13 highlight") << quint32(0x8000000D) << int(QPalette::Highlight);
    QTest::newRow("15 button face") << quint32(0x8000000F) << int(QPalette::Window);
    QTest::newRow("18 button text") << quint32(0x80000012) << int(QPalette::WindowText);
}

void TestColourCode::systemColoursFollowThePalette()
{
    QFETCH(quint32, code);
    QFETCH(int, role);
    QVERIFY(ColourCode::isSystem(code));
    QCOMPARE(int(ColourCode::systemRole(code)), role);

    // A theme with unusual colours: the code must take the colour of its role from it.
    QPalette theme;
    const QColor themed(0x12, 0x34, 0x56);
    // Only the Active group is given the colour, so toColor() has to read that group to pass.
    theme.setColor(QPalette::Active, QPalette::ColorRole(role), themed);
    QCOMPARE(ColourCode::toColor(code, theme), themed);
}

QTEST_GUILESS_MAIN(TestColourCode)
#include "tst_colourcode.moc"
