// SPDX-FileCopyrightText: 2026 Equipo Hidrostática
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>

// Runs the event loop until a condition holds. Unlike QTest::qWaitFor it never sleeps between
// checks, so that what the loop delivers is delivered at once.
namespace EventWait {

bool until(const std::function<bool()> &done, int timeoutMs);
// Runs the event loop for this long.
void spin(int ms);

} // namespace EventWait
