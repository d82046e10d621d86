/*
 * Replaces, reads and sets aside whole files, reporting failure through the return value. Writing
 * goes to a temporary file that takes the target's place only on commit, so each earlier failure
 * leaves the old content as it was.
 */
#include "storage/atomic_file.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace velorix {

bool writeFileAtomically(const QString &path, const QByteArray &data, QString *error)
{
    QSaveFile file(path);
    // Never fall back to writing the target in place: that is exactly the torn file we avoid.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    // A short write, such as on a full disk, counts as a failure. Cancelling discards the
    // temporary file, so the partial data never reaches the target.
    if (file.write(data) != data.size()) {
        if (error)
            *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) { // flushes, syncs and renames over the old file
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

std::optional<QByteArray> readWholeFile(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return std::nullopt;
    }
    QByteArray data = file.readAll();
    // readAll gives back whatever it got even when reading fails, so only the error state tells a
    // failure from a short file. An empty file is a success and returns an empty array, not
    // nullopt.
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = file.errorString();
        return std::nullopt;
    }
    return data;
}

std::optional<QString> moveAsideDamaged(const QString &path, const QDateTime &now)
{
    const QFileInfo info(path);
    // Only the last extension is split off: "a.b.json" gives the stem "a.b" and the suffix
    // ".json", so the renamed file keeps its type.
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    const QString stem = info.dir().filePath(info.completeBaseName() + QStringLiteral(".damaged-") +
                                             now.toString(QStringLiteral("yyyyMMdd-HHmmss")));
    QFile file(path);
    for (int attempt = 1; attempt < 1000; ++attempt) {
        const QString target = stem + (attempt == 1 ? QString() : QStringLiteral("-%1").arg(attempt)) + suffix;
        if (QFileInfo::exists(target))
            continue;
        if (file.rename(target)) {
            qWarning().noquote() << QStringLiteral("Fichier illisible mis de côté : %1 -> %2").arg(path, target);
            return target;
        }
        // A refused rename ends the search, since the loop moves to another number only for names
        // already taken.
        break;
    }
    qWarning().noquote()
        << QStringLiteral("Impossible de mettre de côté le fichier illisible %1 : %2").arg(path, file.errorString());
    return std::nullopt;
}

} // namespace velorix
