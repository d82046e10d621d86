// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace velorix {

inline const QString kRtmpRtspRefusedMessage =
    QStringLiteral("\u26A0\uFE0F Cette appli ne peut pas lire du RTMP/RTSP directement. Utilise une URL HLS (.m3u8), "
                   "via un relais comme MediaMTX.");

// An RTMP or RTSP address, which the player cannot open: the exact lower-case prefixes, on the
// trimmed text.
bool isRtmpOrRtspAddress(const QString &address);

// The address as it may be shown, logged or sent to another coach: without the user name and
// password a stream address may carry ("rtsp://user:pass@host/x" → "rtsp://host/x"), with or
// without a scheme. Anything else is kept as typed.
QString addressWithoutUserInfo(const QString &address);

} // namespace velorix
