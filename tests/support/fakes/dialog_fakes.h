// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Scripted fakes of the dialogs: each records what it was asked and answers from its script.

#include "core/match/voice_notes_part.h"
#include "core/ports/dialog_ports.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace velorix::testing {

// Every dialog records its call and answers from a script (or a default).
class FakeDialogs final : public LaunchDialogs, public EndDialogs, public SetupDialogs, public TaggingDialogs {
public:
    DuplicateAnswer askDuplicate(const QString &home, const QString &away) override
    {
        // Both names go through one arg() call, which fills %1 and %2 in a single pass, so a home
        // name that itself contains "%2" is recorded as it stands. Home "Lyon" and away "Metz"
        // give "duplicate:Lyon|Metz".
        asked << QStringLiteral("duplicate:%1|%2").arg(home, away);
        return duplicateAnswer;
    }
    bool askRecover(const QString &text) override
    {
        asked << QStringLiteral("recover:") + text;
        return recoverAnswer;
    }
    SetAsideAnswer askSetAside(const QString &text) override
    {
        asked << QStringLiteral("setAside:") + text;
        return setAsideAnswer;
    }
    bool askReplaceImported() override
    {
        asked << QStringLiteral("replaceImported");
        return replaceImportedAnswer;
    }
    bool askRememberName(const QString &upperName) override
    {
        asked << QStringLiteral("remember:") + upperName;
        return rememberAnswer;
    }
    // Nothing is answered here, so the entry in `asked` is the only trace of the hint.
    void showVideoAttachHint() override { asked << QStringLiteral("videoHint"); }
    bool confirmEndMatch(const QString &text) override
    {
        asked << QStringLiteral("end:") + text;
        return endAnswer;
    }
    std::optional<QString> askMatchName() override
    {
        asked << QStringLiteral("name");
        return nameAnswer;
    }
    ExportChoice askExport() override
    {
        asked << QStringLiteral("export");
        return exportAnswer;
    }
    NextStep askNextStep() override
    {
        asked << QStringLiteral("next");
        return nextAnswer;
    }
    bool confirmReturnHome() override
    {
        asked << QStringLiteral("home");
        return returnHomeAnswer;
    }
    bool confirmQuitUnsaved(const QString &text) override
    {
        asked << QStringLiteral("quit:") + text;
        return quitAnswer;
    }
    bool confirmClearTeams() override
    {
        asked << QStringLiteral("clear");
        return clearAnswer;
    }
    // The unnamed number is ignored: neither `asked` nor the tries reflect it.
    void showAddPlayerDialog(const QString &title, quint32,
                             const std::function<std::optional<QString>(const QString &, bool)> &commit) override
    {
        asked << QStringLiteral("addPlayer:") + title;
        // Plays a user who retypes after each refusal. With three tries of which the second is
        // accepted, commit runs twice, one refusal is kept and the third try is never used. With
        // no tries the dialog opens and closes without a commit. The tries are not consumed, so a
        // second opening starts again from the first.
        for (const auto &[text, goalie] : addPlayerTries) {
            // An empty optional means the player was accepted; a text is the reason for refusing.
            const std::optional<QString> refusal = commit(text, goalie);
            if (!refusal)
                break;
            addPlayerRefusals << *refusal;
        }
    }

    std::optional<int> askPlayer(const QString &title, const QList<int> &roster, const QList<int> &goalkeepers,
                                 bool passivePlay) override
    {
        // The flag is recorded as a digit, so a title "Tir" with passive play on gives
        // "player:Tir|1", and "player:Tir|0" with it off.
        asked << QStringLiteral("player:%1|%2").arg(title, QString::number(passivePlay));
        // Overwritten at each call, so these two lists describe the latest picker only, whereas
        // `asked` keeps them all. They are copied before the hook runs, so they show what the
        // picker opened with even if the hook changes the caller's lists.
        pickerRoster = roster;
        pickerGoalkeepers = goalkeepers;
        // The test is needed because calling an empty std::function throws. The hook runs before
        // playerAnswer is read, so it can still change the answer of this very call.
        if (duringPicker)
            duringPicker();
        return playerAnswer;
    }
    std::optional<ShotLocation> askShotLocation(const QString &kind, int player) override
    {
        asked << QStringLiteral("shot:%1|%2").arg(kind, QString::number(player));
        return shotAnswer;
    }
    std::optional<QString> askGoalZone(const QString &kind, int player) override
    {
        asked << QStringLiteral("goalZone:%1|%2").arg(kind, QString::number(player));
        return goalZoneAnswer;
    }
    std::optional<QString> askTurnoverZone(int player) override
    {
        asked << QStringLiteral("turnoverZone:%1").arg(player);
        return turnoverZoneAnswer;
    }
    QString askChoice(const ChoiceSet &choices) override
    {
        // Only the title is kept; the choices offered are not recorded.
        asked << QStringLiteral("choice:") + choices.title;
        return choiceAnswer;
    }

