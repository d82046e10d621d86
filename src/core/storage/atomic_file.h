// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>

namespace velorix {

// Writes `data` over `path` through a temporary file in the same folder that is flushed
// and renamed over the old one, so that a crash at any instant leaves either the old or
// the new file whole. The folder must exist. On failure returns false, leaves the old file
// untouched and puts the reason in *error (see describeWriteFailure).
bool writeFileAtomically(const QString &path, const QByteArray &data, QString *error = nullptr);

// The largest file the app reads: far above a long match with video work (a 5 000-event
// match is about 1 MB), far below what would stall the screen or exhaust memory.
inline constexpr qint64 kMaxReadBytes = 50LL * 1024 * 1024;

// Why writing `bytes` into `folder` failed, in words a coach understands ("disque plein",
// "dossier en lecture seule"…) from the system's error number and the place itself;
// `fallback` (the system's own text) when nothing more precise is known.
QString describeWriteFailure(const QString &folder, qint64 bytes, int errorNumber, const QString &fallback);

// Reads a whole file; nullopt (and the reason in *error) when it cannot be read or holds
// more than `maxBytes` (a device such as /dev/zero never ends: it is cut there too).
std::optional<QByteArray> readWholeFile(const QString &path, QString *error = nullptr, qint64 maxBytes = kMaxReadBytes);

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
