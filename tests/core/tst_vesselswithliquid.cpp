// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CommunicatingVessels.h"
#include "Densities.h"
#include "LiquidsInUTube.h"
#include "PlainSpaces.h"
#include "VesselsWithLiquid.h"

#include <QLocale>
#include <QTest>

#include <cmath>
#include <numbers>

namespace {

// Volumes are in cubic metres and lengths in metres throughout; these two factors let the rows be
// written in mL and cm, so 80 * millilitre is 8e-5 m³.
constexpr double millilitre = 1e-6;
constexpr double centimetre = 0.01;

const VesselForm &vesselNamed(const VesselsWithLiquid &set, const QString &name)
{
    for (const VesselForm &vessel : set.vessels()) {
        if (vessel.name == name)
            return vessel;
    }
    // qFatal ends the program, which is why no value is returned here. A vessel name misspelt in a
    // row therefore stops the whole run instead of failing one check.
    qFatal("no vessel %s", qPrintable(name));
}

// The water the vessels hold at a level, each on its own.
double heldAt(const VesselsWithLiquid &set, double level)
{
    // Each vessel is measured in a CommunicatingVessels of its own, so the sum does not rely on
    // the volume the set reports and can be used to check it.
    double volume = 0;
    for (const VesselForm &vessel : set.vessels())
        volume += CommunicatingVessels({vessel.shape()}).volumeBelow(level);
    return volume;
}

// Takes the diameter, not the radius, hence the division by 4.
double cylinder(double diameter, double height)
{
    return std::numbers::pi / 4 * diameter * diameter * height;
}

// Volume of a truncated cone from its two diameters. With bottom equal to top the bracket is 3d²
// and the result is that of cylinder().
double cone(double bottom, double top, double height)
{
    return std::numbers::pi / 12 * height * (bottom * bottom + bottom * top + top * top);
}

// The opening shared by all the rows of vesselsDescription_data. The space at its end is needed,
// since each row appends its next sentence directly.
const QString vesselsNamed = QStringLiteral(
        "Cuatro vasos comunicantes de distinta forma, unidos por abajo por un conducto ancho: un "
        "vaso ancho, un embudo, un tubo estrecho y un tubo inclinado. ");

} // namespace

// Page 7's two experiments: water in four vessels of different shapes on one conduit, and oil
// poured on water in a U tube.
class TestVesselsWithLiquid : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void vesselHoldsWhatItsShapeHolds_data();
    void vesselHoldsWhatItsShapeHolds();
    void pouring_data();
    void pouring();
    void eachStepRaisesTheLevelLessAsTheFunnelWidens();
    void volumeAtLevelRoundsToTheNearestStep_data();
    void volumeAtLevelRoundsToTheNearestStep();
    void volumeAtLevelStaysBetweenTheEnds_data();
    void volumeAtLevelStaysBetweenTheEnds();
    void vesselsDescription_data();
    void vesselsDescription();

    void oilColumn_data();
    void oilColumn();
    void everyColumnStaysInTheArms();
    void uTubeDescription_data();
    void uTubeDescription();
};

// Runs before every row, so the descriptions come out with Spanish decimal commas on any machine.
void TestVesselsWithLiquid::init()
{
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
}

// Expected volumes come from plain geometry. At a level of 80 mm the funnel holds 12 mm of spout
// and 68 mm of cone; the cone widens 22 mm over its 88 mm, so the diameter there is 12 + 22 × 68 /
// 88 = 29 mm. The leaning tube moves 0.3 sideways for each 1 of height, so 0.1 m of height takes
// 0.1 × √1.09 = 0.1044 m of tube.
void TestVesselsWithLiquid::vesselHoldsWhatItsShapeHolds_data()
{
    QTest::addColumn<QString>("vessel");
    QTest::addColumn<double>("level");
    QTest::addColumn<double>("expected");
    QTest::newRow("the wide vessel, a cylinder")
            << QStringLiteral("vaso ancho") << 0.05 << cylinder(0.036, 0.05);
    // The funnel's spout, 12 mm high, then a cone widening from 12 mm to 34 mm at its rim.
    QTest::newRow("the funnel, spout and cone")
            << QStringLiteral("embudo") << 0.08
            << cylinder(0.012, 0.012) + cone(0.012, 0.012 + 0.022 * 0.068 / 0.088, 0.068);
    // This level is above the 8.5 cm rim of the wide vessel. That does not matter here, because
    // the test measures one vessel alone.
    QTest::newRow("the narrow tube up to its rim")
            << QStringLiteral("tubo estrecho") << 0.11 << cylinder(0.012, 0.11);
    // A leaning tube holds its bore times its length along the axis, longer than its height.
    QTest::newRow("the leaning tube") << QStringLiteral("tubo inclinado") << 0.1
                                      << cylinder(0.012, 0.1 * std::sqrt(1 + 0.3 * 0.3));
}

