// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WidgetColours.h"

#include "ColourCode.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <algorithm>

namespace WidgetColours {

namespace {

constexpr QPalette::ColorGroup groups[]
        = {QPalette::Active, QPalette::Inactive, QPalette::Disabled};

// Whether the widget's own palette gives the role a colour, rather than its parent or the theme.
bool ownsRole(const QWidget *widget, QPalette::ColorRole role)
{
    const QPalette palette = widget->palette();
    return std::any_of(std::begin(groups), std::end(groups),
                       [&](QPalette::ColorGroup group) { return palette.isBrushSet(group, role); });
}

// Labels draw their text in their foreground role; buttons' styles draw theirs in WindowText
// whatever that role is.
bool writesInForegroundRole(const QWidget *widget)
{
    return qobject_cast<const QLabel *>(widget) != nullptr;
}

void setBackgroundRoleKeepingText(QWidget *widget, QPalette::ColorRole role)
{
    if (widget->backgroundRole() == role)
        return;
    // Unless told otherwise, Qt picks the text role to suit the background role.
    const QPalette::ColorRole text = widget->foregroundRole();
    widget->setBackgroundRole(role);
    if (widget->foregroundRole() != text)
        widget->setForegroundRole(text);
}

// The widget paints the target of the role in the role itself again.
void paintInOwnRole(QWidget *widget, QPalette::ColorRole role)
{
    if (role == QPalette::Window)
        setBackgroundRoleKeepingText(widget, role);
    else if (role == QPalette::WindowText && writesInForegroundRole(widget)
             && widget->foregroundRole() != role)
        widget->setForegroundRole(role);
}

void dropOwnColour(QWidget *widget, QPalette::ColorRole role)
{
    if (!ownsRole(widget, role))
        return;
    const QPalette current = widget->palette();
    QPalette own;
    for (QPalette::ColorGroup group : groups) {
        for (int other = 0; other < QPalette::NColorRoles; ++other) {
            const auto otherRole = QPalette::ColorRole(other);
            if (otherRole != role && otherRole != QPalette::NoRole
                && current.isBrushSet(group, otherRole))
                own.setBrush(group, otherRole, current.brush(group, otherRole));
        }
    }
    widget->setPalette(own);
}

void setFixed(QWidget *widget, QPalette::ColorRole role, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(role, colour); // in every group
    widget->setPalette(palette);
    paintInOwnRole(widget, role);
}

void copyTheme(QWidget *widget, QPalette::ColorRole role, QPalette::ColorRole themeRole)
{
    const QPalette theme = QApplication::palette(widget);
    QPalette palette = widget->palette();
    for (QPalette::ColorGroup group : groups)
        palette.setBrush(group, role, theme.brush(group, themeRole));
    widget->setPalette(palette);
    paintInOwnRole(widget, role);
}

void followTheme(QWidget *widget, QPalette::ColorRole role, QPalette::ColorRole themeRole)
{
    if (themeRole == role) {
        dropOwnColour(widget, role);
        paintInOwnRole(widget, role);
        return;
    }
    // A role the widget colours itself (another target's fixed colour) would not show the theme.
    if (!ownsRole(widget, themeRole)) {
        if (role == QPalette::Window) {
            setBackgroundRoleKeepingText(widget, themeRole);
            return;
        }
        if (role == QPalette::WindowText && writesInForegroundRole(widget)) {
            widget->setForegroundRole(themeRole);
            return;
        }
    }
    copyTheme(widget, role, themeRole);
}

} // namespace

void setColour(QWidget *widget, QPalette::ColorRole role, quint32 code)
{
    if (!ColourCode::isSystem(code)) {
        setFixed(widget, role, QColor::fromRgb(ColourCode::toRgb(code)));
        return;
    }
    const QPalette::ColorRole themeRole = ColourCode::systemRole(code);
    if (themeRole == QPalette::NoRole)
        setFixed(widget, role, ColourCode::toColor(code)); // black, as for any unknown entry
    else
        followTheme(widget, role, themeRole);
}

} // namespace WidgetColours
