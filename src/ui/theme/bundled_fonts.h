#pragma once

#include <QStringList>

namespace velorix {

// Registers Outfit and JetBrains Mono from the application's resources and the Material
// Icons font installed by Debian. A font that cannot be loaded is logged and skipped: the
// application still runs, with fallback faces. Returns the families that were registered.
// Needs a QGuiApplication; calling it again registers nothing twice.
QStringList loadBundledFonts();

} // namespace velorix
