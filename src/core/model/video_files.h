#pragma once

#include <QStringList>

namespace velorix {

// The extensions of the local video files a match can be tied to, lower case, without the
// dot: what the file picker offers, and all a match exchange may send along.
inline const QStringList &videoFileExtensions()
{
    static const QStringList extensions = {QStringLiteral("mp4"), QStringLiteral("mov"), QStringLiteral("m4v"),
                                           QStringLiteral("avi"), QStringLiteral("mkv"), QStringLiteral("webm"),
                                           QStringLiteral("wmv"), QStringLiteral("3gp")};
    return extensions;
}

} // namespace velorix
