// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/model/action_catalogue.h"

namespace velorix {

// Builds the text titles that stand for match actions and reads them back. The builders start from
// a head in titles and append optional pieces such as the court zone, phase, cage zone or
// goalkeeper. The predicates recognise a title by its head or by words inside it, and the
// extractors find pieces again by their marks. A head, mark or separator must therefore change on
// both sides at once, and titles built before such a change would no longer be recognised.
QString CustomActionMeta::idForLabel(const QString &label)
{
    return titles::kCustomHead + label;
}

const std::array<ActionMeta, 6> &actionCatalogue()
{
    static const std::array<ActionMeta, 6> catalogue = {{
        {titles::kGoal, QStringLiteral("But"), QStringLiteral("sports_handball"), 0xFF27AE60},
        {titles::kMissedShot, QStringLiteral("Tir rat\u00e9"), QStringLiteral("gps_off"), 0xFFE74C3C},
        {titles::kTurnover, QStringLiteral("Perte de balle"), QStringLiteral("swap_horiz"), 0xFFE67E22},
        {titles::kSave, QStringLiteral("Arr\u00eat gardien"), QStringLiteral("shield"), 0xFF3498DB},
        {titles::kInterception, QStringLiteral("Interception"), QStringLiteral("flash_on"), 0xFF9B59B6},
        {titles::kFoul, QStringLiteral("Faute"), QStringLiteral("report_problem"), 0xFF607D8B},
    }};
    return catalogue;
}

// Only the text up to the first space is cut from a title, so the save title yields "Arrêt
// Gardien". " faute " matches "Faute", and an empty name matches nothing. The half-time and
// time-out titles are tested apart because the catalogue does not hold them.
bool isBuiltInActionName(const QString &label)
{
    const QString name = label.trimmed();
    const auto same = [&name](const QString &other) { return name.compare(other, Qt::CaseInsensitive) == 0; };
    // A title's words follow its emoji and the space after it.
    const auto words = [](const QString &title) { return title.mid(title.indexOf(QLatin1Char(' ')) + 1); };
    for (const ActionMeta &meta : actionCatalogue())
        if (same(meta.label) || same(words(meta.title)))
            return true;
    return same(words(titles::kHalfTime)) || same(words(titles::kTimeOut));
}

// Any code other than "CA", even an empty or unknown one, reads as the set attack.
QString phaseWord(const QString &phaseCode)
{
    return phaseCode == kPhaseCounterAttack ? QStringLiteral("Contre-attaque") : QStringLiteral("Attaque plac\u00e9e");
}

namespace {
QString shotSuffix(const ShotLocation &shot)
{
    return QStringLiteral(" (") + shot.zone + QStringLiteral(")") + titles::kSeparator + phaseWord(shot.phase);
}

QString withOptionalParen(const QString &head, const std::optional<QString> &piece)
{
    return piece ? head + QStringLiteral(" (") + *piece + QStringLiteral(")") : head;
}

// Starts at the dot, without the space before it: the builders add that space themselves, and
// extractCageZone() searches for this exact text.
const QString kCagePiece = QStringLiteral("\u00B7 Cage: ");
} // namespace

// Without a shot, the cage zone and goalkeeper are dropped too. With zone 7m, phase CA, cage zone
// A1 and goalkeeper 12, the head is followed by " (7m) · Contre-attaque · Cage: A1 · GB 12".
QString goalTitle(const std::optional<ShotLocation> &shot, const std::optional<QString> &cageZone,
                  std::optional<int> goalkeeperInGoal)
{
    if (!shot)
        return titles::kGoal;
    QString t = titles::kGoal + shotSuffix(*shot);
    if (cageZone)
        t += QStringLiteral(" ") + kCagePiece + *cageZone;
    if (goalkeeperInGoal)
        t += titles::kSeparator + QStringLiteral("GB ") + QString::number(*goalkeeperInGoal);
    return t;
}

QString missedShotTitle(const std::optional<ShotLocation> &shot)
{
    return shot ? titles::kMissedShot + shotSuffix(*shot) : titles::kMissedShot;
}

QString turnoverTitleWithError(const QString &errorType)
{
    return withOptionalParen(titles::kTurnover, errorType);
}

// The zone must stay last: classifyAction() takes everything after the mark as the zone.
QString turnoverTitleWithZone(const QString &courtZone)
{
    return titles::kTurnover + titles::kSeparator + QStringLiteral("Zone: ") + courtZone;
}

QString passivePlayTurnoverTitle()
{
    return withOptionalParen(titles::kTurnover, titles::kPassivePlay);
}

QString saveTitle(const std::optional<QString> &shotType, const std::optional<QString> &cageZone)
{
    QString t = withOptionalParen(titles::kSave, shotType);
    if (cageZone)
        t += QStringLiteral(" ") + kCagePiece + *cageZone;
    return t;
}

QString interceptionTitle(const std::optional<QString> &interceptionType)
{
    return withOptionalParen(titles::kInterception, interceptionType);
}

QString foulTitle(const std::optional<QString> &sanction)
{
    return withOptionalParen(titles::kFoul, sanction);
}

bool isGoal(const QString &t)
{
    return t.startsWith(titles::kGoal);
}
bool isMissedShot(const QString &t)
{
    return t.startsWith(titles::kMissedShot);
}
bool isTurnover(const QString &t)
{
    return t.startsWith(titles::kTurnover);
}
// Stops at "Arrêt", so it also accepts titles that isGoalkeeperSave() refuses for lacking
// "Gardien".
bool isSave(const QString &t)
{
    return t.startsWith(QStringLiteral("\U0001F6E1\uFE0F Arr\u00eat"));
}
bool isGoalkeeperSave(const QString &t)
{
    return t.startsWith(titles::kSave);
}
bool isInterception(const QString &t)
{
    return t.startsWith(titles::kInterception);
}
bool isFoul(const QString &t)
{
    return t.startsWith(titles::kFoul);
}

// The words are searched with their exact case: a foul built with the sanction "2 min" counts, a
// foul without a sanction does not.
bool isCardOrExclusion(const QString &t)
{
    return isFoul(t) && (t.contains(QStringLiteral("Jaune")) || t.contains(QStringLiteral("2 min")) ||
                         t.contains(QStringLiteral("Rouge")) || t.contains(QStringLiteral("Bleu")));
}

// This is a prefix test, so with ids from idForLabel() the action "Bloc" also matches a title of
// "Bloc haut"; classifyAction() settles this by keeping the longest id.
bool isCustomAction(const QString &t, const CustomActionMeta &action)
{
    return t.startsWith(action.id);
}
// kSecondBreak begins with the same text, so both breaks pass.
bool isPeriodBreakMarker(const QString &t)
{
    return t.startsWith(titles::kHalfTime);
}
bool mentionsPeriodBreak(const QString &t)
{
    return t.contains(QStringLiteral("MI-TEMPS"));
}
bool isTimeOut(const QString &t)
{
    return t.contains(QStringLiteral("Temps Mort"));
}
bool hasPhase(const QString &t, const QString &word)
{
    return t.contains(QStringLiteral("\u00B7 ") + word);
}

// In "· Cage: A1 · GB 12" the rest is "A1 · GB 12", cut at the separator to "A1". A mark with
// nothing after it gives an empty string, not an absent value.
std::optional<QString> extractCageZone(const QString &title)
{
    const qsizetype at = title.indexOf(kCagePiece);
    if (at < 0)
        return std::nullopt;
    QString rest = title.mid(at + kCagePiece.size());
    const qsizetype cut = rest.indexOf(titles::kSeparator);
    if (cut >= 0)
        rest.truncate(cut);
    return rest.trimmed();
}

std::optional<int> goalkeeperWhoConceded(const QString &title)
{
    // Scanned rather than matched with a regular expression: every goal of a match is
    // classified each time its statistics are shown.
    static const QString mark = QStringLiteral("\u00B7 GB ");
    // A mark with no digit right after it is skipped, so "· GB x · GB 7" gives 7.
    for (qsizetype at = title.indexOf(mark); at >= 0; at = title.indexOf(mark, at + 1)) {
        const qsizetype first = at + mark.size();
        qsizetype end = first;
        while (end < title.size() && title.at(end) >= u'0' && title.at(end) <= u'9')
            ++end;
        if (end == first)
            continue;
        bool ok = false;
        // A number too large for an int gives no goalkeeper, and later marks are not tried.
        const int n = QStringView(title).mid(first, end - first).toInt(&ok, 10);
        return ok ? std::optional<int>(n) : std::nullopt;
    }
    return std::nullopt;
}

// An absent goalkeeper equals no number, so a title without one gives false even for 0.
bool concededByGoalie(const QString &title, int goalkeeper)
{
    return goalkeeperWhoConceded(title) == goalkeeper;
}

} // namespace velorix
