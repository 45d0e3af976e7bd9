// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ErrorReportingApplication.h"

#include <QLibraryInfo>
#include <QMessageBox>

#include <cstdlib>
#include <exception>

ErrorReportingApplication::ErrorReportingApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    // The program speaks Spanish whatever the locale, and so do Qt's own texts in it (the
    // report's button). Without Qt's translations they stay English.
    if (m_qtTexts.load(QStringLiteral("qtbase_es"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(&m_qtTexts);
}

bool ErrorReportingApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &failure) {
        report(QString::fromUtf8(failure.what()));
    } catch (...) {
        report(QString());
    }
    return false;
}

QString ErrorReportingApplication::reportTitle()
{
    return QStringLiteral("Error en tiempo de ejecución");
}

QString ErrorReportingApplication::reportText(const QString &detail)
{
    QString text = QStringLiteral("Se ha producido un error inesperado y el programa se cerrará.");
    if (!detail.isEmpty())
        text += QStringLiteral("\n\n") + detail;
    return text;
}

void ErrorReportingApplication::reportFailure(const QString &detail)
{
    if (auto *application
        = qobject_cast<ErrorReportingApplication *>(QCoreApplication::instance())) {
        application->report(detail);
        return;
    }
    QMessageBox::critical(nullptr, reportTitle(), reportText(detail));
    QCoreApplication::exit(failureStatus);
}

void ErrorReportingApplication::report(const QString &detail)
{
    if (m_reporting) {
        // A second failure while the first is being shown: nothing more can be said safely.
        std::_Exit(failureStatus);
    }
    m_reporting = true;
    QMessageBox::critical(nullptr, reportTitle(), reportText(detail));
    m_reporting = false;
    QCoreApplication::exit(failureStatus);
}
