#pragma once

#include "core/match/ports.h"
#include "core/model/match_state.h"
#include "core/storage/app_data_dir.h"
#include "core/storage/json_codec.h"
#include "core/storage/snapshot.h"

#include <functional>

namespace velorix {

inline const QString kMissingVideoNotice = QStringLiteral(
    "La vid\u00e9o de ce match est introuvable (fichier d\u00e9plac\u00e9 ou supprim\u00e9). Vos statistiques "
    "restent accessibles, mais les images ne peuvent plus \u00eatre affich\u00e9es.");

// The app data folder, the match snapshot and the autosave of the match in progress.
class AutosavePart final {
public:
    // `reopenVideo` opens the match video again after a restore: the stream of the live-stream
    // mode (no path) or the given local file.
    using ReopenVideo = std::function<void(const std::optional<QString> &localPath)>;
    AutosavePart(MatchState &s, ReopenVideo reopenVideo, const WallClock &clock, std::function<void()> changed);

    // Opens the app data folder and clears what interrupted writes left there; false when the
    // folder cannot be had. Until it succeeds the folder is the system's temporary folder.
    bool _initAppDir();
    const AppDataDir &_appDataDir() const;
    QString _autosaveFile() const { return _appDataDir().autosaveFile(); }
    // The library folder, created if missing (a failure shows when it is written or listed).
    QDir _savedMatchesDir() const;

    Json _buildSnapshot() const;
    // Makes the document the match in progress and re-attaches its video. Throws
    // SnapshotError on a document that cannot be read, leaving the match untouched.
    void _restoreSnapshot(const Json &map);

    // Writes the autosave of a started match; a failure goes to the debug log only.
    void _persistState();
    // Deletes the autosave; errors ignored.
    void deleteAutosave();
    // Renames an autosave still on disk so that nothing writes over it.
    void setAsideAutosave(const QString &tag);

private:
    MatchState &m_s;
    ReopenVideo m_reopenVideo;
    const WallClock &m_clock;
    std::function<void()> m_changed;
    std::optional<AppDataDir> m_dir;
    AppDataDir m_fallbackDir;
    SnapshotEncoder m_encoder;
};

} // namespace velorix
