// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BookWindow.h"

#include "Announcer.h"
#include "Assets.h"
#include "ColourCode.h"
#include "Controls.h"
#include "EllipseShape.h"
#include "ErrorReportingApplication.h"
#include "Figure.h"
#include "FigureView.h"
#include "HydraulicPress.h"
#include "KeyClicks.h"
#include "LabelButton.h"
#include "NumberText.h"
#include "PageFigures.h"
#include "PageTable.h"
#include "PageTextBox.h"
#include "PickList.h"
#include "PressFigure.h"
#include "VoiceView.h"
#include "WidgetColours.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QTextCursor>
#include <QTimer>

namespace {

// Lays out the maximized book window over its picture and carries a page change from key or click
// to screen and voice. A click on an index entry calls showPage(), and the page keys reach it by
// clicking an entry too. showPage() hands the text to the speech control first and then fills the
// title, page label and text box. Word positions come back as signals and are marked in the box
// while m_followingSpeech is set; state changes update the voice controls. The constructor's order
// matters, because later create steps use objects made by earlier ones.
struct IndexControl
{
    QLatin1StringView name;
    quint32 initialBackground;
};

// The word being heard: black on a reading-marker yellow, readable under any theme.
constexpr quint32 spokenWordBackground = 0x0066E0FF;
// Both spoken-word values hold blue, green and red from the high byte down: 0x0066E0FF is blue
// 0x66, green 0xE0 and red 0xFF, which gives the yellow.
constexpr quint32 spokenWordText = 0x00000000;

// Index layout in twips: entry i starts at 2280 + 360 * i, so the twelfth is at 6240. An entry is
// 345 high, which leaves 15 between neighbours and ends the column at 6585, above the first button
// at 6840.
constexpr int indexLeft = 1560;
constexpr int indexTop = 2280;
constexpr int indexStep = 360;

// The figure stands on the table beside the book, its top level with the top of the book's
// boards on the picture (assets/book.svg: 70 px down), and this far from the picture and the
// window's edges.
constexpr int boardsTop = 70;
constexpr int figureMargin = 8;

QString stopHint()
{
    return QStringLiteral("Haga clic aquí o pulse Esc para dejar de leer");
}

// Shared by the constructor and decodePictureAhead(), so that both name the same picture.
PictureWindow::Frame bookFrame()
{
    return {.caption = BookWindow::bookTitle(),
            .clientSize = Twips::size(11220, 8340),
            .state = PictureWindow::ShowState::Maximized,
            .background = ColourCode::ButtonFace,
            .pictureName = QStringLiteral("book"),
            .pictureSize = QSize(791, 565)};
}

// A page as a screen reader names it: "Densidad, página 3" (the page label's capital would
// start a new sentence).
QString spokenPageName(int number)
{
    return QStringLiteral("%1, página %2").arg(PageTable::entry(number).title).arg(number);
}

QLabel *transparentLabel(const QString &caption, QWidget *parent)
{
    auto *label = new QLabel(caption, parent);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setAttribute(Qt::WA_TranslucentBackground);
    WidgetColours::setColour(label, QPalette::WindowText, ColourCode::ButtonText);
    return label;
}

// The switch has no default, so a compiler can warn when a state is added. Unavailable leaves the
// switch and shares the last return with any value that matches no case.
VoiceView::State voiceViewState(SpeechControl::State state)
{
    switch (state) {
    case SpeechControl::State::Starting:
        return VoiceView::State::Starting;
    case SpeechControl::State::Idle:
        return VoiceView::State::Idle;
    case SpeechControl::State::Speaking:
        return VoiceView::State::Speaking;
    case SpeechControl::State::Unavailable:
        break;
    }
    return VoiceView::State::Unavailable;
}

} // namespace

void BookWindow::decodePictureAhead()
{
    const PictureWindow::Frame frame = bookFrame();
    // There is no window yet to ask for its scale, so the primary screen's ratio is used. A
    // QGuiApplication with a screen must exist by now, as the pointer is used directly.
    Picture::decodeAhead(frame.pictureName, QGuiApplication::primaryScreen()->devicePixelRatio());
}

