#include "core/storage/app_data_dir.h"

#include "core/storage/atomic_file.h"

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
        if (QFileInfo::exists(target) || !QFileInfo(from).isDir() || from == QDir::cleanPath(target))
            continue;
        QDir().mkpath(QFileInfo(target).absolutePath()); // rename needs the parent in place
        if (QDir().rename(from, target))
            return;
    }
}

} // namespace

std::optional<AppDataDir> AppDataDir::open()
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty())
        base = QDir::tempPath();
    const QString target = QDir::cleanPath(base + QStringLiteral("/Velorix"));
    migrateLegacyFolder(target);
    if (!QFileInfo(target).isDir() && !QDir().mkpath(target))
        return std::nullopt;
    return AppDataDir(target);
}

int AppDataDir::removeInterruptedWrites() const
{
    return removeInterruptedAtomicWrites(m_path) + removeInterruptedAtomicWrites(savedMatchesPath());
}

} // namespace velorix
