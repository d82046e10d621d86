// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/model/video_files.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace velorix {
namespace {

// What phones and camcorders write, named as they name them: the picker lists each, and a match
// keeps each as its video.
TEST(VideoFiles, CamcorderAndPhoneFilesInAnyCaseAreOfferedAndKept)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QStringList patterns = videoFilePatterns().split(u' ');
    const auto offered = [&](const QString &name) {
        return std::any_of(patterns.begin(), patterns.end(), [&](const QString &pattern) {
            // The picker matches its patterns with the case they are written in.
            return QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern)).match(name).hasMatch();
        });
    };
    for (const char *name : {"00001.MTS", "00002.mts", "00003.M2TS", "clip.TS", "IMG_0001.MOV", "match.mkv", "a.WEBM",
                             "b.AVI", "c.mp4", "D.MP4"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(offered(QString::fromLatin1(name)));
        QFile file(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        EXPECT_TRUE(isLocalVideoFile(file.fileName()));
    }
    for (const char *name : {"notes.txt", "match.json", "clip.mp4.part"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(offered(QString::fromLatin1(name)));
    }
}

} // namespace
} // namespace velorix
