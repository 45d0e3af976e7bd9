// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "LabelButton.h"

#include <QEvent>
#include <QList>
#include <QObject>

// Records every background a label button takes, in order.
class BackgroundRecorder : public QObject
{
public:
    explicit BackgroundRecorder(LabelButton *button)
        : m_button(button)
    {
        button->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_button && event->type() == QEvent::PaletteChange)
            backgrounds.append(m_button->background());
        return false;
    }

    QList<quint32> backgrounds;

private:
    LabelButton *m_button;
};