QString BookWindow::bookTitle()
{
    return QStringLiteral("Conceptos Básicos de Hidrostática");
}

BookWindow::BookWindow(SpeechControl *speech, QWidget *parent)
    : PictureWindow(bookFrame(), parent)
    , m_speech(speech)
    , m_pageNumberKeys(PageTable::pageCount)
{
    setObjectName(QStringLiteral("frmlibro"));
    setWindowIcon(Assets::bookletIcon());
    m_speech->setParent(this);
    createIndex();
    createPageArea();
    m_announcer = new Announcer(this);
    createReadAloud();
    createFigureView();
    setTabOrder(txttexto, chkvoz);
    setTabOrder(chkvoz, voz);
    setTabOrder(voz, cmbspeed);
    setTabOrder(cmbspeed, cmbtono);
    setTabOrder(cmbtono, picfigura);
    txttexto->setFocus();
    createKeys();
    load();
}

BookWindow::~BookWindow()
{
    // Stopping the engine may run the event loop for a moment (the audio back end does); let it
    // find this window whole rather than half destroyed.
    m_speech->disconnect(this);
    // An editable list that loses the focus as the window goes may still choose an item.
    cmbspeed->disconnect(this);
    cmbtono->disconnect(this);
    // Deleted while the child widgets and the members still exist, which would no longer hold in
    // the base destructor. A deleted child leaves its parent's list, so it is not deleted a second
    // time there.
    delete m_speech;
}

void BookWindow::createIndex()
{
    static const IndexControl indexControls[PageTable::pageCount] = {
            {QLatin1StringView("lblintroduccion"), ColourCode::White},
            {QLatin1StringView("lblfluidos"), ColourCode::White},
            {QLatin1StringView("lbldensidad"), ColourCode::WindowBackground},
            {QLatin1StringView("lblpesoespecifico"), ColourCode::White},
            {QLatin1StringView("lbltensionsuperficial"), ColourCode::White},
            {QLatin1StringView("lblpresionhidrostatica"), ColourCode::White},
            {QLatin1StringView("lblvasoscomunicantes"), ColourCode::White},
            {QLatin1StringView("lblviscosidad"), ColourCode::White},
            {QLatin1StringView("lblprincipiodearquimides"), ColourCode::White},
            {QLatin1StringView("lblpascal"), ColourCode::White},
            {QLatin1StringView("lblprensa"), ColourCode::White},
            {QLatin1StringView("lblautores"), ColourCode::White},
    };

    placeControl(transparentLabel(QStringLiteral("Índice"), this), QLatin1StringView("lblindice"),
                 Twips::rect(1560, 1680, 3615, 375), DesignFont::sansSerif(12, true));
    placeControl(transparentLabel(QStringLiteral("Pág."), this), QLatin1StringView("lblpag"),
                 Twips::rect(4680, 1800, 615, 375), DesignFont::sansSerif(9.75, true));

    // A one-pixel line from (1560, 2040) to (5280, 2040) under the two headings.
    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("Line1"));
    const QPoint from = Twips::point(1560, 2040);
    const QPoint to = Twips::point(5280, 2040);
    line->setGeometry(from.x(), from.y(), to.x() - from.x() + 1, 1);
    line->setAutoFillBackground(true);
    WidgetColours::setColour(line, QPalette::Window, ColourCode::WindowText);

    for (int i = 0; i < PageTable::pageCount; ++i) {
        const IndexControl &control = indexControls[i];
        const int number = i + 1;
        auto *entry = new LabelButton(PageTable::indexCaption(number), control.initialBackground,
                                      ColourCode::White, this);
        placeControl(entry, control.name,
                     Twips::rect(indexLeft, indexTop + indexStep * i, 3615, 345),
                     DesignFont::sansSerif(8.25, true));
        entry->setAccessibleName(spokenPageName(number));
        m_index[i] = entry;
        connect(entry, &LabelButton::clicked, this, [this, number] { showPage(number); });
    }

    txtcalculo = placeControl(new LabelButton(QStringLiteral("Cálculo de prensa Hidráulica"),
                                              ColourCode::White, ColourCode::White, this),
                              QLatin1StringView("txtcalculo"), Twips::rect(1560, 6840, 2295, 435),
                              DesignFont::sansSerif(8.25, true));
    lblsalir = placeControl(
            new LabelButton(QStringLiteral("Salir"), ColourCode::White, ColourCode::White, this),
            QLatin1StringView("lblsalir"), Twips::rect(4200, 6960, 1095, 315),
            DesignFont::sansSerif(8.25, true));
    connect(txtcalculo, &LabelButton::clicked, this, &BookWindow::calculatorClicked);
    connect(lblsalir, &LabelButton::clicked, this, &BookWindow::exitClicked);
}

