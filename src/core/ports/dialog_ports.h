// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/model/action_catalogue.h"
#include "core/sync/associate_video.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace velorix {

class EventVoiceNote;
class VoiceNoteRecording;

// The questions the match state asks the coach. The widgets implement them; tests use fakes
// that script the answers.

enum class DuplicateAnswer { Cancel, CreateNew, Overwrite };
enum class SetAsideAnswer { Resume, Keep, Delete };

// Dialogs of launching and recovering a match.
class LaunchDialogs {
public:
    virtual ~LaunchDialogs() = default;
    virtual DuplicateAnswer askDuplicate(const QString &home, const QString &away) = 0;
    virtual bool askRecover(const QString &text) = 0;
    // A match set aside unsaved, offered back at start-up.
    virtual SetAsideAnswer askSetAside(const QString &text) = 0;
    // A received match that is already in the library: true to replace it, false to keep both.
    virtual bool askReplaceImported() = 0;
    // The start-up hint telling where a video is attached.
    virtual void showVideoAttachHint() = 0;
};

enum class ExportChoice { Csv, Pdf, Skip };
enum class NextStep { Analyse, NewMatch };
// Dialogs of ending the match and returning home.
class EndDialogs {
public:
    virtual ~EndDialogs() = default;
    virtual bool confirmEndMatch(const QString &text) = 0;
    virtual std::optional<QString> askMatchName() = 0; // trimmed text, or nothing for "Sans nom"
    virtual ExportChoice askExport() = 0;
    virtual NextStep askNextStep() = 0;
    virtual bool confirmReturnHome() = 0;
    // Closing the app while the last autosave failed: true to quit all the same.
    virtual bool confirmQuitUnsaved(const QString &text) = 0;
};

// Dialogs of the setup form, the team panels' roster edits and the remembered team name.
class SetupDialogs {
public:
    virtual ~SetupDialogs() = default;
    virtual bool confirmClearTeams() = 0;
    virtual bool askRememberName(const QString &upperName) = 0;
    // Shows the add-player dialog; `commit` gets the typed text and the goalkeeper box, and
    // returns nothing once the player is added (the dialog closes) or why not (the dialog
    // shows it and stays open).
    virtual void showAddPlayerDialog(const QString &title, quint32 teamColor,
                                     const std::function<std::optional<QString>(const QString &, bool)> &commit) = 0;
};

// One button of a choice dialog: its text, the value it answers, and a colour of its own.
struct Choice {
    QString label;
    QString value;
    std::optional<quint32> color;
};

// A dialog of buttons that closes only through one of them.
struct ChoiceSet {
    QString title;
    QList<Choice> buttons;
};

// Dialogs of recording an action from a team panel.
class TaggingDialogs {
public:
    virtual ~TaggingDialogs() = default;
    // The player picker: the roster in order, goalkeepers marked, and first "Jeu passif
    // (collectif)" answering 0 when `passivePlay`. Nothing when it is dismissed.
    virtual std::optional<int> askPlayer(const QString &title, const QList<int> &roster, const QList<int> &goalkeepers,
                                         bool passivePlay) = 0;
    // Where a shot came from; `kind` is "But" or "Tir". Nothing when skipped.
    virtual std::optional<ShotLocation> askShotLocation(const QString &kind, int player) = 0;
    // Where in the goal; `kind` is "But" or "Arrêt". Nothing for "Passer".
    virtual std::optional<QString> askGoalZone(const QString &kind, int player) = 0;
    // Where on the court the ball was lost. Nothing for "Passer".
    virtual std::optional<QString> askTurnoverZone(int player) = 0;
    // The value of the button pressed.
    virtual QString askChoice(const ChoiceSet &choices) = 0;

    // "Nouvelle action personnalisée": the typed label (untrimmed) and the colour picked among
    // `palette` (the first picked at first). Nothing unless closed with "Ajouter".
    struct NewCustomAction {
        QString label;
        quint32 color = 0;
    };
    virtual std::optional<NewCustomAction> askNewCustomAction(const QList<quint32> &palette) = 0;
    // "Supprimer cette action ?" with `text`; true for "Supprimer".
    virtual bool confirmDeleteCustomAction(const QString &text) = 0;
};

// The question asked before leaving a match while the camera records ("Retour à l'accueil",
// closing the window). A dialogs port that can ask it implements this too; without it, the
// recording is stopped and kept without asking.
class RecordingLeaveDialogs {
public:
    virtual ~RecordingLeaveDialogs() = default;
    // True: "Arrêter et garder la vidéo"; false: "Rester".
    virtual bool askStopRecordingToLeave() = 0;
};

// What the coach does with a recording found in the capture folder that no match refers to.
enum class OrphanRecordingAnswer { Attach, Keep, Delete };
class OrphanRecordingDialogs {
public:
    virtual ~OrphanRecordingDialogs() = default;
    // `description` says which file (its name, when it was recorded, its size), as plain text;
    // "Rattacher au match" is offered only when `canAttach` (a match is open to take it).
    virtual OrphanRecordingAnswer askOrphanRecording(const QString &description, bool canAttach) = 0;
};

// Where the voice-note dialogs come up.
class VoiceNoteDialogs {
public:
    virtual ~VoiceNoteDialogs() = default;
    struct SequenceName {
        QString label;
        QString note;
    };
    // "Nommer la séquence": the label chips in `labelChoices` order, the label and note fields,
    // and the voice-note row acting on `note`. Nothing unless closed with "Enregistrer".
    virtual std::optional<SequenceName> askSequenceName(const QStringList &labelChoices, VoiceNoteRecording &note) = 0;
    // "Note vocale" of one event, titled by `line`; returns when it is closed.
    virtual void showEventVoiceNote(const QString &line, EventVoiceNote &note) = 0;
};

// What the associate-video dialog edits: the source, its link (stream address or YouTube
// link), the offset as typed, and the file chosen in file mode.
struct AssociateVideoForm {
    VideoSourceMode mode = VideoSourceMode::File;
    QString link;
    QString offsetText;
    std::optional<QString> chosenFile;

    bool operator==(const AssociateVideoForm &) const = default;
};

// The dialog "Associer une vidéo".
class AssociateVideoDialogs {
public:
    virtual ~AssociateVideoDialogs() = default;
    // Opens on `initial`; each press of "Associer" asks `check`, which answers the text to show
    // while the dialog stays open, or nothing to let it close. The form it closed on, or nothing
    // for "Annuler".
    virtual std::optional<AssociateVideoForm>
    askAssociateVideo(const AssociateVideoForm &initial,
                      const std::function<std::optional<QString>(const AssociateVideoForm &)> &check) = 0;
};

} // namespace velorix
