// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFileInfo>
#include <QStringList>

namespace velorix {

// The extensions of the local video files a match can be tied to, lower case, without the
// dot: what the file picker offers, and all a match exchange may send along.
inline const QStringList &videoFileExtensions()
{
    // Camcorders write MPEG transport streams (.mts, .m2ts, .ts).
    static const QStringList extensions = {QStringLiteral("mp4"),  QStringLiteral("mov"), QStringLiteral("m4v"),
                                           QStringLiteral("avi"),  QStringLiteral("mkv"), QStringLiteral("webm"),
                                           QStringLiteral("wmv"),  QStringLiteral("3gp"), QStringLiteral("mts"),
                                           QStringLiteral("m2ts"), QStringLiteral("ts")};
    return extensions;
}

// The file picker's patterns: each extension in lower and upper case ("*.mts *.MTS ..."), since
// cameras name their files in capitals and the picker's patterns heed the case.
inline QString videoFilePatterns()
{
    QStringList patterns;
    for (const QString &extension : videoFileExtensions())
        patterns << QStringLiteral("*.") + extension << QStringLiteral("*.") + extension.toUpper();
    return patterns.join(u' ');
}

// Whether a stored path may be opened as the match video or sent along with the match. The
// path comes from a file that may have been received, so only an absolute path (a relative
// one would name a file of whatever folder the app runs in) to an existing regular file with
// a video extension counts, and a link named "clip.mp4" only when what it points to has one.
inline bool isLocalVideoFile(const QString &path)
{
    const auto hasVideoExtension = [](const QString &p) {
        return videoFileExtensions().contains(QFileInfo(p).suffix().toLower());
    };
    if (path.isEmpty() || !hasVideoExtension(path))
        return false;
    const QFileInfo info(path);
    if (!info.isAbsolute() || !info.isFile()) // isFile follows links: one to a folder or to nothing is refused
        return false;
    return !info.isSymLink() || hasVideoExtension(info.canonicalFilePath());
}

} // namespace velorix
