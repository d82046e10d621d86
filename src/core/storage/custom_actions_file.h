// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/model/custom_action.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace velorix {

// The custom actions' store file: a JSON array of every action, in list order.
// Reading throws SnapshotError when the file is not such an array (one bad element spoils
// the whole file) and std::runtime_error when it cannot be read; writing replaces the file
// atomically and throws std::runtime_error with the reason.
QList<CustomActionMeta> readCustomActions(const QString &path);
void writeCustomActions(const QString &path, const QList<CustomActionMeta> &actions);
// The text of that file, as it is written and sent.
QByteArray encodeCustomActions(const QList<CustomActionMeta> &actions);

} // namespace velorix
