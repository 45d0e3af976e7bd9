// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

// Showing a page, against a bare text box doing the same: a window with one text box receiving a
// page's text, from a click on a bare button beside it or from a direct call. Each figure is the
// time from the click (or the call) until the text has been painted and shown. (Opening the book
// is timed by the start-up journeys, startup.py, from an X click in a process of its own.)

#include "book_figures.h"

#include "support/BenchClock.h"
#include "support/BookletClicks.h"
#include "support/EventWait.h"
#include "support/FigureReport.h"
#include "support/PaintWaiter.h"

#include "BookControls.h"
#include "BookWindow.h"
#include "Booklet.h"
#include "CoverWindow.h"
#include "DefaultSpeech.h"
#include "ErrorReportingApplication.h"
#include "LabelButton.h"
#include "PageTable.h"
#include "ProgramIdentity.h"

#include <QCheckBox>
#include <QFile>
#include <QFont>
#include <QPlainTextEdit>
#include <QPushButton>

#include <benchmark/benchmark.h>

#include <functional>
#include <malloc.h>
#include <map>
#include <memory>
#include <signal.h>
#include <string>

namespace {

constexpr int waitMs = 20000;
constexpr int iterations = 20;
constexpr int repetitions = 5;

const QString floorWindowName = QStringLiteral("floorbook");

// What the bare text box copies from the book's page text box: it is the same box, in a bare
// window. Its scroll bar, always shown in the book, is painted again with every page.
struct TextBoxLook
{
    QRect geometry;
    QFont font;
    Qt::ScrollBarPolicy verticalScrollBar = Qt::ScrollBarAsNeeded;
    QTextOption::WrapMode wordWrap = QTextOption::WordWrap;
};
TextBoxLook bookTextBox;

double msSince(qint64 startNs)
{
    return BenchClock::msBetween(startNs, BenchClock::nowNs());
}

void settle()
{
    EventWait::spin(20);
}

std::unique_ptr<Booklet> showCover()
{
    // As the program makes it (app/main.cpp).
    auto application = std::make_unique<Booklet>(createDefaultSpeech, loadDefaultSpeechAhead);
    PaintWaiter waiter;
    waiter.arm(PaintWaiter::windowNamed(QStringLiteral("frmtapa")));
    application->start();
    if (!waiter.wait(waitMs))
        qFatal("the cover was not painted");
    EventWait::spin(300);
    return application;
}

bool engineReady(const Booklet &application)
{
    return application.book()->speech()->state() != SpeechControl::State::Starting;
}

// Opens the book and waits until it has been painted and its speech engine has started.
void openBook(Booklet &application)
{
    PaintWaiter waiter;
    waiter.arm(PaintWaiter::windowNamed(QStringLiteral("frmlibro")));
    BookletClicks::click(control<LabelButton>(*application.cover(), u"lblabrirlibro"));
    if (!waiter.wait(waitMs))
        qFatal("the book was not painted");
    if (!EventWait::until([&] { return engineReady(application); }, waitMs))
        qFatal("the speech engine did not start");
}

std::unique_ptr<QWidget> floorWindow()
{
    auto window = std::make_unique<QWidget>();
    window->setObjectName(floorWindowName);
    auto *box = new QPlainTextEdit(window.get());
    box->setGeometry(bookTextBox.geometry);
    box->setFont(bookTextBox.font);
    box->setVerticalScrollBarPolicy(bookTextBox.verticalScrollBar);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setWordWrapMode(bookTextBox.wordWrap);
    box->setReadOnly(true);
    return window;
}

QPlainTextEdit *textBoxOf(QWidget *window)
{
    return window->findChild<QPlainTextEdit *>();
}

// Pages in an order in which each differs from the one before.
int pageForIteration(qint64 iteration)
{
    return int(iteration % PageTable::pageCount) + 1;
}

// The private sound server of the benchmark session (bench/session.sh), or 0 without one.
pid_t soundServerPid()
{
    QFile file(qEnvironmentVariable("PULSE_RUNTIME_PATH") + QStringLiteral("/pid"));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    return pid_t(file.readAll().trimmed().toInt());
}

enum class Server { Unused, Running, StoppedWhileReading, Absent };

void showPages(benchmark::State &state, Server server)
{
    const pid_t serverPid = server == Server::StoppedWhileReading ? soundServerPid() : 0;
    if (server == Server::StoppedWhileReading && serverPid <= 0) {
        state.SkipWithError("no private sound server: run inside bench/session.sh's session");
        return;
    }
    // No server listens there: every connection is refused at once.
    const QByteArray usualServer = qgetenv("PULSE_SERVER");
    if (server == Server::Absent)
        qputenv("PULSE_SERVER", "unix:/nonexistent/hidrostatica-bench");
    std::unique_ptr<Booklet> application = showCover();
    openBook(*application);
    BookWindow *book = application->book();
    if (server == Server::Running || server == Server::StoppedWhileReading) {
        BookletClicks::click(control<QCheckBox>(*book, u"chkvoz"));
        if (!control<QCheckBox>(*book, u"chkvoz")->isChecked()) {
            state.SkipWithError("Leer cannot be checked: the speech is unavailable");
            return;
        }
    }
    if (serverPid > 0) {
        // A page is heard for a while, then the server stops answering in the middle of it.
        BookletClicks::click(indexEntry(*book, 1));
        EventWait::spin(1000);
        ::kill(serverPid, SIGSTOP);
        EventWait::spin(300);
    }
    settle();
    // Not the page being read, so that the first click changes the text.
    qint64 iteration = serverPid > 0 ? 1 : 0;
    for (auto _ : state) {
        PaintWaiter waiter;
        waiter.arm(PaintWaiter::widget(control<QPlainTextEdit>(*book, u"txttexto")->viewport()));
        const qint64 clickedNs = BenchClock::nowNs();
        BookletClicks::click(indexEntry(*book, pageForIteration(iteration++)));
        if (!waiter.wait(waitMs))
            qFatal("the page text was not painted");
        state.SetIterationTime(msSince(clickedNs) / 1000.0);
        settle();
    }
    if (serverPid > 0) {
        ::kill(serverPid, SIGCONT);
        EventWait::spin(300);
    }
    if (server == Server::Absent) {
        application.reset();
        if (usualServer.isNull())
            qunsetenv("PULSE_SERVER");
        else
            qputenv("PULSE_SERVER", usualServer);
    }
}

void ShowPage_booklet(benchmark::State &state)
{
    showPages(state, Server::Unused);
}

void ShowPage_booklet_reading(benchmark::State &state)
{
    showPages(state, Server::Running);
}

void ShowPage_booklet_server_stopped(benchmark::State &state)
{
    showPages(state, Server::StoppedWhileReading);
}

void ShowPage_booklet_no_server(benchmark::State &state)
{
    showPages(state, Server::Absent);
}

// The floor window shown, then each round timed from showNext() until the box is painted.
void timeFloorPages(benchmark::State &state, QWidget &window, QPlainTextEdit &box,
                    const std::function<void()> &showNext)
{
    PaintWaiter shown;
    shown.arm(PaintWaiter::windowNamed(floorWindowName));
    window.showMaximized();
    if (!shown.wait(waitMs))
        qFatal("the floor window was not painted");
    settle();
    for (auto _ : state) {
        PaintWaiter waiter;
        waiter.arm(PaintWaiter::widget(box.viewport()));
        const qint64 startNs = BenchClock::nowNs();
        showNext();
        if (!waiter.wait(waitMs))
            qFatal("the floor text was not painted");
        state.SetIterationTime(msSince(startNs) / 1000.0);
        settle();
    }
}

void ShowPage_floor(benchmark::State &state)
{
    std::unique_ptr<QWidget> window = floorWindow();
    QPlainTextEdit *box = textBoxOf(window.get());
    qint64 iteration = 0;
    timeFloorPages(state, *window, *box, [&] {
        box->setPlainText(PageTable::entry(pageForIteration(iteration++)).text);
    });
}

// The same with the page asked for by a click on a bare button beside the box, as the booklet's
// is by a click on its index entry: the same mouse events through the same window.
void ShowPage_floor_click(benchmark::State &state)
{
    std::unique_ptr<QWidget> window = floorWindow();
    QPlainTextEdit *box = textBoxOf(window.get());
    auto *entry = new QPushButton(QStringLiteral("Densidad"), window.get());
    entry->setGeometry(16, 16, 160, 24);
    qint64 iteration = 0;
    QObject::connect(entry, &QPushButton::clicked, box, [&] {
        box->setPlainText(PageTable::entry(pageForIteration(iteration++)).text);
    });
    timeFloorPages(state, *window, *box, [entry] { BookletClicks::click(entry); });
}

// Collects the medians of the repetitions by benchmark name while printing as usual.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    RatioReporter()
        : ConsoleReporter(OO_Tabular)
    { }

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                m_medians[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

    double median(const std::string &name) const
    {
        const auto found = m_medians.find(name);
        return found == m_medians.end() ? 0 : found->second;
    }

private:
    std::map<std::string, double> m_medians;
};

void learnBookTextBox()
{
    std::unique_ptr<Booklet> application = showCover();
    openBook(*application);
    const QPlainTextEdit *box = control<QPlainTextEdit>(*application->book(), u"txttexto");
    bookTextBox
            = {box->geometry(), box->font(), box->verticalScrollBarPolicy(), box->wordWrapMode()};
    application.reset();
    settle();
}

void registerBenchmark(const char *name, void (*function)(benchmark::State &))
{
    benchmark::RegisterBenchmark(name, function)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(iterations)
            ->Repetitions(repetitions)
            ->ReportAggregatesOnly(true);
}

} // namespace

