// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Figure.h"
#include "FigureDrawings.h"
#include "FigureView.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPaintDevice>
#include <QPainter>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

// A figure of two counters, 0 to 10, that records how it is drawn and moved.
class ProbeFigure : public Figure
{
public:
    // Both counters start halfway, so a step either way or a jump to either end shows as a change.
    int main = 5;
    int second = 5;
    // The points given to grab and dragTo, in card coordinates.
    QList<QPointF> grabs;
    QList<QPointF> drags;
    // Mutable because paint is const. This count tells a fresh drawing from a copied one: copying
    // a kept drawing leaves it as it was.
    mutable int paints = 0;
    // The ratio and the size in device pixels of whatever the figure was last painted on; 0 and an
    // invalid size until then.
    mutable qreal paintedRatio = 0;
    mutable QSize paintedPixels;

    QString subject() const override { return QStringLiteral("una prueba"); }
    QString description() const override
    {
        return QStringLiteral("Estado %1, %2.").arg(main).arg(second);
    }
    QString keyHelp() const override { return QStringLiteral("Flechas: mover."); }

    void paint(QPainter &painter) const override
    {
        ++paints;
        paintedRatio = painter.device()->devicePixelRatioF();
        paintedPixels = QSize(painter.device()->width(), painter.device()->height());
        painter.fillRect(QRectF(0, 0, 10, 10), Qt::black);
    }

    void step(Axis axis, int steps) override
    {
        // A reference, so that set can change the chosen counter in place. The sum may leave the
        // range: 9 + 3 is 12, which set cuts to 10.
        int &counter = axis == Axis::Main ? main : second;
        set(counter, counter + steps);
    }
    void stepToEnd(bool last) override { set(main, last ? 10 : 0); }

    // The handle is a square of the card; dragging it sets the main counter to its height.
    static constexpr QRectF handle{50, 50, 60, 60};
    bool isHandle(QPointF point) const override { return handle.contains(point); }
    void grab(QPointF point) override { grabs.append(point); }
    // The height is divided by 20 and cut to a whole number, so the card's y from 160 up to 180
    // gives 8.
    void dragTo(QPointF point) override
    {
        drags.append(point);
        set(main, int(point.y() / 20));
    }

private:
    // Emits changed only if the clamped value differs from the old one. A step past an end is
    // therefore silent, which movesArePacedForScreenReaders relies on when it presses End twice.
    void set(int &counter, int value)
    {
        value = std::clamp(value, 0, 10);
        if (value == counter)
            return;
        // Stored before the signal, so that whoever hears it reads the new state from description
        // and paint.
        counter = value;
        emit changed();
    }
};

// A view of a probe figure, shown on a screen at a card scale of 1.5.
struct ShownFigure
{
    // The view is shown but not waited for. Tests that send the mouse through the window or count
    // paints must call exposed first; those that send keys straight to the widget need not.
    explicit ShownFigure(QScreen *screen = QGuiApplication::primaryScreen())
    {
        // Set before the view is shown, so that its window is created on that screen and takes its
        // pixel ratio.
        view.setScreen(screen);
        view.setFigure(&figure);
        // The position is global, hence the offset from the screen's own corner. Of the geometry
        // fitted into the room just the size is used, and that size is what gives the scale of
        // 1.5.
        view.setGeometry(QRect(screen->geometry().topLeft() + QPoint(40, 40),
                               FigureView::geometryIn(QRect(0, 0, 335, 486)).size()));
        view.show();
    }

    bool exposed() { return QTest::qWaitForWindowExposed(&view); }
    // A point of the card, in the view's coordinates.
    QPoint at(QPointF cardPoint) const { return (cardPoint * view.scale()).toPoint(); }

    // Declared before the view so that it is destroyed after it: the view holds a pointer to this
    // figure.
    ProbeFigure figure;
    FigureView view;
};

