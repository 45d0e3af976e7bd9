#include "app/ErrorReportingApplication.h"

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

} // namespace

class TestErrorReport : public QObject
{
    Q_OBJECT

private slots:
    void failureIsReportedAndEndsTheProgram();
    void reportIsSpanish();
};

void TestErrorReport::failureIsReportedAndEndsTheProgram()
{
    FailingObject failing;
    QString shownTitle;
    QString shownText;
    // Close the report as a user would, once it is on screen.
    QTimer closer;
    connect(&closer, &QTimer::timeout, this, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            shownTitle = box->windowTitle();
            shownText = box->text();
            box->accept();
        }
    });
    closer.start(20);
    QTimer::singleShot(0, this,
                       [&] { QCoreApplication::postEvent(&failing, new QEvent(QEvent::User)); });
    QTimer::singleShot(5000, this, [] { QCoreApplication::exit(99); });

    const int status = QApplication::exec();

    QCOMPARE(status, ErrorReportingApplication::failureStatus);
    QCOMPARE(shownTitle, ErrorReportingApplication::reportTitle());
    QVERIFY(shownText.contains(QStringLiteral("Desbordamiento")));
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
