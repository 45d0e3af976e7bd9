// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Announcer.h"
#include "BookControls.h"
#include "BookWindow.h"
#include "Clicks.h"
#include "FigureDrawings.h"
#include "FigureView.h"
#include "PageFigures.h"
#include "PageTable.h"
#include "PlainSpaces.h"
#include "PressSolver.h"
#include "RecordingSpeech.h"

#include <QAccessible>
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>

namespace {

// The screens of screens.json, by name; the first one when the platform was not given them.
QScreen *screenNamed(const QString &name)
{
    // A null result means that no screen has this name. initTestCase turns that into a skip and
    // standsBesideTheBook into a failure, both before the pointer reaches a Book.
    const QList<QScreen *> screens = QGuiApplication::screens();
    const auto found = std::find_if(screens.begin(), screens.end(),
                                    [&](QScreen *screen) { return screen->name() == name; });
    return found == screens.end() ? nullptr : *found;
}

// The book window maximized on a screen, with a speech control that records its calls.
struct Book
{
    // The window is given the speech control in its constructor, so what the window asks to be
    // read goes to the recorder from the first moment. The window is already showing when the
    // constructor ends, but no page has been chosen: a test that needs one calls showPage itself.
    explicit Book(QScreen *screen)
        : speech(new RecordingSpeech)
        , window(speech)
    {
        // The screen is set before the window is shown, because a maximized window takes its size
        // from the screen it is on when it is maximized.
        window.setScreen(screen);
        window.showWindow();
    }

    // Asks for activation and waits for it, giving false when the wait times out. Tests that
    // depend on keyboard focus or shortcuts call this first and skip on false, since a platform
    // without window activation says nothing about the book.
    bool active()
    {
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }

    // Declared before window because members are initialized in declaration order and the window's
    // constructor takes this pointer. It stays reachable here so that a test can read what was
    // spoken and play the part of the speech engine.
    RecordingSpeech *speech;
    BookWindow window;
    // Built from window, so it has to be declared after it.
    const BookControls ui{window};
};

// Takes the description by way of the accessibility interface, the path a screen reader uses, and
// not from the figure's own text. The result goes through withPlainSpaces so that it can be
// compared with the texts in these tests, which are typed with ordinary spaces. The const_cast is
// there because queryAccessibleInterface takes a pointer to a non-const object.
QString description(const FigureView *view)
{
    return withPlainSpaces(QAccessible::queryAccessibleInterface(const_cast<FigureView *>(view))
                                   ->text(QAccessible::Description));
}

// The pages that have a figure.
const QList<int> pagesWithAFigure{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};

// The pressures follow from d = 1000 kg/m³ and g = 9.8 m/s²: 9800 × 0.40 = 3920 at the top face,
// 9800 × 0.60 = 5880 at the lower one, 9800 × 0.50 = 4900 at mid-height and 9800 × 1.20 = 11760 at
// the bottom. The key hints are left out, and the row for page 6 adds them.
const QString tankAsThePageOpens = QStringLiteral(
        "Un depósito con agua hasta 1,20 metros de profundidad, con paredes verticales y un tramo "
        "inclinado, y un cubo de 20 centímetros de lado sumergido. El agua empuja "
        "perpendicularmente a cada pared, al fondo y a cada cara del cubo, con una presión que "
        "crece con la profundidad: P igual a d por g por h. La cara de arriba del cubo está a h "
        "igual a 0,40 metros, donde la presión es 3920 pascales; la de abajo, a 0,60 metros, "
        "soporta 5880 pascales, y las de los lados, a media altura, 4900 pascales por igual. En el "
        "fondo la presión es 11760 pascales.");

// The two liquids balance when height times density is equal on both sides: 4.00 × 920 / 1000 =
// 3.68 cm of water, which leaves the water 4.00 − 3.68 = 0.32 cm lower. The heights compared have
// two decimals while the amount of oil has one, so both formats are under test.
const QString vesselsAsThePageOpens = QStringLiteral(
        "Cuatro vasos comunicantes de distinta forma, unidos por abajo por un conducto ancho: un "
        "vaso ancho, un embudo, un tubo estrecho y un tubo inclinado. Con 80 mililitros de agua en "
        "los vasos, la superficie libre queda a la misma altura en todos: h igual a 5,5 "
        "centímetros sobre el conducto. En el tubo en U hay 4,0 centímetros de aceite sobre el "
        "agua de la rama izquierda, sin mezclarse con ella. Medidas desde la superficie de "
        "separación, las alturas del aceite, h uno igual a 4,00 centímetros, y del agua en la otra "
        "rama, h dos igual a 3,68 centímetros, son inversamente proporcionales a sus densidades, d "
        "uno igual a 920 kilogramos por metro cúbico y d dos igual a 1000 kilogramos por metro "
        "cúbico: el agua, más densa, queda 0,32 centímetros más baja.");

// One chain of numbers: 20 N / 10 cm² = 2 N/cm², and 2 × 40 cm² = 80 N, 4 times the push. The
// volume moved is 10 × 2 = 20 cm³, so the larger piston rises 20 / 40 = 0.5 cm. The work agrees on
// both sides: 20 N × 0.02 m = 80 N × 0.005 m = 0.4 J. A change to any starting value has to be
// carried through the whole text.
const QString pressAtStart = QStringLiteral(
        "Sobre el émbolo menor, de superficie S dos igual a 10 centímetros cuadrados, se aplica "
        "una fuerza F dos igual a 20 newtons: la presión del líquido aumenta en P igual a F dos "
        "entre S dos igual a 2 newtons por centímetro cuadrado. Esa presión se transmite a todo "
        "el líquido y empuja hacia arriba el émbolo mayor, de superficie S uno igual a 40 "
        "centímetros cuadrados, con una fuerza F uno igual a 80 newtons: 4 veces F dos, tantas "
        "como S uno contiene a S dos. Cuando el émbolo menor baja d dos igual a 2 centímetros, el "
        "mayor sube d uno igual a 0,5 centímetros, sea cual sea la fuerza: el líquido que sale de "
        "un cilindro, S dos por d dos igual a 20 centímetros cúbicos, entra en el otro, S uno por "
        "d uno igual a 20 centímetros cúbicos. Lo que se gana en fuerza se pierde en recorrido: F "
        "dos por d dos igual a F uno por d uno igual a 0,4 julios.");

// The speeds are those at the middle of six equal layers, v × (i + 0.5) / 6 for i from 0 to 5.
// With v = 4 this gives 0.33, 1.00, 1.67, 2.33, 3.00 and 3.67, written with one decimal. Hence the
// lowest layer is not at rest and the highest is slower than the plate.
const QString flowAsThePageOpens = QStringLiteral(
        "Aceite entre una placa fija, abajo, y otra que se mueve arriba a v igual a 4 centímetros "
        "por segundo, en régimen laminar: avanza en seis capas paralelas que se deslizan unas "
        "sobre otras con velocidades distintas, más despacio cuanto más cerca están de la placa "
        "fija; de abajo arriba, 0,3; 1,0; 1,7; 2,3; 3,0 y 3,7 centímetros por segundo. Entre cada "
        "capa y las contiguas aparecen fuerzas de rozamiento interno que se oponen a su movimiento "
        "relativo: frenan a la más rápida y arrastran a la más lenta, y son mayores cuanto más "
        "deprisa se mueve la placa.");

// The piston adds 10 N / 0.005 m² = 2000 Pa, and the water adds 9800 Pa for each metre of depth:
// 2000 + 490 = 2490 at 0.05 m, 2000 + 2450 = 4450 at 0.25 m, 2000 + 3920 = 5920 at 0.40 m and 2000
// + 4900 = 6900 at 0.50 m.
const QString pascalAsThePageOpens = QStringLiteral(
        "Un recipiente cerrado, lleno de agua, con un émbolo de S igual a 50 "
        "centímetros cuadrados en el cuello y una rama inclinada hacia abajo. El "
        "émbolo empuja con F igual a 10 newtons y añade en su cara, la que toca el "
        "agua, la presión P cero igual a F entre S igual a 2000 pascales, que se transmite "
        "íntegra a todos los puntos del líquido. A una profundidad h, la presión "
        "es P igual a P cero más ro g h: bajo el techo, a 0,05 metros, 2490 "
        "pascales; en la pared izquierda, a 0,25 metros, 4450 pascales; en el "
        "fondo, a 0,40 metros, 5920 pascales; en el extremo de la rama, a 0,50 "
        "metros, 6900 pascales. Todas son 2000 pascales mayores que sin el émbolo.");

// Starts with a space because it is appended directly after the full stop of the sentence before
// it. Some rows spell the same words inside a longer literal, so a change of wording has to be
// made there too.
const QString readHint = QStringLiteral(" Espacio o Intro: leer la figura en voz alta.");

// Serves twice: as the start of page 3's description when the page opens, and as the state to
// which Home and then End must return. The ratio is 7874 / 240 = 32.8.
const QString ironAndCork = QStringLiteral(
        "Dos cubos del mismo volumen, 1 litro, es decir, 0,001 metros cúbicos, uno de corcho y "
        "otro de hierro, cada uno en una balanza. Tienen distinta masa: el de corcho, 0,240 "
        "kilogramos, y el de hierro, 7,874 kilogramos. Sus densidades, d igual a m entre V, son "
        "240 kilogramos por metro cúbico y 7874 kilogramos por metro cúbico: el hierro es 32,8 "
        "veces más denso que el corcho.");

// Half a litre under water is enough, since 500 / 1000 = 50 %. The weight is 0.5 kg × 9.8 = 4.9 N,
// and a whole litre of displaced water would push with 1 kg × 9.8 = 9.8 N. readingAloud compares
// the spoken text with this whole string, so it must stay free of key hints.
const QString pineInWater = QStringLiteral(
        "La madera de pino flota en el agua con el 50 % de su volumen sumergido: el empuje iguala "
        "su peso, 4,9 newtons; con todo su volumen sumergido recibiría 9,8 newtons. Su densidad, "
        "500 kilogramos por metro cúbico, es menor que la del agua, 1000 kilogramos por metro "
        "cúbico.");

} // namespace