// Sends a press and its release straight to the widget, with the auto-repeat flag that
// QTest::keyClick has no parameter for. sendEvent delivers before it returns and does not take
// ownership, so the events can live on the stack.
void sendKey(QWidget *widget, int key, Qt::KeyboardModifiers modifiers, bool autoRepeat)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, QString(), autoRepeat);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, QString(), autoRepeat);
    QApplication::sendEvent(widget, &release);
}

} // namespace

// The tests build their own figures and views, so nothing carries over from one to the next and
// their order does not matter. Those of keys, mouse and accessibility go through a ShownFigure;
// those of kept drawings mostly call FigureDrawings directly, where the budget in bytes and the
// pixel sizes can be chosen.
class TestFigureView : public QObject
{
    Q_OBJECT

private slots:
    void keysMoveTheFigureAsASlider_data();
    void keysMoveTheFigureAsASlider();
    void keysAskForTheReading_data();
    void keysAskForTheReading();
    void mouse_data();
    void mouse();
    void accessibleNameAndDescription();
    void pressActionAsksForTheReading();
    void movesArePacedForScreenReaders();
    void drawnOncePerSizeAndState();
    void aFigureShownAgainIsCopied();
    void aFigureDrawnAheadIsCopied();
    void drawingsKept_data();
    void drawingsKept();
    void drawingsWithinTheBudget_data();
    void drawingsWithinTheBudget();
    void cardMadeOfPiecesAsDrawnWhole_data();
    void cardMadeOfPiecesAsDrawnWhole();
    void drawnAtTheScreensRatio_data();
    void drawnAtTheScreensRatio();
    void geometryIn_data();
    void geometryIn();
};

void TestFigureView::keysMoveTheFigureAsASlider_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    // The counters expected after one key press, starting from 5 and 5.
    QTest::addColumn<int>("main");
    QTest::addColumn<int>("second");
    // A variable of the column's own type: QTest requires the streamed type to match, and a bare
    // Qt::NoModifier is the enumerator's type, not the flags'.
    const Qt::KeyboardModifiers none;
    QTest::newRow("Up raises the main quantity") << int(Qt::Key_Up) << none << 6 << 5;
    QTest::newRow("Down lowers it") << int(Qt::Key_Down) << none << 4 << 5;
    QTest::newRow("Right raises the second") << int(Qt::Key_Right) << none << 5 << 6;
    QTest::newRow("Left lowers it") << int(Qt::Key_Left) << none << 5 << 4;
    QTest::newRow("Home: the first value") << int(Qt::Key_Home) << none << 0 << 5;
    QTest::newRow("End: the last value") << int(Qt::Key_End) << none << 10 << 5;
    // Keys of the number pad arrive with KeypadModifier set, so the view cannot just demand that
    // there be no modifiers, though Ctrl must still stop it.
    QTest::newRow("Up on the keypad")
            << int(Qt::Key_Up) << Qt::KeyboardModifiers(Qt::KeypadModifier) << 6 << 5;
    QTest::newRow("Ctrl+Home is left to the window")
            << int(Qt::Key_Home) << Qt::KeyboardModifiers(Qt::ControlModifier) << 5 << 5;
    QTest::newRow("a letter moves nothing") << int(Qt::Key_A) << none << 5 << 5;
}

void TestFigureView::keysMoveTheFigureAsASlider()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, main);
    QFETCH(int, second);
    ShownFigure shown;
    // Moving the figure must not also ask for it to be read aloud.
    QSignalSpy reads(&shown.view, &FigureView::readRequested);
    QTest::keyClick(&shown.view, Qt::Key(key), modifiers);
    QCOMPARE(shown.figure.main, main);
    QCOMPARE(shown.figure.second, second);
    QCOMPARE(reads.count(), 0);
}

void TestFigureView::keysAskForTheReading_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("autoRepeat");
    QTest::addColumn<int>("reads");
    QTest::newRow("Space") << int(Qt::Key_Space) << false << 1;
    QTest::newRow("Return") << int(Qt::Key_Return) << false << 1;
    // Qt::Key_Return is the main keyboard's key and Qt::Key_Enter the number pad's, so both need
    // handling.
    QTest::newRow("Enter") << int(Qt::Key_Enter) << false << 1;
    // A key held down does not start the reading again and again.
    QTest::newRow("Space repeating") << int(Qt::Key_Space) << true << 0;
}

