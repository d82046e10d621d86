// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace velorix {

// The user's sequence labels: a compact JSON array of texts, rewritten whole. Reading throws
// SnapshotError when the file is not such an array and std::runtime_error when it cannot be
// read; writing replaces the file atomically and throws std::runtime_error with the reason.
QStringList readSequenceLabels(const QString &path);
void writeSequenceLabels(const QString &path, const QStringList &labels);

} // namespace velorix
