// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ArrowScale.h"
#include "BodyInLiquid.h"
#include "Buoyancy.h"
#include "Densities.h"
#include "PlainSpaces.h"
#include "QuantityText.h"

#include <QLocale>
#include <QTest>

namespace {

// Spanish as written in Spain: a decimal comma, which the expected texts such as "77,2 N" depend
// on. Both init() and the rows of quantityText_data() take the locale from here.
QLocale spanish()
{
    return QLocale(QLocale::Spanish, QLocale::Spain);
}

} // namespace

// Archimedes' principle for one litre of the booklet's materials in its liquids, and the words
// page 9's figure says it in.
class TestBuoyancy : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init() by its name before each test function, and again before each row of one
    // that has data. A slot ending in _data supplies the rows of the slot it is named after, so
    // the two have to be renamed together or QFETCH finds no data.
    void init();

    void densitiesRiseAlongTheTables();
    void immersion_data();
    void immersion();
    void bodyAsDenseAsTheLiquidStaysPut();
    void description_data();
    void description();
    void outcomeLabel_data();
    void outcomeLabel();
    void arrowScale_data();
    void arrowScale();
    void quantityText_data();
    void quantityText();
};

// Descriptions and labels are written under the default locale, so it is set here rather than
// taken from the machine. Setting it before every row also undoes the change quantityText() makes
// to the same process-wide default.
void TestBuoyancy::init()
{
    QLocale::setDefault(spanish());
}

// Both loops start at 1 because each entry is compared with its predecessor. The comparison is
// strict, so two neighbours of equal density fail as well as two in the wrong order.
void TestBuoyancy::densitiesRiseAlongTheTables()
{
    // The keys step through the tables as a slider does: each entry denser than the one before.
    for (std::size_t i = 1; i < allMaterials.size(); ++i)
        QVERIFY(substance(allMaterials[i]).density > substance(allMaterials[i - 1]).density);
    for (std::size_t i = 1; i < allLiquids.size(); ++i)
        QVERIFY(substance(allLiquids[i]).density > substance(allLiquids[i - 1]).density);
}

void TestBuoyancy::immersion_data()
{
    QTest::addColumn<Material>("material");
    QTest::addColumn<Liquid>("liquid");
    QTest::addColumn<Immersion::Outcome>("outcome");
    // The fraction of the volume under the surface, from 0 to 1: the body's density over the
    // liquid's when it floats, and 1 when it sinks.
    QTest::addColumn<double>("share");
    QTest::addColumn<double>("weight");
    QTest::addColumn<double>("buoyancy");
    // The push on the whole litre if it were all submerged, whatever the outcome. For iron in
    // mercury it is 13600 · 0.001 · 9.8 = 133.28 N, more than the weight of 77.1652 N, which is
    // why the iron floats.
    QTest::addColumn<double>("fullBuoyancy");
    using O = Immersion::Outcome;
    // Floating, the buoyancy equals the weight; sinking, it is the weight of a litre of liquid.
    QTest::newRow("ice in water, 91.7 % under")
            << Material::Hielo << Liquid::Agua << O::Floats << 0.917 << 8.9866 << 8.9866 << 9.8;
    QTest::newRow("pine in water, half under")
            << Material::Madera << Liquid::Agua << O::Floats << 0.5 << 4.9 << 4.9 << 9.8;
    QTest::newRow("iron in mercury floats, 58 % under")
            << Material::Hierro << Liquid::Mercurio << O::Floats << 0.57897 << 77.1652 << 77.1652
            << 133.28;
    QTest::newRow("cork in water")
            << Material::Corcho << Liquid::Agua << O::Floats << 0.24 << 2.352 << 2.352 << 9.8;
    // The closest call among these rows: 917 / 920 = 0.99674, so less than 0.4 % of the ice stays
    // above the oil. An outcome decided with a coarse tolerance would go wrong here first.
    QTest::newRow("ice in oil, just afloat") << Material::Hielo << Liquid::Aceite << O::Floats
                                             << 0.99674 << 8.9866 << 8.9866 << 9.016;
    QTest::newRow("iron sinks in water")
            << Material::Hierro << Liquid::Agua << O::Sinks << 1.0 << 77.1652 << 9.8 << 9.8;
    QTest::newRow("aluminium sinks in sea water") << Material::Aluminio << Liquid::AguaDeMar
                                                  << O::Sinks << 1.0 << 26.46 << 10.045 << 10.045;
}