void TestFigureView::keysAskForTheReading()
{
    QFETCH(int, key);
    QFETCH(bool, autoRepeat);
    QFETCH(int, reads);
    ShownFigure shown;
    QSignalSpy requests(&shown.view, &FigureView::readRequested);
    sendKey(&shown.view, key, Qt::NoModifier, autoRepeat);
    QCOMPARE(requests.count(), reads);
    // The keys that ask for the reading leave the main counter alone.
    QCOMPARE(shown.figure.main, 5);
}

void TestFigureView::mouse_data()
{
    QTest::addColumn<QPointF>("from"); // card points
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<int>("reads");
    QTest::addColumn<int>("main");
    // The handle covers 50 to 110 both ways on the card, so (80, 80) lies inside it and (150, 250)
    // outside.
    const QPointF onHandle(80, 80);
    const QPointF offHandle(150, 250);
    QTest::newRow("a click off the handle reads") << offHandle << offHandle << 1 << 5;
    // The press grabs the handle, but without a movement nothing is dragged, the counter stays at
    // 5 and the release counts as a click.
    QTest::newRow("a click on the handle reads") << onHandle << onHandle << 1 << 5;
    // The drag ends at a height of 170: 170 / 20 is 8.5, cut to 8. The half keeps the result clear
    // of the rounding between card points and pixels.
    QTest::newRow("a drag of the handle moves it") << onHandle << QPointF(80, 170) << 0 << 8;
    QTest::newRow("a drag off the handle does nothing") << offHandle << QPointF(150, 170) << 0 << 5;
}

void TestFigureView::mouse()
{
    QFETCH(QPointF, from);
    QFETCH(QPointF, to);
    QFETCH(int, reads);
    QFETCH(int, main);
    ShownFigure shown;
    QVERIFY(shown.exposed());
    // The row's card points become pixels through this scale: (80, 80) is pressed at (120, 120).
    QCOMPARE(shown.view.scale(), 1.5);
    QSignalSpy requests(&shown.view, &FigureView::readRequested);
    // The events go to the window, not to the widget, so they take Qt's own mouse delivery.
    QWindow *window = shown.view.windowHandle();
    QTest::mousePress(window, Qt::LeftButton, {}, shown.at(from));
    // Through a point between, as a hand moves.
    QTest::mouseMove(window, shown.at((from + to) / 2));
    // In the click rows both moves go to the point already pressed, and they must not count as a
    // drag.
    QTest::mouseMove(window, shown.at(to));
    QTest::mouseRelease(window, Qt::LeftButton, {}, shown.at(to));
    QCOMPARE(requests.count(), reads);
    QCOMPARE(shown.figure.main, main);
    // The press alone grabs, once, whether or not a drag follows; a press off the handle does not
    // grab.
    QCOMPARE(shown.figure.grabs.size(), ProbeFigure::handle.contains(from) ? 1 : 0);
    // Drags are expected just in the row where the counter ends up away from 5.
    QCOMPARE(!shown.figure.drags.isEmpty(), main != 5);
}

void TestFigureView::accessibleNameAndDescription()
{
    ShownFigure shown;
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&shown.view);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::Graphic);
    QVERIFY(accessible->state().focusable);
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Figura: una prueba"));
    // The description is put together from the figure's state, the figure's key help and a last
    // sentence, the view's own, about the reading.
    QCOMPARE(accessible->text(QAccessible::Description),
             QStringLiteral("Estado 5, 5. Flechas: mover. Espacio o Intro: leer la figura en voz "
                            "alta."));
    // It follows the figure's state, however the state changed.
    shown.figure.step(Figure::Axis::Second, -2);
    // Asked of the same interface as before, so the text has to be made from the current state and
    // not kept from the first query.
    QCOMPARE(accessible->text(QAccessible::Description),
             QStringLiteral("Estado 5, 3. Flechas: mover. Espacio o Intro: leer la figura en voz "
                            "alta."));
    // Without a figure the name is empty, with no leading "Figura:".
    shown.view.setFigure(nullptr);
    QCOMPARE(accessible->text(QAccessible::Name), QString());
}

