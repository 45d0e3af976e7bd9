// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BookControls.h"
#include "ColourCode.h"
#include "ControlLookup.h"
#include "ProgramWindows.h"
#include "RecordingSpeech.h"
#include "TestTheme.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QSet>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

namespace {

constexpr quint32 inkColour = 0x008A4524; // the calculator's notes

constexpr QPalette::ColorGroup allGroups[]
        = {QPalette::Active, QPalette::Inactive, QPalette::Disabled};

// The role a control paints a design colour's target in: its background in its background role,
// a label's text in its foreground role; buttons' and boxes' styles use the role itself.
QPalette::ColorRole paintedRole(const QWidget *control, QPalette::ColorRole role)
{
    // Window stands for "the background" in the test rows. If a control's background role is Base,
    // for instance, its Base colour is read.
    if (role == QPalette::Window)
        return control->backgroundRole();
    if (role == QPalette::WindowText && qobject_cast<const QLabel *>(control))
        return control->foregroundRole();
    return role;
}

// Reads the colour from the control's palette, without drawing anything.
QColor painted(const QWidget *control, QPalette::ColorRole role, QPalette::ColorGroup group)
{
    return control->palette().color(group, paintedRole(control, role));
}

// A fixed colour ignores both theme and group. A system colour is looked up in the theme passed
// in, so the same function serves before and after a theme change.
QColor expected(const QPalette &theme, QPalette::ColorGroup group, quint32 code)
{
    if (!ColourCode::isSystem(code))
        return QColor::fromRgb(ColourCode::toRgb(code));
    return theme.color(group, ColourCode::systemRole(code));
}

// The window's own name is tried first, so a row can check the window itself as well as a control
// in it.
QWidget *find(QWidget *window, const QString &name)
{
    return window->objectName() == name ? window : control<QWidget>(*window, name);
}

// The colours of the caption of a check box, besides its background.
QSet<QRgb> captionInk(QCheckBox *box, QRgb *background)
{
    // Only the contents rectangle is scanned, which leaves the indicator's colours out. Its
    // coordinates are used directly as image pixels, which presumes a device pixel ratio of 1.
    QStyleOptionButton option;
    option.initFrom(box);
    option.text = box->text();
    const QRect caption = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
    // The top left pixel of the caption area is taken as the background, so no letter may reach
    // it. Antialiased text would add blended shades to the set; call drawCrisply() first to get
    // the plain text colour.
    const QImage image = box->grab().toImage();
    *background = image.pixel(caption.topLeft());
    QSet<QRgb> ink;
    for (int y = caption.top(); y <= caption.bottom(); ++y) {
        for (int x = caption.left(); x <= caption.right(); ++x) {
            if (image.pixel(x, y) != *background)
                ink.insert(image.pixel(x, y));
        }
    }
    return ink;
}

// "Leer" drawn without antialiasing: every pixel of its caption is in the text colour.
void drawCrisply(QWidget *control)
{
    QFont font = control->font();
    font.setStyleStrategy(QFont::NoAntialias);
    control->setFont(font);
}

} // namespace

// Runs each test row under the first test theme and then, in two of the three tests, changes the
// theme while the window is open. designColours() compares palette entries, while the other two
// tests grab the control and compare the pixels it really draws.
class TestControlColours : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void designColours_data();
    void designColours();
    void disabledLeerShowsTheThemesDisabledText();
    void densidadFollowsTheThemeUntilPressed();

private:
    QPalette m_original;
};

// QTest calls this before every data row, not just once per test function. The theme is installed
// before the test builds its window, so the window starts out with it.
void TestControlColours::init()
{
    m_original = QGuiApplication::palette();
    QGuiApplication::setPalette(TestTheme::first());
}

// Also runs after a failed row, so a theme changed halfway does not carry over to the next one.
void TestControlColours::cleanup()
{
    QGuiApplication::setPalette(m_original);
}

