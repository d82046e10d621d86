// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/match/autosave_part.h"
#include "core/match/custom_actions_part.h"
#include "core/match/setup_part.h"
#include "core/match/video_part.h"
#include "core/model/match_state.h"
#include "core/ports/dialog_ports.h"
#include "core/ports/screen_ports.h"
#include "core/storage/match_library.h"
#include "core/storage/received_match.h"

#include <QList>
#include <QObject>
#include <QTimer>
#include <functional>

namespace velorix {

// The start-up sequence, the launch of a match, the recovery offer, and the match library:
// saving (by the user, periodically, at the end), listing, reopening, renaming, deleting and
// storing received matches. Failures of background work go to the debug log only.
class LibraryPart final : public QObject {
    Q_OBJECT
public:
    struct Ports {
        MessagePort &messages;
        LaunchDialogs &dialogs;
        ScreenPort &screen;
        const WallClock &clock;
        AnalysisScreens *analysis; // none: a match reopens without its analysis
    };
    LibraryPart(MatchState &s, Ports ports, AutosavePart &autosave, VideoPart &video, SetupPart &setup,
                CustomActionsPart &customActions, std::function<void()> changed);

    // Opens the data folder and loads what is remembered there; false without a folder.
    bool startup();
    // From start-up until the coach has answered the offers made after the first frame (an
    // interrupted match, matches set aside): nothing can start a match meanwhile.
    bool startupOffersPending() const { return m_startupOffersPending; }
    void launchMatch();
    void checkForRecovery();
    // Offers back, one by one, the matches a launch set aside unsaved; stops at the first one
    // resumed. Does nothing while a match is in progress or an autosave is waiting.
    void offerSetAsideMatches();
    void showVideoAttachHint();

    std::optional<QString> saveMatchToLibrary(const std::optional<QString> &id);
    // The user's save; false only when a save was due and failed.
    bool saveCurrentMatchToLibrary(bool silent = false);
    void startLibraryAutosave();
    void stopLibraryAutosave();
    bool libraryAutosaveRunning() const { return m_timer.isActive(); }

    QList<LibraryEntry> listSavedMatches();
    std::optional<LibraryEntry> findDuplicateMatch(const QString &home, const QString &away);
    void reopenSavedMatch(const LibraryEntry &entry, bool openAnalysis);
    bool renameSavedMatch(const QString &id, const QString &label);
    bool deleteSavedMatch(const QString &id);
    std::optional<QString> saveImportedMatch(const ReceivedDocument &document);

    MatchLibrary library() const { return MatchLibrary(m_autosave.savedMatchesDir().path()); }

private:
    // The match of a match file's bytes, with its video opened again.
    void restoreWithVideo(const QByteArray &document);
    // Makes an autosave's match the match in progress, under the library entry it names.
    void resumeAutosave(const QByteArray &document, const std::optional<QString> &savedMatchId);
    // The offers of start-up, in order, after the first frame; then the gate opens.
    void runStartupOffers();
    MatchState &m_match;
    Ports m_ports;
    AutosavePart &m_autosave;
    VideoPart &m_video;
    SetupPart &m_setup;
    CustomActionsPart &m_customActions;
    std::function<void()> m_changed;
    QTimer m_timer;
    bool m_startupOffersPending = false;
};

} // namespace velorix
