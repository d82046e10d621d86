// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <chrono>

namespace velorix {

// Everything the splash screen draws that moves, as a function of the one 0..1 progress.
struct SplashFrame {
    double ballOpacity = 0.0;
    double ballScale = 0.6;
    std::array<double, 4> barHeight{}; // factor of each bar's full height
    double nameOpacity = 0.0;
    double nameOffset = 18.0; // logical pixels below the name's resting place
    double taglineOpacity = 0.0;
};

inline constexpr std::chrono::milliseconds kSplashAnimationDuration{2500};
inline constexpr std::chrono::milliseconds kSplashAutoAdvance{3200};

// `progress` outside 0..1 is clamped.
SplashFrame splashFrameAt(double progress);

} // namespace velorix