// The figure beside the book: where it stands, which page has one, its name and description,
// its keys and its reading aloud.
class TestBookFigures : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the private slots by itself: initTestCase once at the start, init before each
    // data row, and a slot ending in _data to fill the table for the test of the same name. A new
    // test has to be declared here to be run.
    void initTestCase();
    void init();

    void figureOnlyForAPageThatHasOne_data();
    void figureOnlyForAPageThatHasOne();
    void nothingBeforeTheFirstPage();
    void standsBesideTheBook_data();
    void standsBesideTheBook();
    void accessibleNameAndDescription_data();
    void accessibleNameAndDescription();
    void followsTheToneListInTheFocusOrder();
    void pageKeyWithTheFocusOnTheFigure_data();
    void pageKeyWithTheFocusOnTheFigure();
    void keysChangeTheStateAndTheDescription_data();
    void keysChangeTheStateAndTheDescription();
    void stateIsKeptFromOneShowingToTheNext();
    void calculationShownOnThePressFigure();
    void figuresOfTheNextPagesDrawnAhead_data();
    void figuresOfTheNextPagesDrawnAhead();
    void readingAloud_data();
    void readingAloud();
    void figureReadingStops_data();
    void figureReadingStops();

private:
    // Set once in initTestCase and shared by the tests. The application owns the screen, so
    // nothing here deletes it.
    QScreen *m_screen = nullptr; // 1366 x 768, the booklet's common screen
};

void TestBookFigures::initTestCase()
{
    // A skip inside initTestCase skips the whole test case, so the later tests can use m_screen
    // without checking it for null.
    m_screen = screenNamed(QStringLiteral("1366x768"));
    if (!m_screen)
        QSKIP("the platform was not given the screens of screens.json");
}

void TestBookFigures::init()
{
    // The expected texts have a decimal comma, as in 0,40, and the machine running the tests may
    // have another locale. QLocale objects made from here on take this default, so it must be set
    // before a test builds its Book.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
}

// The rows come from the page table and the expected answers from pagesWithAFigure, two
// independent sources. A page added to the table is tested at once and is expected to have no
// figure until its number is put in that list.
void TestBookFigures::figureOnlyForAPageThatHasOne_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("figure");
    for (const PageEntry &page : PageTable::entries()) {
        // Kept in a variable so that the bytes behind constData() are still there while newRow
        // copies them for the row's name.
        const QByteArray tag
                = "page " + QByteArray::number(page.number) + ", " + page.title.toUtf8();
        QTest::newRow(tag.constData()) << page.number << pagesWithAFigure.contains(page.number);
    }
}

