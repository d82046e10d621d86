// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/export/exchange.h"

#include "core/model/action_catalogue.h"
#include "core/model/video_files.h"
#include "core/storage/json_codec.h"

#include <QSet>

namespace velorix {

namespace {
// Holds the rules for passing matches and custom actions around as JSON files: reading what was
// received, naming what is sent and wording the outcome. A received match goes through
// checkReceivedMatch, whose result readReceivedMatch turns into a document or a refusal text. A
// received action list is decoded and read whole before importCustomActions merges anything, so a
// bad file leaves the current list as it was. For file names, matchExchangeName picks the text and
// matchExchangeFileName cleans it through cleanFileNamePart. The functions keep no state between
// calls.
bool isFileNameChar(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_' || u == u'-';
}

} // namespace

QString actionsImportedMessage(int added, int refused)
{
    const QString why = QStringLiteral("nom vide, trop long, d\u00e9j\u00e0 utilis\u00e9 ou r\u00e9serv\u00e9");
    // The case with both counts comes first, since either single test below would also match it
    // and leave one of the numbers out.
    if (added > 0 && refused > 0)
        return QStringLiteral("%1 action(s) import\u00e9e(s), %2 ignor\u00e9e(s) (%3).")
            .arg(QString::number(added), QString::number(refused), why);
    if (added > 0)
        return QStringLiteral("%1 action(s) import\u00e9e(s).").arg(added);
    if (refused > 0)
        return QStringLiteral("Rien de nouveau \u00e0 importer : %1 action(s) ignor\u00e9e(s) (%2).")
            .arg(QString::number(refused), why);
    return kNothingNewToImportMessage;
}

namespace {

QString reasonText(const std::string &problem)
{
    return QString::fromStdString(problem);
}

} // namespace

ReceivedMatch readReceivedMatch(const QByteArray &bytes)
{
    ReceivedCheck check = checkReceivedMatch(bytes);
    // A missing document is what marks a refusal; `unrecognised` only chooses which of the two
    // texts the user sees.
    if (!check.document)
        return {std::nullopt, check.unrecognised ? kUnrecognisedMatchMessage : kUnreadableMatchMessage,
                std::move(check.reason)};
    return {std::move(check.document), {}, {}};
}

namespace {
// A label whose title would read as a built-in one: counted, hidden or split as that action
// by the readers that look for its words.
bool looksLikeBuiltInTitle(const QString &label)
{
    // A prefix test that respects letter case: a built-in title with words added after it is
    // caught, while the same words further inside the label are not.
    for (const ActionMeta &meta : actionCatalogue())
        if (label.startsWith(meta.title))
            return true;
    for (const QString &marker : {titles::kHalfTime, titles::kTimeOut})
        if (label.startsWith(marker))
            return true;
    // The id built from the label is tested as well, since importCustomActions stores the action
    // under that id.
    const QString id = CustomActionMeta::idForLabel(label);
    return mentionsPeriodBreak(id) || isTimeOut(id);
}
} // namespace

CustomActionsImport importCustomActions(const QList<CustomActionMeta> &current, const QByteArray &bytes)
{
    CustomActionsImport result;
    // Set before anything can fail, so that every early return below hands back the current list
    // unchanged.
    result.actions = current;
    Json document;
    try {
        document = decodeJson(bytes);
    } catch (const SnapshotError &e) {
        result.refusal = kUnreadableActionsMessage;
        result.reason = reasonText(e.what());
        return result;
    }
    if (!document.is_array()) {
        result.refusal = kUnrecognisedActionsMessage;
        result.reason = QStringLiteral("pas un tableau JSON");
        return result;
    }
    QList<CustomActionMeta> incoming;
    try {
        incoming = listFromJson<CustomActionMeta>(document);
    } catch (const SnapshotError &e) {
        result.refusal = kUnexpectedImportErrorMessage;
        result.reason = reasonText(e.what());
        return result;
    }

    QSet<QString> ids;
    QSet<QString> labels; // lower case
    for (const CustomActionMeta &a : current) {
        ids.insert(a.id);
        labels.insert(a.label.toLower());
    }
    for (const CustomActionMeta &received : std::as_const(incoming)) {
        const QString label = received.label.trimmed();
        const QString id = CustomActionMeta::idForLabel(label);
        // Tested before the refusals, so importing an action the user already has counts as
        // already present even when the list is full.
        if (ids.contains(id)) {
            ++result.alreadyPresent;
            continue;
        }
        // labels.contains catches a label that differs from another only in letter case but has a
        // different id. The size test counts the actions added so far, so with 499 in the list one
        // more goes in and the next new one is refused.
        if (label.isEmpty() || label.size() > kMaxReceivedNameLength || labels.contains(label.toLower()) ||
            looksLikeBuiltInTitle(label) || isBuiltInActionName(label) || result.actions.size() >= kMaxCustomActions) {
            ++result.refused;
            continue;
        }
        result.actions.append({id, label, received.colorValue});
        // Recording what was just added lets a second copy later in the same file count as already
        // present instead of going in twice.
        ids.insert(id);
        labels.insert(label.toLower());
        ++result.added;
    }
    return result;
}

QString matchExchangeName(const LibraryEntry &entry)
{
    const QString label = entry.label.trimmed();
    if (!label.isEmpty())
        return label;
    return entry.homeName.value_or(QStringLiteral("Match")) + QStringLiteral("_vs_") +
           entry.opponentName.value_or(QStringLiteral("Adversaire"));
}

QString cleanFileNamePart(const QString &name)
{
    QString safe;
    safe.reserve(name.size());
    // True while the last character written stands for a run of replaced ones. "A – B" gives
    // "A_B", but an underscore in the name is a kept character and ends the run, so "a _b" gives
    // "a__b".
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
    // Cut after cleaning, when only ASCII is left, so the limit is also a number of bytes and no
    // surrogate pair can be split.
    safe.truncate(kMaxExchangeNameLength);
    return safe;
}

QString matchExchangeFileName(const QString &name)
{
    // The prefix and extension come on top of the limit: 8 + 100 + 5 = 113 characters at most. An
    // empty name gives "velorix_.json".
    return QStringLiteral("velorix_") + cleanFileNamePart(name) + QStringLiteral(".json");
}

QString matchShareSubject(const QString &name)
{
    return QStringLiteral("Match Velorix \u2014 ") + name;
}

std::optional<QString> sharedVideoPath(const LibraryEntry &entry)
{
    // The two modes are tested as well as the path, so a local path still stored in a live or
    // YouTube entry is not offered.
    if (entry.isLiveMode || entry.isYoutubeMode || !isLocalVideoFile(entry.lastLocalVideoPath))
        return std::nullopt;
    return entry.lastLocalVideoPath;
}

bool hasJsonExtension(const QString &path)
{
    return path.toLower().endsWith(QStringLiteral(".json"));
}

QRectF sharePopoverOrigin(const std::optional<QSize> &screenSize)
{
    if (!screenSize || screenSize->isEmpty())
        return QRectF(0, 0, 1, 1);
    // Starting one unit before the middle centres the rectangle: 1920 × 1080 gives (959, 539), 2
    // wide and 2 high, around (960, 540).
    return QRectF(screenSize->width() / 2.0 - 1, screenSize->height() / 2.0 - 1, 2, 2);
}

} // namespace velorix