void TestVesselsWithLiquid::vesselHoldsWhatItsShapeHolds()
{
    QFETCH(QString, vessel);
    QFETCH(double, level);
    QFETCH(double, expected);
    const VesselsWithLiquid set;
    // The vessel is taken out of the set by name and measured by itself, so neither the other
    // vessels nor the water in the set affects the result.
    const double held = CommunicatingVessels({vesselNamed(set, vessel).shape()}).volumeBelow(level);
    // The funnel's cone is followed through its points to a hundredth of a millilitre.
    QVERIFY2(std::abs(held - expected) < 0.01 * millilitre,
             qPrintable(QStringLiteral("%1 mL for %2 mL")
                                .arg(held / millilitre, 0, 'f', 4)
                                .arg(expected / millilitre, 0, 'f', 4)));
}

// A new set starts at 80 mL and one step is 10 mL; negative steps take water out. The pours in a
// list are made one after another on the same set, so a later pour starts from wherever an earlier
// one was stopped.
void TestVesselsWithLiquid::pouring_data()
{
    QTest::addColumn<QList<int>>("pours");
    // Zero can serve as a marker because the volume never goes below one step, 10 mL.
    QTest::addColumn<double>("expected"); // mL; 0 for all that fits
    QTest::newRow("as the page opens") << QList<int>{} << 80.0;
    QTest::newRow("a step in") << QList<int>{1} << 90.0;
    QTest::newRow("three steps out") << QList<int>{-3} << 50.0;
    QTest::newRow("out past the last step keeps one") << QList<int>{-20} << 10.0;
    QTest::newRow("in past the lowest rim stops there") << QList<int>{20} << 0.0;
    // What fits is not a whole number of steps, about 135 mL. A step out of it therefore goes to
    // the multiple of 10 just below, 130, and not to 125.
    QTest::newRow("a step out of all that fits") << QList<int>{20, -1} << 130.0;
    QTest::newRow("a step in from the lowest") << QList<int>{-20, 1} << 20.0;
}

void TestVesselsWithLiquid::pouring()
{
    QFETCH(QList<int>, pours);
    QFETCH(double, expected);
    VesselsWithLiquid set;
    for (int steps : pours)
        set.pour(steps);
    // The marker 0 is replaced by the set's own capacity, which saves writing an unrounded figure
    // in the row.
    const double volume = expected > 0 ? expected * millilitre : set.capacity();
    QVERIFY2(std::abs(set.volume() - volume) < 1e-12,
             qPrintable(QString::number(set.volume() / millilitre)));
    // Only the row marked 0 may report a full set; in the others there must still be room.
    QCOMPARE(set.isFull(), expected == 0);
    // Whatever their shapes, the vessels hold at the one level all the water poured.
    QVERIFY2(std::abs(heldAt(set, set.level()) - set.volume()) < 1e-9 * millilitre,
             qPrintable(QString::number(heldAt(set, set.level()) / millilitre, 'f', 9)));
}

void TestVesselsWithLiquid::eachStepRaisesTheLevelLessAsTheFunnelWidens()
{
    VesselsWithLiquid set;
    set.setVolume(set.leastVolume());
    // Infinity lets the first rise pass, as there is no earlier one to compare it with.
    double rise = std::numeric_limits<double>::infinity();
    while (true) {
        const double before = set.level();
        // The step that fills the set is left out of the comparison: it adds only what remains
        // above 130 mL, about half a step. If pour() returned false too early, the loop would also
        // end, and the check of the capacity after it would fail.
        if (!set.pour(1) || set.isFull())
            break;
        const double now = set.level() - before;
        // A rise is 10 mL divided by the total area of the free surface, and only the funnel adds
        // to that area with height. The strict comparison works because the first step, from about
        // 7 mm, already passes the 12 mm spout; two steps wholly inside the spout would rise
        // equally.
        QVERIFY2(now < rise, qPrintable(QStringLiteral("%1 mm at %2 mL")
                                                .arg(now * 1000)
                                                .arg(set.volume() / millilitre)));
        rise = now;
    }
    // From the least to the rim, every step poured.
    QCOMPARE(set.volume(), set.capacity());
    // Full means level with the lowest rim, here that of the wide vessel, even though the others
    // could hold more.
    QCOMPARE(set.level(), set.lowestVessel().rim());
    QCOMPARE(set.lowestVessel().name, QStringLiteral("vaso ancho"));
}

