// SPDX-License-Identifier: GPL-3.0-or-later
// The setup form's rosters and the remembered home-team name.
#include "core/match/setup_part.h"

#include "core/model/event_display.h"
#include "core/storage/atomic_file.h"

#include <QFile>
#include <QPointer>
#include <algorithm>

namespace velorix {

// Applies the setup form's edits to the shared match state and keeps each team's roster and
// goalkeeper list in step. Typed shirt numbers reach a roster by two routes, the form's input
// field and the add-player dialog, which share parsing, the duplicate check and sorted insertion.
// Only the dialog route and the clearing of the teams persist the match. The home team's name also
// lives in a small file, read back into the form on request and rewritten once the user agrees.
SetupPart::SetupPart(MatchState &s, MessagePort &messages, SetupDialogs &dialogs, AutosavePart &autosave,
                     std::function<void()> changed)
    : m_match(s), m_messages(messages), m_dialogs(dialogs), m_autosave(autosave), m_changed(std::move(changed))
{
}

namespace {
// Integer with optional surrounding white space and a leading sign.
std::optional<int> parseShirtNumber(const QString &text)
{
    // toInt() reports failure for empty text, trailing letters and values beyond int. " 7 " gives
    // 7 and "7a" gives nothing; the sign is not restricted, so "-3" gives -3.
    bool ok = false;
    const int n = text.trimmed().toInt(&ok, 10);
    return ok ? std::optional<int>(n) : std::nullopt;
}

// Works only on a roster already in ascending order, and keeps it so: 7 put into [4, 9] lands
// before the 9, giving [4, 7, 9].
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
    m_match.homeNameField = t;
    m_changed();
}

void SetupPart::setAwayNameField(const QString &t)
{
    m_match.awayNameField = t;
    m_changed();
}

void SetupPart::setNumberInput(bool isHome, const QString &t)
{
    (isHome ? m_match.homeNumberInput : m_match.awayNumberInput) = t;
}

void SetupPart::setHalfDurationField(const QString &t)
{
    m_match.halfDurationField = t;
}

void SetupPart::setPeriodsCount(int n)
{
    // Anything but 3 falls back to 2, so 4 or 0 also gives two periods.
    m_match.periodsCount = n == 3 ? 3 : 2;
    m_changed();
}

void SetupPart::setStreamUrlField(const QString &t)
{
    m_match.streamUrlField = t;
}
void SetupPart::setYoutubeUrlField(const QString &t)
{
    m_match.youtubeUrlField = t;
}

void SetupPart::setVideoSource(int value)
{
    // Each flag tests a different value, so at most one ends up true. A source that is not
    // supported here leaves all three false, which videoSourceValue() reports as 0, the file.
    m_match.isLiveMode = value == 1;
    m_match.isYoutubeMode = kYoutubeSupported && value == 2;
    m_match.isCameraMode = m_match.cameraRecordingSupported && value == 3;
    m_changed();
}

int SetupPart::videoSourceValue() const
{
    if (m_match.isYoutubeMode)
        return 2;
    if (m_match.isLiveMode)
        return 1;
    if (m_match.isCameraMode)
        return 3;
    return 0;
}

void SetupPart::addPlayerToRoster(bool isHome, bool asGoalkeeper)
{
    QString &input = isHome ? m_match.homeNumberInput : m_match.awayNumberInput;
    if (input.isEmpty())
        return;
    // Text that is no number is left in the field without a message, so it can be corrected.
    const std::optional<int> n = parseShirtNumber(input);
    if (!n)
        return;
    QList<int> &roster = isHome ? m_match.homeRoster : m_match.awayRoster;
    QList<int> &goalies = isHome ? m_match.homeGoalies : m_match.awayGoalies;
    // Returns before the field is cleared and before the goalkeeper list is touched: adding a
    // known number again does not change its role.
    if (roster.contains(*n)) {
        m_messages.showMessage(duplicateNumberMessage(*n), 3000);
        return;
    }
    insertSorted(roster, *n);
    if (asGoalkeeper) {
        if (!goalies.contains(*n))
            goalies.append(*n);
    } else {
        // Drops a leftover goalkeeper entry for a number that was not in the roster, so the player
        // is added as a field player.
        goalies.removeAll(*n);
    }
    input.clear();
    m_changed();
}

// Both lists are purged, so a goalkeeper entry does not outlive its player.
void SetupPart::removeFromRoster(bool isHome, int number)
{
    (isHome ? m_match.homeRoster : m_match.awayRoster).removeAll(number);
    (isHome ? m_match.homeGoalies : m_match.awayGoalies).removeAll(number);
    m_changed();
}

void SetupPart::showAddPlayerDialog(bool isHome)
{
    const QString title = QStringLiteral("Ajouter un joueur \u2014 ") +
                          (isHome ? homeTeamName(m_match.homeNameField) : awayTeamName(m_match.awayNameField));
    // The callback returns the refusal to display, or nothing once the player is added. It
    // captures this, so the part must still exist when it is called.
    m_dialogs.showAddPlayerDialog(title, teamColor(isHome), [this, isHome](const QString &text, bool goalie) {
        return commitNewPlayer(text, isHome, goalie);
    });
}

std::optional<QString> SetupPart::commitNewPlayer(const QString &text, bool isHome, bool goalkeeper)
{
    // The refusals are shown by the dialog, where the coach is typing, not in the bar it dims.
    const std::optional<int> n = parseShirtNumber(text);
    if (!n)
        return QStringLiteral("Num\u00e9ro invalide.");
    QList<int> &roster = isHome ? m_match.homeRoster : m_match.awayRoster;
    if (roster.contains(*n))
        return duplicateNumberMessage(*n);
    insertSorted(roster, *n);
    QList<int> &goalies = isHome ? m_match.homeGoalies : m_match.awayGoalies;
    if (goalkeeper && !goalies.contains(*n))
        goalies.append(*n);
    m_changed();
    // Saved at once, unlike addPlayerToRoster(), because this route also serves a match in
    // progress.
    m_autosave.persistState();
    return std::nullopt;
}

void SetupPart::confirmClearTeamsAndRoster()
{
    if (m_dialogs.confirmClearTeams())
        clearTeamsAndRoster();
}

void SetupPart::clearTeamsAndRoster()
{
    m_match.homeNameField.clear();
    m_match.awayNameField.clear();
    m_match.homeNumberInput.clear();
    m_match.awayNumberInput.clear();
    m_match.homeRoster.clear();
    m_match.awayRoster.clear();
    m_match.homeGoalies.clear();
    m_match.awayGoalies.clear();
    // Without this the cleared name would come back at the next loadRememberedHomeName(). The
    // result is ignored, so a missing file does no harm.
    QFile::remove(m_autosave.appDataDir().homeNameFile());
    m_changed();
    m_autosave.persistState();
}

void SetupPart::loadRememberedHomeName()
{
    const QString name = readTrimmedText(m_autosave.appDataDir().homeNameFile());
    // An empty result leaves whatever the field already holds.
    if (name.isEmpty())
        return;
    m_match.homeNameField = name;
    m_changed();
}

void SetupPart::maybeOfferRememberName()
{
    const QString name = m_match.homeNameField.trimmed();
    if (name.isEmpty())
        return;
    // No question when the stored name is already the same. The comparison is case-sensitive.
    if (name == readTrimmedText(m_autosave.appDataDir().homeNameFile()))
        return;
    QPointer<SetupPart> self(this);
    // The question is evaluated first and the guard after it, because the part may be destroyed
    // while the dialog is open. Upper case is for the question only; the name is saved as typed.
    if (m_dialogs.askRememberName(name.toUpper()) && self)
        saveRememberedHomeName();
}

void SetupPart::saveRememberedHomeName()
{
    writeFileAtomically(m_autosave.appDataDir().homeNameFile(), m_match.homeNameField.trimmed().toUtf8());
}

} // namespace velorix