void TestBookFigures::figureOnlyForAPageThatHasOne()
{
    QFETCH(int, page);
    QFETCH(bool, figure);
    // A new window for each row, so no page or figure state is carried over from the row before.
    Book book(m_screen);
    QVERIFY(QTest::qWaitForWindowExposed(&book.window));
    // From the page with a figure, so that a page without one is seen to take it away.
    book.window.showPage(9);
    book.window.showPage(page);
    // Visibility and content are checked separately: a view that was hidden but still held the
    // previous page's figure would pass here and fail on the next line.
    QCOMPARE(book.ui.picfigura->isVisible(), figure);
    QCOMPARE(book.ui.picfigura->figure() != nullptr, figure);
}

void TestBookFigures::nothingBeforeTheFirstPage()
{
    // No showPage call follows, so this is the state that the constructor and showWindow leave:
    // neither a visible view nor a figure in it.
    Book book(m_screen);
    QVERIFY(QTest::qWaitForWindowExposed(&book.window));
    QVERIFY(!book.ui.picfigura->isVisible());
    QVERIFY(!book.ui.picfigura->figure());
}

void TestBookFigures::standsBesideTheBook_data()
{
    QTest::addColumn<QString>("screen");
    // The card the room beside the book leaves at the least: just legible on the smallest
    // screen; taller than the book on the others, where the window is higher than the book.
    QTest::addColumn<QSize>("smallestCard");
    // The size is a lower bound in both directions. A card of 210 x 280 would fail this row for
    // its height, although it is wide enough.
    QTest::newRow("1024x768") << QStringLiteral("1024x768") << QSize(200, 290);
    QTest::newRow("1366x768") << QStringLiteral("1366x768") << QSize(460, 670);
    QTest::newRow("1920x1080") << QStringLiteral("1920x1080") << QSize(670, 980);
}

void TestBookFigures::standsBesideTheBook()
{
    QFETCH(QString, screen);
    QFETCH(QSize, smallestCard);
    QScreen *shownOn = screenNamed(screen);
    // Without this check a missing screen would reach setScreen as null, and the measurements
    // below would be taken on some other screen.
    QVERIFY(shownOn);
    Book book(shownOn);
    QVERIFY(QTest::qWaitForWindowExposed(&book.window));
    // Retried because the window system may confirm the maximized state some time after the show
    // call. The positions below are only meaningful once the window has its final size.
    QTRY_VERIFY(book.window.isMaximized());
    QCOMPARE(book.window.screen(), shownOn);
    book.window.showPage(9);
    FigureView *figure = book.ui.picfigura;
    QVERIFY(figure->isVisible());
    const QRect placed = figure->geometry();
    // The card is the drawing inside the view, smaller than the widget when there is a margin for
    // the shadow, so the limit for legibility is applied to it and not to the widget's geometry.
    const QSize card = figure->cardRect().size().toSize();
    QVERIFY2(card.width() >= smallestCard.width() && card.height() >= smallestCard.height(),
             qPrintable(QStringLiteral("%1 x %2").arg(card.width()).arg(card.height())));
    // Level with the top of the book's boards, and scaled to the room right of the picture: as
    // wide as it lets, or as high, down to the window's bottom (8 px clear, and the shadow).
    QCOMPARE(placed.top(), 70);
    // The free area runs from the right edge of the book's picture to the window's bottom right
    // corner. The logical size is used because widget geometry is in logical pixels too, whatever
    // the screen's scale.
    const QRect room(QPoint(book.window.picture().logicalSize().width(), 0),
                     book.window.rect().bottomRight());
    // Adds up to 15 pixels. In a window 1366 pixels wide, right() is 1365, so a figure limited by
    // the width must reach at least x = 1350.
    constexpr int slack = 8 + 6 + 1;
    // One of the two edges is enough: the figure keeps its proportions, so it grows until it meets
    // the nearer limit and may leave space in the other direction.
    QVERIFY2(placed.right() >= room.right() - slack || placed.bottom() >= room.bottom() - slack,
             qPrintable(QStringLiteral("%1 x %2 in a room of %3 x %4")
                                .arg(placed.width())
                                .arg(placed.height())
                                .arg(room.width())
                                .arg(room.height())));
    // Wholly on the screen, in the window.
    QVERIFY(book.window.rect().contains(placed));
    // The position is turned into global coordinates because a screen's geometry lies in the
    // virtual desktop, where a second screen does not begin at 0, 0.
    QVERIFY(shownOn->geometry().contains(QRect(figure->mapToGlobal(QPoint(0, 0)), placed.size())));
    // Never over the book's picture nor any control.
    QVERIFY(!placed.intersects(QRect(QPoint(0, 0), book.window.picture().logicalSize())));
    // Limited to direct children because a widget's geometry is relative to its parent. That of a
    // grandchild would be in other coordinates than placed and could not be compared with it.
    for (QWidget *control : book.window.findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        // A hidden control still has a geometry but covers nothing, so it may share the place of
        // the figure.
        if (control != figure && control->isVisible())
            QVERIFY2(!placed.intersects(control->geometry()), qPrintable(control->objectName()));
    }
}

