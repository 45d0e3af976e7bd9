// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ColourCode.h"
#include "TestTheme.h"
#include "WidgetColours.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include <memory>

namespace {

// Sets colours on labels, check boxes and line edits through WidgetColours and checks the pixels
// they paint, for fixed colours and for those taken from the theme. A Fixture builds one control,
// and its shown() reduces a grab to the set of colours seen for a palette role. The tests compare
// that set with the single colour that themeColour() works out for the active or the disabled
// group. The application palette is shared state: init() installs a known theme before each test
// and cleanup() puts the former one back.
enum class Kind { Label, CheckBox, Box };

// One control, hidden (so that it paints in the active group unless disabled), its caption in
// large letters drawn without antialiasing: every pixel of the writing is in the text colour.
struct Fixture
{
    explicit Fixture(Kind kind)
        : kind(kind)
    {
        switch (kind) {
        case Kind::Label:
            control = std::make_unique<QLabel>(QStringLiteral("III"));
            break;
        case Kind::CheckBox:
            control = std::make_unique<QCheckBox>(QStringLiteral("III"));
            break;
        case Kind::Box:
            control = std::make_unique<QLineEdit>(QStringLiteral("III"));
            // Text at the right leaves the left end empty, where backgroundPoint() takes its
            // sample.
            static_cast<QLineEdit *>(control.get())->setAlignment(Qt::AlignRight);
            break;
        }
        QFont font = control->font();
        // A size in pixels keeps the writing equally large whatever the screen's resolution.
        font.setPixelSize(24);
        font.setBold(true);
        font.setStyleStrategy(QFont::NoAntialias);
        control->setFont(font);
        // A plain label does not fill its own background; without this the Window colour set on it
        // would not show in the grab.
        control->setAutoFillBackground(true);
        control->resize(160, 40);
    }

    // Where the control's background shows, away from its writing, indicator and frame.
    QPoint backgroundPoint() const
    {
        // The line edit's corner belongs to its frame, so its sample is taken further in, at (4,
        // 20) for a height of 40.
        return kind == Kind::Box ? QPoint(4, control->height() / 2) : QPoint(1, 1);
    }

    // Where the control writes its caption or text.
    QRect writing() const
    {
        // The style knows where the caption starts. Scanning the whole check box would count the
        // indicator's pixels as writing.
        if (kind == Kind::CheckBox) {
            QStyleOptionButton option;
            option.initFrom(control.get());
            option.text = static_cast<QCheckBox *>(control.get())->text();
            return control->style()->subElementRect(QStyle::SE_CheckBoxContents, &option,
                                                    control.get());
        }
        // For the 160 by 40 control this leaves x 4 to 155 and y 4 to 35, clear of the frame.
        return control->rect().adjusted(4, 4, -4, -4);
    }

    // The colours the user sees for the role: the background's, or those of the writing.
    QSet<QRgb> shown(QPalette::ColorRole role) const
    {
        const QImage image = control->grab().toImage();
        const QRgb background = image.pixel(backgroundPoint());
        // For the background roles one sample is enough, and the writing is not scanned.
        if (role == QPalette::Window || role == QPalette::Base)
            return {background};
        QSet<QRgb> ink;
        const QRect area = writing();
        // QRect's bottom() and right() are the last pixels inside the area, so both loops include
        // them.
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                // Whatever differs from the background counts as writing. Text in the background's
                // own colour gives an empty set, which fails against a one-colour expectation
                // instead of passing unseen.
                if (image.pixel(x, y) != background)
                    ink.insert(image.pixel(x, y));
            }
        }
        return ink;
    }

    Kind kind;
    std::unique_ptr<QWidget> control;
};

QRgb themeColour(const QPalette &theme, QPalette::ColorGroup group, quint32 code)
{
    // A fixed code has the same colour in every group; only a system code is looked up in the
    // theme, by its role and the group asked for.
    if (!ColourCode::isSystem(code))
        return ColourCode::toRgb(code);
    return theme.color(group, ColourCode::systemRole(code)).rgb();
}

// Comparing with a set of one demands that this colour is there and that no other is.
QSet<QRgb> only(QRgb colour)
{
    return {colour};
}

} // namespace