void TestBuoyancy::immersion()
{
    QFETCH(Material, material);
    QFETCH(Liquid, liquid);
    QFETCH(Immersion::Outcome, outcome);
    QFETCH(double, share);
    QFETCH(double, weight);
    QFETCH(double, buoyancy);
    QFETCH(double, fullBuoyancy);
    // No volume is passed, so the expected forces hold only while the default is one litre: iron
    // weighs 7874 · 0.001 · 9.8 = 77.1652 N.
    const Immersion immersion = immerse(substance(material).density, substance(liquid).density);
    QCOMPARE(immersion.outcome, outcome);
    // The shares in the table are rounded to five decimals (7874 / 13600 = 0.5789706 is entered as
    // 0.57897), so an exact comparison would fail. The message gives ten digits to show how far
    // off a failing value is.
    QVERIFY2(qAbs(immersion.submergedShare - share) < 5e-5,
             qPrintable(QString::number(immersion.submergedShare, 'g', 10)));
    QVERIFY2(qAbs(immersion.weight - weight) < 5e-4,
             qPrintable(QString::number(immersion.weight, 'g', 10)));
    QVERIFY(qAbs(immersion.buoyancy - buoyancy) < 5e-4);
    QVERIFY(qAbs(immersion.fullBuoyancy - fullBuoyancy) < 5e-4);
}

void TestBuoyancy::bodyAsDenseAsTheLiquidStaysPut()
{
    // Equal densities are an outcome of their own, neither floating nor sinking, with the body
    // wholly submerged. The explicit volume also checks that forces grow with it: 1000 · 0.002 ·
    // 9.8 = 19.6 N.
    const Immersion immersion = immerse(1000, 1000, 2 * litre);
    QCOMPARE(immersion.outcome, Immersion::Outcome::StaysPut);
    QCOMPARE(immersion.submergedShare, 1.0);
    QCOMPARE(immersion.weight, 19.6);
    QCOMPARE(immersion.buoyancy, immersion.weight);
}

void TestBuoyancy::description_data()
{
    QTest::addColumn<Material>("material");
    QTest::addColumn<Liquid>("liquid");
    QTest::addColumn<QString>("description");
    // Sinking has its own sentence, which compares weight with buoyancy and gives no percentage.
    // Forces are rounded to one decimal, 77.1652 to 77,2, and densities are written whole without
    // a thousands separator.
    QTest::newRow("iron sinks in water")
            << Material::Hierro << Liquid::Agua
            << QStringLiteral("El hierro se hunde en el agua: su peso, 77,2 N, es mayor que el "
                              "empuje, 9,8 N. Su densidad, 7874 kg/m³, es mayor que la del agua, "
                              "1000 kg/m³.");
    QTest::newRow("ice floats in water")
            << Material::Hielo << Liquid::Agua
            << QStringLiteral("El hielo flota en el agua con el 91,7 % de su volumen sumergido: "
                              "el empuje iguala su peso, 9,0 N; con todo su volumen sumergido "
                              "recibiría 9,8 N. Su densidad, 917 kg/m³, es menor que la del agua, "
                              "1000 kg/m³.");
    QTest::newRow("iron floats in mercury")
            << Material::Hierro << Liquid::Mercurio
            << QStringLiteral("El hierro flota en el mercurio con el 57,9 % de su volumen "
                              "sumergido: el empuje iguala su peso, 77,2 N; con todo su volumen "
                              "sumergido recibiría 133,3 N. Su densidad, 7874 kg/m³, es menor que "
                              "la del mercurio, 13600 kg/m³.");
    // The article has to follow the noun, "La madera" against "El hierro". The full buoyancy of
    // 10.045 N also shows that a zero in the decimal place is kept: 10,0 N.
    QTest::newRow("pine, a feminine name, in sea water")
            << Material::Madera << Liquid::AguaDeMar
            << QStringLiteral("La madera de pino flota en el agua de mar con el 48,8 % de su "
                              "volumen sumergido: el empuje iguala su peso, 4,9 N; con todo su "
                              "volumen sumergido recibiría 10,0 N. Su densidad, 500 kg/m³, es "
                              "menor que la del agua de mar, 1025 kg/m³.");
}

void TestBuoyancy::description()
{
    QFETCH(Material, material);
    QFETCH(Liquid, liquid);
    QFETCH(QString, description);
    // The expected texts are typed with ordinary spaces, so the special ones in the description
    // are made plain before comparing.
    QCOMPARE(withPlainSpaces(BodyInLiquid(material, liquid).description()), description);
}