// Both texts are compared whole, so these rows fix the exact wording a screen reader gets as the
// page opens. The arrow, Home and End hints appear just in the rows of figures that have a state
// to change; pages 1, 2, 4 and 5 end with the reading hint alone.
void TestBookFigures::accessibleNameAndDescription_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    // In the tilted glass the surface is still level, so along walls 10 cm apart the water differs
    // from its mean height by 5 × tan 25° = 2.3 cm to either side: 12.3 and 7.7 cm. Their mean is
    // the 10 cm of the upright glass, as the volume is the same.
    QTest::newRow("page 1, a liquid at rest")
            << 1 << QStringLiteral("Figura: agua en reposo en un vaso derecho y en otro inclinado")
            << QStringLiteral("Dos vasos iguales, de base cuadrada de 10 centímetros de lado, con "
                              "1 litro de agua en reposo cada uno: uno derecho y el otro inclinado "
                              "25 grados, con un lado levantado sobre un taco de madera. En los "
                              "dos, la superficie libre del agua es plana y horizontal, "
                              "perpendicular a la gravedad, que actúa hacia abajo con g igual a "
                              "9,8 metros por segundo al cuadrado. En el vaso derecho el agua "
                              "llega a 10 centímetros del fondo; en el inclinado, medido a lo "
                              "largo de las paredes, llega a 12,3 centímetros en la pared que "
                              "queda abajo y a 7,7 centímetros en la del lado levantado. El agua "
                              "está en equilibrio: ninguna de sus partes se mueve respecto de las "
                              "demás.")
                       + readHint;
    QTest::newRow("page 2, solid, liquid and gas")
            << 2 << QStringLiteral("Figura: las partículas de un sólido, de un líquido y de un gas")
            << QStringLiteral(
                       "Las partículas de un sólido, de un líquido y de un gas, cada uno en un "
                       "vaso. En el sólido están ordenadas y muy juntas: conserva su forma y su "
                       "volumen y no toca las paredes del vaso. En el líquido están juntas pero "
                       "desordenadas y se mueven unas respecto de otras: conserva su volumen, pero "
                       "toma la forma del fondo del vaso, de pared a pared, con la superficie "
                       "libre horizontal. En el gas están muy separadas y se mueven en todas "
                       "direcciones: llena todo el vaso, que ha de estar cerrado. El líquido y el "
                       "gas son fluidos: no tienen forma propia y adoptan la del recipiente que "
                       "los contiene.")
                       + readHint;
    QTest::newRow("page 3, one volume and two masses")
            << 3
            << QStringLiteral("Figura: dos cubos del mismo volumen y distinta masa en dos balanzas")
            << ironAndCork
                       + QStringLiteral(" Flechas arriba y abajo: el segundo cubo de un material "
                                        "más o menos denso; Inicio y Fin: el menos y el más denso.")
                       + readHint;
    // The mass is 1 kg in both places, so the weights are 1 × 9.80 and 1 × 1.62 N. Divided by
    // 0.001 m³ they give the specific weights, 9800 and 1620 N/m³.
    QTest::newRow("page 4, the weight of a litre")
            << 4 << QStringLiteral("Figura: el peso de un litro de agua en la Tierra y en la Luna")
            << QStringLiteral("Un litro de agua, 0,001 metros cúbicos, colgado del mismo "
                              "dinamómetro en la Tierra y en la Luna, en un recipiente de peso "
                              "despreciable. Su densidad es la misma en los dos sitios, 1000 "
                              "kilogramos por metro cúbico, pero su peso no: en la Tierra, donde "
                              "la gravedad es de 9,80 metros por segundo al cuadrado, pesa 9,80 "
                              "newtons, y en la Luna, donde es de 1,62 metros por segundo al "
                              "cuadrado, pesa 1,62 newtons. Su peso específico, el peso de la "
                              "unidad de volumen, P sub e igual a P entre V igual a d por g, es "
                              "9800 newtons por metro cúbico en la Tierra y 1620 newtons por metro "
                              "cúbico en la Luna: cambia con la gravedad.")
                       + readHint;
    // Each edge pulls with 0.073 N/m × 0.04 m = 2.92 mN, written as 2.9. The two together make
    // 5.84, written as 5.8, well above the needle's 1.6 mN.
    QTest::newRow("page 5, surface tension")
            << 5
            << QStringLiteral("Figura: las moléculas de la superficie atraídas hacia dentro y una "
                              "aguja sostenida por la superficie del agua")
            << QStringLiteral(
                       "Arriba, las moléculas de un líquido vistas muy de cerca. Una molécula del "
                       "interior está rodeada de otras por todas partes: las atracciones de sus "
                       "vecinas se equilibran y la fuerza neta sobre ella es nula. Una molécula de "
                       "la superficie no tiene vecinas encima: las atracciones de los lados se "
                       "anulan, las de abajo no, y la fuerza neta tira de ella hacia el interior "
                       "del líquido. Por eso la superficie se comporta como una membrana elástica. "
                       "Abajo, una aguja de acero de 4 centímetros de largo y 0,8 milímetros de "
                       "grosor, vista de frente, sobre el agua: la superficie se hunde bajo ella "
                       "sin romperse. Su peso, 1,6 milinewtons, lo equilibran las dos fuerzas de "
                       "la tensión superficial, una en cada borde, tangentes a la superficie e "
                       "inclinadas 15 grados hacia arriba. Cada una vale la tensión superficial "
                       "del agua, 0,073 newtons por metro, por la longitud de la aguja: 2,9 "
                       "milinewtons; juntas podrían sostener hasta 5,8 milinewtons, más que su "
                       "peso.")
                       + readHint;
    // The opening text is shared through a constant and the hints are added here, so the physics
    // and the keys of the figure can be edited apart.
    QTest::newRow("page 6, hydrostatic pressure")
            << 6
            << QStringLiteral("Figura: un depósito de agua y un cubo sumergido, con la presión del "
                              "agua sobre sus paredes, su fondo y las caras del cubo")
            << tankAsThePageOpens
                       + QStringLiteral(" Flechas arriba y abajo: subir o bajar el cubo; Inicio y "
                                        "Fin: el cubo arriba del todo y abajo del todo. Espacio o "
                                        "Intro: leer la figura en voz alta.");
    QTest::newRow("page 7, communicating vessels")
            << 7
            << QStringLiteral("Figura: vasos comunicantes de distinta forma con el agua al mismo "
                              "nivel, y un tubo en U con agua y aceite")
            << vesselsAsThePageOpens
                       + QStringLiteral(" Flechas arriba y abajo: añadir o quitar agua en los "
                                        "vasos; derecha e izquierda: más o menos aceite en el tubo "
                                        "en U; Inicio y Fin: los vasos casi vacíos y llenos. "
                                        "Espacio o Intro: leer la figura en voz alta.");
    QTest::newRow("page 10, Pascal's principle")
            << 10
            << QStringLiteral("Figura: un recipiente cerrado lleno de agua con un émbolo, y la "
                              "presión que este añade transmitida a todos sus puntos")
            << pascalAsThePageOpens
                       + QStringLiteral(
                               " Flechas arriba y abajo: empujar el émbolo con más o menos "
                               "fuerza; Inicio y Fin: sin fuerza y con la mayor. Espacio "
                               "o Intro: leer la figura en voz alta.");
    QTest::newRow("page 8, viscosity")
            << 8
            << QStringLiteral("Figura: capas de aceite que se deslizan a distintas velocidades "
                              "entre una placa fija y una placa móvil")
            << flowAsThePageOpens
                       + QStringLiteral(
                               " Flechas arriba y abajo: mover la placa de arriba más o "
                               "menos deprisa; Inicio y Fin: la más lenta y la más rápida.")
                       + readHint;
    QTest::newRow("page 9, Archimedes")
            << 9
            << QStringLiteral(
                       "Figura: un cuerpo de un litro en un líquido, con su peso y el empuje")
            << pineInWater
                       + QStringLiteral(" Flechas arriba y abajo: un cuerpo más o menos denso; "
                                        "derecha e izquierda: un líquido más o menos denso; Inicio "
                                        "y Fin: el cuerpo más ligero y el más denso. Espacio o "
                                        "Intro: leer la figura en voz alta.");
    QTest::newRow("page 11, the press")
            << 11
            << QStringLiteral("Figura: una prensa hidráulica, con sus dos émbolos, sus superficies "
                              "y sus fuerzas")
            << pressAtStart
                       + QStringLiteral(" Flechas arriba y abajo: más o menos fuerza sobre el "
                                        "émbolo menor; derecha e izquierda: un émbolo mayor de más "
                                        "o menos superficie; Inicio y Fin: ninguna fuerza y la "
                                        "mayor. Espacio o Intro: leer la figura en voz alta.");
}

