// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BackgroundRecorder.h"
#include "ColourCode.h"
#include "LabelButton.h"

#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <memory>

namespace {

// Sends mouse events to a label button in a real window and checks the colours it holds and
// paints, when it emits clicked, and its caption and border. A test that needs a window builds a
// Fixture, waits until it is exposed and only then sends events or grabs pixels. Colours are
// checked at two levels: background() gives the colour code the button holds, while shownColour()
// reads a painted pixel, compared with the RGB constants here. Functions ending in _data fill the
// rows that the test of the same name fetches.
constexpr QRgb pressRgb = qRgb(0x80, 0x80, 0xFF);
constexpr QRgb whiteRgb = qRgb(0xFF, 0xFF, 0xFF);
constexpr QRgb lightYellowRgb = qRgb(0xFF, 0xFF, 0x80);
constexpr QRgb lightGreyRgb = qRgb(0xE0, 0xE0, 0xE0);

// A window holding one label button, driven through its QWindow so that the events take the
// real path: hit-testing, the implicit mouse grab and double-click synthesis.
struct Fixture
{
    explicit Fixture(quint32 initial = ColourCode::White, quint32 release = ColourCode::White)
    {
        window.resize(300, 120);
        // The window owns the button as its parent, so the raw pointer needs no delete and stays
        // valid as long as the fixture.
        button = new LabelButton(QStringLiteral("Salir"), initial, release, &window);
        button->setGeometry(20, 20, 73, 21);
        // Shown last, because a child added to a window that is already visible would stay hidden
        // until shown itself.
        window.show();
    }

    bool exposed() { return QTest::qWaitForWindowExposed(&window); }
    // windowHandle() is null until the native window exists; the show() in the constructor creates
    // it.
    QWindow *handle() { return window.windowHandle(); }
    // The button is a direct child of the window, so its geometry is already in the window
    // coordinates that the events use.
    QPoint inside() const { return button->geometry().center(); }
    // The button covers x 20 to 92 and y 20 to 40, so this gives (132, 80): off the button but
    // still within the 300 by 120 window.
    QPoint outside() const { return button->geometry().bottomRight() + QPoint(40, 40); }

    // The colour a user sees in the middle of the label, away from its caption.
    QRgb shownColour()
    {
        const QImage image = button->grab().toImage();
        // Near the bottom left corner, (3, 18) for a 73 by 21 image: inside the one-pixel border
        // and below a caption that is aligned to the top.
        return image.pixel(3, image.height() - 3);
    }

    QWidget window;
    LabelButton *button = nullptr;
};

} // namespace

// QTest finds the tests through the private slots and runs them in the order declared here, once
// for each row of the matching _data slot.
class TestLabelButton : public QObject
{
    Q_OBJECT

private slots:
    void pressAndReleaseColours_data();
    void pressAndReleaseColours();
    void releaseOffTheLabelRunsNothing_data();
    void releaseOffTheLabelRunsNothing();
    void doubleClickActsOnce_data();
    void doubleClickActsOnce();
    void clickRunsAfterTheReleaseColour();
    void releaseColourOfTheCoverButton();
    void systemColourStartsThenWhite();
    void captionLayout();
    void flatBorder();
};

void TestLabelButton::pressAndReleaseColours_data()
{
    QTest::addColumn<Qt::MouseButton>("mouseButton");
    QTest::addColumn<int>("clicks");
    QTest::newRow("left acts") << Qt::LeftButton << 1;
    QTest::newRow("right acts") << Qt::RightButton << 1;
    // The middle button goes through both colours but must never emit clicked.
    QTest::newRow("middle only colours") << Qt::MiddleButton << 0;
}

