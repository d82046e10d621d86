// SPDX-License-Identifier: GPL-3.0-or-later
// Voice notes through the machine's real audio stack (run by with_fake_sound_card.sh, which
// gives the process a microphone playing a sine): the recorder's file and its playback.

#include "ui/video/qt_audio.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace velorix::testing {
namespace {

// Records a short note from the microphone, has ffprobe and ffmpeg examine the file, then plays it
// back. The steps depend on each other: the recorder must have stopped before the file is probed
// or played. The tools' output is searched as plain text, so a tool that does not start gives an
// empty string and the format checks fail.
QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    // ffmpeg prints the volumedetect result on stderr, so both channels are needed.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    p.waitForFinished(30'000);
    return QString::fromUtf8(p.readAll());
}

TEST(VoiceNoteAudio, RecordsTwoSecondsOfAacLcStereoThatPlaysToItsEnd)
{
    QtAudioDevices audio;
    ASSERT_TRUE(audio.hasMicrophone());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("note_1.m4a"));
    {
        // The recorder lives only in this block and is gone before the file is read.
        const std::unique_ptr<AudioRecorder> recorder = audio.createRecorder();
        ASSERT_TRUE(recorder->requestPermission());
        ASSERT_TRUE(recorder->start(path));
        QTest::qWait(2000);
        EXPECT_EQ(recorder->stop(), path) << "the note is written where it was asked, under its own name";
    }

    const QString probe =
        run(QStringLiteral("ffprobe"),
            {"-v", "error", "-show_entries", "stream=codec_name,profile,sample_rate,channels,bit_rate:format=duration",
             "-of", "default=noprint_wrappers=1", path});
    EXPECT_TRUE(probe.contains(QStringLiteral("codec_name=aac"))) << probe.toStdString();
    EXPECT_TRUE(probe.contains(QStringLiteral("profile=LC"))) << probe.toStdString();
    EXPECT_TRUE(probe.contains(QStringLiteral("sample_rate=44100"))) << probe.toStdString();
    EXPECT_TRUE(probe.contains(QStringLiteral("channels=2"))) << probe.toStdString();
    // A key that is absent from the output reads as 0, which the ranges below reject.
    const auto number = [&probe](const QString &key) {
        return QRegularExpression(key + QStringLiteral("=([0-9.]+)")).match(probe).captured(1).toDouble();
    };
    // About 10 % either way, as an AAC encoder only approximates the bit rate asked for.
    EXPECT_NEAR(number(QStringLiteral("bit_rate")), 128'000, 13'000);
    EXPECT_NEAR(number(QStringLiteral("duration")), 2.0, 0.5);

    // Not silence: the sine is there.
    const QString volume = run(QStringLiteral("ffmpeg"), {"-i", path, "-af", "volumedetect", "-f", "null", "-"});
    const double mean =
        QRegularExpression(QStringLiteral("mean_volume: (-?[0-9.]+) dB")).match(volume).captured(1).toDouble();
    EXPECT_GT(mean, -40.0) << volume.toStdString();

    const std::unique_ptr<AudioPlayer> player = audio.createPlayer();
    // Set up before play(), so the end of playback cannot go unnoticed.
    QSignalSpy ended(player.get(), &AudioPlayer::finished);
    player->play(path);
    // Three times the note's two seconds, to leave time for the audio output to start.
    EXPECT_TRUE(ended.wait(6000)) << "played to its end";
}

} // namespace
} // namespace velorix::testing
