// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Booklet.h"

#include "BookWindow.h"
#include "CalculatorWindow.h"
#include "CoverWindow.h"
#include "SpeechControl.h"

#include <QApplication>

Booklet::Booklet(SpeechFactory speechFactory, std::function<void()> prepareSpeech, QObject *parent)
    : QObject(parent)
    , m_speechFactory(std::move(speechFactory))
    , m_prepareSpeech(std::move(prepareSpeech))
{
    // The windows are tool windows, which Qt does not count; loaded windows are counted here.
    QApplication::setQuitOnLastWindowClosed(false);
}

Booklet::~Booklet()
{
    // The book window goes first: it stops its speech engine.
    m_book.reset();
    m_calculator.reset();
    m_cover.reset();
    for (const QPointer<QObject> &closing : std::as_const(m_unloading))
        delete closing.data();
}

int Booklet::run()
{
    start();
    return QApplication::exec();
}

void Booklet::start()
{
    loadCover()->showWindow();
}

void Booklet::openBook()
{
    // The book's picture is decoded on another thread while this one makes the window; its first
    // paint waits only for what is left of that.
    if (!m_book)
        BookWindow::decodePictureAhead();
    loadBook()->showWindow();
    if (m_cover)
        m_cover->hide();
}

void Booklet::openCalculator()
{
    CalculatorWindow *calculator = loadCalculator();
    if (!calculator->isVisible()) {
        calculator->showWindow();
        return;
    }
    // Without an owner or a taskbar entry, this is the way back to a calculator that is covered
    // by the book or that the window manager has minimized.
    if (calculator->isMinimized())
        calculator->showNormal();
    calculator->raise();
    calculator->activateWindow();
}

void Booklet::closeCalculator()
{
    if (m_calculator)
        m_calculator->hide();
}

void Booklet::end()
{
    if (m_ended)
        return;
    m_ended = true;
    // Nothing is asked and nothing is saved; the windows and the speech engine are destroyed
    // as soon as the event loop returns.
    for (QWidget *window :
         {static_cast<QWidget *>(m_calculator.get()), static_cast<QWidget *>(m_book.get()),
          static_cast<QWidget *>(m_cover.get())}) {
        if (window)
            window->hide();
    }
    emit ended();
    QCoreApplication::exit(0);
}

CoverWindow *Booklet::loadCover()
{
    if (!m_cover) {
        m_cover = std::make_unique<CoverWindow>();
        connect(m_cover.get(), &CoverWindow::openBookClicked, this, &Booklet::openBook);
        if (m_prepareSpeech)
            connect(m_cover.get(), &CoverWindow::painted, this, m_prepareSpeech,
                    Qt::SingleShotConnection);
        connect(m_cover.get(), &PictureWindow::closeBoxClicked, this, [this] { unload(m_cover); });
    }
    return m_cover.get();
}

BookWindow *Booklet::loadBook()
{
    if (!m_book) {
        m_book = std::make_unique<BookWindow>(m_speechFactory());
        connect(m_book.get(), &BookWindow::calculatorClicked, this, &Booklet::openCalculator);
        connect(m_book.get(), &BookWindow::exitClicked, this, &Booklet::end);
        // Closing the book ends the program; the hidden cover would otherwise keep an
        // invisible process running.
        connect(m_book.get(), &PictureWindow::closeBoxClicked, this, &Booklet::end);
    }
    return m_book.get();
}

CalculatorWindow *Booklet::loadCalculator()
{
    if (!m_calculator) {
        m_calculator = std::make_unique<CalculatorWindow>();
        connect(m_calculator.get(), &CalculatorWindow::closeClicked, this,
                &Booklet::closeCalculator);
        // The book's press figure shows what the calculator worked out.
        connect(m_calculator.get(), &CalculatorWindow::solved, this,
                [this](const SolveOutcome &outcome) {
                    if (m_book)
                        m_book->showCalculation(outcome);
                });
        connect(m_calculator.get(), &PictureWindow::closeBoxClicked, this,
                [this] { unload(m_calculator); });
    }
    return m_calculator.get();
}

template<typename Window>
void Booklet::unload(std::unique_ptr<Window> &window)
{
    if (!window)
        return;
    // The window is still inside its close event: it is deleted once that has returned.
    Window *closing = window.release();
    closing->hide();
    closing->deleteLater();
    m_unloading.append(closing);
    endIfNothingLoaded();
}

void Booklet::endIfNothingLoaded()
{
    if (!m_cover && !m_book && !m_calculator)
        end();
}