void BookWindow::createKeys()
{
    const QString pageKeys = QStringLiteral(
            "Ctrl+Av Pág: página siguiente\nCtrl+Re Pág: página anterior\n"
            "Ctrl+Inicio, Ctrl+Fin: primera y última página\nSu número, de 1 a 12: esa página");
    for (LabelButton *entry : m_index)
        entry->setKeyHint(pageKeys);
    auto addKey = [this](QKeySequence key, void (BookWindow::*action)()) {
        auto *shortcut = new QShortcut(key, this, this, action, Qt::WindowShortcut);
        shortcut->setAutoRepeat(true);
    };
    addKey(QKeySequence(Qt::CTRL | Qt::Key_PageDown), &BookWindow::showNextPage);
    addKey(QKeySequence(Qt::CTRL | Qt::Key_PageUp), &BookWindow::showPreviousPage);
    addKey(QKeySequence(Qt::CTRL | Qt::Key_Home), &BookWindow::showFirstPage);
    addKey(QKeySequence(Qt::CTRL | Qt::Key_End), &BookWindow::showLastPage);
    // A digit waits about a second for the next one (1, then 0 to 2: pages 10 to 12).
    m_pageNumberTimer.setSingleShot(true);
    m_pageNumberTimer.setInterval(1000);
    connect(&m_pageNumberTimer, &QTimer::timeout, this, [this] {
        if (const std::optional<int> page = m_pageNumberKeys.giveUp())
            clickIndexEntry(*page);
    });
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, m_speech, &SpeechControl::stop);
    addKeyClick(this, {Qt::Key_F9}, txtcalculo);
    txtcalculo->setKeyHint(QStringLiteral("F9: cálculo de prensa hidráulica"));
    addKeyClick(this, {QKeySequence(Qt::CTRL | Qt::Key_Q)}, lblsalir);
    lblsalir->setKeyHint(QStringLiteral("Ctrl+Q: salir"));
}

void BookWindow::createPageArea()
{
    // Title, page label and text stay empty until the first showPage() call.
    lbltitulo = placeControl(new QLabel(this), QLatin1StringView("lbltitulo"),
                             Twips::rect(6240, 1680, 3855, 495),
                             DesignFont::sansSerif(12, true, true));
    lbltitulo->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lbltitulo->setAttribute(Qt::WA_TranslucentBackground);
    WidgetColours::setColour(lbltitulo, QPalette::WindowText, ColourCode::DarkBlue);

    lblpagina = placeControl(transparentLabel(QString(), this), QLatin1StringView("lblpagina"),
                             Twips::rect(6360, 2400, 1455, 375), DesignFont::sansSerif(8.25, true));

    txttexto = placeControl(new PageTextBox(this), QLatin1StringView("txttexto"),
                            Twips::rect(6360, 2880, 3735, 3735), DesignFont::sansSerif(9.75));
    txttexto->setReadOnly(true);
    // Has to follow setReadOnly(true), which sets interaction flags of its own. The keyboard flag
    // lets the read-only text be walked through and selected without a mouse.
    txttexto->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // A bar that is permanently there keeps the text width, and so the line breaks, independent of
    // the page's length.
    txttexto->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txttexto->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txttexto->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // With no horizontal bar, the end of a word wider than the box would be out of sight, so such
    // a word is broken between characters.
    txttexto->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    txttexto->setFocusPolicy(Qt::StrongFocus);
    txttexto->setTabChangesFocus(true);
    txttexto->setAccessibleName(QStringLiteral("Texto de la página"));
    WidgetColours::setColour(txttexto, QPalette::Base, ColourCode::WindowBackground);
    WidgetColours::setColour(txttexto, QPalette::Text, ColourCode::WindowText);
}

