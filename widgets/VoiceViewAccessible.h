// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleWidget>

class VoiceView;

// Shows the voice view to assistive technology as the button it acts as: pressing it stops the
// reading, as a click does. Its description says what the voice is doing and how to stop it.
class VoiceViewAccessible : public QAccessibleWidget
{
public:
    explicit VoiceViewAccessible(VoiceView *view);

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;

private:
    VoiceView *view() const;
};