// Kind is the type of a data column, which QTest handles through its meta-type. The macro has to
// stand at global scope, so it comes after the unnamed namespace.
Q_DECLARE_METATYPE(Kind)

class TestWidgetColours : public QObject
{
    Q_OBJECT

private slots:
    // QTest calls init() and cleanup() around every test function and every data row, so each row
    // starts from the first theme.
    void init();
    void cleanup();

    void colourInEachGroup_data();
    void colourInEachGroup();
    void systemColourFollowsTheTheme_data();
    void systemColourFollowsTheTheme();
    void systemColourAfterAFixedOne();
    void themedBackgroundKeepsTheLabelsText();
    void themedTextOverAFixedBackgroundOfTheSameRole();

private:
    // The palette found by init(), kept for cleanup() to restore.
    QPalette m_original;
};

void TestWidgetColours::init()
{
    m_original = QGuiApplication::palette();
    QGuiApplication::setPalette(TestTheme::first());
}

void TestWidgetColours::cleanup()
{
    // Runs after a failed test too, so a theme changed halfway does not reach the next one.
    QGuiApplication::setPalette(m_original);
}

void TestWidgetColours::colourInEachGroup_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QPalette::ColorRole>("role");
    QTest::addColumn<quint32>("code");
    // The quint32 parameter gives each streamed code exactly the column's type, which QTest
    // insists on; the other data function casts in each row for the same reason.
    const auto row = [](const char *tag, Kind kind, QPalette::ColorRole role, quint32 code) {
        QTest::newRow(tag) << kind << role << code;
    };
    using C = QPalette::ColorRole;
    row("label background, fixed press colour", Kind::Label, C::Window, ColourCode::LightBlue);
    row("label background, window background", Kind::Label, C::Window,
        ColourCode::WindowBackground);
    row("label background, button face", Kind::Label, C::Window, ColourCode::ButtonFace);
    row("label text, fixed dark blue", Kind::Label, C::WindowText, ColourCode::DarkBlue);
    row("label text, button text", Kind::Label, C::WindowText, ColourCode::ButtonText);
    row("label text, highlight", Kind::Label, C::WindowText, ColourCode::Highlight);
    row("label text, window text", Kind::Label, C::WindowText, ColourCode::WindowText);
    row("check box background, window background", Kind::CheckBox, C::Window,
        ColourCode::WindowBackground);
    row("check box text, fixed dark red", Kind::CheckBox, C::WindowText, ColourCode::DarkRed);
    row("check box text, menu text", Kind::CheckBox, C::WindowText, ColourCode::MenuText);
    row("check box text, highlight", Kind::CheckBox, C::WindowText, ColourCode::Highlight);
    row("box background, fixed yellow", Kind::Box, C::Base, ColourCode::Yellow);
    row("box background, window background", Kind::Box, C::Base, ColourCode::WindowBackground);
    row("box background, button face", Kind::Box, C::Base, ColourCode::ButtonFace);
    row("box text, window text", Kind::Box, C::Text, ColourCode::WindowText);
}

void TestWidgetColours::colourInEachGroup()
{
    QFETCH(Kind, kind);
    QFETCH(QPalette::ColorRole, role);
    QFETCH(quint32, code);
    const QPalette theme = QGuiApplication::palette();
    Fixture fixture(kind);
    WidgetColours::setColour(fixture.control.get(), role, code);
    // An enabled control that is not shown paints with the active group, so that is the group
    // looked up.
    QCOMPARE(fixture.shown(role), only(themeColour(theme, QPalette::Active, code)));
    // A fixed colour stays when the control is disabled; a system colour becomes the theme's
    // disabled one.
    fixture.control->setEnabled(false);
    QCOMPARE(fixture.shown(role), only(themeColour(theme, QPalette::Disabled, code)));
}

void TestWidgetColours::systemColourFollowsTheTheme_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QPalette::ColorRole>("role");
    QTest::addColumn<quint32>("code");
    QTest::newRow("label background in the window background")
            << Kind::Label << QPalette::Window << quint32(ColourCode::WindowBackground);
    QTest::newRow("label text in the highlight")
            << Kind::Label << QPalette::WindowText << quint32(ColourCode::Highlight);
    QTest::newRow("check box text in the menu text")
            << Kind::CheckBox << QPalette::WindowText << quint32(ColourCode::MenuText);
    QTest::newRow("box text in the window text")
            << Kind::Box << QPalette::Text << quint32(ColourCode::WindowText);
    QTest::newRow("fixed white stays")
            << Kind::Label << QPalette::Window << quint32(ColourCode::White);
}

