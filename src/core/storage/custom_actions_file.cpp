// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/storage/custom_actions_file.h"

#include "core/storage/atomic_file.h"
#include "core/storage/json_codec.h"

namespace velorix {

// A missing file throws here; it does not read as an empty list. SnapshotError is itself a
// std::runtime_error, so a caller that tells the two apart must catch it first.
QList<CustomActionMeta> readCustomActions(const QString &path)
{
    return listFromJson<CustomActionMeta>(readJsonArrayFile(path));
}

void writeCustomActions(const QString &path, const QList<CustomActionMeta> &actions)
{
    QString error;
    if (!writeFileAtomically(path, encodeCustomActions(actions), &error))
        throw std::runtime_error(error.toStdString());
}

QByteArray encodeCustomActions(const QList<CustomActionMeta> &actions)
{
    return encodeCompact(listToJson(actions));
}

} // namespace velorix
