// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace velorix {

// What kind of failure the video engine reported, as far as it says.
enum class PlayerErrorKind { Other, Format, Resource, Network, AccessDenied };

// The failure of a video as the coach reads it, in French, after "Impossible de charger la
// vidéo : ". The engine's own text (English, technical) is matched for the common cases, since
// the engines' error kinds are coarse; it belongs in the log, not on the screen. A `stream`
// (an address) is never called a file: what fails there is the server or what it serves.
QString playerErrorText(PlayerErrorKind kind, const QString &engineDetail, bool stream = false);

} // namespace velorix
