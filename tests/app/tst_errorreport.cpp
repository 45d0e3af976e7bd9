// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BookWindow.h"
#include "ColourCode.h"
#include "ErrorReportingApplication.h"
#include "LabelButton.h"
#include "NumberText.h"
#include "RecordingSpeech.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <stdexcept>

namespace {

// An object whose event handler fails, as a faulty handler would.
class FailingObject : public QObject
{
public:
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::User)
            throw std::runtime_error("Desbordamiento");
        return QObject::event(event);
    }
};

// Runs the event loop with the failure provoked at its start, closes the report as a user would
// once it is on screen, and returns the loop's exit status (99 when no report ended it).
struct ReportRun
{
    template<typename Provoke>
    explicit ReportRun(Provoke provoke)
    {
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [this] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                shownTitle = box->windowTitle();
                shownText = box->text();
                for (const QAbstractButton *button : box->buttons())
                    shownButtons.append(button->text());
                box->accept();
            }
        });
        closer.start(20);
        QTimer::singleShot(0, provoke);
        QTimer::singleShot(5000, [] { QCoreApplication::exit(99); });
        status = QApplication::exec();
    }

    int status = 0;
    QString shownTitle;
    QString shownText;
    QStringList shownButtons;
};

} // namespace

class TestErrorReport : public QObject
{
    Q_OBJECT

private slots:
    void failureIsReportedAndEndsTheProgram();
    void failureInAClickHandlerIsReported();
    void failureInAListHandlerIsReported();
    void reportIsSpanish();
};

void TestErrorReport::failureIsReportedAndEndsTheProgram()
{
    FailingObject failing;
    const ReportRun run([&] { QCoreApplication::postEvent(&failing, new QEvent(QEvent::User)); });

    QCOMPARE(run.status, ErrorReportingApplication::failureStatus);
    QCOMPARE(run.shownTitle, ErrorReportingApplication::reportTitle());
    QVERIFY(run.shownText.contains(QStringLiteral("Desbordamiento")));
    // Qt's own button text in Qt's Spanish (qt6-translations-l10n), whatever the locale.
    QCOMPARE(run.shownButtons, QStringList{QStringLiteral("Aceptar")});
}

void TestErrorReport::failureInAClickHandlerIsReported()
{
    // The failure passes through the label button's mouse handling on its way out.
    QWidget window;
    window.resize(200, 100);
    auto *button = new LabelButton(QStringLiteral("Calcular"), ColourCode::White, ColourCode::White,
                                   &window);
    button->setGeometry(10, 10, 65, 21);
    connect(button, &LabelButton::clicked, this, [] { throw NumberOverflowError(); });
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const ReportRun run([&] {
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, button->geometry().center());
    });

    QCOMPARE(run.status, ErrorReportingApplication::failureStatus);
    QVERIFY(run.shownText.contains(QString::fromUtf8(NumberOverflowError().what())));
}

void TestErrorReport::failureInAListHandlerIsReported()
{
    // A speed that is not a number: the handler catches the failure and reports it itself.
    auto *speech = new RecordingSpeech;
    BookWindow book(speech);
    auto *speeds = book.findChild<QComboBox *>(QStringLiteral("cmbspeed"));
    QVERIFY(speeds);
    speeds->setEditText(QStringLiteral("rápido"));

    const ReportRun run([speeds] { emit speeds->activated(0); });

    QCOMPARE(run.status, ErrorReportingApplication::failureStatus);
    QVERIFY(run.shownText.contains(QString::fromUtf8(NumberFormatError().what())));
    QVERIFY(speech->speeds.isEmpty());
}

void TestErrorReport::reportIsSpanish()
{
    const QString text = ErrorReportingApplication::reportText(QStringLiteral("detalle"));
    QVERIFY(text.startsWith(QStringLiteral("Se ha producido un error inesperado")));
    QVERIFY(text.endsWith(QStringLiteral("detalle")));
    QVERIFY(!ErrorReportingApplication::reportText(QString()).contains(QLatin1Char('\n')));
}

int main(int argc, char *argv[])
{
    ErrorReportingApplication application(argc, argv);
    TestErrorReport test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_errorreport.moc"