    std::optional<NewCustomAction> askNewCustomAction(const QList<quint32> &palette) override
    {
        // Records how many colours were offered, not which: a palette of 8 gives
        // "newCustomAction:8".
        asked << QStringLiteral("newCustomAction:%1").arg(palette.size());
        return newCustomActionAnswer;
    }
    bool confirmDeleteCustomAction(const QString &text) override
    {
        asked << QStringLiteral("deleteCustomAction:") + text;
        return deleteCustomActionAnswer;
    }

    // One list for all four dialog interfaces, so a test can check the order of questions across
    // them.
    QStringList asked;
    std::optional<NewCustomAction> newCustomActionAnswer;
    bool deleteCustomActionAnswer = true;
    std::optional<int> playerAnswer;
    std::function<void()> duringPicker; // what happens while the picker is open
    QList<int> pickerRoster;
    QList<int> pickerGoalkeepers;
    std::optional<ShotLocation> shotAnswer;
    std::optional<QString> goalZoneAnswer;
    std::optional<QString> turnoverZoneAnswer;
    QString choiceAnswer;
    DuplicateAnswer duplicateAnswer = DuplicateAnswer::Cancel;
    bool recoverAnswer = false;
    SetAsideAnswer setAsideAnswer = SetAsideAnswer::Keep;
    bool replaceImportedAnswer = false;
    bool rememberAnswer = false;
    bool endAnswer = true;
    std::optional<QString> nameAnswer;
    ExportChoice exportAnswer = ExportChoice::Skip;
    NextStep nextAnswer = NextStep::NewMatch;
    bool returnHomeAnswer = true;
    bool quitAnswer = false;
    bool clearAnswer = true;
    std::vector<std::pair<QString, bool>> addPlayerTries; // typed until one commits
    QStringList addPlayerRefusals;                        // what the dialog showed meanwhile
};

// "Associer une vidéo": records the form it opened on, then presses "Associer" on each form of
// `tries` in turn (recording what the check answered) until one may close the dialog.
class FakeAssociateDialogs final : public AssociateVideoDialogs {
public:
    std::optional<AssociateVideoForm>
    askAssociateVideo(const AssociateVideoForm &initial,
                      const std::function<std::optional<QString>(const AssociateVideoForm &)> &check) override
    {
        // Recorded before any try, so the initial form is kept even when every try is refused.
        opened.push_back(initial);
        for (const AssociateVideoForm &form : tries) {
            const std::optional<QString> refusal = check(form);
            // An accepted form is returned at once, and the forms after it are not checked.
            if (!refusal)
                return form;
            refusals << *refusal;
        }
        // Reached when every try was refused, and also when `tries` is empty, in which case the
        // check is never called.
        return std::nullopt; // "Annuler"
    }
    std::vector<AssociateVideoForm> opened;
    std::vector<AssociateVideoForm> tries;
    // Accumulates over all openings, with nothing to mark where one ends and the next begins.
    QStringList refusals;
};

// The voice-note dialogs: each runs the test's script on what the dialog acts on.
class FakeVoiceNoteDialogs final : public VoiceNoteDialogs {
public:
    std::optional<SequenceName> askSequenceName(const QStringList &labelChoices, VoiceNoteRecording &note) override
    {
        // Adds the whole list as one element, so choicesShown has one entry per call, even when no
        // labels were offered.
        choicesShown << labelChoices;
        // The script gets the caller's own recording by reference, so what it does there acts on
        // the real object. Without a script, the dialog gives no name.
        return onNameSequence ? onNameSequence(note) : std::nullopt;
    }
    void showEventVoiceNote(const QString &line, EventVoiceNote &note) override
    {
        linesShown << line;
        // Without a script the line is still recorded and the note is left untouched.
        if (onEventNote)
            onEventNote(note);
    }
    std::function<std::optional<SequenceName>(VoiceNoteRecording &)> onNameSequence;
    std::function<void(EventVoiceNote &)> onEventNote;
    QList<QStringList> choicesShown;
    QStringList linesShown;
};

} // namespace velorix::testing
