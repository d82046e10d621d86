// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing over the video, marking and naming sequences, and voice notes, through the match state
// on fakes.

#include "core/drawing/annotation_painter.h"
#include "live_flow_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace velorix::testing {
namespace {

// Drives drawing, sequences and voice notes through one match state, with a fake video player,
// audio recorder and dialogs behind it. A test opens a video, moves its position by hand, calls
// the parts as the page would, and reads the result from s(), the messages or the files on disk.
// The position at the moment of a call decides what is stored, so setPosition has to come before
// the call it is meant for. The helpers turn pixel drags into strokes and tell whether the
// autosave was written.
class VideoAnalysisFlow : public LiveFlow {
protected:
    MainScreenState &st() { return *rig.state; }
    MatchState &s() { return rig.s(); }
    DrawingPart &drawing() { return st().drawing(); }
    SequencePart &sequences() { return st().sequences(); }

    // A drag on a 400 × 200 layer through `points` (in pixels).
    void drag(const QList<QPointF> &points)
    {
        const QSizeF size(400, 200);
        drawing().onDrawPanStart(points.first(), size);
        // Starts at 1 because the first point was the press. A list of one point thus presses and
        // lifts without moving, which is a tap.
        for (qsizetype i = 1; i < points.size(); ++i)
            drawing().onDrawPanUpdate(points[i], size);
        drawing().onDrawPanEnd();
    }
    // The autosave is written from now on; true when something wrote it since.
    void watchAutosave()
    {
        s().matchStarted = true;
        // Removing the file makes its mere existence the signal. Once written it stays, so a test
        // that expects no write has to check that before the first action that does write.
        QFile::remove(st().autosave().autosaveFile());
    }
    bool autosaveWritten() const { return QFile::exists(rig.state->autosave().autosaveFile()); }
    QString noteFile(const QString &name)
    {
        const QString folder = st().autosave().appDataDir().audioNotesPath();
        // mkpath also succeeds when the folder is already there, so the helper can be called
        // several times in a test.
        QDir().mkpath(folder);
        const QString path = QDir(folder).filePath(name);
        QFile f(path);
        // Opening for writing is enough to create an empty file, which is closed when f goes out
        // of scope. The tests look only at whether it exists.
        f.open(QIODevice::WriteOnly);
        return path;
    }
};

TEST_F(VideoAnalysisFlow, DragsStoreClampedStrokesAndAnArrowKeepsItsEnds)
{
    rig.openVideoAt(1000);
    drawing().startAnnotating();
    ASSERT_TRUE(s().annotating);

    // Arrow: a curve keeps its press point and its latest point, the latter clamped to the layer.
    drag({{40, 100}, {100, 20}, {300, 60}, {520, -30}});
    // Free hand: every point; only the first is taken as it is.
    drawing().setDrawTool(kFreehandTool);
    // Tool, colour and display time apply to strokes drawn from now on; the arrow above keeps its
    // white and has no display time.
    drawing().setDrawColor(0xFFE74C3C);
    drawing().setStrokeDisplayMs(3000);
    drag({{-20, 100}, {200, 100}, {200, 260}});
    // A tap draws nothing.
    drag({{10, 10}});
    drawing().onDrawPanStart({10, 10}, {400, 200});
    drawing().onDrawPanEnd();

    ASSERT_EQ(s().strokes.size(), 2);
    // Points are stored as fractions of the layer: 40/400 and 100/200 give (0.1, 0.5). The last
    // point would be (1.3, -0.15) and is held at (1.0, 0.0); the two points in between are
    // dropped.
    EXPECT_EQ(s().strokes[0], (DrawStroke{kArrowTool, {{0.1, 0.5}, {1.0, 0.0}}, 0xFFFFFFFF, {}, {}}));
    // The press at x = -20 stays -0.05 because only later points are clamped; y = 260 would be 1.3
    // and becomes 1.0. The 3000 at the end is the display time.
    EXPECT_EQ(s().strokes[1],
              (DrawStroke{kFreehandTool, {{-0.05, 0.5}, {0.5, 0.5}, {0.5, 1.0}}, 0xFFE74C3C, {}, 3000}));
    EXPECT_TRUE(s().currentPoints.isEmpty());

    drawing().undoStroke();
    EXPECT_EQ(s().strokes.size(), 1);
    drawing().clearStrokes();
    drawing().undoStroke(); // nothing left: nothing happens
    EXPECT_TRUE(s().strokes.isEmpty());
    // Clearing empties the drawing but does not leave drawing mode.
    EXPECT_TRUE(s().annotating);
}

TEST_F(VideoAnalysisFlow, DrawingNeedsTheOpenMatchVideo)
{
    drawing().startAnnotating();
    EXPECT_FALSE(s().annotating);
    // The YouTube flag is set before the video opens, so an open video alone is not enough to
    // start drawing.
    s().isYoutubeMode = true;
    rig.openVideoAt(0);
    drawing().startAnnotating();
    EXPECT_FALSE(s().annotating) << "never over the YouTube view";
}

TEST_F(VideoAnalysisFlow, SavingTiesTheStrokesToThePositionAndReviewMovesOrDeletesThem)
{
    FakeVideoPlayer &player = rig.openVideoAt(12'000);
    watchAutosave();
    // The annotation's id is built from the wall clock, so fixing it makes the id predictable.
    rig.clock.ms = 1'700'000'000'000;
    drawing().startAnnotating();
    drag({{0, 0}, {200, 100}});
    drawing().saveAnnotation();

    ASSERT_EQ(s().annotations.size(), 1);
    // A copy, because the saves below change and then empty the list while the first version is
    // still needed for comparison.
    const VideoAnnotation saved = s().annotations[0];
    EXPECT_EQ(saved.id, QStringLiteral("anno_1700000000000"));
    EXPECT_EQ(saved.videoPositionMs, 12'000);
    EXPECT_EQ(saved.strokes.size(), 1);
    EXPECT_FALSE(s().annotating);
    EXPECT_TRUE(s().strokes.isEmpty());
    EXPECT_TRUE(autosaveWritten());
    EXPECT_EQ(rig.messages.texts().last(), QStringLiteral("Annotation enregistr\u00e9e."));

    // Shown while paused within 400 ms of its position, either side; never while playing.
    struct Case {
        qint64 position;
        bool playing;
        bool shown;
    };
    // Around 12 000 the cases are 300 ms after, exactly 400 ms before, which still counts, 500 ms
    // after, which does not, and the exact position while playing.
    for (const Case c : {Case{12'300, false, true}, Case{11'600, false, true}, Case{12'500, false, false},
                         Case{12'000, true, false}}) {
        player.setPosition(c.position);
        c.playing ? player.play() : player.pause();
        EXPECT_EQ(drawing().annotationAtCurrentPosition() != nullptr, c.shown) << c.position << " " << c.playing;
    }

    // Review: the video goes there and pauses; saved elsewhere, the annotation moves.
    player.play();
    drawing().reviewAnnotation(saved);
    EXPECT_EQ(player.seeks.back(), 12'000);
    EXPECT_FALSE(player.state().playing);
    // The remembered id is what makes the next save replace this annotation; without it a second
    // one would be added.
    EXPECT_EQ(s().editedAnnotationId, saved.id);
    EXPECT_EQ(s().strokes, saved.strokes);
    // Review loaded the saved stroke back into the drawing, so this drag makes it two.
    drag({{10, 10}, {20, 20}});
    player.setPosition(30'000);
    drawing().saveAnnotation();
    ASSERT_EQ(s().annotations.size(), 1);
    EXPECT_EQ(s().annotations[0].id, saved.id);
    EXPECT_EQ(s().annotations[0].videoPositionMs, 30'000);
    EXPECT_EQ(s().annotations[0].strokes.size(), 2);

    // Emptied and saved, it is deleted.
    drawing().reviewAnnotation(s().annotations[0]);
    drawing().clearStrokes();
    // Saving an empty drawing under a remembered id removes the annotation, so no entry without
    // strokes is left behind.
    drawing().saveAnnotation();
    EXPECT_TRUE(s().annotations.isEmpty());
    EXPECT_FALSE(s().annotating);
}

TEST_F(VideoAnalysisFlow, SavingWithoutAPositionKeepsDrawing)
{
    FakeVideoPlayer &player = rig.openVideoAt(0);
    drawing().startAnnotating();
    drag({{0, 0}, {200, 100}});
    player.failPlayback(QStringLiteral("lost"));
    rig.videoPlayers.last = nullptr;
    s().isCameraMode = true; // no position can be read any more
    drawing().saveAnnotation();
    // An annotation needs a position to belong to. When none can be read, the save is refused and
    // both the mode and the stroke stay, so the user's work is not lost.
    EXPECT_TRUE(s().annotating);
    EXPECT_TRUE(s().annotations.isEmpty());
    EXPECT_EQ(s().strokes.size(), 1);
}

TEST_F(VideoAnalysisFlow, SequenceStrokesRevealAfterTheStartAndStayWithTheSequence)
{
    // A stream: no length bounds its positions.
    st().video().initVideo(QStringLiteral("/videos/stream.mp4"));
    FakeVideoPlayer &player = *rig.videoPlayers.last;
    player.finishOpening(0);
    player.setPosition(10'000);
    // Blanks around the label are trimmed, and a note of blanks only counts as no note.
    rig.voiceNotes.onNameSequence = [](VoiceNoteRecording &) {
        return VoiceNoteDialogs::SequenceName{QStringLiteral("  D\u00e9fense 3-2-1 "), QStringLiteral("  ")};
    };
    // The same call marks the start and, the second time, the end; the pending start in the state
    // tells which one is due.
    sequences().toggleSequenceMarker();
    EXPECT_EQ(s().pendingSequenceStartMs, 10'000);
    drawing().startAnnotating();
    drawing().setStrokeDisplayMs(2000);
    player.setPosition(14'000);
    drag({{0, 0}, {100, 100}});
    drawing().saveAnnotation(); // "Enregistrer" while marking: the strokes wait for the end mark
    EXPECT_FALSE(s().annotating);
    EXPECT_TRUE(s().annotations.isEmpty());
    drawing().startAnnotating(); // drawing again keeps them
    // This stroke lies 5000 ms beyond the longest reveal allowed, to reach the cap checked below.
    player.setPosition(10'000 + kMaxRevealMs + 5000);
    drag({{0, 0}, {100, 100}});
    // While a sequence is being marked, cancelling closes the drawing but keeps its strokes for
    // the end mark. With no start pending, Escape throws them away, as the key test shows.
    drawing().cancelAnnotating();
    ASSERT_EQ(s().strokes.size(), 2);

    player.setPosition(20'000 + kMaxRevealMs);
    sequences().toggleSequenceMarker();
    ASSERT_EQ(s().sequences.size(), 1);
    const VideoSequence &seq = s().sequences[0];
    EXPECT_EQ(seq.label, QStringLiteral("D\u00e9fense 3-2-1"));
    EXPECT_EQ(seq.note, std::nullopt);
    EXPECT_EQ(seq.startMs, 10'000);
    ASSERT_EQ(seq.strokes.size(), 2);
    // Reveal times count from the start of the sequence: 14 000 - 10 000 = 4000. The second stroke
    // would be at kMaxRevealMs + 5000 and is held at kMaxRevealMs.
    EXPECT_EQ(seq.strokes[0].revealAtMs, 4000);
    EXPECT_EQ(seq.strokes[0].visibleForMs, 2000);
    EXPECT_EQ(seq.strokes[1].revealAtMs, kMaxRevealMs);
    // The strokes have moved into the sequence, so the drawing starts empty again and no start is
    // pending.
    EXPECT_TRUE(s().strokes.isEmpty());
    EXPECT_FALSE(s().pendingSequenceStartMs);
}

TEST_F(VideoAnalysisFlow, MarkerMessagesAndAnEndNotAfterTheStartCancels)
{
    sequences().toggleSequenceMarker();
    EXPECT_EQ(rig.messages.texts().last(),
              QStringLiteral("Aucune vid\u00e9o en cours pour marquer une s\u00e9quence."));

    FakeVideoPlayer &player = rig.openVideoAt(10'000);
    sequences().toggleSequenceMarker();
    EXPECT_EQ(rig.messages.texts().last(), QStringLiteral("D\u00e9but de s\u00e9quence marqu\u00e9. Dessine si besoin, "
                                                          "puis appuie \u00e0 nouveau pour marquer la fin."));
    drawing().startAnnotating();
    drag({{0, 0}, {100, 100}});
    // The end falls exactly on the start. Equal does not count as after, so the sequence is
    // dropped.
    player.setPosition(10'000);
    sequences().toggleSequenceMarker();
    EXPECT_EQ(rig.messages.texts().last(),
              QStringLiteral("La fin doit \u00eatre apr\u00e8s le d\u00e9but. S\u00e9quence "
                             "annul\u00e9e."));
    EXPECT_FALSE(s().pendingSequenceStartMs);
    EXPECT_EQ(s().strokes.size(), 1) << "the drawings stay";
    // The check on the end comes before the naming dialog, which never opens here.
    EXPECT_TRUE(rig.voiceNotes.choicesShown.isEmpty());
}

TEST_F(VideoAnalysisFlow, VideoAndClockResumeAfterNamingWhateverTheOutcome)
{
    // One round saves the sequence and the other closes the dialog without saving; video and clock
    // must run again after both.
    for (const bool saved : {true, false}) {
        FakeVideoPlayer &player = rig.openVideoAt(1000);
        player.play();
        st().clock().toggleTimer();
        ASSERT_TRUE(s().clockRunning);
        bool pausedDuringDialog = false;
        // The return type is spelled out because the two returns have different types, which a
        // lambda cannot deduce.
        rig.voiceNotes.onNameSequence = [&](VoiceNoteRecording &) -> std::optional<VoiceNoteDialogs::SequenceName> {
            // Read inside the dialog, the only moment when both should be stopped; after the call
            // they are running again.
            pausedDuringDialog = !player.state().playing && !s().clockRunning;
            if (!saved)
                return std::nullopt;
            return VoiceNoteDialogs::SequenceName{QStringLiteral("Attaque"), QStringLiteral(" vite ")};
        };
        sequences().toggleSequenceMarker();
        player.setPosition(5000);
        sequences().toggleSequenceMarker();
        EXPECT_TRUE(pausedDuringDialog) << saved;
        EXPECT_TRUE(player.state().playing) << saved;
        EXPECT_TRUE(s().clockRunning) << saved;
        // Stops the clock, so that the toggle at the top of the next round starts it and does not
        // stop it.
        st().clock().toggleTimer();
    }
    // Only the round that saved leaves a sequence, and its note lost the blanks around it.
    ASSERT_EQ(s().sequences.size(), 1);
    EXPECT_EQ(s().sequences[0].note, QStringLiteral("vite"));
}

TEST_F(VideoAnalysisFlow, LabelChoicesAndRenamesKeepEachTextOnceInItsPlace)
{
    QFile file(sequences().sequenceLabelsFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // In a raw string the escape stays as typed, so here it is the JSON reader that turns it into
    // the accented letter, not the compiler.
    file.write(R"(["D\u00e9fense","Zone 1-5"])");
    file.close();
    sequences().loadSequenceLabels();
    // "Attaque" is on two sequences and also among the built-in labels, yet may be offered only
    // once.
    s().sequences = {{QStringLiteral("seq_1"), QStringLiteral("Attaque"), {}, 0, 1000, {}, {}},
                     {QStringLiteral("seq_2"), QStringLiteral("Presse"), {}, 2000, 3000, {}, {}},
                     {QStringLiteral("seq_3"), QStringLiteral("Attaque"), {}, 4000, 5000, {}, {}}};
    // The built-in labels come first, then those from the file, then those found only on
    // sequences. A text already listed keeps its first place, so "Défense" from the file adds
    // nothing.
    EXPECT_EQ(sequences().labelChoices(),
              (QStringList{QStringLiteral("D\u00e9fense"), QStringLiteral("Attaque"), QStringLiteral("Transition"),
                           QStringLiteral("Zone 1-5"), QStringLiteral("Presse")}));

    watchAutosave();
    sequences().renameSingleSequence(QStringLiteral("seq_2"), QStringLiteral("   "));
    EXPECT_FALSE(autosaveWritten()) << "a blank name changes nothing";
    // Renames this one sequence, with the blanks trimmed, and adds the new text to the user's
    // labels.
    sequences().renameSingleSequence(QStringLiteral("seq_2"), QStringLiteral(" Presse haute "));
    EXPECT_EQ(s().sequences[1].label, QStringLiteral("Presse haute"));
    EXPECT_TRUE(autosaveWritten());

    // Renaming a label reaches every sequence that carries it, here the first and the third; the
    // second keeps its own.
    sequences().renameSequenceLabel(QStringLiteral("Attaque"), QStringLiteral("Attaque plac\u00e9e"));
    EXPECT_EQ(s().sequences[0].label, QStringLiteral("Attaque plac\u00e9e"));
    EXPECT_EQ(s().sequences[2].label, QStringLiteral("Attaque plac\u00e9e"));
    EXPECT_EQ(sequences().labelChoices().mid(0, 3), kBuiltInSequenceLabels) << "built-ins always offered";
    // The labels file holds the user's labels, rewritten whole.
    s().sequenceLabels.clear();
    // The list in memory was emptied first, so what comes back can only have been read from the
    // file. New names follow the old ones in the order of the renames.
    sequences().loadSequenceLabels();
    EXPECT_EQ(s().sequenceLabels, (QStringList{QStringLiteral("D\u00e9fense"), QStringLiteral("Zone 1-5"),
                                               QStringLiteral("Presse haute"), QStringLiteral("Attaque plac\u00e9e")}));
}

TEST_F(VideoAnalysisFlow, AnUnreadableLabelsFileKeepsTheLabels)
{
    s().sequenceLabels = {QStringLiteral("Mine")};
    // Three ways to be unusable: JSON that breaks off, a list holding a number, and an object
    // where a list is expected. None of them may replace or empty the labels in memory.
    for (const QByteArray &bytes : {QByteArray("{"), QByteArray("[1]"), QByteArray(R"({"a":"b"})")}) {
        QFile file(sequences().sequenceLabelsFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        sequences().loadSequenceLabels();
        EXPECT_EQ(s().sequenceLabels, QStringList{QStringLiteral("Mine")}) << bytes.constData();
    }
}

TEST_F(VideoAnalysisFlow, NamingRecordsAVoiceNoteAndCancellingDeletesIt)
{
    FakeVideoPlayer &player = rig.openVideoAt(1000);
    QString recorded;
    rig.voiceNotes.onNameSequence = [&](VoiceNoteRecording &note) -> std::optional<VoiceNoteDialogs::SequenceName> {
        // A single toggle starts the recording and nothing here stops it, so the code around the
        // dialog has to.
        note.toggleRecording();
        EXPECT_TRUE(note.recording());
        // The audio fake logs its calls as text; dropping the first seven characters leaves the
        // path of the file.
        recorded = rig.audio.calls.last().mid(7);
        return std::nullopt; // closed while recording, then not saved
    };
    sequences().toggleSequenceMarker();
    player.setPosition(2000);
    sequences().toggleSequenceMarker();
    EXPECT_EQ(QFileInfo(recorded).fileName(), QStringLiteral("note_%1.m4a").arg(rig.clock.ms));
    // The recorder is stopped before the file is deleted, although the dialog closed in the middle
    // of a recording.
    EXPECT_EQ(rig.audio.calls.last(), QStringLiteral("stop"));
    EXPECT_FALSE(QFile::exists(recorded));
    EXPECT_TRUE(s().sequences.isEmpty());

    // Saved: the note stays with the sequence, until the sequence is deleted.
    rig.voiceNotes.onNameSequence = [](VoiceNoteRecording &note) {
        // Two toggles start and stop, so a finished note is there when the dialog is saved.
        note.toggleRecording();
        note.toggleRecording();
        return VoiceNoteDialogs::SequenceName{QStringLiteral("Attaque"), {}};
    };
    sequences().toggleSequenceMarker();
    player.setPosition(3000);
    sequences().toggleSequenceMarker();
    ASSERT_EQ(s().sequences.size(), 1);
    // The path is copied out because the sequence holding it is about to be deleted, and the file
    // is looked for afterwards.
    const std::optional<QString> note = s().sequences[0].audioNotePath;
    ASSERT_TRUE(note && QFile::exists(*note));
    sequences().deleteSequence(s().sequences[0].id);
    EXPECT_TRUE(s().sequences.isEmpty());
    EXPECT_FALSE(QFile::exists(*note));
}

TEST_F(VideoAnalysisFlow, ARecorderThatFailsToStartIsSaidAndLeavesNoFile)
{
    // The recorder refuses to start. The recording must then report itself as not running and give
    // a reason the user can read.
    rig.audio.startWorks = false;
    const std::unique_ptr<VoiceNoteRecording> note = st().voiceNotes().newSequenceRecording();
    note->toggleRecording();
    EXPECT_FALSE(note->recording());
    EXPECT_EQ(note->failure(), QStringLiteral("\u26A0\uFE0F L'enregistrement n'a pas pu d\u00e9marrer : le micro ne "
                                              "r\u00e9pond pas. Aucune note n'a \u00e9t\u00e9 gard\u00e9e."));
    const QDir folder(st().autosave().appDataDir().audioNotesPath());
    EXPECT_TRUE(folder.entryList(QDir::Files).isEmpty()) << "the begun file holds nothing that plays";

    // The next try works: the failure is no longer said, and a failure then leaves the note kept.
    rig.audio.startWorks = true;
    note->toggleRecording();
    EXPECT_EQ(note->failure(), std::nullopt);
    // The second toggle ends the recording, and from here on there is a note to keep.
    note->toggleRecording();
    ASSERT_TRUE(note->path());
    rig.audio.startWorks = false;
    // Note files are named after the wall clock in milliseconds, so moving it on gives the failing
    // attempt a name of its own, apart from the kept note.
    rig.clock.ms += 1000;
    note->toggleRecording();
    EXPECT_TRUE(note->failure());
    // Finishing after the failed attempt still hands back the earlier note, and its file is the
    // only one left in the folder.
    EXPECT_EQ(note->finish(), note->path());
    EXPECT_EQ(folder.entryList(QDir::Files), QStringList{QFileInfo(*note->path()).fileName()});
}

TEST_F(VideoAnalysisFlow, OnlyOurOwnNoteFilesAreEverDeleted)
{
    QTemporaryDir elsewhere;
    const QString outside = elsewhere.filePath(QStringLiteral("note_1.m4a"));
    QFile(outside).open(QIODevice::WriteOnly);
    const QString ours = noteFile(QStringLiteral("note_2.m4a"));
    const QString notANote = noteFile(QStringLiteral("keep.m4a"));
    const QString folder = st().autosave().appDataDir().audioNotesPath();
    // This path begins with the notes folder but climbs out of it to the autosave, so comparing
    // the start of the text would not be enough to refuse it.
    const QString climbing = folder + QStringLiteral("/../audio_notes/../autosave_match.json");
    watchAutosave();
    // The autosave has to exist beforehand, or finding it at the end would prove nothing.
    st().autosave().persistState();
    const QString linked = QDir(folder).filePath(QStringLiteral("note_3.m4a"));
    // The link has a note's name and sits in the notes folder, but its target lies elsewhere.
    ASSERT_TRUE(QFile::link(outside, linked));

    for (const QString &path : {outside, climbing, notANote, linked, ours})
        st().voiceNotes().deleteNoteFile(path);
    // Covers two of the paths at once: the file named directly and the same file reached through
    // the link.
    EXPECT_TRUE(QFile::exists(outside));
    EXPECT_TRUE(QFile::exists(st().autosave().autosaveFile()));
    EXPECT_TRUE(QFile::exists(notANote));
    EXPECT_FALSE(QFile::exists(ours));
}

TEST_F(VideoAnalysisFlow, EventVoiceNoteDialogWritesOnlyWhatChanged)
{
    const QString old = noteFile(QStringLiteral("note_5.m4a"));
    // Player number 0 is the bench, which is why the line shown in the dialog ends in "Banc".
    s().events = {MatchEvent({.timestampMs = 60'000,
                              .team = kTeamHome,
                              .playerNumber = 0,
                              .actionTitle = QStringLiteral("\U0001F7E2 But"),
                              .audioNotePath = old})};
    watchAutosave();

    // No dialog script is set yet, so nothing changes, and an unchanged event must not cause a
    // write.
    st().voiceNotes().showEventVoiceNoteDialog(s().events[0]); // opened and closed
    EXPECT_FALSE(autosaveWritten());
    ASSERT_EQ(rig.voiceNotes.linesShown.size(), 1);
    EXPECT_TRUE(rig.voiceNotes.linesShown[0].endsWith(QStringLiteral(" \u00b7 Banc")))
        << rig.voiceNotes.linesShown[0].toStdString();

    // Recording over the note, closed while recording: the new one is kept, the old one goes.
    rig.voiceNotes.onEventNote = [](EventVoiceNote &note) { note.toggleRecording(); };
    rig.clock.ms += 1;
    st().voiceNotes().showEventVoiceNoteDialog(s().events[0]);
    // Copied, because the event loses this path further down while the file is still being
    // checked.
    const std::optional<QString> fresh = s().events[0].audioNotePath();
    ASSERT_TRUE(fresh && *fresh != old);
    EXPECT_TRUE(QFile::exists(*fresh));
    // The replaced file is deleted, so the event has one note file and no orphan stays in the
    // folder.
    EXPECT_FALSE(QFile::exists(old));
    EXPECT_TRUE(autosaveWritten());

    // Listening, then deleting: the event loses its note and the file goes when it closes.
    rig.voiceNotes.onEventNote = [&](EventVoiceNote &note) {
        note.togglePlayback();
        EXPECT_TRUE(note.playing());
        note.togglePlayback();
        // Deleting only marks the note while the dialog is open; the file and the event's path go
        // once it has closed.
        note.deleteNote();
        EXPECT_TRUE(QFile::exists(*fresh)) << "not before the dialog closes";
    };
    st().voiceNotes().showEventVoiceNoteDialog(s().events[0]);
    EXPECT_EQ(s().events[0].audioNotePath(), std::nullopt);
    EXPECT_FALSE(QFile::exists(*fresh));
    // The last two calls are the playback of the new note and its stop, so deleting the note asked
    // nothing more of the audio fake.
    EXPECT_EQ(rig.audio.calls.mid(rig.audio.calls.size() - 2),
              (QStringList{QStringLiteral("play:") + *fresh, QStringLiteral("stopPlaying")}));
}

TEST_F(VideoAnalysisFlow, WithoutMicrophoneOrPermissionNothingRecords)
{
    // The first round has no microphone, the second has one but permission is refused. Neither may
    // start the recorder.
    for (const bool microphone : {false, true}) {
        rig.audio.microphone = microphone;
        rig.audio.permission = false;
        rig.audio.calls.clear();
        s().events = {MatchEvent({.playerNumber = 7, .actionTitle = QStringLiteral("\U0001F7E2 But")})};
        rig.voiceNotes.onEventNote = [&](EventVoiceNote &note) {
            // Availability follows the microphone alone; a refused permission shows only when
            // recording is tried.
            EXPECT_EQ(note.available(), microphone);
            note.toggleRecording();
            EXPECT_FALSE(note.recording());
        };
        st().voiceNotes().showEventVoiceNoteDialog(s().events[0]);
        EXPECT_TRUE(rig.audio.calls.isEmpty());
        EXPECT_FALSE(s().events[0].audioNotePath());
    }
}

TEST_F(VideoAnalysisFlow, KeysMarkDrawUndoAndCancel)
{
    // The return value tells whether the key was used; false leaves it to the page.
    EXPECT_FALSE(drawing().handleDrawingKey(Qt::Key_D, Qt::NoModifier)) << "no video, no drawing";
    FakeVideoPlayer &player = rig.openVideoAt(2000);
    // With Ctrl held, D is not the drawing key and stays free for other shortcuts. Z is the
    // reverse: it undoes only with Ctrl.
    EXPECT_FALSE(drawing().handleDrawingKey(Qt::Key_D, Qt::ControlModifier));
    EXPECT_TRUE(drawing().handleDrawingKey(Qt::Key_D, Qt::NoModifier));
    EXPECT_TRUE(s().annotating);
    drag({{0, 0}, {100, 100}});
    drag({{0, 0}, {200, 100}});
    EXPECT_FALSE(drawing().handleDrawingKey(Qt::Key_Z, Qt::NoModifier));
    EXPECT_TRUE(drawing().handleDrawingKey(Qt::Key_Z, Qt::ControlModifier));
    EXPECT_EQ(s().strokes.size(), 1);
    EXPECT_TRUE(drawing().handleDrawingKey(Qt::Key_Escape, Qt::NoModifier));
    EXPECT_FALSE(s().annotating);
    // No sequence is being marked here, so cancelling also drops the stroke that was left.
    EXPECT_TRUE(s().strokes.isEmpty());
    EXPECT_FALSE(drawing().handleDrawingKey(Qt::Key_Escape, Qt::NoModifier)) << "Escape is the page's when not drawing";

    EXPECT_FALSE(sequences().handleMarkerKey(Qt::Key_M, Qt::ShiftModifier));
    EXPECT_TRUE(sequences().handleMarkerKey(Qt::Key_M, Qt::NoModifier));
    EXPECT_EQ(s().pendingSequenceStartMs, 2000);
    player.setPosition(3000);
    // A key from the numeric pad carries a modifier of its own, which must count as none; Shift,
    // above, does not.
    EXPECT_TRUE(sequences().handleMarkerKey(Qt::Key_M, Qt::KeypadModifier));
    EXPECT_FALSE(s().pendingSequenceStartMs);
}

} // namespace
} // namespace velorix::testing
