// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FigureStyle.h"
#include "SubstanceLook.h"

#include <QColor>
#include <QTest>

#include <algorithm>
#include <cmath>

namespace {

// The relative luminance of a colour on a screen that shows sRGB.
qreal luminance(const QColor &colour)
{
    const auto linear = [](qreal channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF())
           + 0.0722 * linear(colour.blueF());
}

// How far apart in lightness two colours are, from 1 (the same) to 21 (black on white).
qreal contrast(const QColor &one, const QColor &other)
{
    const qreal lighter = std::max(luminance(one), luminance(other));
    const qreal darker = std::min(luminance(one), luminance(other));
    return (lighter + 0.05) / (darker + 0.05);
}

// The colour a label's patch of paper (drawLabel(), 82 % opaque) gives over a fill.
QColor labelPatchOver(const QColor &fill)
{
    const auto mix = [](qreal paper, qreal under) {
        return 0.82 * paper + 0.18 * under;
    };
    const QColor paper = FigureStyle::paper;
    return QColor::fromRgbF(float(mix(paper.redF(), fill.redF())),
                            float(mix(paper.greenF(), fill.greenF())),
                            float(mix(paper.blueF(), fill.blueF())));
}

} // namespace

// The figures' lettering stands out from what it is written on by at least 4.5 to 1, as small
// text must to be read with ease.
class TestFigureContrast : public QObject
{
    Q_OBJECT

private slots:
    void letteringReads_data();
    void letteringReads();
};

void TestFigureContrast::letteringReads_data()
{
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("ground");
    using namespace FigureStyle;
    QTest::newRow("ink on the card") << QColor(ink) << QColor(paper);
    QTest::newRow("soft ink (hints, scales) on the card") << QColor(softInk) << QColor(paper);
    QTest::newRow("weights' red on the card") << QColor(weightRed) << QColor(paper);
    QTest::newRow("pressures' blue on the card") << QColor(thrustBlue) << QColor(paper);
    QTest::newRow("glass blue on the card") << QColor(glass) << QColor(paper);
    // A label over a liquid is written on a patch of paper over it: the darkest liquid.
    QTest::newRow("soft ink on a label over mercury")
            << QColor(softInk) << labelPatchOver(lookOf(Liquid::Mercurio).fill);
    for (const Material material : {Material::Corcho, Material::Madera, Material::Hielo,
                                    Material::Aluminio, Material::Hierro}) {
        QTest::addRow("the label on a body of %s", qPrintable(substance(material).name))
                << lookOf(material).text << lookOf(material).fill;
    }
}

void TestFigureContrast::letteringReads()
{
    QFETCH(QColor, text);
    QFETCH(QColor, ground);
    const qreal ratio = contrast(text, ground);
    QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("%1 on %2: %3 to 1")
                                              .arg(text.name(), ground.name())
                                              .arg(ratio, 0, 'f', 2)));
}

QTEST_GUILESS_MAIN(TestFigureContrast)
#include "tst_figurecontrast.moc"
