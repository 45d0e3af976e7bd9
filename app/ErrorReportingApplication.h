// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QApplication>
#include <QTranslator>

#include <exception>

// The program's run-time error report: a failure is shown in a message box and ends the program
// with a non-zero exit status. Handlers that can fail catch their failure and hand it to
// reportFailure(); notify() reports what escapes an event handler all the same, as a last resort.
class ErrorReportingApplication : public QApplication
{
    Q_OBJECT

public:
    static constexpr int failureStatus = 1;

    ErrorReportingApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    static QString reportTitle();
    static QString reportText(const QString &detail);

    // Shows the report and ends the program once the event loop is back.
    static void reportFailure(const QString &detail);
    // Runs an action of a handler, reporting a failure instead of letting it leave the handler.
    template<typename Action>
    static void reportingFailures(Action &&action)
    {
        try {
            action();
        } catch (const std::exception &failure) {
            reportFailure(QString::fromUtf8(failure.what()));
        }
    }

private:
    void report(const QString &detail);

    bool m_reporting = false;
    QTranslator m_qtTexts;
};
