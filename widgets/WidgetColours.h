// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPalette>
#include <QtGlobal>

class QWidget;

// Gives widgets the colours of design codes (ColourCode.h).
//
// A fixed code &H00BBGGRR& sets the role to that colour in every group: a fixed colour stays the
// same when the widget is disabled or its window inactive.
//
// A system code &H800000nn& makes the widget take a role of the running theme, so that the
// theme's inactive and disabled colours apply and a change of theme is followed:
// - when the role is the one the theme gives (a box's Base for the window background), the
//   widget's own colour for it is dropped and the theme's shows through;
// - for the widget's background (QPalette::Window) it paints its background in the theme's role
//   (setBackgroundRole), and for a label's text (QPalette::WindowText) it writes in it
//   (setForegroundRole);
// - otherwise (a button's caption, another role of a box) the role gets the theme's brushes of
//   every group as they are now.
namespace WidgetColours {

void setColour(QWidget *widget, QPalette::ColorRole role, quint32 code);

} // namespace WidgetColours