// Needs no wait for the window to be exposed: the accessible texts depend on the page shown and
// not on anything having been painted.
void TestBookFigures::accessibleNameAndDescription()
{
    QFETCH(int, page);
    QFETCH(QString, name);
    // This local variable hides the helper function of the same name, which is why the last line
    // calls it as ::description.
    QFETCH(QString, description);
    Book book(m_screen);
    book.window.showPage(page);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(book.ui.picfigura);
    // The name is compared as it comes, without withPlainSpaces, so a special space in it would
    // make this fail.
    QCOMPARE(accessible->text(QAccessible::Name), name);
    QCOMPARE(::description(book.ui.picfigura), description);
}

void TestBookFigures::followsTheToneListInTheFocusOrder()
{
    Book book(m_screen);
    if (!book.active())
        QSKIP("the window does not become active on this platform, so nothing has the focus");
    book.window.showPage(9);
    // The walk starts from the page's text, and the focus may arrive there after showPage has
    // returned, hence the retry. Tab pressed too early would start from another control and shift
    // the whole sequence.
    QTRY_COMPARE(QApplication::focusWidget(), book.ui.txttexto);
    // The Tab order as a ring beginning after the page's text: the voice controls, the speed and
    // tone lists, the figure, and the text again. Closing the ring shows that the figure does not
    // trap the focus.
    const QList<QWidget *> expected{book.ui.chkvoz,  book.ui.voz,       book.ui.cmbspeed,
                                    book.ui.cmbtono, book.ui.picfigura, book.ui.txttexto};
    for (QWidget *next : expected) {
        // Sent to whichever widget has the focus now, so each step goes on from where the previous
        // Tab really ended.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *focused = QApplication::focusWidget();
        if (focused && focused->parentWidget() == next) // an editable list's text field
            focused = next;
        QCOMPARE(focused, next);
    }
    // The loop ended on the page's text, so one step back must land on the figure: the order has
    // to hold in both directions.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), book.ui.picfigura);
}

void TestBookFigures::pageKeyWithTheFocusOnTheFigure_data()
{
    // The focus column holds object names, which are compared with the objectName of the widget
    // that has the focus after the page changes.
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("focus");
    QTest::newRow("to another figure") << 1 << 2 << "picfigura";
    QTest::newRow("to a page without one") << 11 << 12 << "txttexto";
}

// The figure under the focus is replaced: a screen reader hears the new one as on Tab, after the
// page's title; where the new page has none, the focus goes to the page's text.
void TestBookFigures::pageKeyWithTheFocusOnTheFigure()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, focus);
    Book book(m_screen);
    if (!book.active())
        QSKIP("the window does not become active on this platform, so nothing has the focus");
    book.window.showPage(from);
    // Given as if by Tab, so that the test starts in the same situation as a user who reached the
    // figure with the keyboard.
    book.ui.picfigura->setFocus(Qt::TabFocusReason);
    auto *announcer = book.window.findChild<Announcer *>();
    // Sends out what the first page left waiting. The spy is created after it, so that page's
    // message is not counted among those of the second.
    announcer->flush();
    QSignalSpy announced(announcer, &Announcer::announced);
    book.window.showPage(to);
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    // Makes the pending message go out now instead of when its turn comes, so the count below
    // needs no wait. A count of exactly one means that the title and the figure travel together
    // and one cannot cut off the other.
    announcer->flush();
    QCOMPARE(announced.size(), 1);
    const QString said = announced.first().at(0).toString();
    QVERIFY2(said.startsWith(PageTable::entry(to).title), qPrintable(said));
    if (focus == QLatin1String("picfigura")) {
        // Both sides are texts of the program itself, so they are compared without changing their
        // spaces. The name comes first, then a full stop and the description.
        QVERIFY2(said.contains(book.ui.picfigura->accessibleName() + QStringLiteral(". ")
                               + book.ui.picfigura->accessibleDescription()),
                 qPrintable(said));
    } else {
        // The names of the figures begin with this word, so its absence shows that nothing of the
        // removed figure is left in the message.
        QVERIFY2(!said.contains(QStringLiteral("Figura")), qPrintable(said));
    }
}

