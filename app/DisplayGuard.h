// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// Makes a start without a screen end with one clear line on standard error and status 1,
// where the toolkit would abort and dump core. While a guard lives, the toolkit's messages are
// held back; a fatal one (the display cannot be opened) prints the guard's line and ends the
// process. finish() hands the held messages on once the toolkit has started.
class DisplayGuard
{
public:
    static constexpr int failureStatus = 1;

    // Why the program cannot show its windows before the toolkit even tries, if it can tell.
    static std::optional<QString> missingDisplay();
    static void printProblem(const QString &problem);

    DisplayGuard();
    ~DisplayGuard();
    DisplayGuard(const DisplayGuard &) = delete;
    DisplayGuard &operator=(const DisplayGuard &) = delete;

    void finish();

private:
    static void holdMessage(QtMsgType type, const QMessageLogContext &context,
                            const QString &message);
    static QString cannotOpenDisplay();

    QtMessageHandler m_previous = nullptr;
    bool m_finished = false;
};
