#pragma once

#include <QApplication>

// The program's run-time error report: a failure that escapes an event handler is shown in a
// message box and ends the program with a non-zero exit status.
class ErrorReportingApplication : public QApplication
{
    Q_OBJECT

public:
    static constexpr int failureStatus = 1;

    ErrorReportingApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    static QString reportTitle();
    static QString reportText(const QString &detail);

private:
    void report(const QString &detail);

    bool m_reporting = false;
};
