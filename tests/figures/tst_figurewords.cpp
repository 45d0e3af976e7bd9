// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FigureView.h"
#include "HydraulicPress.h"
#include "PageFigures.h"
#include "PressFigure.h"
#include "SpokenForm.h"

#include <QAccessible>
#include <QLocale>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

const QList<int> arrowKeys{Qt::Key_Up, Qt::Key_Down, Qt::Key_Right, Qt::Key_Left};

// What a Spanish voice spells instead of reading it as a teacher would: a formula's operators and
// powers, the section sign, indexed quantities ("F2", "h1"), products of letters ("d.g"), unit
// symbols after a number ("9,0 N", "80 mL"), the two-letter quantities, a decimal point between
// digits (read as a thousands separator) and the calculator's exponents.
const QRegularExpression spelled(QStringLiteral(
        "[§/=²³*+·×]|\\b[A-Za-z]\\d+\\b|\\b[a-z]\\.[a-z]\\b|\\d\\.\\d|\\dE[+-]\\d|\\b(Po|Pe)\\b"
        "|\\d[\\s\\x{00a0}]+(N|mN|m|cm|mm|kg|g|mL|L|Pa|kPa|J|s)\\b"));

QString accessibleDescription(FigureView &view)
{
    return QAccessible::queryAccessibleInterface(&view)->text(QAccessible::Description);
}

// A page's figure in a view, as the book window shows it.
struct Shown
{
    explicit Shown(int page)
        : figure(makePageFigure(page))
    {
        view.setFigure(figure.get());
    }

    // The descriptions told as each arrow key moves it, one after the other, from the start.
    QStringList toldOnEveryMove()
    {
        QStringList told{accessibleDescription(view)};
        for (const int key : arrowKeys) {
            QSignalSpy moved(&view, &FigureView::moved);
            QTest::keyClick(&view, Qt::Key(key));
            if (!moved.isEmpty()) // the first move of a while is told at once
                told << moved.first().first().toString() << accessibleDescription(view);
        }
        return told;
    }

    std::unique_ptr<Figure> figure;
    FigureView view;
};

} // namespace

// What a figure tells a listener, its accessible description and the text the booklet's voice
// reads, is in Spanish words: no symbol a voice would spell, and its numbers read as numbers
// whatever the locale.
class TestFigureWords : public QObject
{
    Q_OBJECT

private slots:
    void toldInWords_data();
    void toldInWords();
    void sameWordsInEveryLocale_data();
    void sameWordsInEveryLocale();
};

void TestFigureWords::toldInWords_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<bool>("calculation"); // page 11 showing the calculator's values
    const QList<std::pair<const char *, QLocale>> locales{
            {"Spanish", QLocale(QLocale::Spanish, QLocale::Spain)}, {"C", QLocale::c()}};
    for (int page = 1; page <= 12; ++page) {
        if (!pageHasFigure(page))
            continue;
        for (const auto &[name, locale] : locales)
            QTest::addRow("page %d, %s", page, name) << page << locale << false;
    }
    for (const auto &[name, locale] : locales)
        QTest::addRow("page 11 with the calculator's values, %s", name) << 11 << locale << true;
}

void TestFigureWords::toldInWords()
{
    QFETCH(int, page);
    QFETCH(QLocale, locale);
    QFETCH(bool, calculation);
    QLocale::setDefault(locale);
    Shown shown(page);
    if (calculation) // 1200 · 3 / 48 = 75, long digits
        static_cast<PressFigure *>(shown.figure.get())
                ->showCalculation(PressValues{75.0000000000001, 3.3, 1200, 48});
    const QStringList told = shown.toldOnEveryMove();
    for (const QString &text : told) {
        const QRegularExpressionMatch symbol = spelled.match(text);
        QVERIFY2(!symbol.hasMatch(),
                 qPrintable(QStringLiteral("\"%1\" in: %2").arg(symbol.captured(), text)));
        // The voice, which reads every text through its spoken form, says the same words.
        QCOMPARE(SpokenForm(text).text(), text);
    }
    QCOMPARE(shown.figure->description().isEmpty(), false);
    QVERIFY(accessibleDescription(shown.view).startsWith(shown.figure->description()));
}

void TestFigureWords::sameWordsInEveryLocale_data()
{
    QTest::addColumn<int>("page");
    for (int page = 1; page <= 12; ++page) {
        if (pageHasFigure(page))
            QTest::addRow("page %d", page) << page;
    }
}

void TestFigureWords::sameWordsInEveryLocale()
{
    QFETCH(int, page);
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    const QStringList spanish = Shown(page).toldOnEveryMove();
    QLocale::setDefault(QLocale::c());
    const QStringList c = Shown(page).toldOnEveryMove();
    QCOMPARE(c, spanish);
}

QTEST_MAIN(TestFigureWords)
#include "tst_figurewords.moc"
