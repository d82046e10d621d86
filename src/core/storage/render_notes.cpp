// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/storage/render_notes.h"

#include "core/storage/atomic_file.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QRegularExpression>
#include <QSet>

namespace velorix {

namespace {

// Renders a data folder can have noted at once: the window's one and a few command lines.
constexpr int kSlots = 16;

QString notePath(const QString &folder, int slot)
{
    return QDir(folder).filePath(QStringLiteral("render_%1.json").arg(slot));
}

std::unique_ptr<QLockFile> slotLock(const QString &folder, int slot)
{
    auto lock = std::make_unique<QLockFile>(QDir(folder).filePath(QStringLiteral("render_%1.lock").arg(slot)));
    // Held for as long as the render runs: stale only once its process is gone, never by age.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return nullptr;
    return lock;
}

// A hidden part name of ours, plain (no folder, no control character), and an absolute folder
// written out in full ("/a/../b" is refused rather than resolved).
bool isNotedPart(const QString &folder, const QString &part)
{
    static const QRegularExpression partName(QStringLiteral("^\\.[^/\\x00-\\x1f]+\\.part$"));
    static const QRegularExpression control(QStringLiteral("[\\x00-\\x1f]"));
    return part.size() <= 255 && partName.match(part).hasMatch() && folder.size() <= 4096 &&
           QDir::isAbsolutePath(folder) && QDir::cleanPath(folder) == folder && !control.match(folder).hasMatch();
}

// Deletes what the note at `path` names, then the note and what a write of it cut short left.
int removeNoted(const QString &path)
{
    int removed = 0;
    if (const std::optional<QByteArray> bytes = readWholeFile(path, nullptr, 16 * 1024)) {
        const QJsonObject note = QJsonDocument::fromJson(*bytes).object();
        const QString folder = note.value(QStringLiteral("folder")).toString();
        const QString part = note.value(QStringLiteral("part")).toString();
        if (isNotedPart(folder, part)) {
            const QString partPath = folder + QLatin1Char('/') + part;
            for (const QString &file : {partPath, reelIndexPath(partPath)}) {
                const QFileInfo info(file);
                if (!info.isSymLink() && info.isFile() && QFile::remove(file)) {
                    qWarning().noquote() << QStringLiteral("Vid\u00e9o interrompue effac\u00e9e : ") + file;
                    ++removed;
                }
            }
        } else if (!bytes->isEmpty()) {
            qWarning().noquote() << QStringLiteral("Note de rendu ignor\u00e9e : ") + path;
        }
    }
    QFile::remove(path);
    const QFileInfo note(path);
    for (const QString &temporary : note.dir().entryList({note.fileName() + QStringLiteral(".??????")}, QDir::Files))
        QFile::remove(note.dir().filePath(temporary));
    return removed;
}

} // namespace

QString reelPartPath(const QString &outputPath)
{
    const QFileInfo out(outputPath);
    return out.absolutePath() + QStringLiteral("/.") + out.fileName() + QStringLiteral(".part");
}

QString reelIndexPath(const QString &partPath)
{
    return partPath + QStringLiteral(".index");
}

RenderNote::RenderNote(std::unique_ptr<QLockFile> lock, QString path) : m_lock(std::move(lock)), m_path(std::move(path))
{
}

RenderNote::~RenderNote()
{
    QFile::remove(m_path);
}

std::unique_ptr<RenderNote> RenderNote::begin(const QString &folder, const QString &partPath)
{
    const QFileInfo part(partPath);
    const QString partFolder = QDir::cleanPath(part.absolutePath());
    if (!QDir::isAbsolutePath(folder) || !isNotedPart(partFolder, part.fileName()) || !QDir().mkpath(folder)) {
        qWarning().noquote() << QStringLiteral("Rendu non not\u00e9 : ") + partPath;
        return nullptr;
    }
    for (int slot = 1; slot <= kSlots; ++slot) {
        std::unique_ptr<QLockFile> lock = slotLock(folder, slot);
        if (!lock)
            continue;
        const QString path = notePath(folder, slot);
        removeNoted(path); // a render of this slot that was killed
        QString error;
        const QJsonObject note{{QStringLiteral("folder"), partFolder}, {QStringLiteral("part"), part.fileName()}};
        if (!writeFileAtomically(path, QJsonDocument(note).toJson(QJsonDocument::Compact), &error)) {
            qWarning().noquote() << QStringLiteral("Rendu non not\u00e9 (%1) : %2").arg(error, path);
            return nullptr;
        }
        return std::unique_ptr<RenderNote>(new RenderNote(std::move(lock), path));
    }
    qWarning().noquote() << QStringLiteral("Rendu non not\u00e9 (trop de rendus en cours) : ") + partPath;
    return nullptr;
}

int removeRenderLeftovers(const QString &folder)
{
    if (folder.isEmpty())
        return 0;
    static const QRegularExpression slotFile(QStringLiteral("^render_([0-9]{1,2})\\.(json|lock)$"));
    QSet<int> noted;
    for (const QString &name : QDir(folder).entryList(QDir::Files)) {
        const QRegularExpressionMatch match = slotFile.match(name);
        if (match.hasMatch())
            noted.insert(match.captured(1).toInt());
    }
    int removed = 0;
    for (const int slot : noted) {
        // Taken only once the render that held it is over; released, its lock file gone, after.
        if (const std::unique_ptr<QLockFile> lock = slotLock(folder, slot))
            removed += removeNoted(notePath(folder, slot));
    }
    return removed;
}

} // namespace velorix
