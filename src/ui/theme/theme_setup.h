#pragma once

namespace velorix {

// Puts the theme on the running QApplication: the bundled fonts, Fusion as the base style,
// the palette, the Outfit application font and the application style sheet. Applying it
// again changes nothing.
void applyAppTheme();

} // namespace velorix