void TestLabelButton::pressAndReleaseColours()
{
    QFETCH(Qt::MouseButton, mouseButton);
    QFETCH(int, clicks);
    Fixture fixture;
    QVERIFY(fixture.exposed());
    QSignalSpy clicked(fixture.button, &LabelButton::clicked);

    QTest::mousePress(fixture.handle(), mouseButton, {}, fixture.inside());
    QCOMPARE(fixture.button->background(), LabelButton::pressColour);
    QCOMPARE(fixture.shownColour(), pressRgb);
    // Acting belongs to the release; a button that emitted on press would already fail here.
    QCOMPARE(clicked.count(), 0);

    QTest::mouseRelease(fixture.handle(), mouseButton, {}, fixture.inside());
    QCOMPARE(fixture.shownColour(), whiteRgb);
    QCOMPARE(clicked.count(), clicks);
}

void TestLabelButton::releaseOffTheLabelRunsNothing_data()
{
    QTest::addColumn<Qt::MouseButton>("mouseButton");
    QTest::newRow("left") << Qt::LeftButton;
    QTest::newRow("right") << Qt::RightButton;
}

void TestLabelButton::releaseOffTheLabelRunsNothing()
{
    QFETCH(Qt::MouseButton, mouseButton);
    Fixture fixture;
    QVERIFY(fixture.exposed());
    QSignalSpy clicked(fixture.button, &LabelButton::clicked);

    QTest::mousePress(fixture.handle(), mouseButton, {}, fixture.inside());
    // The pointer leaves with the mouse button still down, and the press colour must stay until
    // the release.
    QTest::mouseMove(fixture.handle(), fixture.outside());
    QCOMPARE(fixture.shownColour(), pressRgb);
    // The label keeps the mouse: the release reaches it although the pointer is elsewhere.
    QTest::mouseRelease(fixture.handle(), mouseButton, {}, fixture.outside());
    QCOMPARE(fixture.shownColour(), whiteRgb);
    QCOMPARE(clicked.count(), 0);

    // The next ordinary click acts again.
    QTest::mouseClick(fixture.handle(), mouseButton, {}, fixture.inside());
    // The count covers the whole test, so 1 means that the release outside added nothing.
    QCOMPARE(clicked.count(), 1);
}

void TestLabelButton::doubleClickActsOnce_data()
{
    QTest::addColumn<Qt::MouseButton>("mouseButton");
    QTest::addColumn<int>("clicks");
    QTest::newRow("left") << Qt::LeftButton << 1;
    QTest::newRow("right") << Qt::RightButton << 1;
    QTest::newRow("middle") << Qt::MiddleButton << 0;
}

void TestLabelButton::doubleClickActsOnce()
{
    QFETCH(Qt::MouseButton, mouseButton);
    QFETCH(int, clicks);
    Fixture fixture;
    QVERIFY(fixture.exposed());
    QSignalSpy clicked(fixture.button, &LabelButton::clicked);
    // Attached after the fixture is built, so the expected list starts with the press colour and
    // not with the initial white.
    BackgroundRecorder recorder(fixture.button);

    // Press, release, press, release within the double-click interval: the platform turns the
    // second press into a double-click event.
    QTest::mouseDClick(fixture.handle(), mouseButton, {}, fixture.inside());
    QCOMPARE(clicked.count(), clicks);
    // One press colour and back: the second press never showed the press colour.
    const QList<quint32> expected{LabelButton::pressColour, ColourCode::White};
    // The whole list is compared, so a second press colour or a repeated white would fail even
    // though the final colour is right.
    QCOMPARE(recorder.backgrounds, expected);
    QCOMPARE(fixture.shownColour(), whiteRgb);

    // A later, separate click acts again.
    QTest::mouseClick(fixture.handle(), mouseButton, {}, fixture.inside(), 1000);
    // One action from the double click and one from this click give 2 for left and right; the
    // middle button stays at 0.
    QCOMPARE(clicked.count(), 2 * clicks);
}

