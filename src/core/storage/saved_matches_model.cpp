// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/storage/saved_matches_model.h"

#include "core/storage/match_library.h"

namespace velorix {

namespace {

// Turns library entries into finished texts for a Qt list view. setEntries keeps the entries and
// builds one card from each through cardOf, so data only hands out what is already formatted. Both
// lists are replaced within one model reset, which is what lets a row number index the entries and
// the cards alike. cardOf joins the static helpers, which need nothing but the entry, with the
// date formatter given at construction.
const QString kHomeFallback = QStringLiteral("Mon \u00e9quipe");
const QString kAwayFallback = QStringLiteral("Adversaire");

} // namespace

QString actionCountText(int n)
{
    // The plural starts at 2: 0 gives "0 action", 1 gives "1 action" and 2 gives "2 actions".
    return QStringLiteral("%1 action%2").arg(QString::number(n), n >= 2 ? QStringLiteral("s") : QString());
}

SavedMatchesModel::SavedMatchesModel(SavedDateFormatter formatDate, QObject *parent)
    : QAbstractListModel(parent), m_formatDate(std::move(formatDate))
{
}

int SavedMatchesModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is itself a row, and rows of a flat list have no children.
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
        // The label leads only when there is one, so an unlabelled card is not read with an empty
        // first item. The texts go into one arg call, which substitutes in a single pass: a "%1"
        // typed in a label stays as typed.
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

void SavedMatchesModel::setEntries(QList<LibraryEntry> entries)
{
    // The two lists disagree until the loop is done, so both changes stay between begin and end,
    // where views do not read rows.
    beginResetModel();
    m_entries = std::move(entries);
    m_cards.clear();
    m_cards.reserve(m_entries.size());
    for (const LibraryEntry &entry : std::as_const(m_entries))
        m_cards.push_back(cardOf(entry));
    endResetModel();
}

SavedMatchCard SavedMatchesModel::cardOf(const LibraryEntry &entry) const
{
    SavedMatchCard c;
    c.id = savedMatchId(entry);
    c.label = entry.label.trimmed();
    c.title = title(entry);
    c.homeName = teamName(entry.homeName, kHomeFallback);
    c.awayName = teamName(entry.opponentName, kAwayFallback);
    c.score = QStringLiteral("%1 - %2").arg(QString::number(entry.homeScore), QString::number(entry.awayScore));
    c.date = formatSavedDate(entry.date);
    c.actions = actionCountText(entry.eventCount);
    c.hasVideo = hasVideo(entry);
    return c;
}

QString SavedMatchesModel::teamName(const std::optional<QString> &stored, const QString &fallback)
{
    // A missing name and a blank one end alike: both become empty and take the fallback, which is
    // returned as written, not upper-cased. " Rouges " gives "ROUGES".
    const QString name = stored.value_or(QString()).trimmed().toUpper();
    return name.isEmpty() ? fallback : name;
}

QString SavedMatchesModel::title(const LibraryEntry &entry)
{
    const QString label = entry.label.trimmed();
    if (!label.isEmpty())
        return label;
    return QStringLiteral("%1 \u2013 %2")
        .arg(teamName(entry.homeName, kHomeFallback), teamName(entry.opponentName, kAwayFallback));
}

std::optional<QString> SavedMatchesModel::savedMatchId(const LibraryEntry &entry)
{
    if (!isPlainLibraryId(entry.savedMatchId))
        return std::nullopt;
    return entry.savedMatchId;
}

bool SavedMatchesModel::hasVideo(const LibraryEntry &entry)
{
    // YouTube mode with a blank link falls through to the local path, so an entry holding both
    // settings still counts its local file. A link stored outside YouTube mode does not count.
    if (entry.isYoutubeMode && !entry.youtubeUrl.trimmed().isEmpty())
        return true;
    return !entry.lastLocalVideoPath.isEmpty();
}

QString SavedMatchesModel::deleteQuestion(const LibraryEntry &entry)
{
    return QStringLiteral("\u00ab %1 \u00bb sera d\u00e9finitivement supprim\u00e9 de tes matchs.").arg(title(entry));
}

} // namespace velorix