void TestFigureView::pressActionAsksForTheReading()
{
    ShownFigure shown;
    QSignalSpy requests(&shown.view, &FigureView::readRequested);
    QAccessibleActionInterface *actions
            = QAccessible::queryAccessibleInterface(&shown.view)->actionInterface();
    QVERIFY(actions);
    // The press action has to end in the same signal as Space or a click, since a screen reader
    // may offer the user this way alone.
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(requests.count(), 1);
}

void TestFigureView::movesArePacedForScreenReaders()
{
    ShownFigure shown;
    QSignalSpy moved(&shown.view, &FigureView::moved);
    // A key held down: the first change is told at once, the last when the pause is over, and
    // none of those between.
    for (int press = 0; press < 4; ++press)
        sendKey(&shown.view, Qt::Key_Up, Qt::NoModifier, press > 0);
    // The four presses take the counter from 5 to 9. The first, to 6, is told before sendKey
    // returns; 7 and 8 are never told.
    QCOMPARE(moved.count(), 1);
    QCOMPARE(moved.at(0).at(0).toString(), QStringLiteral("Estado 6, 5."));
    // Waits for the pause to run out, when the state reached by then, 9, is told.
    QTRY_COMPARE(moved.count(), 2);
    QCOMPARE(moved.at(1).at(0).toString(), QStringLiteral("Estado 9, 5."));
    // A key that changes nothing tells nothing.
    QTest::qWait(600);
    // The wait above lets the pause after the second telling end, so the first End, from 9 to 10,
    // is told at once. The second finds the counter at 10 already and the figure emits nothing.
    moved.clear();
    QTest::keyClick(&shown.view, Qt::Key_End);
    QTest::keyClick(&shown.view, Qt::Key_End);
    QCOMPARE(moved.count(), 1);
    QTest::qWait(600);
    // Waited out once more, to see that the second End was not merely put off until the pause
    // ended.
    QCOMPARE(moved.count(), 1);
}

void TestFigureView::drawnOncePerSizeAndState()
{
    ShownFigure shown;
    QVERIFY(shown.exposed());
    // The first paint comes through the event loop, so the count is tried until it arrives.
    QTRY_COMPARE(shown.figure.paints, 1);
    // Paints of the same state and size copy the drawing: a repaint, the focus and its frame.
    shown.view.repaint();
    shown.view.setFocus();
    // repaint paints before it returns, unlike update, so the count can be read right after it.
    shown.view.repaint();
    shown.view.clearFocus();
    shown.view.repaint();
    QCOMPARE(shown.figure.paints, 1);
    // Grown both ways, so that the card grows too and the kept drawing no longer fits.
    shown.view.resize(shown.view.size() + QSize(22, 32));
    shown.view.repaint();
    QCOMPARE(shown.figure.paints, 2);
    // The key moves the counter from 5 to 6, which makes the drawing out of date at the same size.
    QTest::keyClick(&shown.view, Qt::Key_Up);
    shown.view.repaint();
    QCOMPARE(shown.figure.paints, 3);
}

void TestFigureView::aFigureShownAgainIsCopied()
{
    ShownFigure shown;
    QVERIFY(shown.exposed());
    QTRY_COMPARE(shown.figure.paints, 1);
    ProbeFigure other;
    shown.view.setFigure(&other);
    shown.view.repaint();
    // A count of 1 shows that the figure changed to was drawn in its own right, not taken from the
    // first one's drawing.
    QCOMPARE(other.paints, 1);
    // Back to the first: its drawing is copied, not drawn again.
    shown.view.setFigure(&shown.figure);
    shown.view.repaint();
    QCOMPARE(shown.figure.paints, 1);
    // A figure that changes while another is shown is drawn again when it is shown.
    shown.view.setFigure(&other);
    shown.view.repaint();
    // The view is showing the other figure at this moment, so a change has to reach the kept
    // drawings of figures that are not shown as well.
    shown.figure.step(Figure::Axis::Main, 1);
    shown.view.setFigure(&shown.figure);
    shown.view.repaint();
    QCOMPARE(shown.figure.paints, 2);
    // Shown twice and unchanged, the other figure was copied the second time.
    QCOMPARE(other.paints, 1);
}