void TestWidgetColours::systemColourFollowsTheTheme()
{
    QFETCH(Kind, kind);
    QFETCH(QPalette::ColorRole, role);
    QFETCH(quint32, code);
    Fixture fixture(kind);
    // Set under the first theme and never again, so the control has to pick up the second theme by
    // itself.
    WidgetColours::setColour(fixture.control.get(), role, code);

    const QPalette changed = TestTheme::second();
    QGuiApplication::setPalette(changed);
    // The new palette may reach the control only through the event loop; QTRY_COMPARE keeps
    // processing events and grabbing again until the colours match or time runs out.
    QTRY_COMPARE(fixture.shown(role), only(themeColour(changed, QPalette::Active, code)));
    fixture.control->setEnabled(false);
    QCOMPARE(fixture.shown(role), only(themeColour(changed, QPalette::Disabled, code)));
}

void TestWidgetColours::systemColourAfterAFixedOne()
{
    // The "Densidad" entry's way: the window background, the press colour, white; and back.
    Fixture fixture(Kind::Label);
    QWidget *label = fixture.control.get();
    WidgetColours::setColour(label, QPalette::Window, ColourCode::WindowBackground);
    WidgetColours::setColour(label, QPalette::Window, ColourCode::LightBlue);
    QCOMPARE(fixture.shown(QPalette::Window), only(qRgb(0x80, 0x80, 0xFF)));
    WidgetColours::setColour(label, QPalette::Window, ColourCode::White);
    QCOMPARE(fixture.shown(QPalette::Window), only(qRgb(0xFF, 0xFF, 0xFF)));

    // Back from a fixed colour to a system one: a white left over in the control's palette would
    // show here or hide the theme change below.
    WidgetColours::setColour(label, QPalette::Window, ColourCode::ButtonFace);
    QCOMPARE(fixture.shown(QPalette::Window),
             only(TestTheme::first().color(QPalette::Window).rgb()));
    QGuiApplication::setPalette(TestTheme::second());
    QTRY_COMPARE(fixture.shown(QPalette::Window),
                 only(TestTheme::second().color(QPalette::Window).rgb()));
}

void TestWidgetColours::themedBackgroundKeepsTheLabelsText()
{
    // Qt would write on a Base background in the Text role.
    Fixture fixture(Kind::Label);
    // Taken before the background changes, as the reference for the writing.
    const QSet<QRgb> before = fixture.shown(QPalette::WindowText);
    WidgetColours::setColour(fixture.control.get(), QPalette::Window, ColourCode::WindowBackground);
    QCOMPARE(fixture.shown(QPalette::WindowText), before);
    // The check above shows that the text did not change; this one shows that it was in the
    // WindowText colour to begin with.
    QCOMPARE(before, only(TestTheme::first().color(QPalette::WindowText).rgb()));
}

void TestWidgetColours::themedTextOverAFixedBackgroundOfTheSameRole()
{
    // Button face names the Window role, which the label's fixed background already takes.
    Fixture fixture(Kind::Label);
    QWidget *label = fixture.control.get();
    WidgetColours::setColour(label, QPalette::Window, ColourCode::White);
    // Now the theme's Window colour is wanted for the writing while the label's own background
    // must stay white, so one palette entry cannot simply serve both.
    WidgetColours::setColour(label, QPalette::WindowText, ColourCode::ButtonFace);
    QCOMPARE(fixture.shown(QPalette::Window), only(qRgb(0xFF, 0xFF, 0xFF)));
    QCOMPARE(fixture.shown(QPalette::WindowText),
             only(TestTheme::first().color(QPalette::Window).rgb()));
    // Text in a system colour must move to the disabled group even over a fixed background.
    label->setEnabled(false);
    QCOMPARE(fixture.shown(QPalette::WindowText),
             only(TestTheme::first().color(QPalette::Disabled, QPalette::Window).rgb()));
}

QTEST_MAIN(TestWidgetColours)
#include "tst_widgetcolours.moc"
