// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The program's name, version, organisation and desktop entry, as the desktop and the
// platform's settings see them. Call it right after creating the application object.
void setProgramIdentity();