void BookWindow::createReadAloud()
{
    QLabel *lbltono = placeControl(transparentLabel(QStringLiteral("Tono"), this),
                                   QLatin1StringView("lbltono"), Twips::rect(6480, 6720, 495, 255));
    QLabel *lblvelocidad
            = placeControl(transparentLabel(QStringLiteral("Vel."), this),
                           QLatin1StringView("lblvelocidad"), Twips::rect(7680, 6720, 495, 255));

    auto makeList = [this](QLatin1StringView name, QRect geometry) {
        auto *list = placeControl(new PickList(this), name, geometry);
        list->setInsertPolicy(QComboBox::NoInsert);
        list->setMaxVisibleItems(12);
        WidgetColours::setColour(list, QPalette::Base, ColourCode::WindowBackground);
        WidgetColours::setColour(list, QPalette::Text, ColourCode::WindowText);
        list->setEditText(QStringLiteral("100"));
        return list;
    };
    cmbtono = makeList(QLatin1StringView("cmbtono"), Twips::rect(6480, 6960, 735, 315));
    cmbspeed = makeList(QLatin1StringView("cmbspeed"), Twips::rect(7680, 6960, 735, 315));
    cmbtono->setAccessibleName(lbltono->text());
    cmbspeed->setAccessibleName(lblvelocidad->text());
    cmbtono->setAccessibleDescription(QStringLiteral("tono de la voz"));
    cmbspeed->setAccessibleDescription(
            QStringLiteral("velocidad de lectura, en palabras por minuto"));
    lbltono->setBuddy(cmbtono);
    lblvelocidad->setBuddy(cmbspeed);

    chkvoz = placeControl(new QCheckBox(QStringLiteral("Leer"), this), QLatin1StringView("chkvoz"),
                          Twips::rect(8520, 6960, 735, 255));
    chkvoz->setLayoutDirection(Qt::RightToLeft); // the box stands to the right of the caption
    chkvoz->setAutoFillBackground(true);
    WidgetColours::setColour(chkvoz, QPalette::Window, ColourCode::WindowBackground);
    WidgetColours::setColour(chkvoz, QPalette::WindowText, ColourCode::MenuText);

    voz = placeControl(new VoiceView(this), QLatin1StringView("voz"),
                       Twips::rect(9360, 6720, 735, 615));
    voz->setAccessibleName(QStringLiteral("Voz"));
    auto *ellipse = placeControl(new EllipseShape(this), QLatin1StringView("Shape1"),
                                 Twips::rect(9360, 6720, 735, 615));
    ellipse->stackUnder(voz); // the voice's states are drawn over the ellipse, as they are seen

    // Only a pick from a list sets the voice: leaving it with its text does not.
    connect(cmbspeed, &PickList::picked, this, [this] {
        ErrorReportingApplication::reportingFailures(
                [this] { m_speech->setSpeed(parseInteger(cmbspeed->currentText())); });
    });
    connect(cmbtono, &PickList::picked, this, [this] {
        ErrorReportingApplication::reportingFailures(
                [this] { m_speech->setTone(parseInteger(cmbtono->currentText())); });
    });
    connect(voz, &VoiceView::clicked, m_speech, &SpeechControl::stop);
    connect(m_speech, &SpeechControl::stateChanged, this, &BookWindow::applySpeechState);
    connect(m_speech, &SpeechControl::wordReached, this, &BookWindow::highlightWord);
    connect(m_speech, &SpeechControl::wordsCleared, this, &BookWindow::clearHighlight);
    applySpeechState(m_speech->state());
}

