// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "LabelButton.h"
#include "ProgramWindows.h"

#include <QLabel>
#include <QScreen>
#include <QTest>

#include <memory>

// Each test slot builds its own window, so no window state carries over from one row to the next.
// A slot with a partner ending in _data runs once per row of that partner, and the column names
// there must match the QFETCH names. Checks that depend on the window being on screen come after
// the wait for its exposure.
class TestWindowFrames : public QObject
{
    Q_OBJECT

private slots:
    void frame_data();
    void frame();
    void toolWindowWithCloseBoxOnly_data();
    void toolWindowWithCloseBoxOnly();
    void pictureAtTheTopLeft_data();
    void pictureAtTheTopLeft();
    void maximizedWindowsStayMaximized_data();
    void maximizedWindowsStayMaximized();
    void calculatorIsFixedAndCentred();
    void calculatorComesBackWhereItWasLeft();
};

void TestWindowFrames::frame_data()
{
    QTest::addColumn<WindowKind>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("maximized");
    QTest::addColumn<bool>("hasIcon");
    QTest::newRow("cover") << WindowKind::Cover << QStringLiteral("frmtapa")
                           << QStringLiteral("Tapa") << true << true;
    QTest::newRow("book") << WindowKind::Book << QStringLiteral("frmlibro")
                          << QStringLiteral("Conceptos Básicos de Hidrostática") << true << true;
    QTest::newRow("calculator") << WindowKind::Calculator << QStringLiteral("Calculo")
                                << QStringLiteral("Cálculo de Prensa Hidrostática") << false
                                << false;
}

void TestWindowFrames::frame()
{
    QFETCH(WindowKind, kind);
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(bool, maximized);
    QFETCH(bool, hasIcon);
    auto window = makeWindow(kind);
    window->showWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QCOMPARE(window->objectName(), name);
    QCOMPARE(window->windowTitle(), caption);
    QCOMPARE(window->isMaximized(), maximized);
    QCOMPARE(!window->windowIcon().isNull(), hasIcon);
    // A null icon lists no sizes, so the calculator row, which expects no icon, must skip this
    // check.
    if (hasIcon)
        QVERIFY(window->windowIcon().availableSizes().contains(QSize(32, 32)));
    // Pins the book's caption at 33 UTF-16 units: 9 + 1 + 7 + 1 + 2 + 1 + 12 for its four words
    // and three spaces, an accented letter counting as one.
    QCOMPARE(caption.size(), kind == WindowKind::Book ? 33 : int(caption.size()));
}

void TestWindowFrames::toolWindowWithCloseBoxOnly_data()
{
    // The rows must bring a "kind" column, the only one the test fetches.
    addWindowRows();
}

void TestWindowFrames::toolWindowWithCloseBoxOnly()
{
    QFETCH(WindowKind, kind);
    auto window = makeWindow(kind);
    const Qt::WindowFlags flags = window->windowFlags();
    // The window type is a value within the mask, not a single bit, and types share bits:
    // testFlag(Qt::Tool) would also accept Qt::SplashScreen. Masking and comparing tells them
    // apart.
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Tool);
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
}

void TestWindowFrames::pictureAtTheTopLeft_data()
{
    addWindowRows();
}

void TestWindowFrames::pictureAtTheTopLeft()
{
    QFETCH(WindowKind, kind);
    auto window = makeWindow(kind);
    window->showWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // Hide the controls: what is left is the picture over the window's background.
    for (QWidget *child : window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        child->hide();
    const QImage shown = window->grab().toImage();
    // Asked for at ratio 1, where one pixel of the picture is one logical pixel. pixelColor counts
    // device pixels, so the samples line up with a window that is drawn at ratio 1 too.
    const QPixmap picture = window->picture().pixmap(1.0);
    QCOMPARE(picture.deviceIndependentSize().toSize(), window->picture().logicalSize());
    const QImage pictureImage = picture.toImage();
    // Sample the picture unscaled at the top left.
    for (const QPoint point :
         {QPoint(0, 0), QPoint(100, 100), QPoint(300, 200), QPoint(450, 280)}) {
        // A point outside the grabbed image has no pixel to read. In the 500 x 298 calculator all
        // four points fall inside, the last at (450, 280).
        if (point.x() >= shown.width() || point.y() >= shown.height())
            continue;
        const QColor pictureColour = pictureImage.pixelColor(point);
        // Where the picture is not opaque, the window's background shows through and the colours
        // cannot be compared. On the calculator, (100, 100) and (300, 200) lie under the controls,
        // where the paper must be opaque, so those are compared.
        if (pictureColour.alpha() != 255)
            continue;
        QCOMPARE(shown.pixelColor(point), pictureColour);
    }
}

void TestWindowFrames::maximizedWindowsStayMaximized_data()
{
    QTest::addColumn<WindowKind>("kind");
    QTest::newRow("cover") << WindowKind::Cover;
    QTest::newRow("book") << WindowKind::Book;
}

void TestWindowFrames::maximizedWindowsStayMaximized()
{
    QFETCH(WindowKind, kind);
    auto window = makeWindow(kind);
    window->showWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QVERIFY(window->isMaximized());
    // Restoring or resizing it by the window manager's means: it goes back to maximized.
    window->setWindowState(Qt::WindowNoState);
    // The window may return to maximized only after further events, so this polls while events
    // run, until it holds or times out.
    QTRY_VERIFY(window->isMaximized());
    // The controls keep their design positions in the larger window.
    const auto buttons = window->findChildren<LabelButton *>();
    QVERIFY(!buttons.isEmpty());
    QCOMPARE(buttons.first()->x(), kind == WindowKind::Cover ? 16 : 104);
}

void TestWindowFrames::calculatorIsFixedAndCentred()
{
    CalculatorWindow window;
    window.showWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.size(), QSize(500, 298));
    // Equal minimum and maximum sizes leave no room for resizing.
    QCOMPARE(window.minimumSize(), window.maximumSize());
    const QPoint screenCentre = window.screen()->availableGeometry().center();
    // Centred before the frame is known: off by at most the frame's width.
    const QPoint offset = window.frameGeometry().center() - screenCentre;
    QVERIFY2(qAbs(offset.x()) <= 4 && qAbs(offset.y()) <= 4,
             qPrintable(QString::number(offset.x()) + QLatin1Char(',')
                        + QString::number(offset.y())));
}

void TestWindowFrames::calculatorComesBackWhereItWasLeft()
{
    CalculatorWindow window;
    window.showWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.move(window.pos() + QPoint(-40, 25));
    // Read back rather than computed, so the comparison below uses the position the window itself
    // reports after the move.
    const QPoint moved = window.pos();
    window.hide();
    // Showing the same object again must keep its position; centring on every show would fail
    // here.
    window.showWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.pos(), moved);
}

QTEST_MAIN(TestWindowFrames)
#include "tst_windowframes.moc"
