// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Figure.h"
#include "FigureStyle.h"
#include "PageFigures.h"
#include "TextRecorder.h"

#include <QLocale>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <utility>

namespace {

using Axis = Figure::Axis;

// Whether a move of the figure changed what it shows.
template<typename Move>
bool moves(Figure &figure, Move move)
{
    QSignalSpy changes(&figure, &Figure::changed);
    move();
    return !changes.isEmpty();
}

// Every state the keys reach, each visited: Home, then each step Up, and at each of them every
// step Left and Right from the leftmost; then End and each step Down, the same way.
template<typename Visit>
void walkStates(Figure &figure, Visit visit)
{
    const auto across = [&] {
        while (moves(figure, [&] { figure.step(Axis::Second, -1); })) { }
        visit();
        while (moves(figure, [&] { figure.step(Axis::Second, +1); }))
            visit();
    };
    figure.stepToEnd(false);
    do
        across();
    while (moves(figure, [&] { figure.step(Axis::Main, +1); }));
    figure.stepToEnd(true);
    do
        across();
    while (moves(figure, [&] { figure.step(Axis::Main, -1); }));
}

// The texts of the figure as it stands, painted as the view paints it on a card of this width.
QList<TextRecorder::Text> textsOf(const Figure &figure, qreal cardWidth)
{
    const qreal scale = cardWidth / Figure::cardSize.width();
    TextRecorder recorder((Figure::cardSize * scale).toSize());
    QPainter painter(&recorder);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    painter.setClipRect(QRectF(QPointF(0, 0), Figure::cardSize));
    figure.paint(painter);
    painter.end();
    return recorder.texts();
}

// A text's box less the room over its capitals and under its descenders that a line leaves
// between rows: two boxes that meet there do not touch in ink. A line in two fonts (a Greek
// letter) comes as pieces side by side, which meet to a rounding error.
QRectF inked(const TextRecorder::Text &text)
{
    const qreal leading = (text.box.height() - text.capHeight) / 6;
    return text.box.adjusted(0.05, leading, -0.05, -leading);
}

QString boxText(const QRectF &box)
{
    return QStringLiteral("%1, %2 to %3, %4")
            .arg(box.left(), 0, 'f', 1)
            .arg(box.top(), 0, 'f', 1)
            .arg(box.right(), 0, 'f', 1)
            .arg(box.bottom(), 0, 'f', 1);
}

} // namespace

// The figures' lettering stays whole on the card in every state the keys give them.
class TestFigureTexts : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void textsStayOnTheCard_data();
    void textsStayOnTheCard();
    void textsStayApart_data();
    void textsStayApart();
    void textsAreLegible_data();
    void textsAreLegible();
};

void TestFigureTexts::init()
{
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
}

// Each figure on the card as wide as the book gives it on a maximized window of 1024 x 768,
// 1366 x 768 and 1920 x 1080 (see tst_bookfigures).
void TestFigureTexts::textsStayOnTheCard_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<qreal>("cardWidth");
    const std::pair<const char *, qreal> cards[]
            = {{"1024x768", 208}, {"1366x768", 467}, {"1920x1080", 682}};
    for (int page = 1; page <= 12; ++page) {
        if (!pageHasFigure(page))
            continue;
        for (const auto &[screen, width] : cards)
            QTest::addRow("page %d, %s", page, screen) << page << width;
    }
}

// Wholly inside the card, clear of the focus frame over its rim (textMargin).
void TestFigureTexts::textsStayOnTheCard()
{
    QFETCH(int, page);
    QFETCH(qreal, cardWidth);
    const std::unique_ptr<Figure> figure = makePageFigure(page);
    const qreal scale = cardWidth / Figure::cardSize.width();
    const qreal margin = FigureStyle::textMargin * scale;
    const QRectF drawable = QRectF(QPointF(0, 0), Figure::cardSize * scale)
                                    .adjusted(margin, margin, -margin, -margin);
    QStringList outside;
    walkStates(*figure, [&] {
        for (const TextRecorder::Text &text : textsOf(*figure, cardWidth)) {
            // A hundredth of a pixel for the rounding of a box moved in to the margin.
            if (!drawable.adjusted(-0.01, -0.01, 0.01, 0.01).contains(text.box))
                outside.append(QStringLiteral("\"%1\" at %2").arg(text.text, boxText(text.box)));
        }
    });
    outside.removeDuplicates();
    QVERIFY2(outside.isEmpty(), qPrintable(outside.join(QStringLiteral("; "))));
}

void TestFigureTexts::textsStayApart_data()
{
    textsStayOnTheCard_data();
}

void TestFigureTexts::textsStayApart()
{
    QFETCH(int, page);
    QFETCH(qreal, cardWidth);
    const std::unique_ptr<Figure> figure = makePageFigure(page);
    QStringList overlapping;
    walkStates(*figure, [&] {
        const QList<TextRecorder::Text> texts = textsOf(*figure, cardWidth);
        for (qsizetype i = 0; i < texts.size(); ++i) {
            for (qsizetype j = i + 1; j < texts.size(); ++j) {
                if (inked(texts.at(i)).intersects(inked(texts.at(j))))
                    overlapping.append(QStringLiteral("\"%1\" at %2 and \"%3\" at %4")
                                               .arg(texts.at(i).text, boxText(texts.at(i).box),
                                                    texts.at(j).text, boxText(texts.at(j).box)));
            }
        }
    });
    overlapping.removeDuplicates();
    QVERIFY2(overlapping.isEmpty(), qPrintable(overlapping.join(QStringLiteral("; "))));
}

void TestFigureTexts::textsAreLegible_data()
{
    textsStayOnTheCard_data();
}

// No lettering too small to read with ease: capitals at least 7,5 px high on the screen (a
// 12-unit font on the smallest card), neither a hint nor a line drawn smaller to fit.
void TestFigureTexts::textsAreLegible()
{
    QFETCH(int, page);
    QFETCH(qreal, cardWidth);
    const std::unique_ptr<Figure> figure = makePageFigure(page);
    constexpr qreal smallest = 7.5;
    QStringList small;
    walkStates(*figure, [&] {
        for (const TextRecorder::Text &text : textsOf(*figure, cardWidth)) {
            if (text.capHeight < smallest)
                small.append(QStringLiteral("\"%1\", %2 px")
                                     .arg(text.text)
                                     .arg(text.capHeight, 0, 'f', 1));
        }
    });
    small.removeDuplicates();
    QVERIFY2(small.isEmpty(), qPrintable(small.join(QStringLiteral("; "))));
}

QTEST_MAIN(TestFigureTexts)
#include "tst_figuretexts.moc"