// The state is a fragment that the description must contain, not the whole text, so a row names
// just what its keys change. Keys start from the state in which the page opens, since a new window
// is built for each row.
void TestBookFigures::keysChangeTheStateAndTheDescription_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("state");
    QTest::newRow("page 3, Down: a lighter second cube, aluminium")
            << 3 << QList<int>{Qt::Key_Down}
            << QStringLiteral("uno de corcho y otro de aluminio, cada uno en una balanza. Tienen "
                              "distinta masa: el de corcho, 0,240 kilogramos, y el de aluminio, "
                              "2,700 kilogramos.");
    // Home stops at pine, as the first cube is already cork: 500 / 240 = 2.08, written as 2,1. On
    // page 9, where there is one body, the same key goes as far as cork.
    QTest::newRow("page 3, Home: pine, the lightest after cork")
            << 3 << QList<int>{Qt::Key_Home}
            << QStringLiteral("la madera de pino es 2,1 veces más densa que el corcho.");
    QTest::newRow("page 3, Home and Up: ice")
            << 3 << QList<int>{Qt::Key_Home, Qt::Key_Up}
            << QStringLiteral("Sus densidades, d igual a m entre V, son 240 kilogramos por metro "
                              "cúbico y 917 kilogramos por metro cúbico");
    // The parentheses matter: they make a list of four Down keys, while braces would make a list
    // of two numbers, 4 and the key's code. The same holds for the eight Left keys of page 7.
    QTest::newRow("page 3, Down past pine stays there: never a second cork")
            << 3 << QList<int>(4, Qt::Key_Down)
            << QStringLiteral("uno de corcho y otro de madera de pino");
    QTest::newRow("page 3, Home and End: back to iron")
            << 3 << QList<int>{Qt::Key_Home, Qt::Key_End} << ironAndCork;
    // One key moves the cube 5 cm: from 0.40 to 0.35 m, where the pressure is 9800 × 0.35 = 3430
    // Pa.
    QTest::newRow("page 6, Up: the cube higher, less pressed")
            << 6 << QList<int>{Qt::Key_Up}
            << QStringLiteral("La cara de arriba del cubo está a h igual a 0,35 metros, donde la "
                              "presión es 3430 pascales;");
    // The cube's lower face stops at 0.70 + 0.20 = 0.90 m, above the bottom at 1.20 m. The
    // pressures are 9800 × 0.70 = 6860 and 9800 × 0.90 = 8820 Pa.
    QTest::newRow("page 6, End: the cube at the deepest")
            << 6 << QList<int>{Qt::Key_End}
            << QStringLiteral("La cara de arriba del cubo está a h igual a 0,70 metros, donde la "
                              "presión es 6860 pascales; la de abajo, a 0,90 metros, soporta 8820 "
                              "pascales");
    // One key adds 10 ml, from 80 to 90. The next row takes two such steps down, to 60.
    QTest::newRow("page 7, Up: more water, every level higher")
            << 7 << QList<int>{Qt::Key_Up}
            << QStringLiteral(
                       "Con 90 mililitros de agua en los vasos, la superficie libre queda a la "
                       "misma altura en todos: h igual a 6,1 centímetros sobre el conducto.");
    QTest::newRow("page 7, Down twice: less water")
            << 7 << QList<int>{Qt::Key_Down, Qt::Key_Down}
            << QStringLiteral(
                       "Con 60 mililitros de agua en los vasos, la superficie libre queda a la "
                       "misma altura en todos: h igual a 4,2 centímetros");
    QTest::newRow("page 7, End: full to the lowest rim")
            << 7 << QList<int>{Qt::Key_End}
            << QStringLiteral("h igual a 8,5 centímetros sobre el conducto, el borde del vaso "
                              "ancho, el más bajo; si se añade más agua, se derrama por él.");
    // Half a centimetre of oil more, from 4.0 to 4.5, and the water opposite follows: 4.50 × 920 /
    // 1000 = 4.14 cm.
    QTest::newRow("page 7, Right: more oil in the U tube")
            << 7 << QList<int>{Qt::Key_Right}
            << QStringLiteral(
                       "En el tubo en U hay 4,5 centímetros de aceite sobre el agua de la rama "
                       "izquierda, sin mezclarse con ella. Medidas desde la superficie de "
                       "separación, las alturas del aceite, h uno igual a 4,50 centímetros, y del "
                       "agua en la otra rama, h dos igual a 4,14 centímetros,");
    // Eight steps of 0.5 cm use up the 4.0 cm of oil. With none left the comparison of heights has
    // no meaning, and the description changes to another sentence instead of giving zeros.
    QTest::newRow("page 7, Left eight times: no oil")
            << 7 << QList<int>(8, Qt::Key_Left)
            << QStringLiteral("En el tubo en U solo hay agua, al mismo nivel en sus dos ramas.");
    // The push goes from 10 to 12 N, and 12 / 0.005 m² = 2400 Pa. The fragment covers both force
    // and pressure, so a description with one of them out of date would fail.
    QTest::newRow("page 10, Up: a harder push, every pressure higher")
            << 10 << QList<int>{Qt::Key_Up}
            << QStringLiteral("El émbolo empuja con F igual a 12 newtons y añade en su cara, la "
                              "que toca el agua, la presión P cero igual a F entre S igual a 2400 "
                              "pascales");
    QTest::newRow("page 10, Home: no push")
            << 10 << QList<int>{Qt::Key_Home}
            << QStringLiteral("El émbolo no empuja: en su cara, la que toca el agua, P cero "
                              "igual a 0 pascales");
    // The speeds are worked out again for v = 5: 5 × 0.5 / 6 = 0.42 for the lowest layer and 5 ×
    // 5.5 / 6 = 4.58 for the highest, written as 0,4 and 4,6.
    QTest::newRow("page 8, Up: the plate faster, every layer faster")
            << 8 << QList<int>{Qt::Key_Up}
            << QStringLiteral(
                       "se mueve arriba a v igual a 5 centímetros por segundo, en régimen laminar: "
                       "avanza en seis capas paralelas que se deslizan unas sobre otras con "
                       "velocidades distintas, más despacio cuanto más cerca están de la placa "
                       "fija; de abajo arriba, 0,4; 1,3; 2,1; 2,9; 3,8 y 4,6 centímetros por "
                       "segundo.");
    // The value 1 also tries the singular, "centímetro", where the other speeds need the plural.
    QTest::newRow("page 8, Home: the slowest")
            << 8 << QList<int>{Qt::Key_Home}
            << QStringLiteral("se mueve arriba a v igual a 1 centímetro por segundo");
    QTest::newRow("page 9, Up: a denser body, ice")
            << 9 << QList<int>{Qt::Key_Up}
            << QStringLiteral("El hielo flota en el agua con el 91,7 % de su volumen sumergido");
    // A litre of iron weighs 7.874 × 9.8 = 77.2 N and displaces a litre of water, 9.8 N. A body
    // that sinks gets a sentence about forces in place of a submerged percentage.
    QTest::newRow("page 9, End: iron sinks in water")
            << 9 << QList<int>{Qt::Key_End}
            << QStringLiteral(
                       "El hierro se hunde en el agua: su peso, 77,2 newtons, es mayor que el "
                       "empuje, 9,8 newtons.");
    // The same iron floats once the liquid is denser: 7874 / 13600 = 57.9 %. End changes the body
    // and Right the liquid, so this row shows that the two states are independent.
    QTest::newRow("page 9, End and Right three times: iron floats on mercury")
            << 9 << QList<int>{Qt::Key_End, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right}
            << QStringLiteral("El hierro flota en el mercurio con el 57,9 % de su volumen");
    // Cork at 240 over oil at 920 gives 240 / 920 = 26.1 %.
    QTest::newRow("page 9, Home and Left: cork on oil")
            << 9 << QList<int>{Qt::Key_Home, Qt::Key_Left}
            << QStringLiteral("El corcho flota en el aceite con el 26,1 % de su volumen");
    // The further Down keys leave cork in place and do not wrap round to the densest body: 240 /
    // 1000 = 24 %.
    QTest::newRow("page 9, Down past the lightest stays there")
            << 9 << QList<int>{Qt::Key_Home, Qt::Key_Down, Qt::Key_Down}
            << QStringLiteral("El corcho flota en el agua con el 24 % de su volumen");
    QTest::newRow("page 11, Up: a harder push")
            << 11 << QList<int>{Qt::Key_Up}
            << QStringLiteral("Sobre el émbolo menor, de superficie S dos igual a 10 centímetros "
                              "cuadrados, se aplica una fuerza F dos igual a 25 newtons: la "
                              "presión del líquido aumenta en P igual a F dos entre S dos igual a "
                              "2,5 newtons por centímetro cuadrado.");
    // The pressure stays at 2 N/cm², since it depends on the smaller piston alone. The larger one
    // goes from 40 to 50 cm², so its force is 2 × 50 = 100 N, 5 times the push.
    QTest::newRow("page 11, Right: a larger piston")
            << 11 << QList<int>{Qt::Key_Right}
            << QStringLiteral("Sobre el émbolo menor, de superficie S dos igual a 10 centímetros "
                              "cuadrados, se aplica una fuerza F dos igual a 20 newtons: la "
                              "presión del líquido aumenta en P igual a F dos entre S dos igual a "
                              "2 newtons por centímetro cuadrado. Esa presión se transmite a todo "
                              "el líquido y empuja hacia arriba el émbolo mayor, de superficie S "
                              "uno igual a 50 centímetros cuadrados, con una fuerza F uno igual a "
                              "100 newtons: 5 veces F dos");
    QTest::newRow("page 11, Home: no push")
            << 11 << QList<int>{Qt::Key_Home}
            << QStringLiteral("Sobre el émbolo menor, de superficie S dos igual a 10 centímetros "
                              "cuadrados, no se aplica ninguna fuerza");
    // Both limits at once: the push ends at 50 N and the larger piston at 20 cm². The pressure is
    // 50 / 10 = 5 N/cm² and the force 5 × 20 = 100 N, the same as in the row with the larger
    // piston but reached by another way.
    QTest::newRow("page 11, End and Left held: the largest push on the smallest piston")
            << 11 << QList<int>{Qt::Key_End, Qt::Key_Left, Qt::Key_Left, Qt::Key_Left}
            << QStringLiteral("Sobre el émbolo menor, de superficie S dos igual a 10 centímetros "
                              "cuadrados, se aplica una fuerza F dos igual a 50 newtons: la "
                              "presión del líquido aumenta en P igual a F dos entre S dos igual a "
                              "5 newtons por centímetro cuadrado. Esa presión se transmite a todo "
                              "el líquido y empuja hacia arriba el émbolo mayor, de superficie S "
                              "uno igual a 20 centímetros cuadrados, con una fuerza F uno igual a "
                              "100 newtons");
}

