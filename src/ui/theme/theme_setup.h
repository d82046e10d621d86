// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace velorix {

// Puts the theme on the running QApplication: the bundled fonts, Fusion as the base style,
// the palette, the Outfit application font and the application style sheet. Applying it
// again changes nothing.
void applyAppTheme();

// Makes what Qt itself writes French, like the rest of the app: the file dialogs and standard
// buttons through Qt's own translations, dates and sizes through the default locale. A missing
// translation only leaves those texts in English (and says so in the log). Applying it again
// changes nothing.
void applyFrenchLocale();

} // namespace velorix
