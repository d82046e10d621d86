// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/storage/app_data_dir.h"

#include "core/storage/atomic_file.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace velorix {

namespace {

// Folders in which older installations kept their data, newest name first.
const char *const kLegacyFolders[] = {
    "/Library/Application Support/Velorix",
    "/Library/Application Support/USVOrvaneStats",
};

// Takes the names in kLegacyFolders order and stops at the first rename that succeeds, so the
// newest name wins when several old folders exist. A failed rename is not reported; open() then
// goes on to create an empty target.
void migrateLegacyFolder(const QString &target)
{
    const QString home = qEnvironmentVariable("HOME");
    if (home.isEmpty())
        return;
    for (const char *legacy : kLegacyFolders) {
        const QString from = QDir::cleanPath(home + QLatin1String(legacy));
        if (QFileInfo::exists(target) || !QFileInfo(from).isDir() || from == QDir::cleanPath(target))
            continue;
        QDir().mkpath(QFileInfo(target).absolutePath()); // rename needs the parent in place
        if (QDir().rename(from, target))
            return;
    }
}

} // namespace

QString AppDataDir::location()
{
    // GenericDataLocation carries no application name, so the folder's own name is added here. The
    // empty case is kept apart: appending to it would give "/Velorix" at the root of the disk.
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return base.isEmpty() ? QString() : QDir::cleanPath(base + QStringLiteral("/Velorix"));
}

std::optional<AppDataDir> AppDataDir::open(QString *error)
{
    const QString target = location();
    if (target.isEmpty()) {
        if (error)
            *error = QStringLiteral("aucun dossier de donn\u00e9es utilisateur");
        return std::nullopt;
    }
    // Has to come before mkpath(): once the target exists, every older folder is skipped and its
    // data stays behind.
    migrateLegacyFolder(target);
    if (!QFileInfo(target).isDir() && !QDir().mkpath(target)) {
        // Error number 0 matches no case of describeWriteFailure(), so the reason comes from
        // looking at the folder itself.
        if (error) {
            // The deepest folder that exists is the one that refused the new one.
            QString existing = QFileInfo(target).absolutePath();
            while (!QFileInfo(existing).isDir() && existing != QDir::rootPath())
                existing = QFileInfo(existing).absolutePath();
            *error = QStringLiteral("%1 (%2)").arg(
                target, describeWriteFailure(existing, 0, 0, QStringLiteral("cr\u00e9ation refus\u00e9e")));
        }
        return std::nullopt;
    }
    return AppDataDir(target);
}

std::optional<AppDataDir> AppDataDir::openPrivateFallback()
{
    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/Velorix-XXXXXX")); // mode 0700
    if (!dir.isValid())
        return std::nullopt;
    // QTemporaryDir deletes its folder when destroyed, which happens on return: without this line
    // the returned path would lead nowhere.
    dir.setAutoRemove(false);
    return AppDataDir(dir.path());
}

int AppDataDir::removeInterruptedWrites() const
{
    // Two calls, because the search does not go down into subfolders.
    return removeInterruptedAtomicWrites(m_path) + removeInterruptedAtomicWrites(savedMatchesPath());
}

} // namespace velorix
