// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BookWindow.h"
#include "ColourCode.h"
#include "ControlLookup.h"
#include "EllipseShape.h"
#include "RecordingSpeech.h"
#include "TestTheme.h"
#include "VoiceView.h"

#include <QAccessible>
#include <QImage>
#include <QPainter>
#include <QScopeGuard>
#include <QTest>

#include <cmath>

using State = SpeechControl::State;

namespace {

// WCAG relative luminance and contrast ratio.
qreal luminance(QRgb pixel)
{
    // Turns a channel of 0 to 255 into linear light between 0 and 1; the curve is a straight line
    // near black and a power above it.
    const auto channel = [](int value) {
        const qreal c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(pixel)) + 0.7152 * channel(qGreen(pixel))
           + 0.0722 * channel(qBlue(pixel));
}

qreal contrast(QRgb a, QRgb b)
{
    const qreal la = luminance(a);
    const qreal lb = luminance(b);
    // Putting the lighter one on top makes the order of the arguments irrelevant and the ratio at
    // least 1: black and white give 1.05 / 0.05 = 21. The 0.05 also keeps black from causing a
    // division by zero.
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

// What the reader sees inside the ellipse, away from its rim: the face (the commonest colour)
// and the pixels that stand out from it at the contrast asked of graphics (3:1), counted left
// and right of the speaker's mouth.
struct Seen
{
    QRgb face = 0;
    int symbolLeft = 0;
    int symbolRight = 0;
};

// Inside the ellipse inscribed in the image, shrunk by a margin in logical pixels.
bool inside(const QImage &image, int x, int y, qreal margin)
{
    // The image counts device pixels while the margin is logical, hence the ratio: with margin 4,
    // an image 98 wide at ratio 2 has a half-width of 49 - 8 = 41. A negative margin makes the
    // ellipse larger. The 0.5 below takes each pixel at its centre.
    const qreal ratio = image.devicePixelRatio();
    const qreal a = image.width() / 2.0 - margin * ratio;
    const qreal b = image.height() / 2.0 - margin * ratio;
    const qreal dx = (x + 0.5 - image.width() / 2.0) / a;
    const qreal dy = (y + 0.5 - image.height() / 2.0) / b;
    return dx * dx + dy * dy <= 1;
}

// Goes over the image twice, because a pixel's contrast can be judged only once the commonest
// colour is known. Blended edge pixels close to the face stay below 3:1 and are not counted.
Seen look(const QImage &image)
{
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (inside(image, x, y, 4))
                ++counts[image.pixel(x, y)];
        }
    }
    Seen seen;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            seen.face = it.key();
        }
    }
    // The speaker ends 24 logical pixels from the left; the waves, dots or cross start after it.
    const int mouth = qRound(25 * image.devicePixelRatio());
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (inside(image, x, y, 4) && contrast(image.pixel(x, y), seen.face) >= 3)
                ++(x < mouth ? seen.symbolLeft : seen.symbolRight);
        }
    }
    return seen;
}

// Compares exact pixel values, so the smallest change counts. The loops take their size from the
// first image, so the second must be as large.
int differingPixels(const QImage &a, const QImage &b)
{
    int differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x)
            differing += a.pixel(x, y) != b.pixel(x, y);
    }
    return differing;
}

const char *nameOf(State state)
{
    switch (state) {
    case State::Starting:
        return "starting";
    case State::Idle:
        return "ready";
    case State::Speaking:
        return "reading";
    case State::Unavailable:
        break;
    }
    return "unavailable";
}

// statesLookDifferent relies on this order: it finds a picture's state by the same index.
constexpr State allStates[] = {State::Starting, State::Idle, State::Speaking, State::Unavailable};

} // namespace

// Checks the voice picture by painting it into images and reading the pixels. init gives each row
// a window of its own; a test sets the state through m_speech, shown() paints the area, and look()
// reduces it to a face colour and two counts.
class TestVoiceView : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void symbolStandsOutFromTheFace_data();
    void symbolStandsOutFromTheFace();
    void statesLookDifferent();
    void readingMovesTheWaves();
    void ellipseShowsTheInverseOfItsColours_data();
    void ellipseShowsTheInverseOfItsColours();
    void descriptionSaysTheState_data();
    void descriptionSaysTheState();

private:
    // The book window's area of voz and Shape1 as painted on a screen of the given ratio.
    QImage shown(qreal ratio = 1) const;

    RecordingSpeech *m_speech = nullptr;
    BookWindow *m_window = nullptr;
    EllipseShape *m_ellipse = nullptr;
};

