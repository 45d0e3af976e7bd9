#include "RecordingSpeech.h"
#include "app/CoverWindow.h"
#include "book/BookWindow.h"
#include "press/CalculatorWindow.h"
#include "ui/LabelButton.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include <memory>
#include <vector>

namespace {

// Every window of the program, loaded as the user meets them.
struct AllWindows
{
    CoverWindow cover;
    BookWindow book{new RecordingSpeech};
    CalculatorWindow calculator;

    std::vector<QWidget *> list() { return {&cover, &book, &calculator}; }
};

} // namespace

class TestCaptions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void labelButtonCaptionsFitOnOneLine_data();
    void labelButtonCaptionsFitOnOneLine();
    void labelCaptionsFit_data();
    void labelCaptionsFit();
    void buttonCaptionsFit_data();
    void buttonCaptionsFit();
    void designFacesResolveToTheNarrowStandIn();

private:
    std::unique_ptr<AllWindows> m_windows;
};

void TestCaptions::initTestCase()
{
    if (!QFontDatabase::families().contains(QStringLiteral("Liberation Sans")))
        QSKIP("Liberation Sans (package fonts-liberation) is not installed");
    m_windows = std::make_unique<AllWindows>();
}

void TestCaptions::labelButtonCaptionsFitOnOneLine_data()
{
    QTest::addColumn<QString>("name");
    for (QWidget *window : m_windows->list()) {
        for (LabelButton *button : window->findChildren<LabelButton *>())
            QTest::newRow(qPrintable(button->objectName())) << button->objectName();
    }
}

void TestCaptions::labelButtonCaptionsFitOnOneLine()
{
    QFETCH(QString, name);
    LabelButton *button = nullptr;
    for (QWidget *window : m_windows->list()) {
        if (!button)
            button = window->findChild<LabelButton *>(name);
    }
    QVERIFY(button);
    // A caption that does not fit wraps, and an index entry then loses its page number.
    const QFontMetrics metrics(button->font());
    const int captionWidth = metrics.horizontalAdvance(button->text());
    QVERIFY2(captionWidth <= button->contentsRect().width(),
             qPrintable(QStringLiteral("%1 px caption in a %2 px label")
                                .arg(captionWidth)
                                .arg(button->contentsRect().width())));
    QVERIFY(metrics.height() <= button->contentsRect().height());
}

void TestCaptions::labelCaptionsFit_data()
{
    QTest::addColumn<QString>("name");
    for (QWidget *window : m_windows->list()) {
        for (QLabel *label : window->findChildren<QLabel *>()) {
            if (!qobject_cast<LabelButton *>(label) && !label->text().isEmpty())
                QTest::newRow(qPrintable(label->objectName())) << label->objectName();
        }
    }
}

void TestCaptions::labelCaptionsFit()
{
    QFETCH(QString, name);
    QLabel *label = nullptr;
    for (QWidget *window : m_windows->list()) {
        if (!label)
            label = window->findChild<QLabel *>(name);
    }
    QVERIFY(label);
    const QFontMetrics metrics(label->font());
    QVERIFY(metrics.horizontalAdvance(label->text()) <= label->width());
    QVERIFY(metrics.height() <= label->height());
}

void TestCaptions::buttonCaptionsFit_data()
{
    QTest::addColumn<QString>("name");
    for (QWidget *window : m_windows->list()) {
        for (QAbstractButton *button : window->findChildren<QAbstractButton *>())
            QTest::newRow(qPrintable(button->objectName())) << button->objectName();
    }
}

void TestCaptions::buttonCaptionsFit()
{
    QFETCH(QString, name);
    QAbstractButton *button = nullptr;
    for (QWidget *window : m_windows->list()) {
        if (!button)
            button = window->findChild<QAbstractButton *>(name);
    }
    QVERIFY(button);
    // Option buttons and the check box: the caption must fit the room the style leaves it
    // beside the indicator, or it is cut off.
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const bool isOption = qobject_cast<QRadioButton *>(button);
    const QRect contents = button->style()->subElementRect(isOption ? QStyle::SE_RadioButtonContents
                                                                    : QStyle::SE_CheckBoxContents,
                                                           &option, button);
    const int captionWidth = QFontMetrics(button->font()).horizontalAdvance(button->text());
    QVERIFY2(captionWidth <= contents.width(), qPrintable(QStringLiteral("%1 px caption in %2 px")
                                                                  .arg(captionWidth)
                                                                  .arg(contents.width())));
    QVERIFY(contents.left() >= 0 && contents.right() < button->width());
}

void TestCaptions::designFacesResolveToTheNarrowStandIn()
{
    for (QWidget *window : m_windows->list()) {
        for (QWidget *control : window->findChildren<QWidget *>()) {
            const bool showsText
                    = qobject_cast<QLabel *>(control) || qobject_cast<QAbstractButton *>(control)
                      || qobject_cast<QLineEdit *>(control) || qobject_cast<QComboBox *>(control)
                      || qobject_cast<QPlainTextEdit *>(control);
            if (control->objectName().isEmpty() || !showsText)
                continue;
            QCOMPARE(QFontInfo(control->font()).family(), QStringLiteral("Liberation Sans"));
        }
    }
}

QTEST_MAIN(TestCaptions)
#include "tst_captions.moc"
