// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "book_figures.h"

#include "support/BenchClock.h"
#include "support/EventWait.h"
#include "support/FigureReport.h"
#include "support/LoopStallMeter.h"
#include "support/PaintWaiter.h"
#include "support/Samples.h"
#include "support/XClick.h"
#include "support/XGestures.h"

#include "BookControls.h"
#include "BookWindow.h"
#include "Booklet.h"
#include "Figure.h"
#include "FigureView.h"
#include "PageFigures.h"

#include <QApplication>
#include <QFile>

#include <malloc.h>
#include <unistd.h>

namespace {

constexpr int waitMs = 20000;
// Showing a page: rounds with the figure and without it, in turn, each of clicks on the figure
// pages one after the other.
constexpr int rounds = 10;
constexpr int clicksPerRound = 12;
// Holding a key or dragging: this long, a key step or a motion event at the pace of a held key
// (30 a second) and of a mouse (120 a second).
constexpr int gestureMs = 3000;
constexpr int keyIntervalMs = 33;
constexpr int motionIntervalMs = 8;
constexpr double frameMs = 16;
// A few MB for all the figures together, at a ratio of 1 (every pixel is four at a ratio of 2).
constexpr double memoryGoalMb = 5;
constexpr quint32 upKey = 0xff52;
constexpr quint32 downKey = 0xff54;

double msSince(qint64 startNs)
{
    return BenchClock::msBetween(startNs, BenchClock::nowNs());
}

void settle()
{
    EventWait::spin(20);
}

double residentMb()
{
    malloc_trim(0);
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.value(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

QList<int> figurePages()
{
    QList<int> pages;
    for (int page = 1; page <= PageTable::pageCount; ++page) {
        if (pageHasFigure(page))
            pages.append(page);
    }
    return pages;
}

// A page shown by an X click on its index entry, timed until its text and, when there is room
// for it, its figure have been painted and shown.
double clickPage(XClick &clicks, const BookWindow &book, int page, bool room = true)
{
    const BookControls ui(book);
    const bool withFigure = pageHasFigure(page) && room;
    PaintWaiter text;
    text.arm(PaintWaiter::widget(ui.txttexto->viewport()));
    PaintWaiter figure;
    if (withFigure)
        figure.arm(PaintWaiter::widget(ui.picfigura));
    const qint64 sentNs = clicks.click(ui.indexEntry(page));
    if (!text.wait(waitMs) || (withFigure && !figure.wait(waitMs)))
        qFatal("page %d was not painted", page);
    const double ms = msSince(sentNs);
    if (ui.picfigura->isVisible() != withFigure)
        qFatal("page %d: the figure is not shown as expected", page);
    settle();
    return ms;
}

// The book window as wide as the screen lets it, or too narrow for a figure beside the book:
// the window the program makes on a small screen.
void setRoomForFigures(BookWindow &book, bool room)
{
    const int narrow = book.picture().logicalSize().width() + 150;
    book.setMaximumWidth(room ? QWIDGETSIZE_MAX : narrow);
    if (room)
        book.showMaximized();
    if (!EventWait::until([&] { return (book.width() > narrow) == room; }, waitMs))
        qFatal("the book window did not become %s", room ? "wide" : "narrow");
    EventWait::spin(300);
}

// Pages shown in turn, in rounds with their figures and without them, by turns.
void showingPages(Booklet &booklet, XClick &clicks, const QList<int> &pages, const QString &what)
{
    BookWindow &book = *booklet.book();
    Samples with;
    Samples without;
    int next = 0;
    for (int round = 0; round < rounds; ++round) {
        const bool figure = round % 2 == 0;
        setRoomForFigures(book, figure);
        // The first after a resize is not timed.
        clickPage(clicks, book, pages.at(next++ % pages.size()), figure);
        for (int click = 0; click < clicksPerRound; ++click) {
            const int page = pages.at(next++ % pages.size());
            (figure ? with : without).add(clickPage(clicks, book, page, figure));
        }
    }
    setRoomForFigures(book, true);
    const QString title = QStringLiteral("show a figure's page [xcb], %1").arg(what);
    FigureReport::note(title + QStringLiteral(", with the figure"),
                       with.summary(QStringLiteral("ms")));
    FigureReport::note(title + QStringLiteral(", without it"),
                       without.summary(QStringLiteral("ms")));
    FigureReport::compare(title
                                  + QStringLiteral(" (X click to the painted text and figure, "
                                                   "against the same pages with the figure left "
                                                   "out)"),
                          with.median(), without.median(), QStringLiteral("ms"), 1.2);
}

// Where the figure's handle is, in the view: the card point farthest inside it (of a grid of
// 2 units), where a press is surely on it.
std::optional<QPoint> handleOf(const FigureView &view)
{
    constexpr int step = 2;
    const int columns = int(Figure::cardSize.width()) / step;
    const int rows = int(Figure::cardSize.height()) / step;
    QList<bool> on(columns * rows);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column)
            on[row * columns + column]
                    = view.figure()->isHandle(QPointF(column * step, row * step));
    }
    // The depth of a point: how many rings of points around it are all on the handle.
    const auto depth = [&](int column, int row) {
        int rings = 0;
        for (;; ++rings) {
            for (int dy = -rings; dy <= rings; ++dy) {
                for (int dx = -rings; dx <= rings; ++dx) {
                    const int x = column + dx;
                    const int y = row + dy;
                    if (x < 0 || y < 0 || x >= columns || y >= rows || !on[y * columns + x])
                        return rings;
                }
            }
        }
    };
    int best = 0;
    QPointF point;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            if (const int d = on[row * columns + column] ? depth(column, row) : 0; d > best) {
                best = d;
                point = QPointF(column * step, row * step);
            }
        }
    }
    if (best == 0)
        return std::nullopt;
    return (point * view.scale()).toPoint();
}