void TestFigureView::aFigureDrawnAheadIsCopied()
{
    ShownFigure shown;
    QVERIFY(shown.exposed());
    ProbeFigure next;
    shown.view.hide();
    shown.view.drawAhead(&next); // no room for it: nothing is drawn
    QCOMPARE(next.paints, 0);
    shown.view.show();
    // The drawing is made inside this call, before the figure is shown, which is why the count can
    // be checked on the next line.
    shown.view.drawAhead(&next);
    QCOMPARE(next.paints, 1);
    shown.view.setFigure(&next);
    shown.view.repaint();
    // Still 1: the drawing made ahead had the size and ratio the view paints with. If either
    // differed, the figure would be drawn a second time here.
    QCOMPARE(next.paints, 1);
}

void TestFigureView::drawingsKept_data()
{
    QTest::addColumn<QString>("then"); // what happens after figures 0, 1, 2 have been drawn
    QTest::addColumn<QList<int>>("kept");
    QTest::newRow("the two drawn last are kept") << QString() << QList<int>{1, 2};
    // After 0, 1 and 2 the store holds 1 and 2. Showing 1 again leaves 2 as the one used longest
    // ago, so drawing 3 pushes out 2.
    QTest::newRow("shown again, a figure is kept before the others")
            << QStringLiteral("show 1, then 3") << QList<int>{1, 3};
    // Figure 2 is dropped on its signal, without being drawn again, and 1 is left alone.
    QTest::newRow("a figure that changes is dropped")
            << QStringLiteral("change 2") << QList<int>{1};
    QTest::newRow("a figure destroyed is dropped") << QStringLiteral("destroy 1") << QList<int>{2};
    // The one asked for at the new size is drawn and kept.
    QTest::newRow("another size drops them all") << QStringLiteral("resize") << QList<int>{0};
}

void TestFigureView::drawingsKept()
{
    QFETCH(QString, then);
    QFETCH(QList<int>, kept);
    const QSize pixels(10, 10);
    // A drawing of 10 x 10 pixels at 4 bytes takes 400 bytes, so the budget is 800.
    FigureDrawings drawings(2 * pixels.width() * pixels.height() * 4); // two drawings' bytes
    // Held by pointers so that one of them can be destroyed while the store still has its drawing.
    std::array<std::unique_ptr<ProbeFigure>, 4> figures;
    for (auto &figure : figures)
        figure = std::make_unique<ProbeFigure>();
    // Draws with an empty card painter, so that the paints counted are the figure's alone, and
    // leaves the use to its default.
    const auto draw = [&](int index, QSize size) {
        Figure *figure = figures.at(std::size_t(index)).get();
        drawings.drawingOf(
                figure, size, 1, [](QPainter &, QSizeF) {},
                [figure](QPainter &painter) { figure->paint(painter); });
    };
    // The third drawing exceeds the budget and pushes out that of figure 0.
    for (int index : {0, 1, 2})
        draw(index, pixels);
    if (then == QStringLiteral("show 1, then 3")) {
        draw(1, pixels);
        QCOMPARE(figures[1]->paints, 1); // copied, not drawn again
        draw(3, pixels);
    } else if (then == QStringLiteral("change 2")) {
        figures[2]->step(Figure::Axis::Main, 1);
    } else if (then == QStringLiteral("destroy 1")) {
        // The store has to notice the destruction by itself: kept any longer, the entry would hang
        // on a dead pointer.
        figures[1].reset();
    } else if (then == QStringLiteral("resize")) {
        // 20 x 20 pixels take 1600 bytes, twice the whole budget, and the drawing is kept all the
        // same.
        draw(0, pixels * 2);
    }
    // The count matters beside the checks below: a destroyed figure cannot be asked about there,
    // so a drawing left over from it would show up just here.
    QCOMPARE(drawings.keptCount(), kept.size());
    for (int index = 0; index < int(figures.size()); ++index) {
        if (figures.at(std::size_t(index)))
            QCOMPARE(drawings.keeps(figures.at(std::size_t(index)).get()), kept.contains(index));
    }
}

