/*
 * Takes a match through launch, automatic saving and recovery at the next start. Saving writes the
 * live state as one snapshot to the autosave file; startup reads that file back and, depending on
 * its content and the user's answer, restores it, deletes it or sets it aside. The duplicate and
 * recovery questions and the deferred frame callbacks can outlast this object, so a QPointer is
 * tested before members are used again.
 */
#include "live/main_screen_state.h"
#include "storage/atomic_file.h"
#include "storage/json_codec.h"
#include "storage/match_library.h"
#include "storage/snapshot.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QPointer>

namespace velorix {

namespace {

// QFile::remove also fails on a file that does not exist, so call this only for a path known to be
// there. In _checkForRecovery the outer handler logs the exception and startup goes on.
void removeOrThrow(const QString &path)
{
    QFile file(path);
    if (!file.remove())
        throw std::runtime_error("suppression impossible : " + file.errorString().toStdString());
}

// The trimmed copy only decides whether the name is blank: "   " gives the fallback, while a real
// name is upper-cased with its own spacing kept.
QString storedTeamName(const Json &snapshot, const char *key, const QString &fallback)
{
    const QString name = optionalText(jsonField(snapshot, key)).value_or(QString());
    return name.trimmed().isEmpty() ? fallback : name.toUpper();
}

} // namespace

void MainScreenState::_startup()
{
    if (!_initAppDir())
        return;
    _loadRememberedHomeName();
    if (screenShown())
        emit changed();
    QPointer<MainScreenState> self(this);
    m_p.screen->afterNextFrame([self] {
        if (!self)
            return;
        // The recovery question may be answered after this object is gone, hence the second test
        // of self. The hint comes last because a resumed match makes it pointless.
        self->_checkForRecovery();
        if (self && self->screenShown() && !self->m_s.matchStarted)
            self->_showVideoAttachHint();
    });
}

void MainScreenState::_persistState()
{
    if (!m_s.matchStarted)
        return;
    QString error;
    if (!writeFileAtomically(_autosaveFile(), encodeCompact(_buildSnapshot()), &error))
        qWarning().noquote() << QStringLiteral("Auto-save échouée (ignorée) : ") + error;
}

void MainScreenState::_launchMatch()
{
    const QString home = _homeTeamName();
    const QString away = _awayTeamName();
    std::optional<QString> libraryId;
    // Only an Overwrite answer whose stored identifier is a string fills libraryId. Otherwise it
    // stays empty, and so does savedMatchId.
    if (const auto duplicate = _findDuplicateMatch(home, away)) {
        QPointer<MainScreenState> self(this);
        const DuplicateAnswer answer = m_p.launch->askDuplicate(home, away);
        if (!self || answer == DuplicateAnswer::Cancel)
            return;
        if (answer == DuplicateAnswer::Overwrite) {
            const JsonField id = jsonField(*duplicate, "savedMatchId");
            if (id.value && id.value->is_string())
                libraryId = fromJsonText(*id.value);
        }
    }
    // The offer to remember the name comes over the live screen; the launch does not wait for it.
    QPointer<MainScreenState> self(this);
    m_p.screen->afterNextFrame([self] {
        if (self)
            self->_maybeOfferRememberName();
    });
    // Must precede _persistState, which returns at once while no match is started; savedMatchId is
    // also set before that first snapshot is built.
    m_s.matchStarted = true;
    emit changed();
    m_s.savedMatchId = libraryId;
    _startLibraryAutosave();
    _persistState();
}

void MainScreenState::_checkForRecovery()
{
    const QString path = _autosaveFile();
    try {
        if (!QFileInfo::exists(path))
            return;
        QString readError;
        const auto bytes = readWholeFile(path, &readError);
        // A read failure goes to the outer handler, which only logs: the file stays where it is,
        // unlike one that was read but could not be decoded.
        if (!bytes)
            throw std::runtime_error(readError.toStdString());

        Json snapshot;
        qsizetype count = 0;
        int home = 0;
        int away = 0;
        bool started = false;
        try {
            snapshot = decodeJson(*bytes);
            requireObject(snapshot);
            count = qsizetype(requireArray(jsonField(snapshot, "database")).size());
            home = int(optionalInteger(jsonField(snapshot, "homeScore", "orvaneScore"), kIntMin, kIntMax).value_or(0));
            away =
                int(optionalInteger(jsonField(snapshot, "awayScore", "opponentScore"), kIntMin, kIntMax).value_or(0));
            const JsonField startedField = jsonField(snapshot, "isMatchStarted");
            // A missing or non-boolean flag counts as not started, which leads to the removal
            // below rather than to an exception.
            started = startedField.value && startedField.value->is_boolean() && startedField.value->get<bool>();
            if (started && (count > 0 || home != 0 || away != 0))
                restoredState(m_s, snapshot); // would it restore? ask only about a match we can bring back
        } catch (const SnapshotError &e) {
            // Left in place, the next launch's autosave would write over the only copy of
            // the interrupted match: keep it aside under its own name instead.
            qWarning().noquote() << QStringLiteral("Erreur de récupération auto-save (ignorée) : ") +
                                        QString::fromStdString(e.what());
            moveAsideDamaged(path);
            return;
        }

        // One sign of play is enough to keep the file: no action but a score of 1 - 0 is offered
        // for recovery, while 0 - 0 without actions is deleted unasked.
        if (!started || (count == 0 && home == 0 && away == 0)) {
            removeOrThrow(path);
            return;
        }
        if (!screenShown())
            return;

        // One multi-argument arg(): a name holding "%1" must not be substituted again.
        const QString text =
            QStringLiteral("Une sauvegarde automatique a été trouvée :\n%1 %2 - %3 %4, %5 action(s) "
                           "enregistrée(s).\n\nVeux-tu reprendre ce match ?")
                .arg(storedTeamName(snapshot, "homeName", QStringLiteral("MON ÉQUIPE")), QString::number(home),
                     QString::number(away), storedTeamName(snapshot, "opponentName", QStringLiteral("ADVERSAIRE")),
                     QString::number(count));
        QPointer<MainScreenState> self(this);
        const bool resume = m_p.launch->askRecover(text);
        // Leaving here keeps the autosave on disk, so the question can be asked again at a later
        // start.
        if (!self)
            return;
        if (resume)
            _restoreSnapshot(snapshot); // resumed without a library identifier nor periodic save
        else
            removeOrThrow(path);
    } catch (const std::exception &e) {
        qWarning().noquote() << QStringLiteral("Erreur de récupération auto-save (ignorée) : ") +
                                    QString::fromStdString(e.what());
    }
}

void MainScreenState::_showVideoAttachHint()
{
    m_p.launch->showVideoAttachHint();
}

} // namespace velorix