// The shares are of the height, not of the volume. Since the funnel widens, halfway in height is
// not exactly halfway in volume, so the rows keep to the quarters, where the nearest step is in no
// doubt.
void TestVesselsWithLiquid::volumeAtLevelRoundsToTheNearestStep_data()
{
    QTest::addColumn<double>("share"); // of the way from the level of 60 mL to that of 70 mL
    QTest::addColumn<double>("expected"); // mL
    QTest::newRow("at a step's level") << 0.0 << 60.0;
    QTest::newRow("nearer the step below") << 0.25 << 60.0;
    QTest::newRow("nearer the step above") << 0.75 << 70.0;
    QTest::newRow("at the next step's level") << 1.0 << 70.0;
}

void TestVesselsWithLiquid::volumeAtLevelRoundsToTheNearestStep()
{
    QFETCH(double, share);
    QFETCH(double, expected);
    VesselsWithLiquid set;
    set.setVolume(60 * millilitre);
    const double low = set.level();
    set.setVolume(70 * millilitre);
    // Both levels are read from the set, so no height is written here. The set is left at 70 mL,
    // and the rows that expect 60 show that the answer depends on the level passed in and not on
    // the water held.
    const double level = low + (set.level() - low) * share;
    QVERIFY2(std::abs(set.volumeAtLevel(level) - expected * millilitre) < 1e-12,
             qPrintable(QString::number(set.volumeAtLevel(level) / millilitre)));
}

// Levels outside the range are brought to its nearest end, including a negative one. At the rim
// the answer is the capacity itself, although that is not a multiple of 10 mL.
void TestVesselsWithLiquid::volumeAtLevelStaysBetweenTheEnds_data()
{
    QTest::addColumn<double>("level"); // m
    QTest::addColumn<bool>("full"); // all that fits; otherwise the least
    QTest::newRow("below the least") << 0.0005 << false;
    QTest::newRow("below the conduit") << -0.01 << false;
    QTest::newRow("at the lowest rim") << 0.085 << true;
    QTest::newRow("above the lowest rim") << 0.1 << true;
}

void TestVesselsWithLiquid::volumeAtLevelStaysBetweenTheEnds()
{
    QFETCH(double, level);
    QFETCH(bool, full);
    const VesselsWithLiquid set;
    QCOMPARE(set.volumeAtLevel(level), full ? set.capacity() : set.leastVolume());
}

// From the opening 80 mL, 20 steps either way go past the end and stop there. Only the full set
// adds the clause about the rim and the spilling.
void TestVesselsWithLiquid::vesselsDescription_data()
{
    QTest::addColumn<int>("pours");
    QTest::addColumn<QString>("expected");
    QTest::newRow("as the page opens")
            << 0
            << vesselsNamed
                       + QStringLiteral("Con 80 mL de agua en los vasos, la superficie libre queda "
                                        "a la misma altura en todos: h = 5,5 cm sobre el "
                                        "conducto.");
    QTest::newRow("the least")
            << -20
            << vesselsNamed
                       + QStringLiteral("Con 10 mL de agua en los vasos, la superficie libre queda "
                                        "a la misma altura en todos: h = 0,7 cm sobre el "
                                        "conducto.");
    QTest::newRow("all that fits")
            << 20
            << vesselsNamed
                       + QStringLiteral("Con 135 mL de agua en los vasos, la superficie libre "
                                        "queda a la misma altura en todos: h = 8,5 cm sobre el "
                                        "conducto, el borde del vaso ancho, el más bajo; si se "
                                        "añade más agua, se derrama por él.");
}

void TestVesselsWithLiquid::vesselsDescription()
{
    QFETCH(int, pours);
    QFETCH(QString, expected);
    VesselsWithLiquid set;
    set.pour(pours);
    QCOMPARE(withPlainSpaces(set.description()), expected);
}

void TestVesselsWithLiquid::oilColumn_data()
{
    QTest::addColumn<double>("poured"); // cm
    QTest::addColumn<double>("column");
    QTest::addColumn<double>("waterHeight");
    // The -1 is a marker for leaving the tube as constructed, not an amount to pour. That is why
    // the row for a negative column uses -0.5.
    QTest::newRow("as the page opens") << -1.0 << 4.0 << 3.68;
    QTest::newRow("none") << 0.0 << 0.0 << 0.0;
    QTest::newRow("one step") << 0.5 << 0.5 << 0.46;
    QTest::newRow("to the nearest step") << 2.3 << 2.5 << 2.3;
    QTest::newRow("no more than the most") << 9.0 << 6.0 << 5.52;
    QTest::newRow("none below none") << -0.5 << 0.0 << 0.0;
}

