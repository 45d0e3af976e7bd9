// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>
#include <memory>

class Booklet;

// The figures beside the book, reached through the X server as a user reaches them (xcb only):
// a page shown with its figure against the same page with the figure left out, the longest
// stall of the event loop while a key is held on a figure and while its handle is dragged, and
// the resident memory of all the figures made and shown. openedBooklet makes a booklet with its
// book open and painted. Prints FIGURE and NOTE lines.
void benchmarkFigures(const std::function<std::unique_ptr<Booklet>()> &openedBooklet);
