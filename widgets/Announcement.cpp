// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Announcement.h"

#include "AccessibleInterface.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

class AnnouncementAccessible : public QAccessibleWidget
{
public:
    explicit AnnouncementAccessible(Announcement *announcement)
        : QAccessibleWidget(announcement, QAccessible::Notification)
    { }

    QString text(QAccessible::Text textType) const override
    {
        if (textType == QAccessible::Name)
            return static_cast<Announcement *>(widget())->message();
        return QAccessibleWidget::text(textType);
    }
};

} // namespace

Announcement::Announcement(QWidget *parent)
    : QWidget(parent)
{
    useAccessibleInterface<Announcement, AnnouncementAccessible>();
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 1, 1);
    hide();
}

void Announcement::showMessage(const QString &message)
{
    m_message = message;
    // In a hidden window nobody is told; shown there, it would be said when the window is shown.
    if (!window()->isVisible())
        return;
    if (isHidden()) {
        show();
        return;
    }
    // Hidden and shown again, it is spoken again, even with the same message. Only a screen
    // reader is told so: really hiding and showing it would repaint the window beneath it and
    // look up the widget under the mouse, on every page shown.
    QAccessibleEvent hidden(this, QAccessible::ObjectHide);
    QAccessible::updateAccessibility(&hidden);
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}
