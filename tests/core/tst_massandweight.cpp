// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Densities.h"
#include "EqualVolumes.h"
#include "PlainSpaces.h"
#include "SpecificWeight.h"

#include <QLocale>
#include <QTest>

#include <cmath>

namespace {

// Below an expected value of 1 the limit stays at 1e-9: for the volume, 0.001 m³, that is one part
// in a million. Above 1 it grows with the value, to about 1e-5 for 9800 N/m³.
bool near(double actual, double expected)
{
    return std::abs(actual - expected) <= 1e-9 * std::max(1.0, std::abs(expected));
}

} // namespace

// Mass and weight of a litre: two cubes of one volume and different masses, d = m/V, and a
// litre of water weighed on the Earth and on the Moon, Pe = P/V = d·g.
class TestMassAndWeight : public QObject
{
    Q_OBJECT

private slots:
    // Called by Qt Test before each function and each data row.
    void init();

    void cubesOfOneLitre_data();
    void cubesOfOneLitre();
    void secondCubeIsNeverCork();
    void cubesDescription_data();
    void cubesDescription();
    void litreOfWater_data();
    void litreOfWater();
    void litreOfWaterDescription();
};

void TestMassAndWeight::init()
{
    // Masses, weights and ratios are compared as text with decimal commas, so the locale must not
    // depend on the machine.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
}

void TestMassAndWeight::cubesOfOneLitre_data()
{
    QTest::addColumn<Material>("second");
    QTest::addColumn<double>("mass");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("comparison");
    // The first cube is always the litre of cork: 0,240 kg.
    QTest::newRow("iron") << Material::Hierro << 7.874 << QStringLiteral("7,874 kg")
                          << QStringLiteral("El hierro es 32,8 veces más denso");
    // 2.7 kg / 0.24 kg = 11.25, shown with one decimal as 11,3. The mass keeps three decimals, so
    // 2.7 reads 2,700.
    QTest::newRow("aluminium") << Material::Aluminio << 2.7 << QStringLiteral("2,700 kg")
                               << QStringLiteral("El aluminio es 11,3 veces más denso");
    // 0.917 / 0.24 = 3.82, shown as 3,8.
    QTest::newRow("ice") << Material::Hielo << 0.917 << QStringLiteral("0,917 kg")
                         << QStringLiteral("El hielo es 3,8 veces más denso");
    // The sentence must agree in gender with the material: "La madera" asks for "densa", where the
    // other rows have "El" and "denso". The ratio is 0.5 / 0.24 = 2.08, shown as 2,1.
    QTest::newRow("pine, a feminine name")
            << Material::Madera << 0.5 << QStringLiteral("0,500 kg")
            << QStringLiteral("La madera de pino es 2,1 veces más densa");
}

void TestMassAndWeight::cubesOfOneLitre()
{
    QFETCH(Material, second);
    QFETCH(double, mass);
    QFETCH(QString, shown);
    QFETCH(QString, comparison);
    const EqualVolumes cubes(second);
    QCOMPARE(cubes.second(), second);
    // One litre is 0.001 m³, so a mass in kilograms is the density divided by 1000: cork's 240
    // kg/m³ gives 0.24 kg.
    QVERIFY(near(EqualVolumes::volume(), 0.001));
    QVERIFY(near(EqualVolumes::mass(EqualVolumes::first), 0.24));
    // On failure the mass is printed with 12 digits, enough to see a difference that the rounded
    // text would hide.
    QVERIFY2(near(EqualVolumes::mass(second), mass),
             qPrintable(QString::number(EqualVolumes::mass(second), 'g', 12)));
    // d = m/V gives back the density of the table.
    QVERIFY(near(EqualVolumes::mass(second) / EqualVolumes::volume(), substance(second).density));
    // The texts are compared after withPlainSpaces(), since the expected ones are typed with
    // ordinary spaces.
    QCOMPARE(withPlainSpaces(EqualVolumes::massText(second)), shown);
    QCOMPARE(withPlainSpaces(cubes.comparisonLabel()), comparison);
}

void TestMassAndWeight::secondCubeIsNeverCork()
{
    // Two cubes of cork would have one mass: the page shows two of different masses.
    EqualVolumes cubes(Material::Corcho);
    // Asked for cork at construction, when there is no earlier choice to keep, the object takes
    // iron.
    QCOMPARE(cubes.second(), Material::Hierro);
    // Ice is set first so that the next call tells two behaviours apart: refusing cork keeps ice,
    // while falling back to the constructor's choice would give iron.
    cubes.setSecond(Material::Hielo);
    cubes.setSecond(Material::Corcho);
    QCOMPARE(cubes.second(), Material::Hielo);
    // Each material offered must be denser than cork, or the comparison "veces más denso" would
    // show a ratio of 1 or less.
    for (Material material : EqualVolumes::secondChoices)
        QVERIFY(substance(material).density > substance(EqualVolumes::first).density);
}

