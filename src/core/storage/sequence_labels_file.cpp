// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/storage/sequence_labels_file.h"

#include "core/storage/atomic_file.h"
#include "core/storage/json_codec.h"

namespace velorix {

// Converts a list of labels to and from a file holding a JSON array. Reading gives up at the first
// item that is not a text, so a caller never gets a partial list.
QStringList readSequenceLabels(const QString &path)
{
    QStringList labels;
    for (const Json &item : readJsonArrayFile(path)) {
        if (!item.is_string())
            throw SnapshotError({}, "une liste de textes est attendue");
        labels << fromJsonText(item);
    }
    return labels;
}

void writeSequenceLabels(const QString &path, const QStringList &labels)
{
    Json doc = Json::array();
    for (const QString &label : labels)
        doc.push_back(toJsonText(label));
    QString error;
    // The false return becomes an exception carrying the writer's reason.
    if (!writeFileAtomically(path, encodeCompact(doc), &error))
        throw std::runtime_error(error.toStdString());
}

} // namespace velorix
