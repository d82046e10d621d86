#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>

namespace velorix {

// Writes `data` over `path` through a temporary file in the same folder that is flushed
// and renamed over the old one, so that a crash at any instant leaves either the old or
// the new file whole. The folder must exist. On failure returns false, leaves the old file
// untouched and puts the reason in *error.
bool writeFileAtomically(const QString &path, const QByteArray &data, QString *error = nullptr);

// Reads a whole file; nullopt (and the reason in *error) when it cannot be read.
std::optional<QByteArray> readWholeFile(const QString &path, QString *error = nullptr);

// The trimmed UTF-8 text of a small file; empty when it is missing or unreadable.
QString readTrimmedText(const QString &path);

// Deletes, directly in `folder`, the temporary files of atomic writes that a crash cut short
// ("autosave_match.json.Ab12Cd" beside "autosave_match.json"). Returns how many went.
int removeInterruptedAtomicWrites(const QString &folder);

// Renames a file the app cannot read to a new name next to it, so that the next write
// does not destroy what may still be saved by hand:
// "autosave_match.json" -> "autosave_match.damaged-20260314-150405.json" ("-2", "-3"...
// appended if that name is taken). Logs what it did. Returns the new path, or nullopt
// (logged) when the file could not be moved.
std::optional<QString> moveAsideDamaged(const QString &path, const QDateTime &now = QDateTime::currentDateTime());
// The same with another word than "damaged" in the new name.
std::optional<QString> moveAside(const QString &path, const QString &tag, const QDateTime &now);

} // namespace velorix
