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

// Renames a file the app cannot read to a new name next to it, so that the next write
// does not destroy what may still be saved by hand:
// "autosave_match.json" -> "autosave_match.damaged-20260314-150405.json" ("-2", "-3"...
// appended if that name is taken). Logs what it did. Returns the new path, or nullopt
// (logged) when the file could not be moved.
std::optional<QString> moveAsideDamaged(const QString &path, const QDateTime &now = QDateTime::currentDateTime());

} // namespace velorix