void TestControlColours::designColours_data()
{
    QTest::addColumn<WindowKind>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPalette::ColorRole>("role");
    QTest::addColumn<quint32>("code");
    // Window and Base count as background, any other role as text. The word keeps row names apart
    // when a control has both: "lblabrirlibro background" and "lblabrirlibro text".
    const auto row = [](WindowKind kind, const char *name, QPalette::ColorRole role, quint32 code) {
        const char *target
                = role == QPalette::Window || role == QPalette::Base ? "background" : "text";
        QTest::addRow("%s %s", name, target) << kind << QString::fromLatin1(name) << role << code;
    };
    using C = QPalette::ColorRole;
    namespace Code = ColourCode;
    const WindowKind cover = WindowKind::Cover;
    row(cover, "frmtapa", C::Window, Code::WindowBackground);
    row(cover, "lblabrirlibro", C::Window, Code::LightGrey);
    row(cover, "lblabrirlibro", C::WindowText, Code::ActiveTitleBar);

    const WindowKind book = WindowKind::Book;
    row(book, "frmlibro", C::Window, Code::ButtonFace);
    for (const char *heading : {"lblindice", "lblpag", "lblpagina", "lbltono", "lblvelocidad"})
        row(book, heading, C::WindowText, Code::ButtonText);
    row(book, "Line1", C::Window, Code::WindowText);
    row(book, "lbltitulo", C::WindowText, Code::DarkBlue);
    row(book, "lblintroduccion", C::Window, Code::White);
    row(book, "lbldensidad", C::Window, Code::WindowBackground);
    for (const char *button : {"lbldensidad", "txtcalculo", "lblsalir"})
        row(book, button, C::WindowText, Code::WindowText);
    // Boxes are listed with Base and Text, which paintedRole() passes through unchanged.
    for (const char *box : {"txttexto", "cmbtono", "cmbspeed"}) {
        row(book, box, C::Base, Code::WindowBackground);
        row(book, box, C::Text, Code::WindowText);
    }
    row(book, "chkvoz", C::Window, Code::WindowBackground);
    row(book, "chkvoz", C::WindowText, Code::MenuText);

    const WindowKind calculator = WindowKind::Calculator;
    row(calculator, "Calculo", C::Window, Code::ButtonFace);
    row(calculator, "lblcalculosdeprensa", C::WindowText, Code::Highlight);
    row(calculator, "lblcalcular", C::WindowText, Code::Highlight);
    row(calculator, "lbldatos", C::WindowText, Code::DarkRed);
    row(calculator, "lblcuenta", C::WindowText, inkColour);
    row(calculator, "optf1", C::Window, Code::PaleYellow); // until the first showing selects it
    for (const char *box : {"txtf1", "txts2"}) {
        row(calculator, box, C::Base, Code::WindowBackground);
        row(calculator, box, C::Text, Code::WindowText);
    }
    row(calculator, "lblcalc", C::Window, Code::White);
    row(calculator, "lblcerrar", C::WindowText, Code::WindowText);
}

void TestControlColours::designColours()
{
    QFETCH(WindowKind, kind);
    QFETCH(QString, name);
    QFETCH(QPalette::ColorRole, role);
    QFETCH(quint32, code);
    // Each row gets a window of its own, which the test itself never shows.
    const std::unique_ptr<PictureWindow> window = makeWindow(kind);
    const QWidget *control = find(window.get(), name);
    // A system colour is the theme's in every group, the disabled one included; a fixed colour
    // is the same in all of them.
    const QPalette theme = TestTheme::first();
    for (QPalette::ColorGroup group : allGroups)
        QCOMPARE(painted(control, role, group), expected(theme, group, code));

    // The desktop changes its theme while the window is open.
    const QPalette changed = TestTheme::second();
    QGuiApplication::setPalette(changed);
    // The new palette reaches the widgets through events, so the comparison is retried while the
    // event loop runs. A system colour resolved only once, at construction, would keep the old
    // theme's value and fail here.
    for (QPalette::ColorGroup group : allGroups)
        QTRY_COMPARE(painted(control, role, group), expected(changed, group, code));
}

void TestControlColours::disabledLeerShowsTheThemesDisabledText()
{
    BookWindow window(new RecordingSpeech(SpeechControl::State::Unavailable));
    auto *leer = control<QCheckBox>(window, u"chkvoz");
    QVERIFY(!leer->isEnabled());
    // Must come before the grab in captionInk(), or the set would hold blended shades too.
    drawCrisply(leer);
    const QPalette theme = TestTheme::first();
    QRgb background = 0;
    const QSet<QRgb> ink = captionInk(leer, &background);
    // Exactly one colour is expected, so a second one, such as a shadow behind disabled text,
    // would fail as well.
    QCOMPARE(ink, QSet<QRgb>{theme.color(QPalette::Disabled, QPalette::WindowText).rgb()});
    QCOMPARE(background, theme.color(QPalette::Disabled, QPalette::Base).rgb());
}

void TestControlColours::densidadFollowsTheThemeUntilPressed()
{
    BookWindow window(new RecordingSpeech);
    window.showWindow();
    // The click below is sent to the native window, so the window has to be on screen first.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    LabelButton *densidad = control<LabelButton>(window, u"lbldensidad");
    // Inside the border, under the caption.
    const auto shown = [densidad] {
        const QImage image = densidad->grab().toImage();
        return image.pixel(3, image.height() - 3);
    };
    // The colour group is read at each call, because it depends on whether the window is active at
    // that moment.
    const auto themed = [densidad](const QPalette &theme) {
        return theme.color(densidad->palette().currentColorGroup(), QPalette::Base).rgb();
    };
    QCOMPARE(shown(), themed(TestTheme::first()));
    QGuiApplication::setPalette(TestTheme::second());
    QTRY_COMPARE(shown(), themed(TestTheme::second()));

    // Sent to the window at the button's centre, in window coordinates, so the event takes the
    // normal route to the button.
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {},
                      densidad->mapTo(&window, densidad->rect().center()));
    QCOMPARE(shown(), qRgb(0xFF, 0xFF, 0xFF));
    // Once pressed, the button must stay white through another theme change. A retried comparison
    // would prove nothing, as white is already shown before the change arrives; so the events are
    // processed first and the pixel is compared once.
    QGuiApplication::setPalette(TestTheme::first());
    QCoreApplication::processEvents(); // the palette change reaches the widgets
    QCOMPARE(shown(), qRgb(0xFF, 0xFF, 0xFF));
}

QTEST_MAIN(TestControlColours)
#include "tst_controlcolours.moc"
