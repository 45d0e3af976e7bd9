// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "PageNumberKeys.h"
#include "PictureWindow.h"
#include "SpeechControl.h"

#include <QTimer>

#include <array>
#include <memory>

struct SolveOutcome;
class Announcer;
class Figure;
class FigureView;
class LabelButton;
class QCheckBox;
class QLabel;
class QTextCursor;
class QTimer;
class PageTextBox;
class PickList;
class VoiceView;

// frmlibro: the open book, with the index on the left, the page area on the right and the
// read-aloud controls at the bottom right. It owns the speech control.
class BookWindow : public PictureWindow
{
    Q_OBJECT

public:
    static QString bookTitle();
    // Decodes the book's picture ahead, on another thread, before the window is made.
    static void decodePictureAhead();

    // The speech control is taken over by the window.
    explicit BookWindow(SpeechControl *speech, QWidget *parent = nullptr);
    ~BookWindow() override;

    void showPage(int number);
    // The page of the entry below / above the one shown, by a click on that entry; the first
    // page when none is shown yet. Nothing past the last or the first page.
    void showNextPage();
    void showPreviousPage();
    void showFirstPage();
    void showLastPage();

    // A calculation of the calculator: page 11's figure shows its four values (the figure is
    // made if that page has not been shown yet). Nothing changes when it was not solved.
    void showCalculation(const SolveOutcome &outcome);

    // The speech control, for watching what it does.
    const SpeechControl *speech() const { return m_speech; }

signals:
    void calculatorClicked();
    void exitClicked();

protected:
    void resizeEvent(QResizeEvent *event) override;
    // Digits that no control takes (the lists do): a page by its number; Ctrl+Home, Ctrl+End.
    void keyPressEvent(QKeyEvent *event) override;

private:
    LabelButton *indexEntry(int number) const { return m_index.at(number - 1); }
    void createIndex();
    void createPageArea();
    void createReadAloud();
    void createKeys();
    void createFigureView();
    Figure *figureOfPage(int page);
    void showFigure(int page);
    void drawFiguresAround(int page);
    void placeFigure();
    void readFigure();
    void clickIndexEntryAfterShown(int step);
    void clickIndexEntry(int number);
    void typePageDigit(int digit);
    void load();
    void readAloud(const QString &text);
    void applySpeechState(SpeechControl::State state);
    void highlightWord(int position, int length);
    void clearHighlight();
    void keepInView(const QTextCursor &word);

    LabelButton *txtcalculo = nullptr;
    LabelButton *lblsalir = nullptr;
    QLabel *lbltitulo = nullptr;
    QLabel *lblpagina = nullptr;
    PageTextBox *txttexto = nullptr;
    PickList *cmbtono = nullptr;
    PickList *cmbspeed = nullptr;
    QCheckBox *chkvoz = nullptr;
    VoiceView *voz = nullptr;
    FigureView *picfigura = nullptr; // the page's figure, beside the book

    SpeechControl *const m_speech;
    Announcer *m_announcer = nullptr;
    QTimer *m_drawAhead = nullptr; // the figures around the page, once it is painted
    std::array<LabelButton *, 12> m_index; // lblintroduccion to lblautores
    // Each page's figure, made when its page is first shown; it keeps its state from then on.
    std::array<std::unique_ptr<Figure>, 12> m_figures;
    bool m_followingSpeech = false; // the box shows the text being spoken
    int m_shownPage = 0; // 0 before the first page is shown
    PageNumberKeys m_pageNumberKeys;
    QTimer m_pageNumberTimer; // the time a digit waits for the next one
};
