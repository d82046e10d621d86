// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/storage/match_library.h"

#include "core/storage/atomic_file.h"
#include "core/storage/snapshot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <numeric>

namespace velorix {

namespace {

// Keeps each saved match as one JSON file named after its id, all in a single folder. Methods that
// take an id turn it into a path through entryPath, which refuses malformed ids before the disk is
// touched. Saving and renaming read the old file with readEntry and write with writeEntry, while
// the listing decodes each file on its own so that a bad one costs only itself. Failures leave as
// exceptions, except in the listing, which returns them as data.
const QString kJsonSuffix = QStringLiteral(".json");

[[noreturn]] void fail(const QString &why)
{
    throw std::runtime_error(why.toStdString());
}

void writeEntry(const QString &path, const Json &entry)
{
    QString error;
    if (!writeFileAtomically(path, encodeCompact(entry), &error))
        fail(error);
}

// The decoded object of a library file; throws on anything else.
Json readEntry(const QString &path)
{
    QString error;
    const auto bytes = readWholeFile(path, &error);
    if (!bytes)
        fail(error);
    // A failure from here on is a SnapshotError, while a failed read above is a runtime_error;
    // save() relies on the difference to move aside only a file whose content is damaged.
    Json j = decodeJson(*bytes);
    requireObject(j);
    return j;
}

void ensureFolder(const QString &folder)
{
    if (!QDir().mkpath(folder))
        fail(QStringLiteral("dossier introuvable : ") + folder);
}

} // namespace

bool isPlainLibraryId(const QString &id)
{
    // The id becomes a file name, so ".." is refused wherever it occurs: "a..b" fails just as
    // "../a" does.
    return !id.isEmpty() && !id.contains(QLatin1Char('/')) && !id.contains(QLatin1Char('\\')) &&
           !id.contains(QStringLiteral("..")) && !id.contains(QChar(0));
}

QString MatchLibrary::entryPath(const QString &id) const
{
    if (!isPlainLibraryId(id))
        fail(QStringLiteral("identifiant invalide : ") + id);
    return QDir(m_folder).filePath(id + kJsonSuffix);
}

QString MatchLibrary::newId(qint64 nowMs) const
{
    // Counts up to the first free name: with match_1000 and match_1001 on disk, 1000 gives
    // match_1002. Nothing is reserved, so the id stays free until a save writes it.
    for (qint64 n = nowMs;; ++n) {
        const QString id = QStringLiteral("match_%1").arg(n);
        if (!QFileInfo::exists(entryPath(id)))
            return id;
    }
}

MatchLibrary::Listing MatchLibrary::list() const
{
    Listing out;
    try {
        ensureFolder(m_folder);
        const QFileInfoList files = QDir(m_folder).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name);
        for (const QFileInfo &file : files) {
            if (!file.fileName().endsWith(kJsonSuffix)) // case-sensitive: ".JSON" is not ours
                continue;
            QString error;
            const std::optional<QByteArray> bytes = readWholeFile(file.filePath(), &error);
            if (!bytes) {
                out.leftOut.push_back({file.fileName(), error}); // an unreadable file is no entry
                continue;
            }
            try {
                // Decoding throws before anything is appended, so back() below is this file's
                // entry. One that only has a countError is still listed.
                out.entries.push_back(decodeLibraryEntry(*bytes));
                out.entries.back().fileName = file.fileName();
            } catch (const SnapshotError &e) {
                out.leftOut.push_back({file.fileName(), QString::fromStdString(e.what())}); // nor is a damaged one
            }
        }
        QList<qsizetype> order(out.entries.size());
        std::iota(order.begin(), order.end(), 0);
        // Dates compare as text, latest first and empty ones last; the stable sort leaves equal
        // dates in file name order.
        std::stable_sort(order.begin(), order.end(),
                         [&](qsizetype a, qsizetype b) { return out.entries[a].date > out.entries[b].date; });
        QList<LibraryEntry> sorted;
        sorted.reserve(out.entries.size());
        for (qsizetype i : order)
            sorted.push_back(std::move(out.entries[i]));
        out.entries = std::move(sorted);
    } catch (const std::exception &e) {
        out.error = QString::fromStdString(e.what());
    }
    return out;
}

// Ignores case but not spaces, and a missing name equals an empty one. The first match wins, which
// in a sorted listing is the latest.
std::optional<LibraryEntry> MatchLibrary::findDuplicate(const QList<LibraryEntry> &entries, const QString &home,
                                                        const QString &away)
{
    const QString h = home.toLower();
    const QString a = away.toLower();
    for (const LibraryEntry &entry : entries) {
        if (entry.homeName.value_or(QString()).toLower() == h && entry.opponentName.value_or(QString()).toLower() == a)
            return entry;
    }
    return std::nullopt;
}

void MatchLibrary::save(const QString &id, const MatchState &match, const QDateTime &now,
                        const QString &createdAt) const
{
    Json snapshot = buildSnapshot(match, now);
    const QString path = entryPath(id);
    ensureFolder(m_folder);
    // A name the user gave the entry, and its creation time, outlive later saves.
    Json label = nullptr;
    // The caller's creation time holds only when no readable earlier file has one as text.
    Json created = toJsonText(createdAt);
    if (QFileInfo::exists(path)) {
        try {
            const Json old = readEntry(path);
            const JsonField oldLabel = jsonField(old, "label");
            if (oldLabel.value && oldLabel.value->is_string())
                label = *oldLabel.value;
            const JsonField oldCreated = jsonField(old, "createdAt");
            if (oldCreated.value && oldCreated.value->is_string())
                created = *oldCreated.value;
        } catch (const SnapshotError &) {
            moveAsideDamaged(path); // not ours to destroy: keep it beside the new one
        } catch (const std::runtime_error &) {
            // unreadable: the write below reports whatever is wrong with the file
        }
    }
    // Set after the snapshot is built, so that these three win over whatever it holds under the
    // same keys.
    snapshot["savedMatchId"] = toJsonText(id);
    snapshot["label"] = label;
    snapshot["createdAt"] = created;
    writeEntry(path, snapshot);
}

// False means only that no such entry exists; a bad id, a damaged file or a failed write throws.
// The other keys are written back as read.
bool MatchLibrary::rename(const QString &id, const QString &label) const
{
    const QString path = entryPath(id);
    if (!QFileInfo::exists(path))
        return false;
    Json entry = readEntry(path);
    entry["label"] = toJsonText(label);
    writeEntry(path, entry);
    return true;
}

void MatchLibrary::remove(const QString &id) const
{
    QFile file(entryPath(id));
    // An entry already gone counts as removed.
    if (file.exists() && !file.remove())
        fail(file.errorString());
}

} // namespace velorix