void TestBookFigures::keysChangeTheStateAndTheDescription()
{
    QFETCH(int, page);
    QFETCH(QList<int>, keys);
    QFETCH(QString, state);
    Book book(m_screen);
    book.window.showPage(page);
    auto *announcer = book.window.findChild<Announcer *>();
    // Created after the page is shown, yet that page's own message may still be waiting and come
    // out first. For this reason the last message is examined below and not the first.
    QSignalSpy announced(announcer, &Announcer::announced);
    // The keys go straight to the view, so this test needs neither an active window nor the focus.
    for (int key : keys)
        QTest::keyClick(book.ui.picfigura, Qt::Key(key));
    // The description must be up to date as soon as the last key has been handled. Only the
    // announcement, which is paced, is given time.
    QVERIFY2(description(book.ui.picfigura).contains(state),
             qPrintable(description(book.ui.picfigura)));
    // The screen reader is told the state it ends in (at most twice a second: MessagePacer).
    QTRY_VERIFY(!announced.isEmpty()
                && withPlainSpaces(announced.last().at(0).toString()).contains(state));
}

void TestBookFigures::stateIsKeptFromOneShowingToTheNext()
{
    Book book(m_screen);
    book.window.showPage(9);
    // Takes the body from pine to iron, a state that the page does not open with, so that a reset
    // on returning would be noticed.
    QTest::keyClick(book.ui.picfigura, Qt::Key_End);
    // Page 3 puts another figure, with its own choice of material, in the same view before page 9
    // comes back.
    book.window.showPage(3);
    book.window.showPage(9);
    QVERIFY(description(book.ui.picfigura).startsWith(QStringLiteral("El hierro se hunde")));
}

void TestBookFigures::calculationShownOnThePressFigure()
{
    Book book(m_screen);
    book.window.showPage(11);
    auto *announcer = book.window.findChild<Announcer *>();
    announcer->flush(); // the page's title
    QSignalSpy announced(announcer, &Announcer::announced);
    // The quantity asked for follows from the other three values: 1000 / 50 × 2 = 40. The piston
    // of surface 2 is the smaller one, which the page numbers 2, so the calculator's F1 has to
    // appear in the figure as F dos.
    const PressInputs boxes{QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("1000"),
                            QStringLiteral("50")};
    book.window.showCalculation(solvePress(PressQuantity::F1, boxes));
    QVERIFY2(description(book.ui.picfigura)
                     .startsWith(
                             QStringLiteral("Valores de la calculadora, en las unidades en que se "
                                            "escribieron, numerados como en la página: el 2 es "
                                            "el émbolo menor. Sobre el émbolo menor, de "
                                            "superficie S dos igual a 2, actúa una fuerza F "
                                            "dos igual a 40:")),
             qPrintable(description(book.ui.picfigura)));
    // The calculator tells its result in its own window; the book does not tell it again.
    QTest::qWait(600);
    // The 600 ms outlast the half second that may lie between two announcements, so a message held
    // back for its turn would have come out by now.
    QVERIFY(announced.isEmpty());
    // A key on the figure goes back to the student's own press.
    QTest::keyClick(book.ui.picfigura, Qt::Key_Up);
    // The value 25 is the opening push of 20 N plus one step of 5. The student's press was
    // therefore kept aside during the calculation, and the key did not start from the calculator's
    // 40.
    QVERIFY(description(book.ui.picfigura).contains(QStringLiteral("F dos igual a 25 newtons")));
}

