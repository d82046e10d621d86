#include "core/export/exchange.h"

#include "core/model/video_files.h"

#include <QFileInfo>
#include <algorithm>

namespace velorix {

namespace {
// The stored text under `key`; nothing when the key is missing, null or not text.
std::optional<QString> storedText(const Json &entry, const char *key)
{
    if (!entry.is_object())
        return std::nullopt;
    const auto it = entry.find(key);
    if (it == entry.end() || !it->is_string())
        return std::nullopt;
    return fromJsonText(*it);
}

bool isTrue(const Json &entry, const char *key)
{
    if (!entry.is_object())
        return false;
    const auto it = entry.find(key);
    return it != entry.end() && it->is_boolean() && it->get<bool>();
}

bool isFileNameChar(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_' || u == u'-';
}

bool hasVideoExtension(const QString &path)
{
    return videoFileExtensions().contains(QFileInfo(path).suffix().toLower());
}
} // namespace

QString actionsImportedMessage(int count)
{
    return QStringLiteral("%1 action(s) import\u00e9e(s).").arg(count);
}

QString matchExchangeName(const Json &entry)
{
    const QString label = storedText(entry, "label").value_or(QString()).trimmed();
    if (!label.isEmpty())
        return label;
    return storedText(entry, "homeName").value_or(QStringLiteral("Match")) + QStringLiteral("_vs_") +
           storedText(entry, "opponentName").value_or(QStringLiteral("Adversaire"));
}

QString matchExchangeFileName(const QString &name)
{
    QString safe;
    safe.reserve(name.size());
    bool inRun = false;
    for (const QChar c : name) {
        if (isFileNameChar(c)) {
            safe.append(c);
            inRun = false;
        } else if (!inRun) {
            safe.append(QLatin1Char('_'));
            inRun = true;
        }
    }
    return QStringLiteral("velorix_") + safe + QStringLiteral(".json");
}

QString matchShareSubject(const QString &name)
{
    return QStringLiteral("Match Velorix \u2014 ") + name;
}

bool isShareableVideoFile(const QString &path)
{
    if (path.isEmpty() || !hasVideoExtension(path))
        return false;
    const QFileInfo info(path);
    if (!info.isFile()) // follows links: a link to a folder or to nothing is refused here
        return false;
    // A link named "clip.mp4" must not carry any other file out.
    return !info.isSymLink() || hasVideoExtension(info.canonicalFilePath());
}

std::optional<QString> sharedVideoPath(const Json &entry)
{
    if (isTrue(entry, "isLiveMode") || isTrue(entry, "isYoutubeMode"))
        return std::nullopt;
    const std::optional<QString> path = storedText(entry, "lastLocalVideoPath");
    if (!path || !isShareableVideoFile(*path))
        return std::nullopt;
    return path;
}

bool hasJsonExtension(const QString &path)
{
    return path.toLower().endsWith(QStringLiteral(".json"));
}

int mergeCustomActions(QList<CustomActionMeta> &list, const QList<CustomActionMeta> &incoming)
{
    int added = 0;
    for (const CustomActionMeta &action : incoming) {
        const bool known =
            std::any_of(list.cbegin(), list.cend(), [&](const CustomActionMeta &a) { return a.id == action.id; });
        if (known)
            continue;
        list.append(action);
        ++added;
    }
    return added;
}

QRectF sharePopoverOrigin(const std::optional<QSize> &screenSize)
{
    if (!screenSize || screenSize->isEmpty())
        return QRectF(0, 0, 1, 1);
    return QRectF(screenSize->width() / 2.0 - 1, screenSize->height() / 2.0 - 1, 2, 2);
}

} // namespace velorix
