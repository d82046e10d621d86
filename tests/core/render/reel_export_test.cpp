// SPDX-License-Identifier: GPL-3.0-or-later
// The export of a list of clips driven through fake ports: what is refused and why, the dialog's
// default file, the job handed to the renderer, the progress and time left, and each ending.

#include "core/render/reel_export.h"
#include "support/fakes/screen_fakes.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace velorix::testing {
namespace {

// A renderer that does what the test says, when it says.
class FakeEngine final : public RenderEngine {
public:
    // The answer depends on the name alone. A path ending in "unreadable.mp4" stands for a video
    // the renderer cannot read; other paths are said to hold 60 s at 1920 by 1080. Those 60 s are
    // what cuts the second clip of the fixture.
    std::optional<RenderSource> probe(const QString &path) override
    {
        if (path.endsWith(QStringLiteral("unreadable.mp4")))
            return std::nullopt;
        return RenderSource{60000, 1920, 1080};
    }
    // Stores the job and emits nothing. Progress and endings come from the test, which emits the
    // engine's signals itself.
    void start(const RenderJob &job) override { jobs << job; }
    // Notes the request without ending the job: the test still has to emit finished() with the
    // Cancelled outcome.
    void cancel() override { cancelled = true; }
    // Stays false even after start(), so when a second export is held back it is the exporter's
    // own state that does it.
    bool busy() const override { return false; }
    QList<RenderJob> jobs;
    bool cancelled = false;
};

class FakeExportDialogs final : public ReelExportDialogs {
public:
    // Records the proposed path before answering, so the default file can be checked even when the
    // dialog is closed without a choice.
    std::optional<ReelExportChoice> askReelExport(const QString &defaultPath) override
    {
        asked << defaultPath;
        return answer;
    }
    QStringList asked;
    // Empty at first, which stands for a closed dialog. Once set it stays, and later exports in
    // the same test get the same answer.
    std::optional<ReelExportChoice> answer;
};

class ReelExportFlow : public ::testing::Test {
protected:
    ReelExportFlow()
    {
        video.open(QIODevice::WriteOnly);
        video.write("not read: the fake renderer says what it holds");
        video.close();
    }
    ReelVideo localVideo() const { return {video.fileName(), {}}; }