void TestFigureView::drawingsWithinTheBudget_data()
{
    QTest::addColumn<int>("budget"); // in drawings of 10 x 10 pixels at a ratio of 1
    QTest::addColumn<qreal>("ratio");
    // "show N": figure N painted as the one shown; "ahead N": drawn ahead; "change N": it moves.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QList<int>>("kept");
    QTest::addColumn<QList<int>>("paints"); // of figures 0 to 3
    // The usual round: the figure on show is painted, then two others are drawn ahead in order of
    // preference.
    const QStringList aroundFirst{QStringLiteral("show 0"), QStringLiteral("ahead 1"),
                                  QStringLiteral("ahead 2")};
    QTest::newRow("room for three: the figure shown and both drawn ahead")
            << 3 << qreal(1) << aroundFirst << QList<int>{0, 1, 2} << QList<int>{1, 1, 1, 0};
    // Figures 0 and 1 fill the budget. Drawing 2 would cost one of them its place, so it is
    // refused before it is painted and its count stays 0.
    QTest::newRow("room for two: the second drawn ahead is not drawn")
            << 2 << qreal(1) << aroundFirst << QList<int>{0, 1} << QList<int>{1, 1, 0, 0};
    QTest::newRow("room for none: still the figure shown and one drawn ahead")
            << 0 << qreal(1) << aroundFirst << QList<int>{0, 1} << QList<int>{1, 1, 0, 0};
    // 20 x 20 pixels each, in a budget four times as large.
    QTest::newRow("at a ratio of 2 the budget holds as many drawings")
            << 3 << qreal(2) << aroundFirst << QList<int>{0, 1, 2} << QList<int>{1, 1, 1, 0};
    // Showing 1 copies the drawing made ahead. Figure 0 is then no longer on show, so it is the
    // one that gives way to 2.
    QTest::newRow("the next figure shown makes room for its own drawn ahead")
            << 2 << qreal(1)
            << QStringList{QStringLiteral("show 0"), QStringLiteral("ahead 1"),
                           QStringLiteral("show 1"), QStringLiteral("ahead 2")}
            << QList<int>{1, 2} << QList<int>{1, 1, 1, 0};
    // The second round finds both drawings kept, so neither count goes beyond 1.
    QTest::newRow("drawn ahead again, a kept drawing is copied")
            << 2 << qreal(1)
            << QStringList{QStringLiteral("show 0"), QStringLiteral("ahead 1"),
                           QStringLiteral("show 0"), QStringLiteral("ahead 1")}
            << QList<int>{0, 1} << QList<int>{1, 1, 0, 0};
    // A key held on the figure shown: it is drawn again at each step, the one ahead only once.
    QTest::newRow("the figure shown, moving, never pushes out the one drawn ahead")
            << 2 << qreal(1) << QStringList{QStringLiteral("show 0"),  QStringLiteral("ahead 1"),
                                            QStringLiteral("ahead 2"), QStringLiteral("change 0"),
                                            QStringLiteral("show 0"),  QStringLiteral("ahead 1"),
                                            QStringLiteral("ahead 2"), QStringLiteral("change 0"),
                                            QStringLiteral("show 0"),  QStringLiteral("ahead 1"),
                                            QStringLiteral("ahead 2")}
            << QList<int>{0, 1} << QList<int>{3, 1, 0, 0};
}

