// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDateTime>

namespace velorix {

// What is done to the bytes QPdfWriter (Qt 6.4) finished, so that the same report gives the
// same file on every machine, in every process, at every moment it is exported. Each returns
// false when the file is not laid out as this writer lays it out (and may then have left it
// half changed).

// "D:20260314150405+01'00'", the form of a date in a PDF file ("Z" for UTC).
QByteArray pdfDate(const QDateTime &t);

// The file's creation date, which the writer takes from the wall clock, replaced by
// `created`; the byte offsets after it follow when the stamp's length changes.
bool stampCreationDate(QByteArray &pdf, const QDateTime &created);

// The writer embeds the fonts in the order of a QHash, which follows the hash seed that Qt
// draws at random in each process; the objects it numbers while embedding, and the subset
// tags made from those numbers, follow that order too. This puts the embedded fonts in the
// order in which the pages first used them, numbered and tagged as the writer would have in
// that order, with the cross-reference table to match.
bool orderEmbeddedFonts(QByteArray &pdf);

} // namespace velorix