void TestVoiceView::init()
{
    m_speech = new RecordingSpeech(State::Idle);
    m_window = new BookWindow(m_speech);
    m_window->showWindow();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    m_ellipse = control<EllipseShape>(*m_window, u"Shape1");
    // The tests paint just the ellipse's rectangle; if it reached outside the window, part of the
    // picture would be missing and the pixel counts would say nothing.
    if (!m_window->rect().contains(m_ellipse->geometry()))
        QSKIP("The offscreen screen is too small to show the voice rectangle");
}

void TestVoiceView::cleanup()
{
    delete m_window;
    m_window = nullptr;
    m_ellipse = nullptr;
}

// Does not depend on the screen's own ratio: an area of 49 by 41 at ratio 2 gives an image of 98
// by 82 pixels that knows its ratio, so painting stays in logical units. The zero offset puts the
// area's corner at the image's corner.
QImage TestVoiceView::shown(qreal ratio) const
{
    const QRect area = m_ellipse->geometry();
    QImage image(area.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    m_window->render(&image, QPoint(), QRegion(area));
    return image;
}

void TestVoiceView::symbolStandsOutFromTheFace_data()
{
    QTest::addColumn<State>("state");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<bool>("markBesideTheSpeaker"); // dots, waves or cross
    for (qreal ratio : {1.0, 2.0}) {
        for (State state : allStates) {
            QTest::addRow("%s at ratio %g", nameOf(state), ratio)
                    << state << ratio << (state != State::Idle);
        }
    }
}

void TestVoiceView::symbolStandsOutFromTheFace()
{
    QFETCH(State, state);
    QFETCH(qreal, ratio);
    QFETCH(bool, markBesideTheSpeaker);
    m_speech->changeState(state, QStringLiteral("No hay salida de sonido."));
    const Seen seen = look(shown(ratio));

    // A speaker of about 150 logical pixels, of which a good part stands out from the face.
    const qreal area = ratio * ratio;
    // The limits grow with the square of the ratio: 80 to 250 pixels at ratio 1 become 320 to 1000
    // at ratio 2.
    QVERIFY2(seen.symbolLeft >= 80 * area, qPrintable(QString::number(seen.symbolLeft)));
    QVERIFY2(seen.symbolLeft <= 250 * area, qPrintable(QString::number(seen.symbolLeft)));
    // Idle shows the speaker alone, so nothing may stand out to its right; the other states need a
    // mark there.
    if (markBesideTheSpeaker)
        QVERIFY2(seen.symbolRight >= 12 * area, qPrintable(QString::number(seen.symbolRight)));
    else
        QCOMPARE(seen.symbolRight, 0);
}

void TestVoiceView::statesLookDifferent()
{
    QList<QImage> pictures;
    for (State state : allStates) {
        m_speech->changeState(state);
        pictures.append(shown());
    }
    // About 1577 pixels, so two states have to differ in at least 1577 / 20 = 78 of them.
    const int ellipseArea = int(M_PI * 49 * 41 / 4);
    for (int i = 0; i < pictures.size(); ++i) {
        for (int j = i + 1; j < pictures.size(); ++j) {
            const int differing = differingPixels(pictures.at(i), pictures.at(j));
            QVERIFY2(differing >= ellipseArea / 20,
                     qPrintable(QStringLiteral("%1 and %2: %3 pixels differ")
                                        .arg(QLatin1String(nameOf(allStates[i])),
                                             QLatin1String(nameOf(allStates[j])))
                                        .arg(differing)));
        }
    }
    // Reading and unavailable also differ in the face, not only in the symbol.
    m_speech->changeState(State::Speaking);
    const QRgb readingFace = look(shown()).face;
    m_speech->changeState(State::Unavailable);
    const QRgb unavailableFace = look(shown()).face;
    m_speech->changeState(State::Idle);
    const QRgb readyFace = look(shown()).face;
    // Reading must stand out from ready at 3:1, while the unavailable face only has to be a
    // different colour from both.
    QVERIFY(contrast(readingFace, readyFace) >= 3);
    QVERIFY(unavailableFace != readyFace);
    QVERIFY(unavailableFace != readingFace);
}

void TestVoiceView::readingMovesTheWaves()
{
    m_speech->changeState(State::Speaking);
    const QImage first = shown();
    // shown() paints afresh at every try, so this waits until the animation has changed at least
    // one pixel.
    QTRY_VERIFY(differingPixels(shown(), first) > 0);
    // The waves move; the speaker and the face stay.
    const Seen before = look(first);
    const Seen after = look(shown());
    QCOMPARE(after.face, before.face);
    // The count on the right is left out, since that is where the waves move.
    QCOMPARE(after.symbolLeft, before.symbolLeft);
}

void TestVoiceView::ellipseShowsTheInverseOfItsColours_data()
{
    QTest::addColumn<QPalette>("theme");
    QTest::newRow("default theme") << QGuiApplication::palette();
    QTest::newRow("theme with a dark blue window text") << TestTheme::first();
}

void TestVoiceView::ellipseShowsTheInverseOfItsColours()
{
    QFETCH(QPalette, theme);
    const QPalette original = QGuiApplication::palette();
    QGuiApplication::setPalette(theme);
    // Puts the palette back however the test ends: a failed QCOMPARE returns early, and later
    // tests would otherwise paint with this theme.
    auto restore = qScopeGuard([&] { QGuiApplication::setPalette(original); });
    const auto inverse = [](QRgb colour) {
        return qRgb(255 - qRed(colour), 255 - qGreen(colour), 255 - qBlue(colour));
    };
    // Worked out after the palette is set, so that a colour which follows the palette has its
    // value in this theme.
    const QRgb outline = inverse(ColourCode::toColor(EllipseShape::outlineColour).rgb());
    const QRgb fill = inverse(ColourCode::toColor(EllipseShape::fillColour).rgb());
    QCOMPARE(fill, qRgb(0xFF, 0xFF, 0xFF));

    // The ellipse on its own: whatever lies beneath, each pixel is its colour's inverse.
    control<VoiceView>(*m_window, u"voz")->hide();
    m_ellipse->hide();
    const QImage page = shown();
    m_ellipse->show();
    const QImage ellipse = shown();
    int insidePixels = 0;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            // There are three zones: 2 pixels or more inside, the fill is exact; more than 1
            // outside, the page is unchanged; the ring between them, where the outline lies, is
            // not compared here.
            if (inside(page, x, y, 2)) { // clear of the outline
                ++insidePixels;
                QCOMPARE(ellipse.pixel(x, y), fill);
            } else if (!inside(page, x, y, -1)) {
                QCOMPARE(ellipse.pixel(x, y), page.pixel(x, y)); // the corners
            }
        }
    }
    // Makes sure that the loop compared a real area: at 49 by 41 the shrunk ellipse holds about pi
    // * 22.5 * 18.5 = 1307 pixels.
    QVERIFY(insidePixels > 1000);
    // The outline, where it touches the rectangle's sides.
    const int w = page.width();
    const int h = page.height();
    for (const QPoint point :
         {QPoint(0, h / 2), QPoint(w - 1, h / 2), QPoint(w / 2, 0), QPoint(w / 2, h - 1)})
        QCOMPARE(ellipse.pixel(point), outline);
}