void TestBookFigures::figuresOfTheNextPagesDrawnAhead_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<int>("page");
    // The number counts drawings held at the same time. Page 9 keeps 8, 9 and 10, while page 1 has
    // no page before it. On the credits it is 0 although page 11, just before, has a figure.
    QTest::addColumn<int>("drawn"); // the page's figure and those of the pages before and after
    const QString common = QStringLiteral("1366x768");
    QTest::newRow("page 1: and page 2's") << common << 1 << 2;
    QTest::newRow("page 9: and pages 8 and 10's") << common << 9 << 3;
    QTest::newRow("page 11: and page 10's, the credits having none") << common << 11 << 2;
    QTest::newRow("the credits: none") << common << 12 << 0;
    // Its drawings twice as large: the budget holds the figure shown and the next page's.
    QTest::newRow("page 9 at 1920 x 1080: and page 10's") << QStringLiteral("1920x1080") << 9 << 2;
}

void TestBookFigures::figuresOfTheNextPagesDrawnAhead()
{
    QFETCH(QString, screen);
    QFETCH(int, page);
    QFETCH(int, drawn);
    Book book(screenNamed(screen));
    QVERIFY(QTest::qWaitForWindowExposed(&book.window));
    book.window.showPage(page);
    // The store of drawings is looked up by type as a child object of the view, so it has to stay
    // within the view's object tree for this test to find it.
    auto *drawings = book.ui.picfigura->findChild<FigureDrawings *>();
    QVERIFY(drawings);
    // The neighbours' drawings are made after the page has been shown, so the count climbs to its
    // final value while the events are processed.
    QTRY_COMPARE(drawings->keptCount(), drawn);
    // The next page's figure, drawn ahead, is copied: nothing more is drawn for it.
    if (pageHasFigure(page + 1)) {
        book.window.showPage(page + 1);
        // Paints immediately and not at the next turn of the event loop. A figure that had not
        // been drawn ahead would have to be drawn within this call.
        book.ui.picfigura->repaint();
        // Compared without retrying, so that drawing ahead for the page after this one gets no
        // time to alter the count.
        QCOMPARE(drawings->keptCount(), drawn);
    }
}

void TestBookFigures::readingAloud_data()
{
    QTest::addColumn<bool>("leer");
    QTest::addColumn<QString>("gesture");
    QTest::addColumn<bool>("read");
    QTest::newRow("Space with Leer ticked") << true << QStringLiteral("Space") << true;
    QTest::newRow("Return with Leer ticked") << true << QStringLiteral("Return") << true;
    QTest::newRow("a click with Leer ticked") << true << QStringLiteral("click") << true;
    // With the voice switched off the gestures must do nothing: the figure does not override the
    // Leer box.
    QTest::newRow("Space with Leer not ticked") << false << QStringLiteral("Space") << false;
    QTest::newRow("a click with Leer not ticked") << false << QStringLiteral("click") << false;
}

void TestBookFigures::readingAloud()
{
    QFETCH(bool, leer);
    QFETCH(QString, gesture);
    QFETCH(bool, read);
    Book book(m_screen);
    QVERIFY(QTest::qWaitForWindowExposed(&book.window));
    // Set before the page is shown, so the page is opened under the same setting as the gesture
    // that follows.
    book.ui.chkvoz->setChecked(leer);
    book.window.showPage(9);
    // Opening the page may have been read aloud as well. Clearing the record leaves just what the
    // key or the click causes.
    book.speech->spoken.clear();
    if (gesture == QStringLiteral("click"))
        Clicks::click(book.ui.picfigura);
    else
        QTest::keyClick(book.ui.picfigura,
                        gesture == QStringLiteral("Space") ? Qt::Key_Space : Qt::Key_Return);
    // The whole list is compared: exactly one text, the description without key hints, or none.
    // This side is the figure's own text with its spaces untouched, and the next check sets it
    // against the text written in this test.
    QCOMPARE(book.speech->spoken,
             read ? QStringList{book.ui.picfigura->figure()->description()} : QStringList());
    // value(0) gives an empty string when nothing was spoken, so the rows without reading need no
    // separate branch.
    QCOMPARE(withPlainSpaces(book.speech->spoken.value(0)), read ? pineInWater : QString());
    // The words heard are the figure's: none of the page's text is marked for them.
    book.speech->reachWord(0, 3);
    QVERIFY(book.ui.txttexto->extraSelections().isEmpty());
}

void TestBookFigures::figureReadingStops_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("Escape") << true;
    QTest::newRow("a click on the voice") << false;
}

void TestBookFigures::figureReadingStops()
{
    QFETCH(bool, escape);
    Book book(m_screen);
    // Escape acts as a shortcut, and shortcuts need an active window. The click row shares the
    // condition because both rows use the same steps.
    if (!book.active())
        QSKIP("the window does not become active on this platform, so no shortcut works");
    book.ui.chkvoz->setChecked(true);
    book.window.showPage(9);
    book.ui.picfigura->setFocus();
    QTest::keyClick(book.ui.picfigura, Qt::Key_Space);
    // Confirms that the reading about to be stopped is the figure's, the second text spoken, and
    // not the page's.
    QCOMPARE(book.speech->spoken.size(), 2); // the page, then the figure
    // The recorder produces no sound and does not change state by itself, so the test declares it
    // to be speaking. The window then has a reading in progress to stop.
    book.speech->changeState(SpeechControl::State::Speaking);
    if (escape)
        QTest::keyClick(book.ui.picfigura, Qt::Key_Escape);
    else
        Clicks::click(book.ui.voz);
    // Exactly one stop in the whole test: the gesture made it, and neither opening the page nor
    // passing from the page's reading to the figure's added another.
    QCOMPARE(book.speech->stops, 1);
}

// Makes the main function, with a QApplication as the widgets need, and runs the class's slots.
// The moc file is included after it because a class with Q_OBJECT defined in a source file has its
// generated code compiled along with that file.
QTEST_MAIN(TestBookFigures)
#include "tst_bookfigures.moc"
