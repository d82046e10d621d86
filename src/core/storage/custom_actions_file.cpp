#include "core/storage/custom_actions_file.h"

#include "core/storage/atomic_file.h"
#include "core/storage/json_codec.h"

namespace velorix {

QList<CustomActionMeta> readCustomActions(const QString &path)
{
    QString error;
    const auto bytes = readWholeFile(path, &error);
    if (!bytes)
        throw std::runtime_error(error.toStdString());
    const Json doc = decodeJson(*bytes);
    if (!doc.is_array())
        throw SnapshotError({}, "une liste est attendue");
    return listFromJson<CustomActionMeta>(doc);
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
