// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QWidget>

// One message for a screen reader: a notification, which screen readers speak when it is shown.
// It draws nothing and takes no focus or mouse. Announcer shows it.
class Announcement : public QWidget
{
    Q_OBJECT

public:
    explicit Announcement(QWidget *parent);

    void showMessage(const QString &message);
    QString message() const { return m_message; }

private:
    QString m_message;
};
