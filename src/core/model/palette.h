// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

// The colours that the core's drawings, reports and figures share with the screens, each named
// once here; the theme's roles are built on them.
namespace velorix::palette {

inline constexpr quint32 kGreen = 0xFF2ECC71; // the home team, a good figure
inline constexpr quint32 kRed = 0xFFE74C3C;   // the away team, a poor figure
inline constexpr quint32 kAmber = 0xFFFFC107; // goals on the court, a middling figure, accents
inline constexpr quint32 kMuted = 0xFF9DB2CE; // secondary text, what has no figure yet
inline constexpr quint32 kPrimary = 0xFF2E7DD7;
inline constexpr quint32 kSurface = 0xFF12305C; // cards; an empty cell of a map
inline constexpr quint32 kCourt = 0xFF0E2A52;   // the court under the shot map

} // namespace velorix::palette