void TestLabelButton::clickRunsAfterTheReleaseColour()
{
    // The initial, press and release colours all differ, so the value read in the slot tells which
    // stage the button had reached.
    Fixture fixture(ColourCode::LightGrey, ColourCode::LightYellow);
    QVERIFY(fixture.exposed());
    quint32 backgroundDuringAction = 0;
    // The slot runs directly inside the emission, so it sees the background as it is at that
    // moment. Emitting before the colour change would record the press colour.
    connect(fixture.button, &LabelButton::clicked, fixture.button,
            [&] { backgroundDuringAction = fixture.button->background(); });
    QTest::mouseClick(fixture.handle(), Qt::LeftButton, {}, fixture.inside());
    QCOMPARE(backgroundDuringAction, ColourCode::LightYellow);
}

void TestLabelButton::releaseColourOfTheCoverButton()
{
    Fixture fixture(ColourCode::LightGrey, ColourCode::LightYellow);
    QVERIFY(fixture.exposed());
    QCOMPARE(fixture.shownColour(), lightGreyRgb);
    QTest::mousePress(fixture.handle(), Qt::LeftButton, {}, fixture.inside());
    QCOMPARE(fixture.shownColour(), pressRgb);
    QTest::mouseRelease(fixture.handle(), Qt::LeftButton, {}, fixture.inside());
    QCOMPARE(fixture.shownColour(), lightYellowRgb);
    // It never goes back to grey.
    QTest::mouseClick(fixture.handle(), Qt::MiddleButton, {}, fixture.inside(), 1000);
    QCOMPARE(fixture.shownColour(), lightYellowRgb);
}

void TestLabelButton::systemColourStartsThenWhite()
{
    // An entry that starts in the theme's window background is pure white after its first
    // press, whatever that background is.
    QPalette theme = QGuiApplication::palette();
    const QPalette original = theme;
    theme.setColor(QPalette::Base, QColor(0x20, 0x30, 0x40));
    QGuiApplication::setPalette(theme);
    // The palette belongs to the whole application, and QVERIFY and QCOMPARE return early on
    // failure. The guard puts it back on every way out, so that later tests don't inherit it.
    auto restore = qScopeGuard([&] { QGuiApplication::setPalette(original); });

    // Built after the palette change, so that the button starts with the altered Base colour.
    Fixture fixture(ColourCode::WindowBackground, ColourCode::White);
    QVERIFY(fixture.exposed());
    QCOMPARE(fixture.shownColour(), qRgb(0x20, 0x30, 0x40));
    QTest::mouseClick(fixture.handle(), Qt::LeftButton, {}, fixture.inside());
    QCOMPARE(fixture.shownColour(), whiteRgb);
}

void TestLabelButton::captionLayout()
{
    // Only properties are read here, so the button needs neither a window nor events.
    LabelButton button(QStringLiteral("Abrir Libro"), ColourCode::White, ColourCode::White);
    QCOMPARE(button.alignment(), Qt::AlignHCenter | Qt::AlignTop);
    QVERIFY(button.wordWrap());
    QCOMPARE(button.focusPolicy(), Qt::NoFocus);
}

void TestLabelButton::flatBorder()
{
    Fixture fixture;
    QVERIFY(fixture.exposed());
    const QImage image = fixture.button->grab().toImage();
    const QRgb border = ColourCode::toColor(LabelButton::borderColour).rgb();
    // A one-pixel line on every edge, and the background right inside it.
    QCOMPARE(image.pixel(0, image.height() / 2), border);
    QCOMPARE(image.pixel(image.width() - 1, image.height() / 2), border);
    QCOMPARE(image.pixel(image.width() / 2, 0), border);
    QCOMPARE(image.pixel(image.width() / 2, image.height() - 1), border);
    // One pixel in from both the left and the bottom edge, (1, 19) at 73 by 21: a border two
    // pixels thick would fail here.
    QCOMPARE(image.pixel(1, image.height() - 2), whiteRgb);
}

QTEST_MAIN(TestLabelButton)
#include "tst_labelbutton.moc"