    // The order of these members matters. The video builds its path from the folder, and the
    // exporter uses the fakes and the list declared before it. Members are destroyed in reverse
    // order, so the exporter goes before what it works with.
    QTemporaryDir dir;
    QFile video{dir.filePath(QStringLiteral("match.mp4"))};
    FakeMessages messages;
    FakeExportDialogs dialogs;
    FakeEngine engine;
    FakeClock clock;
    QStringList opened;
    // The last argument replaces the opening of a folder: it adds the path to the list above, so
    // nothing opens on the desktop.
    ReelExport exporter{{messages, dialogs, engine, clock, QStringLiteral("/home/coach/Vid\u00e9os"),
                         [this](const QString &folder) { opened << folder; }}};
    // The first clip lasts 8 s. The second asks for 55 s to 70 s, but the fake video ends at 60 s,
    // so 5 s of it remain and the whole reel lasts 13 s.
    const QList<ReelClip> clips = {{1000, 9000, QStringLiteral("But"), {}, 1000},
                                   {55000, 70000, QStringLiteral("Perte"), {}, 55000}};
};

TEST_F(ReelExportFlow, NothingToRenderSaysWhy)
{
    // One state is reused for the three refusals. Each flag is switched off again before the next
    // call, so that each result has a single cause; with both flags off and no path, there is no
    // video at all.
    MatchState match;
    match.isYoutubeMode = true;
    const ReelVideo youtube = reelVideoOf(match);
    match.isYoutubeMode = false;
    match.isLiveMode = true;
    const ReelVideo live = reelVideoOf(match);
    match.isLiveMode = false;
    const ReelVideo none = reelVideoOf(match);
    // With neither mode set, the last local file becomes the video of the match.
    match.lastLocalVideoPath = video.fileName();
    EXPECT_EQ(reelVideoOf(match).path, video.fileName());

    // An empty list is refused even though the video itself is usable.
    exporter.exportClips(QStringLiteral("Buts"), {}, localVideo());
    exporter.exportClips(QStringLiteral("Buts"), clips, youtube);
    exporter.exportClips(QStringLiteral("Buts"), clips, live);
    exporter.exportClips(QStringLiteral("Buts"), clips, none);
    exporter.exportClips(QStringLiteral("Buts"), clips, {dir.filePath(QStringLiteral("unreadable.mp4")), {}});
    EXPECT_EQ(messages.texts(),
              (QStringList{QStringLiteral("Aucun clip \u00e0 exporter dans ce filtre."),
                           QStringLiteral("Une vid\u00e9o YouTube ne peut pas \u00eatre export\u00e9e : associe le "
                                          "fichier vid\u00e9o du match."),
                           QStringLiteral("Un direct sans enregistrement ne peut pas \u00eatre export\u00e9."),
                           QStringLiteral("Aucune vid\u00e9o du match \u00e0 exporter."),
                           QStringLiteral("La vid\u00e9o du match ne peut pas \u00eatre lue.")}));
    // The refusals come before the dialog: the user is never asked for a file that could not be
    // rendered.
    EXPECT_TRUE(dialogs.asked.isEmpty());
    EXPECT_TRUE(engine.jobs.isEmpty());
}

TEST_F(ReelExportFlow, TheChosenReelRendersWithProgressAndTellsWhereItIs)
{
    // Closing the dialog renders nothing.
    exporter.exportClips(QStringLiteral("Buts de #9"), clips, localVideo());
    // The default path joins the folder given to the exporter, the cleaned label and the date. The
    // space and "#" before the 9 shrink to one underscore. The date can be written out here
    // because time comes from the fake clock.
    EXPECT_EQ(dialogs.asked, QStringList{QStringLiteral("/home/coach/Vid\u00e9os/Buts_de_9_2026-01-01.mp4")});
    EXPECT_TRUE(engine.jobs.isEmpty());

    dialogs.answer = ReelExportChoice{dir.filePath(QStringLiteral("reel.mp4")), ReelQuality::P720, true, false};
    exporter.exportClips(QStringLiteral("Buts de #9"), clips, localVideo());
    ASSERT_EQ(engine.jobs.size(), 1);
    const RenderJob &job = engine.jobs[0];
    EXPECT_EQ(job.videoPath, video.fileName());
    EXPECT_EQ(job.height, 720);
    // Cut at the video's end, as the renderer read it; no captions asked for.
    EXPECT_EQ(job.plan.segments, (QList<RenderSegment>{{1000, 9000, 0}, {55000, 60000, 8000}}));
    EXPECT_TRUE(job.plan.captions.isEmpty());
    EXPECT_TRUE(exporter.running());
    // Nothing is rendered yet, so there is no speed to work out a remaining time from, and the
    // percentage stands alone.
    EXPECT_EQ(exporter.progressText(), QStringLiteral("0 %"));

    // A second export waits for this one.
    exporter.exportClips(QStringLiteral("Autre"), clips, localVideo());
    EXPECT_EQ(engine.jobs.size(), 1);

    // A quarter of the reel, 3250 of 13000 ms, took 4 s. The other three quarters at the same
    // speed take 3 × 4 = 12 s.
    clock.ms += 4000;
    emit engine.progressed(3250, 13000);
    EXPECT_EQ(exporter.percent(), 25);
    EXPECT_EQ(exporter.progressText(), QStringLiteral("25 % \u00b7 12 s restantes"));
    // No new progress is emitted here. The text is worked out from the clock when it is asked for:
    // 64 s for 25 % leave 3 × 64 = 192 s, or 3 min 12 s.
    clock.ms += 60000;
    EXPECT_EQ(exporter.progressText(), QStringLiteral("25 % \u00b7 3 min 12 s restantes"));

    emit engine.finished(RenderOutcome::Done, {});
    EXPECT_FALSE(exporter.running());
    const ShownMessage &done = messages.shown.back();
    EXPECT_EQ(done.text, QStringLiteral("Vid\u00e9o enregistr\u00e9e : ") + dir.filePath(QStringLiteral("reel.mp4")));
    EXPECT_EQ(done.actionLabel, QStringLiteral("Ouvrir le dossier"));
    // Runs the message's button by hand. It must pass on the folder that holds the reel, not the
    // path of the reel itself.
    done.action();
    EXPECT_EQ(opened, QStringList{dir.path()});
}

TEST_F(ReelExportFlow, TheReelGoesIntoTheChosenFolderUnderACleanNewName)
{
    // Opening for writing creates the file, so the first case meets a name already taken and moves
    // on to "Buts_2.mp4".
    QFile(dir.filePath(QStringLiteral("Buts.mp4"))).open(QIODevice::WriteOnly);
    struct Case {
        QString typed;
        // Empty when the typed path is refused instead of being cleaned.
        std::optional<QString> path;
    };
    // The file name is cleaned but the folder is not replaced: a missing folder, a blank path or
    // ".." is refused. In "Temps forts <#9>" a run of unusable characters becomes one underscore,
    // so " <#" and ">" give "_9_". An extension is added when missing and written in lower case.
    // "..mp4" leaves no usable name and falls back to "reel".
    const QList<Case> cases = {
        {dir.filePath(QStringLiteral("Buts.mp4")), dir.filePath(QStringLiteral("Buts_2.mp4"))},
        {dir.filePath(QStringLiteral("Temps forts <#9>")), dir.filePath(QStringLiteral("Temps_forts_9_.mp4"))},
        {dir.filePath(QStringLiteral("D\u00e9fense.MP4")), dir.filePath(QStringLiteral("Defense.mp4"))},
        {dir.filePath(QStringLiteral("..")), std::nullopt},
        {dir.filePath(QStringLiteral("..mp4")), dir.filePath(QStringLiteral("reel.mp4"))},
        {dir.filePath(QStringLiteral("nowhere/reel.mp4")), std::nullopt},
        {QStringLiteral(" "), std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        EXPECT_EQ(reelOutputPath(c.typed), c.path);
    }
}

TEST_F(ReelExportFlow, CancelAndFailureAreTold)
{
    dialogs.answer = ReelExportChoice{dir.filePath(QStringLiteral("reel.mp4")), ReelQuality::Source, true, true};
    exporter.exportClips(QStringLiteral("Buts"), clips, localVideo());
    // Source quality is handed over as height 0, not as the 1080 that probe() reported.
    EXPECT_EQ(engine.jobs.value(0).height, 0);
    exporter.cancel();
    EXPECT_TRUE(engine.cancelled);
    // This ending has to come before the next export, because the exporter holds back a new one
    // while it is running.
    emit engine.finished(RenderOutcome::Cancelled, {});
    exporter.exportClips(QStringLiteral("Buts"), clips, localVideo());
    emit engine.finished(RenderOutcome::Failed, QStringLiteral("Le disque est plein"));
    // The last two messages, one for each ending. A cancelled export gets the exporter's own
    // sentence, while a failure shows the renderer's text unchanged.
    EXPECT_EQ(messages.texts().mid(messages.texts().size() - 2),
              (QStringList{QStringLiteral("Export annul\u00e9 : aucun fichier n'a \u00e9t\u00e9 gard\u00e9."),
                           QStringLiteral("Le disque est plein")}));
    EXPECT_FALSE(exporter.running());
}

} // namespace
} // namespace velorix::testing
