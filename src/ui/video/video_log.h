// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLoggingCategory>

namespace velorix {

// The player's and the camera's log: warnings are shown; QT_LOGGING_RULES="velorix.video.debug=true"
// traces what the pipelines do.
Q_DECLARE_LOGGING_CATEGORY(lcVideo)

} // namespace velorix
