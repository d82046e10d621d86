// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/sync/associate_video.h"

#include "core/model/stream_address.h"

#include <limits>

namespace velorix {

int parseVideoOffsetSeconds(const QString &text)
{
    const QString t = text.trimmed();
    qsizetype i = 0;
    const bool negative = t.startsWith(QLatin1Char('-'));
    if (negative || t.startsWith(QLatin1Char('+')))
        i = 1;
    if (i == t.size())
        return 0;
    // Accumulated towards the sign's side so that the most negative int still reads.
    qint64 value = 0;
    for (; i < t.size(); ++i) {
        const char16_t c = t.at(i).unicode();
        if (c < u'0' || c > u'9')
            return 0;
        value = value * 10 + (c - u'0');
        if (value > qint64(std::numeric_limits<int>::max()) + 1)
            return 0;
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<int>::max())
        return 0;
    return int(value);
}

std::variant<int, QString> checkAssociateVideo(VideoSourceMode mode, bool fileChosen, const QString &link,
                                               const QString &offsetText)
{
    const int offsetSeconds = parseVideoOffsetSeconds(offsetText);
    if (mode == VideoSourceMode::File) {
        if (!fileChosen)
            return kChooseVideoFileMessage;
    } else if (link.trimmed().isEmpty()) {
        return kEnterVideoLinkMessage;
    } else if (mode == VideoSourceMode::Live && isRtmpOrRtspAddress(link)) {
        // Refused here, while the coach can still correct it: stored, it would never open.
        return kRtmpRtspRefusedMessage;
    }
    return offsetSeconds;
}

} // namespace velorix
