/*
 * Turns saved matches, held as JSON entries, into the rows of a Qt list. setEntries() is the way
 * in: it stores the entries and derives one card from each, in the same order, so that data() only
 * reads ready-made text and never parses JSON while a view paints. The helpers that build a card
 * tolerate damaged entries, replacing missing or mistyped values with zero, empty text or a
 * default team name. The title shown in a row is also the one quoted in the delete question.
 */
#include "core/match/saved_matches_model.h"

#include "core/storage/match_library.h"

#include <algorithm>
#include <cmath>

namespace velorix {

namespace {

// A stored score as shown: whole numbers as they are, a fraction dropped, and 0 for anything
// that is not a number (a damaged entry still gets its card).
int storedScore(const Json &entry, std::string_view key, std::string_view legacyKey)
{
    const JsonField f = jsonField(entry, key, legacyKey);
    if (!f.value || !f.value->is_number())
        return 0;
    // Unsigned is tested first because is_number_integer() is true for unsigned values as well,
    // and a huge one read as qint64 would turn negative. Here 5000000000 becomes kIntMax.
    if (f.value->is_number_unsigned())
        return int(std::min<std::uint64_t>(f.value->get<std::uint64_t>(), std::uint64_t(kIntMax)));
    if (f.value->is_number_integer())
        return int(std::clamp<qint64>(f.value->get<qint64>(), kIntMin, kIntMax));
    // 27.9 gives 27. A fraction outside the int range, or NaN, fails the comparison and gives 0,
    // which keeps the cast to int defined; whole numbers are clamped to the limits instead.
    const double t = std::trunc(f.value->get<double>());
    return t >= double(kIntMin) && t <= double(kIntMax) ? int(t) : 0;
}

QString storedDate(const Json &entry)
{
    // The last save wins over the creation date, which serves only when "savedAt" yields no text.
    const QString saved = textOrEmpty(entry, "savedAt");
    return saved.isEmpty() ? textOrEmpty(entry, "createdAt") : saved;
}

int storedActionCount(const Json &entry)
{
    const JsonField f = jsonField(entry, "database");
    return f.value && f.value->is_array() ? int(std::min<std::size_t>(f.value->size(), std::size_t(kIntMax))) : 0;
}

const QString kHomeFallback = QStringLiteral("Mon \u00e9quipe");
const QString kAwayFallback = QStringLiteral("Adversaire");

} // namespace

QString actionCountText(int n)
{
    // French keeps the singular for zero as well: "0 action", "1 action", "2 actions".
    return QStringLiteral("%1 action%2").arg(QString::number(n), n >= 2 ? QStringLiteral("s") : QString());
}

SavedMatchesModel::SavedMatchesModel(SavedDateFormatter formatDate, QObject *parent)
    : QAbstractListModel(parent), m_formatDate(std::move(formatDate))
{
}

int SavedMatchesModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : int(m_cards.size());
}

QVariant SavedMatchesModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_cards.size())
        return {};
    const SavedMatchCard &c = m_cards[index.row()];
    switch (role) {
    case Qt::DisplayRole:
        return c.title;
    case Qt::AccessibleTextRole: {
        // Read out as the card shows it, top to bottom.
        const QString teams = QStringLiteral("%1 %2 %3").arg(c.homeName, c.score, c.awayName);
        // All texts go into one arg() call, which substitutes them in a single pass, so a "%1"
        // typed in a team name or label is read out as it is instead of being replaced.
        return c.label.isEmpty() ? QStringLiteral("%1, %2, %3").arg(teams, c.date, c.actions)
                                 : QStringLiteral("%1, %2, %3, %4").arg(c.label, teams, c.date, c.actions);
    }
    case LabelRole:
        return c.label;
    case HomeNameRole:
        return c.homeName;
    case AwayNameRole:
        return c.awayName;
    case ScoreRole:
        return c.score;
    case DateRole:
        return c.date;
    case ActionsRole:
        return c.actions;
    case HasVideoRole:
        return c.hasVideo;
    default:
        return {};
    }
}

void SavedMatchesModel::setEntries(QList<Json> entries)
{
    // Entries and cards change together between begin and end of the reset, so views drop their
    // old indexes and never see a row whose card is not built yet.
    beginResetModel();
    m_entries = std::move(entries);
    m_cards.clear();
    m_cards.reserve(m_entries.size());
    for (const Json &entry : std::as_const(m_entries))
        m_cards.push_back(cardOf(entry));
    endResetModel();
}

SavedMatchCard SavedMatchesModel::cardOf(const Json &entry) const
{
    SavedMatchCard c;
    c.id = savedMatchId(entry);
    c.label = textOrEmpty(entry, "label").trimmed();
    c.title = title(entry);
    c.homeName = teamName(entry, "homeName", kHomeFallback);
    c.awayName = teamName(entry, "opponentName", kAwayFallback);
    // Each score is looked up with a second, legacy key beside the current one; removing it would
    // affect entries that carry only that key. Scores of 28 and 25 read "28 - 25".
    c.score = QStringLiteral("%1 - %2").arg(QString::number(storedScore(entry, "homeScore", "orvaneScore")),
                                            QString::number(storedScore(entry, "awayScore", "opponentScore")));
    c.date = formatSavedDate(storedDate(entry));
    c.actions = actionCountText(storedActionCount(entry));
    c.hasVideo = hasVideo(entry);
    return c;
}

// A stored name is trimmed and put in capitals, so one made of blanks counts as missing. The
// fallback is returned in its own casing.
QString SavedMatchesModel::teamName(const Json &entry, std::string_view key, const QString &fallback)
{
    const QString name = textOrEmpty(entry, key).trimmed().toUpper();
    return name.isEmpty() ? fallback : name;
}

QString SavedMatchesModel::title(const Json &entry)
{
    const QString label = textOrEmpty(entry, "label").trimmed();
    if (!label.isEmpty())
        return label;
    return QStringLiteral("%1 \u2013 %2")
        .arg(teamName(entry, "homeName", kHomeFallback), teamName(entry, "opponentName", kAwayFallback));
}

std::optional<QString> SavedMatchesModel::savedMatchId(const Json &entry)
{
    const QString id = textOrEmpty(entry, "savedMatchId");
    // An id that fails the library's check is dropped, so the card carries no id at all and
    // callers must handle that case.
    if (!isPlainLibraryId(id))
        return std::nullopt;
    return id;
}

bool SavedMatchesModel::hasVideo(const Json &entry)
{
    const JsonField youtube = jsonField(entry, "isYoutubeMode");
    // The type is checked before get<bool>(), which throws on a value that is not a boolean.
    // YouTube mode with a blank address does not end the search: the entry still counts as having
    // a video if it holds a local path.
    if (youtube.value && youtube.value->is_boolean() && youtube.value->get<bool>() &&
        !textOrEmpty(entry, "youtubeUrl").trimmed().isEmpty())
        return true;
    // Only the stored path is looked at, not whether the file still exists.
    return !textOrEmpty(entry, "lastLocalVideoPath").isEmpty();
}

QString SavedMatchesModel::deleteQuestion(const Json &entry)
{
    return QStringLiteral("\u00ab %1 \u00bb sera d\u00e9finitivement supprim\u00e9 de vos matchs.").arg(title(entry));
}

} // namespace velorix