void TestBuoyancy::outcomeLabel_data()
{
    QTest::addColumn<Material>("material");
    QTest::addColumn<Liquid>("liquid");
    QTest::addColumn<QString>("label");
    QTest::newRow("sinks") << Material::Aluminio << Liquid::Aceite << QStringLiteral("Se hunde");
    // A whole percentage is written without decimals: 500 / 1000 gives "50 %", not "50,0 %". The
    // next row has tenths to show, as 240 / 920 = 0.26087 becomes 26,1 %.
    QTest::newRow("floats, whole percentage")
            << Material::Madera << Liquid::Agua << QStringLiteral("Flota con el 50 % sumergido");
    QTest::newRow("floats, tenths") << Material::Corcho << Liquid::Aceite
                                    << QStringLiteral("Flota con el 26,1 % sumergido");
}

void TestBuoyancy::outcomeLabel()
{
    QFETCH(Material, material);
    QFETCH(Liquid, liquid);
    QFETCH(QString, label);
    // Starts from the default pair and changes it through the setters, so the label has to follow
    // later changes; description() covers the constructor that takes both values.
    BodyInLiquid body;
    body.setMaterial(material);
    body.setLiquid(liquid);
    QCOMPARE(withPlainSpaces(body.outcomeLabel()), label);
}

void TestBuoyancy::arrowScale_data()
{
    QTest::addColumn<double>("largest");
    // The expected bars are the largest of the steps 1, 2, 5, 10, 20, 50 that is no more than half
    // the largest force. For 77.1652, 20 fits under 38.6 and 50 does not.
    QTest::addColumn<double>("bar");
    QTest::newRow("iron's weight") << 77.1652 << 20.0;
    QTest::newRow("cork's weight") << 2.352 << 1.0;
    QTest::newRow("a litre of water") << 9.8 << 2.0;
    // Half is still allowed: 5 / 10 is exactly 0.5. At 9.8, just below, 5 would be over half, so
    // the bar drops to 2.
    QTest::newRow("a bar of exactly half") << 10.0 << 5.0;
    QTest::newRow("mercury's full buoyancy") << 133.28 << 50.0;
    // With no force there is nothing to scale by, yet the bar still has to be a usable 1.
    QTest::newRow("nothing to draw") << 0.0 << 1.0;
}

void TestBuoyancy::arrowScale()
{
    QFETCH(double, largest);
    QFETCH(double, bar);
    // The leading :: is needed because the test slot has the same name and would hide the free
    // function.
    const ArrowScale scale = ::arrowScale(largest);
    QCOMPARE(scale.bar, bar);
    // Shares are fractions of the largest force, so they are checked only when there is one.
    if (largest > 0) {
        QCOMPARE(scale.share(largest), 1.0);
        // The widest gap between steps is from 2 to 5, so the bar can shrink to just over a fifth
        // of the largest force: 2 / 9.8 = 0.204.
        QVERIFY(scale.share(scale.bar) >= 0.2 && scale.share(scale.bar) <= 0.5);
    }
}

void TestBuoyancy::quantityText_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("text");
    QTest::newRow("comma under Spanish") << spanish() << 77.1652 << 1 << QStringLiteral("77,2 N");
    QTest::newRow("full stop under C") << QLocale::c() << 77.1652 << 1 << QStringLiteral("77.2 N");
    // Spanish grouping would otherwise give "13.600", which reads as a decimal number under other
    // locales.
    QTest::newRow("no group separator") << spanish() << 13600.0 << 0 << QStringLiteral("13600 N");
    QTest::newRow("trailing zero kept") << spanish() << 8.9866 << 1 << QStringLiteral("9,0 N");
    // Rounding -0.04 to one decimal leaves a negative zero; the text must not show its minus sign.
    QTest::newRow("a negative rounding to zero")
            << spanish() << -0.04 << 1 << QStringLiteral("0,0 N");
}

void TestBuoyancy::quantityText()
{
    QFETCH(QLocale, locale);
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(QString, text);
    // quantityText() is given no locale, so it has to be chosen through the default. init() puts
    // Spanish back before the next row.
    QLocale::setDefault(locale);
    const QString written = ::quantityText(value, decimals, QStringLiteral("N"));
    QCOMPARE(withPlainSpaces(written), text);
    // Checked on the text as written, because withPlainSpaces() removes the very difference:
    // U+00A0 is the no-break space that keeps a line from ending between number and unit.
    QVERIFY2(written.contains(QChar(0x00A0)), "the unit stays on the line of its number");
}

QTEST_GUILESS_MAIN(TestBuoyancy)
#include "tst_buoyancy.moc"
