// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/model/stream_address.h"

#include <algorithm>

namespace velorix {

bool isRtmpOrRtspAddress(const QString &address)
{
    const QString trimmed = address.trimmed();
    return trimmed.startsWith(QLatin1String("rtmp://")) || trimmed.startsWith(QLatin1String("rtsp://"));
}

QString addressWithoutUserInfo(const QString &address)
{
    // The user info sits between the scheme's "://" (or the start) and the last "@" before the
    // path, the query or the fragment.
    const qsizetype scheme = address.indexOf(QLatin1String("://"));
    const qsizetype start = scheme >= 0 ? scheme + 3 : 0;
    qsizetype end = address.size();
    for (const QChar c : {QLatin1Char('/'), QLatin1Char('?'), QLatin1Char('#')}) {
        const qsizetype at = address.indexOf(c, start);
        if (at >= 0)
            end = std::min(end, at);
    }
    const qsizetype at = end > start ? address.lastIndexOf(QLatin1Char('@'), end - 1) : -1;
    if (at < start)
        return address;
    return address.left(start) + address.mid(at + 1);
}

} // namespace velorix
