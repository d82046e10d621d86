// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/sync/youtube.h"

#include <QRegularExpression>
#include <cmath>

namespace velorix {

namespace {

// Seconds from the player to whole milliseconds, halves away from zero.
qint64 toMs(double seconds)
{
    return std::llround(seconds * 1000.0);
}

} // namespace

std::optional<QString> extractYoutubeId(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // Searched anywhere in the text; the id is the 11 characters after the prefix, whatever
    // follows them.
    static const QRegularExpression links[] = {
        QRegularExpression(QStringLiteral("youtu\\.be/([A-Za-z0-9_-]{11})")),
        QRegularExpression(QStringLiteral("[?&]v=([A-Za-z0-9_-]{11})")),
        QRegularExpression(QStringLiteral("youtube\\.com/shorts/([A-Za-z0-9_-]{11})")),
        QRegularExpression(QStringLiteral("youtube\\.com/embed/([A-Za-z0-9_-]{11})")),
    };
    for (const QRegularExpression &link : links) {
        const QRegularExpressionMatch m = link.match(t);
        if (m.hasMatch())
            return m.captured(1);
    }
    static const QRegularExpression bareId(QStringLiteral("^[A-Za-z0-9_-]{11}$"));
    if (bareId.match(t).hasMatch())
        return t;
    return std::nullopt;
}

void YoutubePoll::timeAnswered(double seconds)
{
    m_lastTimeSeconds = seconds;
    m_positionMs = toMs(seconds);
}

void YoutubePoll::durationAnswered(double seconds)
{
    if (seconds > 0)
        m_durationMs = toMs(seconds);
}

bool YoutubePoll::tickEnded(bool noticeEmpty, bool screenShown)
{
    if (m_durationMs > 0 || m_lastTimeSeconds > 0)
        m_started = true;
    // Once only: a notice the user has dismissed is not put back at the next tick.
    if (m_started || m_noticeShown || m_ticks < kUnavailableAfterTicks || !noticeEmpty || !screenShown)
        return false;
    m_noticeShown = true;
    return true;
}

} // namespace velorix
