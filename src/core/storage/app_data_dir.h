// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDir>
#include <QString>
#include <optional>

namespace velorix {

// The per-user folder that holds every file of the app: the autosave, the library folder,
// the remembered home-team name and the user's own lists.
class AppDataDir final {
public:
    // Resolves "…/Velorix" under the platform's user data location (XDG_DATA_HOME on Linux),
    // moves an older installation's folder there when there is none yet, and creates it.
    // nullopt when the folder cannot be created, with what was tried and why in *error.
    static std::optional<AppDataDir> open(QString *error = nullptr);
    // Where open() resolves the folder, nothing moved nor created; empty when the platform has
    // no user data location.
    static QString location();
    // A new folder only this user can read, in the system's temporary folder, for when the
    // real one cannot be had: the match goes on being saved, and never where others read it.
    // It is kept after the app closes, so that a crash still leaves the match behind.
    static std::optional<AppDataDir> openPrivateFallback();

    explicit AppDataDir(QString path) : m_path(std::move(path)) {}

    const QString &path() const { return m_path; }
    QString filePath(const QString &name) const { return QDir(m_path).filePath(name); }
    QString autosaveFile() const { return filePath(QStringLiteral("autosave_match.json")); }
    QString homeNameFile() const { return filePath(QStringLiteral("home_team_name.txt")); }
    QString customActionsFile() const { return filePath(QStringLiteral("custom_actions.json")); }
    QString savedMatchesPath() const { return filePath(QStringLiteral("saved_matches")); }
    QString audioNotesPath() const { return filePath(QStringLiteral("audio_notes")); }
    QString recordingsPath() const { return filePath(QStringLiteral("recordings")); }
    QString sequenceLabelsFile() const { return filePath(QStringLiteral("sequence_labels.json")); }
    // The notes of the reels being rendered (see RenderNote).
    QString reelRendersPath() const { return filePath(QStringLiteral("reel_renders")); }

    // Deletes what writes cut short by a crash left behind here and in the library folder.
    // Returns how many files went.
    int removeInterruptedWrites() const;

private:
    QString m_path;
};

} // namespace velorix