void BookWindow::createFigureView()
{
    picfigura = new FigureView(this);
    picfigura->setObjectName(QStringLiteral("picfigura"));
    picfigura->hide(); // until a page with a figure is shown
    connect(picfigura, &FigureView::readRequested, this, &BookWindow::readFigure);
    connect(picfigura, &FigureView::moved, m_announcer, &Announcer::announce);
    // A little after the paint and its flush to the screen, when nothing else waits: the figures
    // drawn ahead hold up nothing the student is waiting for (pages come at most some 30 times
    // a second, a page key held).
    m_drawAhead = new QTimer(this);
    m_drawAhead->setSingleShot(true);
    m_drawAhead->setInterval(10);
    connect(m_drawAhead, &QTimer::timeout, this, [this] { drawFiguresAround(m_shownPage); });
    connect(picfigura, &FigureView::painted, m_drawAhead, qOverload<>(&QTimer::start));
}

void BookWindow::load()
{
    // Filled once, when the window is first loaded; nothing is selected and both boxes keep
    // showing their design text.
    for (int speed = 95; speed <= 225; ++speed)
        cmbspeed->addItem(formatInteger(speed));
    for (int tone = 100; tone <= 182; ++tone)
        cmbtono->addItem(formatInteger(tone));
    for (QComboBox *list : {cmbspeed, cmbtono}) {
        // QComboBox selects the first item added to an empty list and copies it to the edit field,
        // 95 for the speed. Clearing the index empties the field, so the text 100 has to be set
        // after it.
        list->setCurrentIndex(-1);
        list->setEditText(QStringLiteral("100"));
    }
}

void BookWindow::showPage(int number)
{
    const PageEntry &page = PageTable::entry(number);
    m_shownPage = number;
    // Speech already under way belongs to the text this box no longer shows.
    m_followingSpeech = false;
    // The voice is asked first, so that its first words are made while the page is laid out
    // and painted; its words are only marked once the box shows them (the event loop).
    readAloud(page.text);
    clearHighlight();
    lbltitulo->setText(page.title);
    lblpagina->setText(page.pageLabel);
    txttexto->setWrittenText(page.text);
    txttexto->verticalScrollBar()->setValue(0);
    const bool focusOnTheFigure = picfigura->hasFocus();
    const Figure *figureBefore = picfigura->figure();
    if (focusOnTheFigure && !figureOfPage(number))
        txttexto->setFocus(Qt::OtherFocusReason); // before the figure goes, taking the focus
    showFigure(number);
    m_announcer->announce(spokenPageName(number));
    // The figure under the focus is another one: it is said as on Tab (a screen reader is told
    // nothing of a name that changes).
    if (focusOnTheFigure && picfigura->figure() && picfigura->figure() != figureBefore)
        m_announcer->announce(picfigura->accessibleName() + QStringLiteral(". ")
                              + picfigura->accessibleDescription());
}

Figure *BookWindow::figureOfPage(int page)
{
    std::unique_ptr<Figure> &figure = m_figures.at(std::size_t(page - 1));
    if (!figure)
        figure = makePageFigure(page);
    return figure.get();
}

void BookWindow::showFigure(int page)
{
    picfigura->setFigure(figureOfPage(page));
    placeFigure();
}

// The figures the page keys show next, made and drawn once the page's own is on the screen, so
// that turning the page only copies them.
void BookWindow::drawFiguresAround(int page)
{
    if (page == 0 || !picfigura->isVisible())
        return;
    for (const int step : {+1, -1}) {
        int next = page + step;
        while (next >= 1 && next <= PageTable::pageCount && !pageHasFigure(next))
            next += step;
        if (next >= 1 && next <= PageTable::pageCount)
            picfigura->drawAhead(figureOfPage(next));
    }
}

void BookWindow::showCalculation(const SolveOutcome &outcome)
{
    const std::optional<PressValues> values = pressValues(outcome);
    if (!values)
        return;
    // Not announced: the calculator has told its result in its own window.
    if (auto *press = qobject_cast<PressFigure *>(figureOfPage(pressPage)))
        press->showCalculation(*values);
}

