// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class BookWindow;
class CalculatorWindow;
class CoverWindow;
class PictureWindow;
class SpeechControl;

// Owns the three windows from their first use to the end of the program and carries out the
// moves between them. A window is loaded while its object exists; closing a window with its
// close box unloads it, and the program ends when no window is left loaded.
class Booklet : public QObject
{
    Q_OBJECT

public:
    using SpeechFactory = std::function<SpeechControl *()>;

    // prepareSpeech, when given, readies on other threads what speechFactory will need (the
    // program: its plugin loaded); it is called once the cover has been painted.
    explicit Booklet(SpeechFactory speechFactory, std::function<void()> prepareSpeech = {},
                     QObject *parent = nullptr);
    ~Booklet() override;

    // Loads and shows the cover, then runs the event loop; returns the exit status.
    int run();
    // The start-up step of run() without the event loop.
    void start();

    void openBook();
    void openCalculator();
    void closeCalculator();
    void end();

    CoverWindow *cover() const { return m_cover.get(); }
    BookWindow *book() const { return m_book.get(); }
    CalculatorWindow *calculator() const { return m_calculator.get(); }
    bool hasEnded() const { return m_ended; }

signals:
    // The program is ending; the event loop has been told to stop.
    void ended();

private:
    CoverWindow *loadCover();
    BookWindow *loadBook();
    CalculatorWindow *loadCalculator();
    template<typename Window>
    void unload(std::unique_ptr<Window> &window);
    void endIfNothingLoaded();

    SpeechFactory m_speechFactory;
    std::function<void()> m_prepareSpeech;
    std::unique_ptr<CoverWindow> m_cover;
    std::unique_ptr<BookWindow> m_book;
    std::unique_ptr<CalculatorWindow> m_calculator;
    QList<QPointer<QObject>> m_unloading; // closed windows waiting for deletion
    bool m_ended = false;
};