int main(int argc, char *argv[])
{
    // Every large block (a window's backing store, a picture) comes fresh from the system, as
    // it does when the program opens its book once. Without this, glibc learns to keep them
    // after the first round and the floor, freed and made again, would reuse warm memory.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ErrorReportingApplication qtApplication(argc, argv);
    setProgramIdentity();
    benchmark::Initialize(&argc, argv);

    // Also warms up what both sides share: fonts, styles and the first windows.
    learnBookTextBox();

    registerBenchmark("ShowPage/floor", ShowPage_floor);
    registerBenchmark("ShowPage/floor_click", ShowPage_floor_click);
    registerBenchmark("ShowPage/booklet", ShowPage_booklet);
    registerBenchmark("ShowPage/booklet_reading", ShowPage_booklet_reading);
    registerBenchmark("ShowPage/booklet_server_stopped", ShowPage_booklet_server_stopped);
    registerBenchmark("ShowPage/booklet_no_server", ShowPage_booklet_no_server);

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const QString platform = QGuiApplication::platformName();
    // The median of one benchmark against another's (a floor, or the booklet in other conditions).
    const auto compare = [&](const QString &title, const char *booklet, const char *floor) {
        const double bookletMs = reporter.median(booklet);
        const double floorMs = reporter.median(floor);
        if (bookletMs > 0 && floorMs > 0)
            FigureReport::compare(title.arg(platform), bookletMs, floorMs, QStringLiteral("ms"),
                                  1.2);
    };
    compare(QStringLiteral("show page [%1] (click to painted text, against a click on a bare "
                           "button that sets the text)"),
            "ShowPage/booklet", "ShowPage/floor_click");
    compare(QStringLiteral("show page while reading [%1] (against a click on a bare button)"),
            "ShowPage/booklet_reading", "ShowPage/floor_click");
    compare(QStringLiteral("show page [%1] (click to painted text, against setPlainText called "
                           "directly)"),
            "ShowPage/booklet", "ShowPage/floor");
    compare(QStringLiteral("show page while reading [%1] (click to painted text, Leer checked)"),
            "ShowPage/booklet_reading", "ShowPage/floor");
    compare(QStringLiteral("show page, sound server stopped while reading [%1] (click to painted "
                           "text, Leer checked)"),
            "ShowPage/booklet_server_stopped", "ShowPage/floor");
    compare(QStringLiteral("show page, server stopped against running [%1]"),
            "ShowPage/booklet_server_stopped", "ShowPage/booklet_reading");
    compare(QStringLiteral("show page, no sound server [%1] (click to painted text)"),
            "ShowPage/booklet_no_server", "ShowPage/floor");
    compare(QStringLiteral("show page, no sound server against one [%1]"),
            "ShowPage/booklet_no_server", "ShowPage/booklet");

    if (platform == QStringLiteral("xcb")) {
        benchmarkFigures([] {
            std::unique_ptr<Booklet> application = showCover();
            openBook(*application);
            return application;
        });
    }
    return 0;
}
