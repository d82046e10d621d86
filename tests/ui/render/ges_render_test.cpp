// SPDX-License-Identifier: GPL-3.0-or-later
// The reel written for real by GStreamer Editing Services from a counter clip (each frame shows
// its own number): what ffprobe reads, which source frame starts each clip, where a stroke's
// pixels are, and that a cancel or a full disk leaves no file.

#include "ui/render/ges_render_engine.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtEndian>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/mount.h>

namespace velorix::testing {
namespace {

const QString kCounter = QStringLiteral(VELORIX_RENDER_MEDIA "/counter.mp4");
constexpr int kFrameMs = 40;
constexpr int kW = 160; // frames are read back scaled down to this
constexpr int kH = 90;

struct Frame {
    QByteArray rgb;
    QRgb at(int x, int y) const
    {
        const auto *p = reinterpret_cast<const uchar *>(rgb.constData()) + (y * kW + x) * 3;
        return qRgb(p[0], p[1], p[2]);
    }
    // The source frame's number, from its ten blocks of 16 px (once scaled) in the top band.
    int counter() const
    {
        int n = 0;
        for (int bit = 0; bit < 10; ++bit)
            if (qGreen(at(bit * 16 + 8, 8)) > 128)
                n |= 1 << bit;
        return n;
    }
    // Pixels of a red stroke in the grey part of the picture.
    int redPixels() const
    {
        int count = 0;
        for (int y = 25; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const QRgb c = at(x, y);
                count += qRed(c) > 180 && qGreen(c) < 90 && qBlue(c) < 90;
            }
        return count;
    }
};

QList<Frame> readFrames(const QString &path)
{
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), path, QStringLiteral("-vf"),
                  QStringLiteral("scale=%1:%2").arg(kW).arg(kH), QStringLiteral("-f"), QStringLiteral("rawvideo"),
                  QStringLiteral("-pix_fmt"), QStringLiteral("rgb24"), QStringLiteral("-")});
    ffmpeg.waitForFinished(120000);
    const QByteArray all = ffmpeg.readAllStandardOutput();
    QList<Frame> frames;
    for (qsizetype at = 0; at + kW * kH * 3 <= all.size(); at += kW * kH * 3)
        frames << Frame{all.mid(at, kW * kH * 3)};
    return frames;
}

// "codec,duration" of each stream, as ffprobe reads them.
QStringList probeStreams(const QString &path)
{
    QProcess ffprobe;
    ffprobe.start(QStringLiteral("ffprobe"),
                  {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
                   QStringLiteral("stream=codec_name,duration"), QStringLiteral("-of"), QStringLiteral("csv=p=0"),
                   path});
    ffprobe.waitForFinished(60000);
    return QString::fromUtf8(ffprobe.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

// The MP4's top-level boxes in file order ("ftyp", "moov", "mdat"...).
QStringList topBoxes(const QString &path)
{
    QFile file(path);
    QStringList boxes;
    if (!file.open(QIODevice::ReadOnly))
        return boxes;
    while (!file.atEnd() && boxes.size() < 20) {
        const QByteArray head = file.read(16);
        if (head.size() < 8)
            break;
        quint64 size = qFromBigEndian<quint32>(head.constData());
        if (size == 1 && head.size() == 16)
            size = qFromBigEndian<quint64>(head.constData() + 8);
        boxes << QString::fromLatin1(head.mid(4, 4));
        if (size < 8 || !file.seek(file.pos() - head.size() + qint64(size)))
            break;
    }
    return boxes;
}

class GesRender : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!QFile::exists(kCounter))
            GTEST_SKIP() << "no counter clip (ffmpeg missing at build time)";
    }
    void TearDown() override
    {
        if (!m_mount.isEmpty())
            ::umount(QFile::encodeName(m_mount).constData());
    }

    // Runs the job to its end, calling `whenProgressing` on its first progress, and gives how it
    // ended. The renderer's signals come from its thread: they are taken in this one's loop.
    std::pair<RenderOutcome, QString> render(const RenderJob &job, const std::function<void()> &whenProgressing = {})
    {
        QEventLoop loop;
        std::optional<std::pair<RenderOutcome, QString>> end;
        bool called = false;
        QObject::connect(&engine, &RenderEngine::progressed, &loop, [&] {
            if (whenProgressing && !called) {
                called = true;
                whenProgressing();
            }
        });
        QObject::connect(&engine, &RenderEngine::finished, &loop, [&](RenderOutcome outcome, const QString &error) {
            end = {outcome, error};
            loop.quit();
        });
        QTimer::singleShot(300000, &loop, &QEventLoop::quit);
        engine.start(job);
        loop.exec();
        return end.value_or(std::pair{RenderOutcome::Failed, QStringLiteral("no end in 5 minutes")});
    }

    QStringList filesIn(const QString &folder) const
    {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    GesRenderEngine engine;
    QTemporaryDir dir;
    QString m_mount;
};

DrawStroke redArrow()
{
    return DrawStroke{QStringLiteral("arrow"), {QPointF(0.1, 0.5), QPointF(0.9, 0.9)}, 0xFFFF0000, {}, {}};
}