void TestVoiceView::descriptionSaysTheState_data()
{
    QTest::addColumn<State>("state");
    QTest::addColumn<QString>("description");
    // How to stop the reading is offered only while there is a reading to stop.
    QTest::newRow("starting") << State::Starting << QStringLiteral("Preparando la voz");
    QTest::newRow("ready") << State::Idle << QStringLiteral("Lista para leer");
    QTest::newRow("reading") << State::Speaking
                             << QStringLiteral(
                                        "Leyendo en voz alta. Espacio, Intro o Esc: dejar de leer");
    QTest::newRow("unavailable") << State::Unavailable
                                 << QStringLiteral("Lectura en voz alta no disponible");
}

void TestVoiceView::descriptionSaysTheState()
{
    QFETCH(State, state);
    QFETCH(QString, description);
    // From another state, so that each row sees a change.
    m_speech->changeState(state == State::Idle ? State::Speaking : State::Idle);
    m_speech->changeState(state);
    QAccessibleInterface *accessible
            = QAccessible::queryAccessibleInterface(control<VoiceView>(*m_window, u"voz"));
    // The query gives null when the widget has no interface, so this comes before the first use.
    // Qt keeps the interface and deletes it itself.
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Voz"));
    QCOMPARE(accessible->text(QAccessible::Description), description);
}

QTEST_MAIN(TestVoiceView)
#include "tst_voiceview.moc"