// The longest stall of the loop while a gesture runs, and how many times the figure changed.
void reportStall(const QString &gesture, int page, const LoopStallMeter &meter, int changes)
{
    FigureReport::atMost(QStringLiteral("figure of page %1 [xcb], %2: longest loop stall (%3 "
                                        "changes of the figure)")
                                 .arg(page)
                                 .arg(gesture)
                                 .arg(changes),
                         meter.longestMs(), QStringLiteral("ms"), frameMs);
}

void holdingAKey(const BookWindow &book, XGestures &gestures, int page)
{
    FigureView *view = BookControls(book).picfigura;
    view->activateWindow();
    view->setFocus(Qt::TabFocusReason);
    if (!EventWait::until([&] { return QApplication::focusWidget() == view; }, waitMs))
        qFatal("the figure of page %d does not take the focus", page);
    int changes = 0;
    const QMetaObject::Connection counting
            = QObject::connect(view->figure(), &Figure::changed, [&] { ++changes; });
    LoopStallMeter meter;
    meter.start();
    // Up and Down in turn, six steps each way, as a student goes back and forth.
    for (int tap = 0; tap * keyIntervalMs < gestureMs; ++tap) {
        gestures.tap((tap / 6) % 2 == 0 ? upKey : downKey);
        EventWait::spin(keyIntervalMs);
    }
    meter.stop();
    QObject::disconnect(counting);
    reportStall(QStringLiteral("a key held"), page, meter, changes);
}

void draggingTheHandle(const BookWindow &book, XGestures &gestures, int page)
{
    FigureView *view = BookControls(book).picfigura;
    settle(); // the keys still on their way
    const std::optional<QPoint> handle = handleOf(*view);
    if (!handle)
        return;
    int changes = 0;
    const QMetaObject::Connection counting
            = QObject::connect(view->figure(), &Figure::changed, [&] { ++changes; });
    // In the server's pixels (one screen, at the origin).
    const QPoint start
            = (QPointF(view->mapToGlobal(*handle)) * view->devicePixelRatioF()).toPoint();
    gestures.moveTo(start);
    EventWait::spin(50);
    gestures.press();
    LoopStallMeter meter;
    meter.start();
    // Down and right 35 pixels, up and left 70 and back to the start, each second: a handle
    // moves one way or both.
    for (int elapsed = 0; elapsed < gestureMs; elapsed += motionIntervalMs) {
        const int phase = elapsed % 1000;
        const int away = phase < 250   ? phase * 35 / 250
                         : phase < 750 ? 35 - (phase - 250) * 70 / 500
                                       : -35 + (phase - 750) * 35 / 250;
        gestures.moveTo(start + QPoint(away, away));
        EventWait::spin(motionIntervalMs);
    }
    meter.stop();
    gestures.release();
    settle();
    QObject::disconnect(counting);
    reportStall(QStringLiteral("its handle dragged"), page, meter, changes);
}

} // namespace

void benchmarkFigures(const std::function<std::unique_ptr<Booklet>()> &openedBooklet)
{
    XClick clicks;
    XGestures gestures;
    if (!clicks.isConnected() || !gestures.isConnected()) {
        FigureReport::note(QStringLiteral("figures"), QStringLiteral("no X display: not measured"));
        return;
    }
    const QList<int> pages = figurePages();
    const int lastPage = PageTable::pageCount; // the credits, without a figure

    // A fresh booklet: each figure is made and drawn at its page's first showing.
    std::unique_ptr<Booklet> booklet = openedBooklet();
    BookWindow &book = *booklet->book();
    clickPage(clicks, book, lastPage);
    EventWait::spin(300);
    const double before = residentMb();
    Samples firstShowings;
    for (const int page : pages)
        firstShowings.add(clickPage(clicks, book, page));
    clickPage(clicks, book, lastPage);
    EventWait::spin(300);
    const double after = residentMb();
    FigureReport::note(QStringLiteral("show a figure's page [xcb], the first time, the pages in "
                                      "order (each figure made and drawn ahead while the page "
                                      "before it is shown, the first one at its click)"),
                       firstShowings.summary(QStringLiteral("ms")));
    FigureReport::atMost(QStringLiteral("figures [xcb, ratio %1]: resident memory of all %2 made "
                                        "and shown once")
                                 .arg(book.devicePixelRatioF())
                                 .arg(pages.size()),
                         after - before, QStringLiteral("MB"),
                         memoryGoalMb * book.devicePixelRatioF() * book.devicePixelRatioF());

    // Back and forth between two pages, their figures kept; every figure's page in turn, each
    // figure drawn again once there are more than the view keeps.
    showingPages(*booklet, clicks, {pages.at(pages.size() - 2), pages.last()},
                 QStringLiteral("back and forth between two"));
    showingPages(*booklet, clicks, pages,
                 QStringLiteral("each of the %1 in turn").arg(pages.size()));

    for (const int page : pages) {
        clickPage(clicks, book, page);
        const FigureView *view = BookControls(book).picfigura;
        if (view->figure()->keyHelp().isEmpty())
            continue; // a figure that does not move
        holdingAKey(book, gestures, page);
        draggingTheHandle(book, gestures, page);
    }
}