void BookWindow::resizeEvent(QResizeEvent *event)
{
    PictureWindow::resizeEvent(event);
    placeFigure();
}

// The room right of the book's picture, from the boards' top down to the window's bottom; the
// figure is scaled to it (on a large screen, larger than the book, so that it reads from the back
// of a classroom), and left out where the window is too narrow for it to be read.
void BookWindow::placeFigure()
{
    const int left = picture().logicalSize().width() + figureMargin;
    const QRect room(QPoint(left, boardsTop),
                     QPoint(width() - figureMargin - 1, height() - figureMargin - 1));
    const QRect geometry = FigureView::geometryIn(room);
    if (!geometry.isEmpty())
        picfigura->setGeometry(geometry);
    picfigura->setVisible(picfigura->figure() && !geometry.isEmpty());
}

void BookWindow::readFigure()
{
    const Figure *figure = picfigura->figure();
    if (!figure || chkvoz->checkState() != Qt::Checked)
        return;
    // The words heard are the figure's, not the page's: none is marked in the page text.
    m_followingSpeech = false;
    clearHighlight();
    m_speech->speak(figure->description());
}

void BookWindow::showNextPage()
{
    clickIndexEntryAfterShown(+1);
}

void BookWindow::showPreviousPage()
{
    clickIndexEntryAfterShown(-1);
}

void BookWindow::showFirstPage()
{
    clickIndexEntry(1);
}

void BookWindow::showLastPage()
{
    clickIndexEntry(PageTable::pageCount);
}

// Turns the page by an animated click on the neighbouring entry, so keys and mouse share the path
// through clicked() to showPage(). With page 3 shown, a first key press starts a click on entry 4;
// a second one finishes that click, which shows page 4, and then starts a click on entry 5.
void BookWindow::clickIndexEntryAfterShown(int step)
{
    // A page key pressed again before the last one's click is over counts from its page.
    for (LabelButton *entry : m_index)
        entry->finishPendingClick();
    // Zero means no page yet, and either key then opens page 1. Past the ends the result is 0 or
    // 13, which the check below drops; indexEntry() would throw on both.
    const int number = m_shownPage == 0 ? 1 : m_shownPage + step;
    if (number >= 1 && number <= PageTable::pageCount)
        indexEntry(number)->animateClick();
}

void BookWindow::clickIndexEntry(int number)
{
    for (LabelButton *entry : m_index)
        entry->finishPendingClick();
    indexEntry(number)->animateClick();
}

void BookWindow::keyPressEvent(QKeyEvent *event)
{
    // Ctrl+Home and Ctrl+End reach here only when a focused line edit kept them from the
    // shortcuts without using them (the lists' boxes do).
    if (event->modifiers() == Qt::ControlModifier
        && (event->key() == Qt::Key_Home || event->key() == Qt::Key_End)) {
        if (event->key() == Qt::Key_Home)
            showFirstPage();
        else
            showLastPage();
        event->accept();
        return;
    }
    const QString text = event->text();
    const bool plain
            = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (plain && text.size() == 1 && text.front().isDigit() && text.front().digitValue() >= 0) {
        typePageDigit(text.front().digitValue());
        event->accept();
        return;
    }
    PictureWindow::keyPressEvent(event);
}

void BookWindow::typePageDigit(int digit)
{
    m_pageNumberTimer.stop();
    for (const int page : m_pageNumberKeys.type(digit))
        clickIndexEntry(page);
    if (m_pageNumberKeys.isWaiting())
        m_pageNumberTimer.start();
}

void BookWindow::readAloud(const QString &text)
{
    if (chkvoz->checkState() != Qt::Checked) {
        // A voice lost with the sound output is tried again with every page shown, so that
        // "Leer" comes back once the output works again; speak() tries it by itself.
        if (m_speech->state() == SpeechControl::State::Unavailable)
            m_speech->retry();
        // m_followingSpeech stays false, as showPage() set it, so words still arriving from an
        // earlier page are not marked.
        return;
    }
    // From here on word positions count in this text, which showPage() puts in the box before it
    // returns to the event loop.
    m_followingSpeech = true;
    m_speech->speak(text);
}

