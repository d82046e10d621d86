#include "core/storage/atomic_file.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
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
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = file.errorString();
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
