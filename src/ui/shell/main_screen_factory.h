// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace velorix {

// Creates the live match screen shown after the splash screen, wired to the About dialog and
// the tutorial, and starts its start-up sequence.
QWidget *makeMainScreen(QWidget *parent);

} // namespace velorix