void TestFigureView::drawingsWithinTheBudget()
{
    QFETCH(int, budget);
    QFETCH(qreal, ratio);
    QFETCH(QStringList, steps);
    QFETCH(QList<int>, kept);
    QFETCH(QList<int>, paints);
    // The size in device pixels: 10 x 10 at a ratio of 1, 20 x 20 at a ratio of 2.
    const QSize pixels = QSize(10, 10) * ratio;
    // The budget is stated for a ratio of 1. At a ratio of 2, three drawings of 1600 bytes must
    // fit although 3 * 400 is 1200, so the store itself has to scale the budget by the square of
    // the ratio.
    FigureDrawings drawings(budget * 10 * 10 * 4);
    std::array<ProbeFigure, 4> figures;
    for (const QString &step : steps) {
        // A step is a verb and a figure's index, parted by one space.
        const QStringList words = step.split(QLatin1Char(' '));
        ProbeFigure &figure = figures.at(words.at(1).toUInt());
        if (words.at(0) == QStringLiteral("change")) {
            // Moving a figure makes its drawing out of date but does not draw it; the next "show"
            // of the row does.
            figure.step(Figure::Axis::Main, 1);
            continue;
        }
        const auto use = words.at(0) == QStringLiteral("show") ? FigureDrawings::Use::Shown
                                                               : FigureDrawings::Use::Ahead;
        // The result may be null for a figure drawn ahead without room, so it is checked for the
        // shown one alone.
        const QPixmap *drawing = drawings.drawingOf(
                &figure, pixels, ratio, [](QPainter &, QSizeF) {},
                [&figure](QPainter &painter) { figure.paint(painter); }, use);
        if (use == FigureDrawings::Use::Shown)
            QVERIFY(drawing); // the figure shown always has its drawing
    }
    QCOMPARE(drawings.keptCount(), kept.size());
    for (int index = 0; index < int(figures.size()); ++index) {
        QCOMPARE(drawings.keeps(&figures.at(std::size_t(index))), kept.contains(index));
        // The paints tell apart what the kept list cannot: a drawing copied, one made again and
        // one made only to be thrown away.
        QCOMPARE(figures.at(std::size_t(index)).paints, paints.at(index));
    }
}

void TestFigureView::cardMadeOfPiecesAsDrawnWhole_data()
{
    QTest::addColumn<QSize>("pixels");
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("1920 x 1080 maximized") << QSize(687, 998) << qreal(1);
    QTest::newRow("a ratio of 2") << QSize(944, 1372) << qreal(2);
    // 707 / 1.5 is 471.33, so edges of pieces worked out in logical units would not fall on whole
    // pixels by themselves.
    QTest::newRow("a ratio of 1.5, pieces of fractional logical size")
            << QSize(707, 1028) << qreal(1.5);
    QTest::newRow("smaller than the pieces: drawn whole") << QSize(40, 60) << qreal(1);
}

// The card the view draws, each drawing's made of pieces of a small one, pixel for pixel what
// painting it whole gives.
void TestFigureView::cardMadeOfPiecesAsDrawnWhole()
{
    QFETCH(QSize, pixels);
    QFETCH(qreal, ratio);
    ProbeFigure figure;
    // Even without any budget the figure asked for gets its drawing, so the result can be used
    // without a null check.
    FigureDrawings drawings(0);
    // The figure's painter is empty, which leaves the card alone in the drawing. Both images are
    // brought to one format so that their pixels compare like for like.
    const QImage pieces
            = drawings.drawingOf(&figure, pixels, ratio, &FigureView::paintCard, [](QPainter &) {})
                      ->toImage()
                      .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage whole(pixels, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and the card need not cover them all.
    whole.fill(Qt::transparent);
    // With the ratio set the painter works in logical units: 944 pixels at a ratio of 2 are 472
    // units wide, the size handed to paintCard below.
    whole.setDevicePixelRatio(ratio);
    {
        // The braces end the painter before the image's pixels are read.
        QPainter painter(&whole);
        painter.setRenderHint(QPainter::Antialiasing);
        FigureView::paintCard(painter, QSizeF(pixels) / ratio);
    }
    // Compared first, so that the loops below do not read outside the other image.
    QCOMPARE(pieces.size(), whole.size());
    for (int y = 0; y < whole.height(); ++y) {
        for (int x = 0; x < whole.width(); ++x) {
            if (pieces.pixel(x, y) != whole.pixel(x, y))
                QFAIL(qPrintable(QStringLiteral("differs at %1, %2").arg(x).arg(y)));
        }
    }
}

void TestFigureView::drawnAtTheScreensRatio_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<qreal>("ratio");
    // The names have to match those the platform gives its screens, since the test looks the
    // screen up by name.
    QTest::newRow("ratio 1") << QStringLiteral("ratio1") << qreal(1);
    QTest::newRow("ratio 2") << QStringLiteral("ratio2") << qreal(2);
}

