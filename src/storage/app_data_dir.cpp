/*
 * Chooses the folder that holds the app's files and derives the autosave and library paths from
 * it. _initAppDir must succeed before those paths are used for lasting data, because until then
 * _appDataDir answers with the system's temporary folder.
 */
#include "live/main_screen_state.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace velorix {

namespace {

// Folders in which older installations kept their data, newest name first.
const char *const kLegacyFolders[] = {
    "/Library/Application Support/Velorix",
    "/Library/Application Support/USVOrvaneStats",
};

void migrateLegacyFolder(const QString &target)
{
    const QString home = qEnvironmentVariable("HOME");
    if (home.isEmpty())
        return;
    for (const char *legacy : kLegacyFolders) {
        const QString from = QDir::cleanPath(home + QLatin1String(legacy));
        // An existing target is never replaced. Where the generic data folder is itself
        // ~/Library/Application Support, the first legacy path equals the target and must be
        // skipped. A failed rename moves on to the next older folder.
        if (QFileInfo::exists(target) || !QFileInfo(from).isDir() || from == QDir::cleanPath(target))
            continue;
        QDir().mkpath(QFileInfo(target).absolutePath()); // rename needs the parent in place
        if (QDir().rename(from, target))
            return;
    }
}

} // namespace

bool MainScreenState::_initAppDir()
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty())
        base = QDir::tempPath();
    const QString target = QDir::cleanPath(base + QStringLiteral("/Velorix"));
    // Has to run before mkpath below: once the target exists, migration skips every legacy folder.
    migrateLegacyFolder(target);
    if (!QFileInfo(target).isDir() && !QDir().mkpath(target))
        return false;
    m_appDataDir = target;
    return true;
}

QDir MainScreenState::_appDataDir() const
{
    return QDir(m_appDataDir.value_or(QDir::tempPath()));
}

QString MainScreenState::_autosaveFile() const
{
    return _appDataDir().filePath(QStringLiteral("autosave_match.json"));
}

QDir MainScreenState::_savedMatchesDir() const
{
    const QString path = _appDataDir().filePath(QStringLiteral("saved_matches"));
    QDir().mkpath(path); // a failure shows up when the folder is written or listed
    return QDir(path);
}

} // namespace velorix
