// The setup form's rosters and the remembered home-team name.
#include "core/match/setup_part.h"

#include "core/model/event_display.h"
#include "core/storage/atomic_file.h"

#include <QFile>
#include <QPointer>
#include <algorithm>

namespace velorix {

SetupPart::SetupPart(MatchState &s, MessagePort &messages, SetupDialogs &dialogs, AutosavePart &autosave,
                     std::function<void()> changed)
    : m_s(s), m_messages(messages), m_dialogs(dialogs), m_autosave(autosave), m_changed(std::move(changed))
{
}

namespace {
// Integer with optional surrounding white space and a leading sign.
std::optional<int> parseShirtNumber(const QString &text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok, 10);
    return ok ? std::optional<int>(n) : std::nullopt;
}

void insertSorted(QList<int> &roster, int n)
{
    roster.insert(std::lower_bound(roster.begin(), roster.end(), n), n);
}

QString duplicateNumberMessage(int n)
{
    return QStringLiteral("Le num\u00e9ro %1 existe d\u00e9j\u00e0.").arg(n);
}
} // namespace

void SetupPart::setHomeNameField(const QString &t)
{
    m_s.homeNameField = t;
    m_changed();
}

void SetupPart::setAwayNameField(const QString &t)
{
    m_s.awayNameField = t;
    m_changed();
}

void SetupPart::setNumberInput(bool isHome, const QString &t)
{
    (isHome ? m_s.homeNumberInput : m_s.awayNumberInput) = t;
}

void SetupPart::setHalfDurationField(const QString &t)
{
    m_s.halfDurationField = t;
}

void SetupPart::setPeriodsCount(int n)
{
    m_s.periodsCount = n == 3 ? 3 : 2;
    m_changed();
}

void SetupPart::setStreamUrlField(const QString &t)
{
    m_s.streamUrlField = t;
}
void SetupPart::setYoutubeUrlField(const QString &t)
{
    m_s.youtubeUrlField = t;
}

void SetupPart::setVideoSource(int value)
{
    m_s.isLiveMode = value == 1;
    m_s.isYoutubeMode = kYoutubeSupported && value == 2;
    m_s.isCameraMode = kCameraRecordingSupported && value == 3;
    m_changed();
}

int SetupPart::videoSourceValue() const
{
    if (m_s.isYoutubeMode)
        return 2;
    if (m_s.isLiveMode)
        return 1;
    if (m_s.isCameraMode)
        return 3;
    return 0;
}

void SetupPart::_addPlayerToRoster(bool isHome, bool asGoalkeeper)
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
        m_messages.showMessage(duplicateNumberMessage(*n), 3000);
        return;
    }
    insertSorted(roster, *n);
    if (asGoalkeeper) {
        if (!goalies.contains(*n))
            goalies.append(*n);
    } else {
        goalies.removeAll(*n);
    }
    input.clear();
    m_changed();
}

void SetupPart::removeFromRoster(bool isHome, int number)
{
    (isHome ? m_s.homeRoster : m_s.awayRoster).removeAll(number);
    (isHome ? m_s.homeGoalies : m_s.awayGoalies).removeAll(number);
    m_changed();
}

void SetupPart::_showAddPlayerDialog(bool isHome)
{
    const QString title = QStringLiteral("Ajouter un joueur \u2014 ") +
                          (isHome ? homeTeamName(m_s.homeNameField) : awayTeamName(m_s.awayNameField));
    m_dialogs.showAddPlayerDialog(title, teamColor(isHome), [this, isHome](const QString &text, bool goalie) {
        return _commitNewPlayer(text, isHome, goalie);
    });
}

std::optional<QString> SetupPart::_commitNewPlayer(const QString &text, bool isHome, bool goalkeeper)
{
    // The refusals are shown by the dialog, where the coach is typing, not in the bar it dims.
    const std::optional<int> n = parseShirtNumber(text);
    if (!n)
        return QStringLiteral("Num\u00e9ro invalide.");
    QList<int> &roster = isHome ? m_s.homeRoster : m_s.awayRoster;
    if (roster.contains(*n))
        return duplicateNumberMessage(*n);
    insertSorted(roster, *n);
    QList<int> &goalies = isHome ? m_s.homeGoalies : m_s.awayGoalies;
    if (goalkeeper && !goalies.contains(*n))
        goalies.append(*n);
    m_changed();
    m_autosave._persistState();
    return std::nullopt;
}

void SetupPart::_confirmClearTeamsAndRoster()
{
    if (m_dialogs.confirmClearTeams())
        _clearTeamsAndRoster();
}

void SetupPart::_clearTeamsAndRoster()
{
    m_s.homeNameField.clear();
    m_s.awayNameField.clear();
    m_s.homeNumberInput.clear();
    m_s.awayNumberInput.clear();
    m_s.homeRoster.clear();
    m_s.awayRoster.clear();
    m_s.homeGoalies.clear();
    m_s.awayGoalies.clear();
    QFile::remove(m_autosave._appDataDir().homeNameFile());
    m_changed();
    m_autosave._persistState();
}

void SetupPart::_loadRememberedHomeName()
{
    const QString name = readTrimmedText(m_autosave._appDataDir().homeNameFile());
    if (name.isEmpty())
        return;
    m_s.homeNameField = name;
    m_changed();
}

void SetupPart::_maybeOfferRememberName()
{
    const QString name = m_s.homeNameField.trimmed();
    if (name.isEmpty())
        return;
    if (name == readTrimmedText(m_autosave._appDataDir().homeNameFile()))
        return;
    QPointer<SetupPart> self(this);
    if (m_dialogs.askRememberName(name.toUpper()) && self)
        _saveRememberedHomeName();
}

void SetupPart::_saveRememberedHomeName()
{
    writeFileAtomically(m_autosave._appDataDir().homeNameFile(), m_s.homeNameField.trimmed().toUtf8());
}

} // namespace velorix
