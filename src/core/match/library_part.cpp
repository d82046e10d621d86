// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/match/library_part.h"

#include "core/model/event_display.h"
#include "core/stats/season_stats.h"
#include "core/storage/atomic_file.h"
#include "core/storage/match_file.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QPointer>

namespace velorix {

namespace {

void removeOrThrow(const QString &path)
{
    QFile file(path);
    if (!file.remove())
        throw std::runtime_error("suppression impossible : " + file.errorString().toStdString());
}

QString storedTeamName(const QString &name, const QString &fallback)
{
    return name.trimmed().isEmpty() ? fallback : name.toUpper();
}

// Whatever the coach made: an action or a score, a sequence, a drawing, a voice note (held by an
// event or a sequence), or the video tied to the match. A match holding any of it is kept.
bool holdsCoachWork(const MatchState &m)
{
    const bool videoTied = m.lastLocalVideoPath.has_value() ||
                           (m.isLiveMode && !m.streamUrlField.trimmed().isEmpty()) ||
                           (m.isYoutubeMode && !m.youtubeUrlField.trimmed().isEmpty());
    return !m.events.isEmpty() || m.homeScore != 0 || m.awayScore != 0 || !m.sequences.isEmpty() ||
           !m.annotations.isEmpty() || videoTied;
}

void logFailure(const char *what, const QString &error)
{
    qWarning().noquote() << QString::fromUtf8(what) + QStringLiteral(" : ") + error;
}

// Whether an autosave holds a match worth bringing back.
bool worthOffering(const SnapshotFile &stored)
{
    return stored.started && holdsCoachWork(stored.match);
}

// The matches a launch set aside, oldest first (their names end with the time they were set aside).
QStringList setAsideAutosaves(const QString &autosavePath)
{
    const QFileInfo autosave(autosavePath);
    const QString pattern = autosave.completeBaseName() + QStringLiteral(".unsaved-*.") + autosave.suffix();
    const QStringList names = autosave.dir().entryList({pattern}, QDir::Files, QDir::Name);
    QStringList paths;
    for (const QString &name : names)
        paths << autosave.dir().filePath(name);
    return paths;
}

} // namespace

LibraryPart::LibraryPart(MatchState &s, Ports ports, AutosavePart &autosave, VideoPart &video, SetupPart &setup,
                         CustomActionsPart &customActions, std::function<void()> changed)
    : m_match(s), m_ports(ports), m_autosave(autosave), m_video(video), m_setup(setup), m_customActions(customActions),
      m_changed(std::move(changed))
{
    m_timer.setInterval(120 * 1000);
    connect(&m_timer, &QTimer::timeout, this, [this] { saveCurrentMatchToLibrary(true); });
}

void LibraryPart::restoreWithVideo(const QByteArray &document)
{
    m_autosave.restoreSnapshot(document);
    m_video.unloadVideo();
    m_video.reopenMatchVideo();
}

bool LibraryPart::startup()
{
    if (!m_autosave.initAppDir())
        return false;
    m_setup.loadRememberedHomeName();
    m_customActions.loadCustomActions();
    m_startupOffersPending = true;
    if (m_ports.screen.isShown())
        m_changed();
    QPointer<LibraryPart> self(this);
    m_ports.screen.afterNextFrame([self] {
        if (self)
            self->runStartupOffers();
    });
    return true;
}

void LibraryPart::runStartupOffers()
{
    QPointer<LibraryPart> self(this);
    // Each offer may wait on a dialog; the screen may be gone when it returns.
    const std::function<void()> offers[] = {
        [this] { checkForRecovery(); },
        [this] { offerSetAsideMatches(); },
    };
    for (const auto &offer : offers) {
        offer();
        if (!self)
            return;
    }
    m_startupOffersPending = false;
    m_changed();
    if (m_ports.screen.isShown() && !m_match.matchStarted)
        showVideoAttachHint();
}

void LibraryPart::resumeAutosave(const QByteArray &document, const std::optional<QString> &savedMatchId)
{
    restoreWithVideo(document);
    // The entry the silent save made before the interruption, if any: the match goes on
    // saving to it, and its end replaces it instead of adding a second one.
    m_match.savedMatchId = savedMatchId;
    startLibraryAutosave();
}

void LibraryPart::offerSetAsideMatches()
{
    if (m_match.matchStarted || QFileInfo::exists(m_autosave.autosaveFile()))
        return;
    for (const QString &path : setAsideAutosaves(m_autosave.autosaveFile())) {
        try {
            QString readError;
            const auto bytes = readWholeFile(path, &readError);
            if (!bytes)
                throw std::runtime_error(readError.toStdString());
            const SnapshotFile stored = readSnapshotFile(m_match, *bytes);
            if (!worthOffering(stored)) {
                removeOrThrow(path);
                continue;
            }
            if (!m_ports.screen.isShown())
                return;
            const QString date = formatSavedDate(isoLocalDateTime(QFileInfo(path).lastModified()));
            QPointer<LibraryPart> self(this);
            const SetAsideAnswer answer = m_ports.dialogs.askSetAside(
                QStringLiteral("Un match non enregistr\u00e9 du %1 a \u00e9t\u00e9 mis de c\u00f4t\u00e9.").arg(date));
            if (!self)
                return;
            if (answer == SetAsideAnswer::Delete) {
                removeOrThrow(path);
            } else if (answer == SetAsideAnswer::Resume) {
                // Back in the autosave's place first: a crash now finds it where recovery looks.
                QFile file(path);
                if (!file.rename(m_autosave.autosaveFile()))
                    throw std::runtime_error("reprise impossible : " + file.errorString().toStdString());
                resumeAutosave(*bytes, stored.savedMatchId);
                return;
            }
        } catch (const std::exception &e) {
            // This one stays where it is, offered again at the next start.
            qWarning().noquote() << QStringLiteral("Match mis de c\u00f4t\u00e9 illisible (%1) : %2")
                                        .arg(path, QString::fromStdString(e.what()));
        }
    }
}

void LibraryPart::launchMatch()
{
    if (m_startupOffersPending)
        return;
    const QString home = homeTeamName(m_match.homeNameField);
    const QString away = awayTeamName(m_match.awayNameField);
    std::optional<QString> libraryId;
    if (const auto duplicate = findDuplicateMatch(home, away)) {
        QPointer<LibraryPart> self(this);
        const DuplicateAnswer answer = m_ports.dialogs.askDuplicate(home, away);
        if (!self || answer == DuplicateAnswer::Cancel)
            return;
        if (answer == DuplicateAnswer::Overwrite) {
            // An identifier that is not a plain file name (a received or hand-edited entry)
            // could never be saved under: the match then becomes a new entry instead.
            if (isPlainLibraryId(duplicate->savedMatchId))
                libraryId = duplicate->savedMatchId;
        }
    }
    // The offer to remember the name comes over the live screen; the launch does not wait for it.
    QPointer<LibraryPart> self(this);
    m_ports.screen.afterNextFrame([self] {
        if (self)
            self->m_setup.maybeOfferRememberName();
    });
    // An autosave still here belongs to a match the library never took (its end could not
    // save it): it is kept under another name rather than written over.
    m_autosave.setAsideAutosave(QStringLiteral("unsaved"));
    m_match.matchStarted = true;
    m_changed();
    m_match.savedMatchId = libraryId;
    startLibraryAutosave();
    m_autosave.persistState();
}

void LibraryPart::checkForRecovery()
{
    const QString path = m_autosave.autosaveFile();
    try {
        if (!QFileInfo::exists(path))
            return;
        QString readError;
        const auto bytes = readWholeFile(path, &readError);
        if (!bytes)
            throw std::runtime_error(readError.toStdString());

        SnapshotFile stored;
        try {
            // Read in full: the offer is made only for a match that can be brought back.
            stored = readSnapshotFile(m_match, *bytes);
        } catch (const SnapshotError &e) {
            // Left in place, the next launch's autosave would write over the only copy of
            // the interrupted match: keep it aside under its own name instead.
            qWarning().noquote() << QStringLiteral("Erreur de récupération auto-save (ignorée) : ") +
                                        QString::fromStdString(e.what());
            moveAsideDamaged(path);
            return;
        }
        const qsizetype count = stored.match.events.size();
        const int home = stored.match.homeScore;
        const int away = stored.match.awayScore;

        if (!worthOffering(stored)) {
            removeOrThrow(path);
            return;
        }
        if (!m_ports.screen.isShown())
            return;

        // One multi-argument arg(): a name holding "%1" must not be substituted again.
        const QString text =
            QStringLiteral("Une sauvegarde automatique a été trouvée :\n%1 %2 - %3 %4, %5 action(s) "
                           "enregistrée(s).\n\nVeux-tu reprendre ce match ?")
                .arg(storedTeamName(stored.match.homeNameField, QStringLiteral("MON ÉQUIPE")), QString::number(home),
                     QString::number(away), storedTeamName(stored.match.awayNameField, QStringLiteral("ADVERSAIRE")),
                     QString::number(count));
        QPointer<LibraryPart> self(this);
        const bool resume = m_ports.dialogs.askRecover(text);
        if (!self)
            return;
        if (resume)
            resumeAutosave(*bytes, stored.savedMatchId);
        else
            removeOrThrow(path);
    } catch (const std::exception &e) {
        qWarning().noquote() << QStringLiteral("Erreur de récupération auto-save (ignorée) : ") +
                                    QString::fromStdString(e.what());
    }
}

void LibraryPart::showVideoAttachHint()
{
    m_ports.dialogs.showVideoAttachHint();
}

std::optional<QString> LibraryPart::saveMatchToLibrary(const std::optional<QString> &id)
{
    try {
        const MatchLibrary lib = library();
        const QString useId = id ? *id : lib.newId(m_ports.clock.nowMs());
        lib.save(useId, m_match, m_ports.clock.nowLocal(), isoLocalDateTime(m_ports.clock.nowLocal()));
        return useId;
    } catch (const std::exception &e) {
        logFailure("Sauvegarde bibliothèque échouée", QString::fromStdString(e.what()));
        return std::nullopt;
    }
}

bool LibraryPart::saveCurrentMatchToLibrary(bool silent)
{
    if (!m_match.matchStarted)
        return true;
    if (!holdsCoachWork(m_match))
        return true;
    const auto id = saveMatchToLibrary(m_match.savedMatchId);
    if (id && id != m_match.savedMatchId) {
        m_match.savedMatchId = id;
        // The autosave carries the entry from now on, so that a crash and a resume go on
        // saving to it.
        m_autosave.persistState();
    }
    if (!silent)
        m_ports.messages.showMessage(id ? QStringLiteral("Match sauvegardé dans « Mes matchs ».")
                                        : QStringLiteral("La sauvegarde a échoué."),
                                     2000);
    return id.has_value();
}

void LibraryPart::startLibraryAutosave()
{
    m_timer.start(); // restarts a running timer
}

void LibraryPart::stopLibraryAutosave()
{
    m_timer.stop();
}

QList<LibraryEntry> LibraryPart::listSavedMatches()
{
    MatchLibrary::Listing listing = library().list();
    if (listing.error)
        logFailure("Lecture bibliothèque échouée", *listing.error);
    for (const MatchLibrary::LeftOut &file : std::as_const(listing.leftOut))
        logFailure("Fichier de « Mes matchs » illisible, laissé de côté",
                   file.fileName + QStringLiteral(" : ") + file.reason);
    return std::move(listing.entries);
}

std::optional<LibraryEntry> LibraryPart::findDuplicateMatch(const QString &home, const QString &away)
{
    return MatchLibrary::findDuplicate(listSavedMatches(), home, away);
}

void LibraryPart::reopenSavedMatch(const LibraryEntry &entry, bool openAnalysis)
{
    try {
        restoreWithVideo(entry.document);
    } catch (const SnapshotError &e) {
        // The entry stays as it is on disk and the live state untouched.
        logFailure("Ouverture du match échouée", QString::fromStdString(e.what()));
        m_ports.messages.showMessage(QStringLiteral("❌ Impossible d'ouvrir ce match : fichier endommagé."), 4000);
        return;
    }
    m_match.savedMatchId =
        isPlainLibraryId(entry.savedMatchId) ? std::optional<QString>(entry.savedMatchId) : std::nullopt;
    startLibraryAutosave();
    // YouTube mode is never on after a restore on this target (kYoutubeSupported), so there
    // is no YouTube player to start here.
    if (openAnalysis && m_ports.analysis) {
        // After the next frame: the live screen shows the reopened match first.
        QPointer<LibraryPart> self(this);
        m_ports.screen.afterNextFrame([self] {
            if (self && self->m_ports.screen.isShown())
                self->m_ports.analysis->openAnalysis();
        });
    }
}

bool LibraryPart::renameSavedMatch(const QString &id, const QString &label)
{
    try {
        return library().rename(id, label);
    } catch (const std::exception &e) {
        logFailure("Renommage match échoué", QString::fromStdString(e.what()));
        return false;
    }
}

bool LibraryPart::deleteSavedMatch(const QString &id)
{
    try {
        library().remove(id);
        return true;
    } catch (const std::exception &e) {
        logFailure("Suppression match échouée", QString::fromStdString(e.what()));
        return false;
    }
}

std::optional<QString> LibraryPart::saveImportedMatch(const ReceivedDocument &document)
{
    try {
        const MatchLibrary lib = library();
        std::optional<QString> replacing = receivedEntryInLibrary(lib, document);
        if (replacing) {
            QPointer<LibraryPart> self(this);
            const bool replace = m_ports.dialogs.askReplaceImported();
            if (!self)
                return std::nullopt;
            if (!replace)
                replacing.reset();
        }
        return storeReceivedMatch(lib, document, m_ports.clock.nowMs(), isoLocalDateTime(m_ports.clock.nowLocal()),
                                  replacing);
    } catch (const std::exception &e) {
        logFailure("Import bibliothèque échoué", QString::fromStdString(e.what()));
        return std::nullopt;
    }
}

} // namespace velorix