void TestMassAndWeight::cubesDescription_data()
{
    QTest::addColumn<Material>("second");
    QTest::addColumn<QString>("description");
    // 7874 / 240 = 32.8, the same ratio as that of the masses, because the volumes are equal.
    QTest::newRow("iron")
            << Material::Hierro
            << QStringLiteral("Dos cubos del mismo volumen, 1 litro, es decir, 0,001 m³, uno de "
                              "corcho y otro de hierro, cada uno en una balanza. Tienen distinta "
                              "masa: el de corcho, 0,240 kg, y el de hierro, 7,874 kg. Sus "
                              "densidades, d = m/V, son 240 kg/m³ y 7874 kg/m³: el hierro es "
                              "32,8 veces más denso que el corcho.");
    // Besides the article and the adjective, this row covers a name of several words, which has to
    // fit after "de" and also in the final comparison, in lower case after the colon.
    QTest::newRow("pine, a feminine name")
            << Material::Madera
            << QStringLiteral("Dos cubos del mismo volumen, 1 litro, es decir, 0,001 m³, uno de "
                              "corcho y otro de madera de pino, cada uno en una balanza. Tienen "
                              "distinta masa: el de corcho, 0,240 kg, y el de madera de pino, "
                              "0,500 kg. Sus densidades, d = m/V, son 240 kg/m³ y 500 kg/m³: la "
                              "madera de pino es 2,1 veces más densa que el corcho.");
}

void TestMassAndWeight::cubesDescription()
{
    QFETCH(Material, second);
    QFETCH(QString, description);
    QCOMPARE(withPlainSpaces(EqualVolumes(second).description()), description);
}

void TestMassAndWeight::litreOfWater_data()
{
    using Place = SpecificWeight::Place;
    QTest::addColumn<Place>("place");
    QTest::addColumn<double>("weight");
    QTest::addColumn<QString>("gravity");
    QTest::addColumn<QString>("weightShown");
    QTest::addColumn<QString>("specificWeightShown");
    // The litre has a mass of 1000 × 0.001 = 1 kg, so its weight in newtons has the same figure as
    // gravity: 9.8 N, and 9.8 / 0.001 = 9800 N/m³.
    QTest::newRow("on the Earth") << Place::Earth << 9.8 << QStringLiteral("9,80 m/s²")
                                  << QStringLiteral("9,80 N") << QStringLiteral("9800 N/m³");
    // The same kilogram weighs 1.62 N here, which gives 1620 N/m³.
    QTest::newRow("on the Moon") << Place::Moon << 1.62 << QStringLiteral("1,62 m/s²")
                                 << QStringLiteral("1,62 N") << QStringLiteral("1620 N/m³");
}

void TestMassAndWeight::litreOfWater()
{
    using Place = SpecificWeight::Place;
    QFETCH(Place, place);
    QFETCH(double, weight);
    QFETCH(QString, gravity);
    QFETCH(QString, weightShown);
    QFETCH(QString, specificWeightShown);
    // The functions are called on the class with the place as an argument, so no state passes from
    // one row to the next.
    QVERIFY(near(SpecificWeight::weight(place), weight));
    // Pe = P/V = d·g, and the density does not change with the place.
    QVERIFY(near(SpecificWeight::specificWeight(place), weight / 0.001));
    // The second route to the same figure: 1000 × 9.8 on the Earth and 1000 × 1.62 on the Moon.
    QVERIFY(near(SpecificWeight::specificWeight(place),
                 SpecificWeight::density() * SpecificWeight::gravity(place)));
    // density() takes no place, and has to be 1000 kg/m³ in both rows.
    QCOMPARE(SpecificWeight::density(), 1000.0);
    // A weight equal to the full range fails too; the range must lie above the Earth's 9.8 N, the
    // larger of the two weights.
    QVERIFY2(weight < SpecificWeight::balanceRange, "the balance reads it on its scale");
    QCOMPARE(withPlainSpaces(SpecificWeight::gravityText(place)), gravity);
    QCOMPARE(withPlainSpaces(SpecificWeight::weightText(place)), weightShown);
    QCOMPARE(withPlainSpaces(SpecificWeight::specificWeightText(place)), specificWeightShown);
}

void TestMassAndWeight::litreOfWaterDescription()
{
    // One text covers both places, so there are no data rows. Its figures are those checked one by
    // one in litreOfWater().
    QCOMPARE(withPlainSpaces(SpecificWeight::description()),
             QStringLiteral("Un litro de agua, 0,001 m³, colgado del mismo dinamómetro en la "
                            "Tierra y en la Luna, en un recipiente de peso despreciable. Su "
                            "densidad es la misma en los dos sitios, 1000 kg/m³, pero su peso no: "
                            "en la Tierra, donde la gravedad es de 9,80 m/s², pesa 9,80 N, y en la "
                            "Luna, donde es de 1,62 m/s², pesa 1,62 N. Su peso específico, el peso "
                            "de la unidad "
                            "de volumen, Pe = P/V = d.g, es 9800 N/m³ en la Tierra y 1620 N/m³ en "
                            "la Luna: cambia con la gravedad."));
}

// Makes a main() with a QCoreApplication, since nothing here draws.
QTEST_GUILESS_MAIN(TestMassAndWeight)
#include "tst_massandweight.moc"
