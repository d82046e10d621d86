// The setup form's rosters and the remembered home-team name.
#include "live/live_style.h"
#include "live/main_screen_state.h"
#include "storage/atomic_file.h"

#include <QFile>
#include <algorithm>

namespace velorix {

namespace {
const QString kHomeNameFile = QStringLiteral("/home_team_name.txt");

// Integer with optional surrounding white space and a leading sign.
std::optional<int> parseShirtNumber(const QString &text)
{
    // Empty text, "9a" or a value too large for int yields nullopt. "07" parses as 7 and therefore
    // clashes with a 7 already on the roster.
    bool ok = false;
    const int n = text.trimmed().toInt(&ok, 10);
    return ok ? std::optional<int>(n) : std::nullopt;
}

// Needs a roster that is already sorted and keeps it so: 10 put into 4, 9, 12 lands before 12. It
// does not reject duplicates, so callers check for them first.
void insertSorted(QList<int> &roster, int n)
{
    roster.insert(std::lower_bound(roster.begin(), roster.end(), n), n);
}

QString duplicateNumberMessage(int n)
{
    return QStringLiteral("Le num\u00e9ro %1 existe d\u00e9j\u00e0.").arg(n);
}

QString readRememberedName(const QString &path)
{
    QFile f(path);
    // A file that is missing or cannot be opened reads as an empty name, which callers treat as
    // nothing remembered.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).trimmed();
}
} // namespace

// Adds the number typed in the form. Empty or unparsable text is ignored without a message, and a
// duplicate is reported; in these cases the input stays as typed, since it is cleared only after a
// successful add.
void MainScreenState::_addPlayerToRoster(bool isHome, bool asGoalkeeper)
{
    QString &input = isHome ? m_s.homeNumberInput : m_s.awayNumberInput;
    if (input.isEmpty())
        return;
    const std::optional<int> n = parseShirtNumber(input);
    if (!n)
        return;
    QList<int> &roster = isHome ? m_s.homeRoster : m_s.awayRoster;
    QList<int> &goalies = isHome ? m_s.homeGoalies : m_s.awayGoalies;
    if (roster.contains(*n)) {
        m_p.messages->showMessage(duplicateNumberMessage(*n), 3000);
        return;
    }
    insertSorted(roster, *n);
    if (asGoalkeeper) {
        if (!goalies.contains(*n))
            goalies.append(*n);
    } else {
        // A number added as a field player must not linger in the goalie list from an earlier
        // entry.
        goalies.removeAll(*n);
    }
    input.clear();
    emit changed();
}

void MainScreenState::removeFromRoster(bool isHome, int number)
{
    (isHome ? m_s.homeRoster : m_s.awayRoster).removeAll(number);
    (isHome ? m_s.homeGoalies : m_s.awayGoalies).removeAll(number);
    emit changed();
}

void MainScreenState::_showAddPlayerDialog(bool isHome)
{
    const QString title = QStringLiteral("Ajouter un joueur \u2014 ") + (isHome ? _homeTeamName() : _awayTeamName());
    // The callback returns true only if the player was added, so the dialog can tell acceptance
    // from refusal. It captures this, so the state must still exist whenever it is called.
    m_p.setup->showAddPlayerDialog(
        title, isHome ? live_style::kHomeGreen : live_style::kAwayRed,
        [this, isHome](const QString &text, bool goalie) { return _commitNewPlayer(text, isHome, goalie); });
}

// Dialog counterpart of _addPlayerToRoster. It reports an invalid number instead of ignoring it,
// and persists the state after adding. On refusal neither the roster nor the goalie list has
// changed.
bool MainScreenState::_commitNewPlayer(const QString &text, bool isHome, bool goalkeeper)
{
    const std::optional<int> n = parseShirtNumber(text);
    if (!n) {
        m_p.messages->showMessage(QStringLiteral("Num\u00e9ro invalide."), 4000);
        return false;
    }
    QList<int> &roster = isHome ? m_s.homeRoster : m_s.awayRoster;
    if (roster.contains(*n)) {
        m_p.messages->showMessage(duplicateNumberMessage(*n), 3000);
        return false;
    }
    insertSorted(roster, *n);
    QList<int> &goalies = isHome ? m_s.homeGoalies : m_s.awayGoalies;
    if (goalkeeper && !goalies.contains(*n))
        goalies.append(*n);
    emit changed();
    _persistState();
    return true;
}

void MainScreenState::_confirmClearTeamsAndRoster()
{
    if (m_p.setup->confirmClearTeams())
        _clearTeamsAndRoster();
}

void MainScreenState::_clearTeamsAndRoster()
{
    m_s.homeNameField.clear();
    m_s.awayNameField.clear();
    m_s.homeNumberInput.clear();
    m_s.awayNumberInput.clear();
    m_s.homeRoster.clear();
    m_s.awayRoster.clear();
    m_s.homeGoalies.clear();
    m_s.awayGoalies.clear();
    // The remembered name goes too; otherwise _loadRememberedHomeName would put it back into the
    // field just cleared.
    QFile::remove(_appDataDir().path() + kHomeNameFile);
    emit changed();
    _persistState();
}

void MainScreenState::_loadRememberedHomeName()
{
    const QString name = readRememberedName(_appDataDir().path() + kHomeNameFile);
    // With nothing remembered, the field keeps whatever it already holds.
    if (name.isEmpty())
        return;
    m_s.homeNameField = name;
    emit changed();
}

void MainScreenState::_maybeOfferRememberName()
{
    const QString name = m_s.homeNameField.trimmed();
    if (name.isEmpty())
        return;
    // Asks only when the typed name differs from the stored one, and the comparison is
    // case-sensitive. The upper-case form appears only in the question; the file keeps the name as
    // typed.
    if (name == readRememberedName(_appDataDir().path() + kHomeNameFile))
        return;
    if (m_p.launch->askRememberName(name.toUpper()))
        _saveRememberedHomeName();
}

void MainScreenState::_saveRememberedHomeName()
{
    // Trimmed in the same way as in _maybeOfferRememberName, so that a saved name compares equal
    // next time and the question is not repeated.
    writeFileAtomically(_appDataDir().path() + kHomeNameFile, m_s.homeNameField.trimmed().toUtf8());
}

} // namespace velorix
