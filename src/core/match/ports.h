// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/model/action_catalogue.h"
#include "core/model/video_files.h"
#include "core/stats/stat_selection.h"
#include "core/stats/stats_inputs.h"
#include "core/stats/team_stats.h"

#include <QDateTime>
#include <QList>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace velorix {

// Small interfaces through which the match state reaches the user and the platform.
// The widgets implement them; tests use fakes that script the answers.

// Transient message bar at the bottom of the screen.
class MessagePort {
public:
    virtual ~MessagePort() = default;
    virtual void showMessage(const QString &text, int durationMs, std::optional<quint32> color = {}) = 0;
    // The same with the text centred on the bar (the outcome of an export).
    virtual void showCentredMessage(const QString &text, int durationMs, std::optional<quint32> color = {})
    {
        showMessage(text, durationMs, color);
    }
    // A message with one action: it stays until the user presses the action (which then runs)
    // or dismisses the message. A new message replaces it.
    virtual void showActionMessage(const QString &text, quint32 color, const QString &actionLabel,
                                   std::function<void()> action) = 0;
};

// Wall-clock time.
class WallClock {
public:
    virtual ~WallClock() = default;
    virtual qint64 nowMs() const = 0;       // milliseconds since the Unix epoch
    virtual QDateTime nowLocal() const = 0; // local date-time, for stored date-times
};

class SystemWallClock final : public WallClock {
public:
    qint64 nowMs() const override;
    QDateTime nowLocal() const override;
};

// Presence of the live screen and deferral to after its next frame.
class ScreenPort {
public:
    virtual ~ScreenPort() = default;
    virtual bool isShown() const = 0;
    virtual void afterNextFrame(std::function<void()> fn) = 0;
    // The screen's size in logical pixels; nothing where it is not known (yet).
    virtual std::optional<QSize> screenSize() const { return std::nullopt; }
};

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

// The analysis screen, pushed over the live screen on the match in progress. Whether the video
// can be sought is read once, as it opens.
class AnalysisScreens {
public:
    virtual ~AnalysisScreens() = default;
    // `closed`, when given, runs once the coach leaves the screen.
    virtual void openAnalysis(std::function<void()> closed = {}) = 0;
};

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

// The platform's file picker.
class FilePicker {
public:
    virtual ~FilePicker() = default;
    // One video file (videoFileExtensions()); nothing when cancelled.
    virtual std::optional<QString> pickVideoFile() = 0;
    // One "*.json" file, the exchange files of matches and custom actions; nothing when
    // cancelled. Only a filter: the path the user ends with may have any extension.
    virtual std::optional<QString> pickJsonFile() = 0;
};

// The platform's share sheet: hands files on, with a subject and an optional text. `anchor`
// is the rectangle, in the live screen's coordinates, a popover points at on a large screen.
class SharePort {
public:
    virtual ~SharePort() = default;
    virtual void shareFiles(const QStringList &paths, const QString &subject, const std::optional<QString> &text,
                            const QRectF &anchor) = 0;
};

// The statistics screens the live screen opens.
class StatsScreens {
public:
    virtual ~StatsScreens() = default;
    // The "Bilan" of one team, over the whole match it was computed from. With `play` (the
    // video can be sought), each figure and each player's card offers the playlist of its
    // actions: the actions asked for, the dialog closed. The charts it leads to play theirs
    // through `play` at once.
    virtual std::optional<QList<MatchEvent>> showPlayerStats(const TeamStats &stats, const MatchStatsInputs &match,
                                                             const PlayEvents &play) = 0;
};

} // namespace velorix