TEST_F(GesRender, TheReelHoldsTheWindowsInOrderWithTheStrokesAtTheirTimes)
{
    const std::optional<RenderSource> source = engine.probe(kCounter);
    ASSERT_TRUE(source);
    EXPECT_EQ(source->width, 640);
    EXPECT_EQ(source->height, 360);
    EXPECT_NEAR(source->durationMs, 30000, 100);
    EXPECT_FALSE(engine.probe(dir.filePath(QStringLiteral("missing.mp4"))));

    RenderPlan plan;
    plan.segments = {{2000, 4000, 0}, {10000, 13000, 2000}, {20000, 21000, 5000}};
    plan.durationMs = 6000;
    plan.drawings = {{2500, 3500, {redArrow()}}};
    plan.captions = {{0, 1000, QStringLiteral("<b>Orvane & co</b> \u00b7 #9")}};
    const QString out = dir.filePath(QStringLiteral("reel.mp4"));
    const auto [outcome, error] = render({kCounter, out, plan, 0});
    ASSERT_EQ(outcome, RenderOutcome::Done) << error.toStdString();
    EXPECT_EQ(filesIn(dir.path()), QStringList{QStringLiteral("reel.mp4")});
    // The index before the pictures, for a phone to play the file as it downloads.
    const QStringList boxes = topBoxes(out);
    EXPECT_LT(boxes.indexOf(QStringLiteral("moov")), boxes.indexOf(QStringLiteral("mdat")))
        << boxes.join(u' ').toStdString();
    EXPECT_GE(boxes.indexOf(QStringLiteral("moov")), 0);

    const QStringList streams = probeStreams(out);
    ASSERT_EQ(streams.size(), 2) << streams.join(u';').toStdString();
    QMap<QString, double> durations;
    for (const QString &s : streams)
        durations[s.section(u',', 0, 0)] = s.section(u',', 1, 1).toDouble() * 1000.0;
    ASSERT_TRUE(durations.contains(QStringLiteral("h264")) && durations.contains(QStringLiteral("aac")))
        << streams.join(u';').toStdString();
    EXPECT_NEAR(durations[QStringLiteral("h264")], 6000, 3 * kFrameMs);
    // Sound and picture end together.
    EXPECT_NEAR(durations[QStringLiteral("aac")], durations[QStringLiteral("h264")], 40);

    const QList<Frame> frames = readFrames(out);
    ASSERT_NEAR(frames.size(), 6000 / kFrameMs, 3);
    for (const RenderSegment &s : plan.segments) {
        SCOPED_TRACE(s.reelStartMs);
        const int first = int(s.reelStartMs / kFrameMs);
        EXPECT_EQ(frames[first].counter(), s.sourceStartMs / kFrameMs);
        EXPECT_EQ(frames[first + 10].counter(), s.sourceStartMs / kFrameMs + 10);
    }
    // The stroke shows from 2.5 s to 3.5 s into the reel, and only then (a frame of margin at
    // each end).
    for (int i = 0; i < frames.size(); ++i) {
        const qint64 ms = qint64(i) * kFrameMs;
        if (ms > 2500 && ms < 3500 - kFrameMs) {
            EXPECT_GT(frames[i].redPixels(), 40) << "frame " << i;
        } else if (ms < 2500 - kFrameMs || ms > 3500) {
            EXPECT_EQ(frames[i].redPixels(), 0) << "frame " << i;
        }
    }
}

TEST_F(GesRender, CancelOrAFullDiskLeaveNoFile)
{
    // Ten minutes of reel with a caption over it: far longer to encode than a cancel takes to
    // land, however fast the machine.
    RenderPlan reel;
    for (int i = 0; i < 20; ++i)
        reel.segments.append({0, 30000, i * 30000});
    reel.durationMs = 20 * 30000;
    reel.captions = {{0, reel.durationMs, QStringLiteral("Buts")}};
    const QString out = dir.filePath(QStringLiteral("cancelled.mp4"));
    auto [outcome, error] = render({kCounter, out, reel, 0}, [this] { engine.cancel(); });
    EXPECT_EQ(outcome, RenderOutcome::Cancelled);
    EXPECT_TRUE(filesIn(dir.path()).isEmpty()) << filesIn(dir.path()).join(u' ').toStdString();

    // A disk with room for a part of the reel only.
    const QString small = dir.filePath(QStringLiteral("small"));
    QDir().mkpath(small);
    if (::mount("tmpfs", QFile::encodeName(small).constData(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "mounting a tmpfs is not allowed here: " << std::strerror(errno);
    m_mount = small;
    RenderPlan plan;
    plan.segments = {{0, 30000, 0}};
    plan.durationMs = 30000;
    std::tie(outcome, error) = render({kCounter, small + QStringLiteral("/full.mp4"), plan, 0});
    EXPECT_EQ(outcome, RenderOutcome::Failed);
    EXPECT_TRUE(error.startsWith(QStringLiteral("Le disque est plein"))) << error.toStdString();
    EXPECT_TRUE(filesIn(small).isEmpty()) << filesIn(small).join(u' ').toStdString();
}

TEST(GesRenderCaption, MarkupIsShownAsText)
{
    EXPECT_EQ(GesRenderEngine::plainCaption(QStringLiteral("<span foreground=\"red\">A&B</span> \u00b7 #9")),
              QStringLiteral("&lt;span foreground=&quot;red&quot;&gt;A&amp;B&lt;/span&gt; \u00b7 #9"));
}

} // namespace
} // namespace velorix::testing
