// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CommunicatingVessels.h"
#include "Densities.h"
#include "UTube.h"

#include <QTest>

#include <cmath>

namespace {

// A straight vessel: the same cross-section all the way up to its rim.
VesselShape tube(double area, double rim)
{
    return {{0, area}, {rim, area}};
}

// Narrow at the conduit, wide at the rim, as a funnel stood on its spout.
VesselShape funnel(double bottomArea, double rimArea, double rim)
{
    return {{0, bottomArea}, {rim, rimArea}};
}

bool near(double actual, double expected)
{
    return std::abs(actual - expected) <= 1e-12 * std::max(1.0, std::abs(expected));
}

} // namespace

Q_DECLARE_METATYPE(QList<VesselShape>)

// Communicating vessels hold one level whatever their shapes; two liquids that do not mix in a
// U tube stand at heights in the inverse ratio of their densities.
class TestCommunicatingVessels : public QObject
{
    Q_OBJECT

private slots:
    void levelAfterAdding_data();
    void levelAfterAdding();
    void levelAndVolumeAgree_data();
    void levelAndVolumeAgree();
    void uTube_data();
    void uTube();
    void uTubeRefusesALiquidThatWouldSink_data();
    void uTubeRefusesALiquidThatWouldSink();
};

void TestCommunicatingVessels::levelAfterAdding_data()
{
    QTest::addColumn<QList<VesselShape>>("vessels");
    QTest::addColumn<double>("level");
    QTest::addColumn<double>("added");
    QTest::addColumn<double>("expected");
    // Every vessel rises by the same height: the volume over the sum of the cross-sections.
    QTest::newRow("two equal tubes")
            << QList<VesselShape>{tube(2, 10), tube(2, 10)} << 3.0 << 8.0 << 5.0;
    QTest::newRow("a narrow and a wide tube")
            << QList<VesselShape>{tube(1, 10), tube(4, 10)} << 2.0 << 10.0 << 4.0;
    QTest::newRow("taking liquid lowers them together")
            << QList<VesselShape>{tube(1, 10), tube(4, 10)} << 4.0 << -10.0 << 2.0;
    // A funnel of cross-section 1 + h holds h + h²/2 up to h; with a tube of 1 beside it,
    // 2h + h²/2 = 6 at h = 2.
    QTest::newRow("a funnel beside a tube")
            << QList<VesselShape>{funnel(1, 11, 10), tube(1, 10)} << 0.0 << 6.0 << 2.0;
    // 10 fills both to 2, the neck's narrowing holds 2,5 + 1 more; the last 0,5 rises 0,25.
    QTest::newRow("a vessel narrowing to a neck")
            << QList<VesselShape>{VesselShape{{0, 4}, {2, 4}, {3, 1}, {6, 1}}, tube(1, 6)} << 0.0
            << 14.0 << 3.25;
    QTest::newRow("more than fits stops at the lowest rim")
            << QList<VesselShape>{tube(1, 8), tube(1, 10)} << 7.0 << 50.0 << 8.0;
    QTest::newRow("taking more than there is leaves the conduit full")
            << QList<VesselShape>{tube(1, 10), tube(1, 10)} << 1.0 << -5.0 << 0.0;
}

void TestCommunicatingVessels::levelAfterAdding()
{
    QFETCH(QList<VesselShape>, vessels);
    QFETCH(double, level);
    QFETCH(double, added);
    QFETCH(double, expected);
    const CommunicatingVessels system(vessels);
    const double after = system.levelAfterAdding(level, added);
    QVERIFY2(near(after, expected), qPrintable(QString::number(after, 'g', 17)));
}

void TestCommunicatingVessels::levelAndVolumeAgree_data()
{
    QTest::addColumn<QList<VesselShape>>("vessels");
    QTest::newRow("three shapes") << QList<VesselShape>{
            funnel(0.5, 3, 0.4), tube(0.2, 0.5), VesselShape{{0, 1}, {0.1, 0.3}, {0.45, 0.3}}};
    QTest::newRow("one tube") << QList<VesselShape>{tube(0.01, 0.3)};
}

void TestCommunicatingVessels::levelAndVolumeAgree()
{
    QFETCH(QList<VesselShape>, vessels);
    const CommunicatingVessels system(vessels);
    for (int step = 0; step <= 20; ++step) {
        const double level = system.lowestRim() * step / 20;
        const double found = system.levelFor(system.volumeBelow(level));
        QVERIFY2(std::abs(found - level) < 1e-12,
                 qPrintable(QStringLiteral("%1 for %2").arg(found).arg(level)));
    }
}

void TestCommunicatingVessels::uTube_data()
{
    QTest::addColumn<Liquid>("denser");
    QTest::addColumn<Liquid>("lighter");
    QTest::addColumn<double>("lighterColumn");
    QTest::addColumn<double>("denserHeight");
    // 10 cm of oil stand on 9,2 cm of water: 0,10 · 920 = 0,092 · 1000.
    QTest::newRow("water and oil") << Liquid::Agua << Liquid::Aceite << 0.10 << 0.092;
    QTest::newRow("mercury and water") << Liquid::Mercurio << Liquid::Agua << 0.136 << 0.01;
    QTest::newRow("no column yet") << Liquid::Agua << Liquid::Aceite << 0.0 << 0.0;
}

void TestCommunicatingVessels::uTube()
{
    QFETCH(Liquid, denser);
    QFETCH(Liquid, lighter);
    QFETCH(double, lighterColumn);
    QFETCH(double, denserHeight);
    const double denserDensity = substance(denser).density;
    const double lighterDensity = substance(lighter).density;
    const std::optional<UTubeBalance> balance
            = balanceUTube(denserDensity, lighterDensity, lighterColumn);
    QVERIFY(balance);
    QVERIFY(near(balance->lighterHeight, lighterColumn));
    QVERIFY2(near(balance->denserHeight, denserHeight),
             qPrintable(QString::number(balance->denserHeight, 'g', 17)));
    // The same pressure at the interface from both arms.
    QVERIFY(near(balance->lighterHeight * lighterDensity, balance->denserHeight * denserDensity));
    // The denser liquid left the lighter's arm as far as it rose in the other.
    QVERIFY(near(2 * balance->interfaceDrop, balance->denserHeight));
    QVERIFY(balance->levelDifference() >= 0);
}

void TestCommunicatingVessels::uTubeRefusesALiquidThatWouldSink_data()
{
    QTest::addColumn<double>("denserDensity");
    QTest::addColumn<double>("lighterDensity");
    QTest::newRow("mercury poured on water") << 1000.0 << 13600.0;
    QTest::newRow("the same liquid twice") << 1000.0 << 1000.0;
    QTest::newRow("no density") << 1000.0 << 0.0;
}

void TestCommunicatingVessels::uTubeRefusesALiquidThatWouldSink()
{
    QFETCH(double, denserDensity);
    QFETCH(double, lighterDensity);
    QVERIFY(!balanceUTube(denserDensity, lighterDensity, 0.1));
}

QTEST_GUILESS_MAIN(TestCommunicatingVessels)
#include "tst_communicatingvessels.moc"
