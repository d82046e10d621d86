// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/model/match_state.h"
#include "core/ports/screen_ports.h"
#include "core/storage/app_data_dir.h"
#include "core/storage/match_file.h"

#include <functional>

namespace velorix {

inline const QString kAutosaveFailedWarning = QStringLiteral("Sauvegarde automatique impossible : ");

inline const QString kMissingVideoNotice = QStringLiteral(
    "La vid\u00e9o de ce match est introuvable (fichier d\u00e9plac\u00e9 ou supprim\u00e9). Tes statistiques "
    "restent accessibles, mais les images ne peuvent plus \u00eatre affich\u00e9es.");

// The app data folder, the match snapshot and the autosave of the match in progress.
class AutosavePart final {
public:
    AutosavePart(MatchState &s, const WallClock &clock, std::function<void()> changed);

    // Opens the app data folder and clears what interrupted writes left there; false when the
    // folder cannot be had: the match is then saved in a private temporary folder, and the
    // autosave warning says where. Until it runs the folder is the system's temporary folder,
    // which is read from but never written to.
    bool initAppDir();
    const AppDataDir &appDataDir() const;
    QString autosaveFile() const { return appDataDir().autosaveFile(); }
    // The library folder, created if missing (a failure shows when it is written or listed).
    QDir savedMatchesDir() const;

    // The match file of the match in progress, saved now.
    QByteArray snapshotBytes() const;
    // Makes the match of a match file's bytes the match in progress; a local video gone missing
    // leaves a notice (VideoPart::reopenMatchVideo opens the one still there). Throws SnapshotError on a document that
    // cannot be read, leaving the match untouched.
    void restoreSnapshot(const QByteArray &document);

    // Writes the autosave of a started match. A failure goes to the debug log and sets the
    // autosave warning with its reason; the next autosave that succeeds clears it.
    void persistState();
    bool lastAutosaveFailed() const { return m_lastAutosaveFailed; }
    // Deletes the autosave; errors ignored.
    void deleteAutosave();
    // Renames an autosave still on disk so that nothing writes over it.
    void setAsideAutosave(const QString &tag);

private:
    MatchState &m_match;
    const WallClock &m_clock;
    std::function<void()> m_changed;
    void setWarning(const std::optional<QString> &text);

    std::optional<AppDataDir> m_dir;
    AppDataDir m_fallbackDir;
    std::optional<QString> m_dataFolderWarning; // the data folder could not be had
    bool m_lastAutosaveFailed = false;
    SnapshotEncoder m_encoder;
};

} // namespace velorix