void TestFigureView::drawnAtTheScreensRatio()
{
    QFETCH(QString, screen);
    QFETCH(qreal, ratio);
    const QList<QScreen *> screens = QGuiApplication::screens();
    const auto found = std::find_if(screens.begin(), screens.end(),
                                    [&](QScreen *each) { return each->name() == screen; });
    if (found == screens.end())
        QSKIP("the platform was not given the screens of screens.json");
    ShownFigure shown(*found);
    QVERIFY(shown.exposed());
    QCOMPARE(shown.view.devicePixelRatioF(), ratio);
    // How often it was painted does not matter here, just that the values recorded below come from
    // a real paint.
    QTRY_VERIFY(shown.figure.paints >= 1);
    // Drawn in the screen's own pixels, not scaled up from fewer.
    QCOMPARE(shown.figure.paintedRatio, ratio);
    // The view's size is in logical pixels; times the ratio it gives the device pixels the drawing
    // must have.
    QCOMPARE(shown.figure.paintedPixels, shown.view.size() * ratio);
}

void TestFigureView::geometryIn_data()
{
    QTest::addColumn<QRect>("room");
    QTest::addColumn<bool>("fits");
    // The room right of the book at 1024 x 768: narrow, so the width decides.
    QTest::newRow("narrow room") << QRect(799, 70, 217, 462) << true;
    // At 1366 x 768 and larger: the book's height decides.
    QTest::newRow("wide room") << QRect(799, 70, 559, 462) << true;
    // A card of 200 pixels and its shadow of 5.
    QTest::newRow("just wide enough") << QRect(799, 70, 205, 462) << true;
    // 204 less the shadow's 5 leaves a card of 199, one short of the least width.
    QTest::newRow("a pixel too narrow") << QRect(799, 70, 204, 462) << false;
    // The width of 600 is ample, so it is the height of 200 that rules this room out.
    QTest::newRow("too low to read") << QRect(799, 70, 600, 200) << false;
}

void TestFigureView::geometryIn()
{
    QFETCH(QRect, room);
    QFETCH(bool, fits);
    const QRect geometry = FigureView::geometryIn(room);
    // An empty rectangle is how geometryIn says that no readable card fits.
    QCOMPARE(!geometry.isEmpty(), fits);
    if (!fits)
        return;
    QVERIFY(room.contains(geometry));
    // The room that is left over lies to the right or below.
    QCOMPARE(geometry.topLeft(), room.topLeft());
    // The card keeps its shape, is wide enough to read and fills the room one way or the other.
    FigureView view;
    // The view is not shown: the card's rectangle follows from the geometry alone.
    view.setGeometry(geometry);
    const QRectF card = view.cardRect();
    QVERIFY(card.width() >= FigureView::minimumWidth);
    // The sizes are whole pixels, so the proportions can match only within a small tolerance.
    QVERIFY(qAbs(card.width() / card.height()
                 - Figure::cardSize.width() / Figure::cardSize.height())
            < 0.01);
    // One gap of at most a pixel is enough, the pixel being left for rounding; the other side may
    // have plenty of room to spare.
    QVERIFY(room.right() - geometry.right() <= 1 || room.bottom() - geometry.bottom() <= 1);
}

// Makes the QApplication that the widgets need before it runs the tests.
QTEST_MAIN(TestFigureView)
#include "tst_figureview.moc"
