// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace velorix {

// Registers Outfit and JetBrains Mono from the application's resources (the icons are drawn
// from their font file by MaterialIcons). A font that cannot be loaded is a warning that names
// it, and is skipped: the application still runs, with fallback faces. Returns the families
// that were registered. Needs a QGuiApplication; calling it again registers nothing twice.
QStringList loadBundledFonts();

// The Material Icons font built into the program, as a resource path for QRawFont.
QString iconFontPath();

} // namespace velorix