void TestVesselsWithLiquid::oilColumn()
{
    QFETCH(double, poured);
    QFETCH(double, column);
    QFETCH(double, waterHeight);
    LiquidsInUTube tube;
    if (poured != -1.0)
        tube.setOilColumn(poured * centimetre);
    QVERIFY(std::abs(tube.oilColumn() - column * centimetre) < 1e-12);
    const UTubeBalance &balance = tube.balance();
    QVERIFY(std::abs(balance.lighterHeight - column * centimetre) < 1e-12);
    QVERIFY2(std::abs(balance.denserHeight - waterHeight * centimetre) < 1e-12,
             qPrintable(QString::number(balance.denserHeight / centimetre, 'g', 17)));
    // The surfaces and the interface where the heights put them, the water's level kept.
    QVERIFY(std::abs(tube.oilSurface() - tube.interfaceHeight() - balance.lighterHeight) < 1e-12);
    // Both heights are measured from the interface in the left arm: with 4 cm of oil its surface
    // is 4 cm above it and the water in the other arm 3.68 cm.
    QVERIFY(std::abs(tube.waterSurface() - tube.interfaceHeight() - balance.denserHeight) < 1e-12);
    // What the water goes down in one arm it goes up in the other, so the two levels keep their
    // mean at waterAlone. With 4 cm of oil each moves 1.84 cm, half of 3.68.
    QVERIFY(std::abs(tube.interfaceHeight() + tube.waterSurface() - 2 * LiquidsInUTube::waterAlone)
            < 1e-12);
    // Dragging the surface to where it stands gives the column back.
    QVERIFY(std::abs(LiquidsInUTube::columnForSurface(tube.oilSurface()) - tube.oilColumn())
            < 1e-12);
}

void TestVesselsWithLiquid::everyColumnStaysInTheArms()
{
    LiquidsInUTube tube;
    // The column is computed from a whole number of steps instead of adding pourStep repeatedly,
    // so rounding errors do not build up and the count can be compared with pouredSteps().
    for (int steps = 0; steps * LiquidsInUTube::pourStep <= LiquidsInUTube::mostPoured; ++steps) {
        tube.setOilColumn(steps * LiquidsInUTube::pourStep);
        QCOMPARE(tube.pouredSteps(), steps);
        // The interface stays in the straight part of the left arm, above the bend, and
        // neither liquid runs over a rim.
        QVERIFY(tube.interfaceHeight() > 0);
        QVERIFY(tube.oilSurface() < LiquidsInUTube::armHeight);
        QVERIFY(tube.waterSurface() < LiquidsInUTube::armHeight);
        // The surfaces are equal when there is no oil, hence >=. Otherwise the oil stands higher
        // by 0.08 of its column.
        QVERIFY(tube.oilSurface() >= tube.waterSurface());
    }
}

// Without oil there is no interface, so the text is a different sentence with no heights. With 4
// cm the difference is 4.00 − 3.68 = 0.32 cm.
void TestVesselsWithLiquid::uTubeDescription_data()
{
    QTest::addColumn<double>("poured"); // cm
    QTest::addColumn<QString>("expected");
    QTest::newRow("no oil") << 0.0
                            << QStringLiteral("En el tubo en U solo hay agua, al mismo nivel en "
                                              "sus dos ramas.");
    QTest::newRow("4 cm of oil")
            << 4.0
            << QStringLiteral("En el tubo en U hay 4,0 cm de aceite sobre el agua de la rama "
                              "izquierda, sin mezclarse con ella. Medidas desde la superficie de "
                              "separación, las alturas del aceite, h1 = 4,00 cm, y del agua en la "
                              "otra rama, h2 = 3,68 cm, son inversamente proporcionales a sus "
                              "densidades, d1 = 920 kg/m³ y d2 = 1000 kg/m³: el agua, más densa, "
                              "queda 0,32 cm más baja.");
}

void TestVesselsWithLiquid::uTubeDescription()
{
    QFETCH(double, poured);
    QFETCH(QString, expected);
    LiquidsInUTube tube;
    tube.setOilColumn(poured * centimetre);
    QCOMPARE(withPlainSpaces(tube.description()), expected);
}

// The macro defines main() with a QCoreApplication, so no display is needed. Each test source has
// its own main() and must be built as a separate program. The .moc include follows because the
// Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestVesselsWithLiquid)
#include "tst_vesselswithliquid.moc"