void BookWindow::highlightWord(int position, int length)
{
    // Drops words of a text the box does not show and ranges outside it. In a text of 100
    // characters, position 95 with length 5 passes and with length 6 does not.
    if (!m_followingSpeech || position < 0 || length <= 0
        || position + length > txttexto->writtenText().size())
        return;
    // An extra selection marks the word without touching the text or the user's selection.
    QTextCursor word(txttexto->document());
    // Positions arrive as offsets in the written text, and documentPosition() turns them into
    // offsets in the document. The first call sets anchor and caret together; the second moves the
    // caret alone and so spans the word.
    word.setPosition(txttexto->documentPosition(position));
    word.setPosition(txttexto->documentPosition(position + length), QTextCursor::KeepAnchor);
    QTextEdit::ExtraSelection mark;
    mark.cursor = word;
    mark.format.setBackground(ColourCode::toColor(spokenWordBackground));
    mark.format.setForeground(ColourCode::toColor(spokenWordText));
    // Replaces the whole list, so the previous word loses its mark in the same step.
    txttexto->setExtraSelections({mark});
    keepInView(word);
}

void BookWindow::clearHighlight()
{
    if (!txttexto->extraSelections().isEmpty())
        txttexto->setExtraSelections({});
}

void BookWindow::keepInView(const QTextCursor &word)
{
    // The scroll bar counts lines, and the page's lines are all of one height: the word's first
    // line is brought down into view, or its last line up, without its first line leaving.
    QTextCursor start = word;
    start.setPosition(word.selectionStart());
    QTextCursor end = word;
    end.setPosition(word.selectionEnd());
    // Both rectangles are in viewport coordinates, so a negative top lies above the visible part.
    const QRect first = txttexto->cursorRect(start);
    const QRect last = txttexto->cursorRect(end);
    // Used as a divisor below, so it is kept at 1 or more even for an empty rectangle.
    const int lineHeight = qMax(1, first.height());
    const int below = last.bottom() - txttexto->viewport()->height();
    int lines = 0;
    // Both branches round up to whole lines. With 16-pixel lines, a top of -20 gives -(35 / 16) =
    // -2, and 15 pixels below give (15 + 15) / 16 = 1. The second branch moves no further than
    // first.top() / lineHeight: a top at 40 allows 2 lines and leaves the word's first line at 8,
    // still in view.
    if (first.top() < 0)
        lines = -((-first.top() + lineHeight - 1) / lineHeight);
    else if (below > 0)
        lines = qMin((below + lineHeight - 1) / lineHeight, first.top() / lineHeight);
    QScrollBar *scroll = txttexto->verticalScrollBar();
    // QScrollBar clamps the value to its range, so the ends of the page need no check here.
    scroll->setValue(scroll->value() + lines);
}

void BookWindow::applySpeechState(SpeechControl::State state)
{
    voz->setState(voiceViewState(state));
    const bool available = state != SpeechControl::State::Unavailable;
    chkvoz->setEnabled(available);
    const QString reason = available ? QString() : m_speech->unavailableReason();
    chkvoz->setToolTip(reason);
    if (!available) {
        voz->setToolTip(reason);
        // Why, for whoever reaches the rectangle: "Leer", greyed, is out of the focus order.
        if (!reason.isEmpty())
            voz->setAccessibleDescription(reason);
    } else if (state == SpeechControl::State::Speaking)
        voz->setToolTip(stopHint());
    else
        voz->setToolTip(VoiceView::describe(voiceViewState(state)));
    // Screen readers are not told of a changed description (Qt sends the object instead of the
    // text), so the change is announced to whoever is on the voice rectangle; a lost voice, which
    // greys "Leer" out of the focus order, is announced with its reason (which says that reading
    // aloud is not available) wherever the focus is.
    if (!available)
        m_announcer->announce(reason);
    else if (voz->hasFocus())
        m_announcer->announce(voz->accessibleDescription());
}
