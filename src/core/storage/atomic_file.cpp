// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/storage/atomic_file.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStorageInfo>
#include <cerrno>

namespace velorix {

QString describeWriteFailure(const QString &folder, qint64 bytes, int errorNumber, const QString &fallback)
{
    switch (errorNumber) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("disque plein");
    case EROFS:
        return QStringLiteral("disque en lecture seule");
    case EACCES:
    case EPERM:
        return QStringLiteral("dossier en lecture seule");
    default:
        break;
    }
    // Qt does not always keep errno to the end of a failed save: look at the place itself.
    const QStorageInfo storage(folder);
    if (storage.isValid() && storage.isReadOnly())
        return QStringLiteral("disque en lecture seule");
    if (storage.isValid() && storage.bytesAvailable() >= 0 && storage.bytesAvailable() < bytes + 4096)
        return QStringLiteral("disque plein");
    const QFileInfo info(folder);
    if (!info.isDir())
        return QStringLiteral("dossier introuvable");
    if (!info.isWritable())
        return QStringLiteral("dossier en lecture seule");
    return fallback;
}

bool writeFileAtomically(const QString &path, const QByteArray &data, QString *error)
{
    QSaveFile file(path);
    // Never fall back to writing the target in place: that is exactly the torn file we avoid.
    file.setDirectWriteFallback(false);
    const auto fail = [&](int errorNumber) {
        if (error)
            *error = QFileInfo(path).isDir()
                         ? QStringLiteral("c'est un dossier, pas un fichier")
                         : describeWriteFailure(QFileInfo(path).absolutePath(), data.size(), errorNumber,
                                                QStringLiteral("\u00e9criture impossible"));
        return false;
    };
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        return fail(errno);
    // The last bytes wait in Qt's buffer until commit(), and commit() does not see a failure
    // to write them out: on a full disk it renamed an empty file over the old one and said
    // nothing. Flushed here, a full disk is a failed write like any other.
    if (file.write(data) != data.size() || !file.flush()) {
        const int errorNumber = errno;
        file.cancelWriting();
        return fail(errorNumber);
    }
    if (!file.commit()) // flushes, syncs and renames over the old file
        return fail(errno);
    return true;
}

namespace {
// Why `path` cannot be read, in French: the system's own words (strerror) follow the
// machine's language, so the place itself is looked at.
QString describeReadFailure(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return info.dir().exists() ? QStringLiteral("fichier introuvable") : QStringLiteral("dossier introuvable");
    if (info.isDir())
        return QStringLiteral("c'est un dossier, pas un fichier");
    if (!info.isReadable())
        return QStringLiteral("lecture non autoris\u00e9e");
    return QStringLiteral("lecture impossible");
}
} // namespace

std::optional<QByteArray> readWholeFile(const QString &path, QString *error, qint64 maxBytes)
{
    QFile file(path);
    // Qt opens a folder for reading and only fails at the first read: told apart here.
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = describeReadFailure(path);
        return std::nullopt;
    }
    QByteArray data;
    if (!file.isSequential() && file.size() <= maxBytes) {
        data = file.readAll();
    } else if (file.isSequential()) {
        // A device or a pipe has no size: read until it ends, or until it has said too much
        // (/dev/zero never ends).
        constexpr qint64 kChunk = 64 * 1024;
        while (data.size() <= maxBytes) {
            const QByteArray chunk = file.read(kChunk);
            if (chunk.isEmpty())
                break;
            data += chunk;
        }
    }
    if (file.size() > maxBytes || data.size() > maxBytes) {
        if (error)
            *error = QStringLiteral("fichier trop volumineux (plus de %1 Mo)").arg(maxBytes / (1024 * 1024));
        return std::nullopt;
    }
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = describeReadFailure(path);
        return std::nullopt;
    }
    return data;
}

QString readTrimmedText(const QString &path)
{
    const auto bytes = readWholeFile(path);
    return bytes ? QString::fromUtf8(*bytes).trimmed() : QString();
}

int removeInterruptedAtomicWrites(const QString &folder)
{
    // QSaveFile writes "<name>.XXXXXX" beside its target (six letters or digits) and renames
    // it over the target on commit; one still there was never committed. Only names whose
    // target is a file of ours (.json, .txt) are touched.
    static const QRegularExpression temporary(QStringLiteral("^.+\\.(json|txt)\\.[A-Za-z0-9]{6}$"));
    int removed = 0;
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden);
    for (const QFileInfo &file : files) {
        if (!temporary.match(file.fileName()).hasMatch())
            continue;
        if (QFile::remove(file.filePath())) {
            qWarning().noquote() << QStringLiteral("Écriture interrompue effacée : ") + file.filePath();
            ++removed;
        }
    }
    return removed;
}

std::optional<QString> moveAsideDamaged(const QString &path, const QDateTime &now)
{
    return moveAside(path, QStringLiteral("damaged"), now);
}

std::optional<QString> moveAside(const QString &path, const QString &tag, const QDateTime &now)
{
    const QFileInfo info(path);
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    const QString stem = info.dir().filePath(info.completeBaseName() + QLatin1Char('.') + tag + QLatin1Char('-') +
                                             now.toString(QStringLiteral("yyyyMMdd-HHmmss")));
    QFile file(path);
    for (int attempt = 1; attempt < 1000; ++attempt) {
        const QString target = stem + (attempt == 1 ? QString() : QStringLiteral("-%1").arg(attempt)) + suffix;
        if (QFileInfo::exists(target))
            continue;
        if (file.rename(target)) {
            qWarning().noquote() << QStringLiteral("Fichier mis de côté : %1 -> %2").arg(path, target);
            return target;
        }
        break;
    }
    qWarning().noquote()
        << QStringLiteral("Impossible de mettre de côté le fichier %1 : %2").arg(path, file.errorString());
    return std::nullopt;
}

} // namespace velorix
