// SPDX-License-Identifier: GPL-3.0-or-later
// The CSV and PDF exports and the exchange files of matches and custom actions.
#include "core/match/export_part.h"

#include "core/export/csv_export.h"
#include "core/export/exchange.h"
#include "core/export/pdf_report.h"
#include "core/storage/atomic_file.h"
#include "core/storage/custom_actions_file.h"

#include <QDebug>
#include <QDir>
#include <QPointer>
#include <stdexcept>

namespace velorix {

namespace {
// Builds files from the match, then saves them in an export folder or hands them to the share
// port, and brings picked files back into the library or the custom actions. The two sharing
// methods throw their failures as exceptions and turn them into one message in their own catch.
// Both imports run the same course: pick, check the extension, read, parse. The library or the
// match is touched only once all of these have passed, so a refused file changes nothing.
std::runtime_error failure(const QString &reason)
{
    return std::runtime_error(reason.toStdString());
}

// The picked file's bytes; nothing (the reason logged) when it cannot be read.
std::optional<QByteArray> readReceivedFile(const QString &path)
{
    QString error;
    std::optional<QByteArray> bytes = readWholeFile(path, &error);
    if (!bytes)
        qWarning().noquote() << QStringLiteral("Lecture du fichier re\u00e7u \u00e9chou\u00e9e : ") + error;
    return bytes;
}

// The reason goes to the log only; callers show the user the separate refusal text.
void logRefusal(const QString &what, const QString &reason)
{
    qWarning().noquote() << what + QStringLiteral(" : ") + reason;
}
} // namespace

// Apart from the temporary folder's name and the callback, everything passed here is kept by
// reference or pointer, so it must outlive this part.
ExportPart::ExportPart(MatchState &s, Ports ports, const StatsPart &stats, AutosavePart &autosave, LibraryPart &library,
                       CustomActionsPart &customActions, std::function<void()> changed)
    : m_match(s), m_ports(std::move(ports)), m_stats(stats), m_autosave(autosave), m_library(library),
      m_customActions(customActions), m_changed(std::move(changed))
{
}

// The message is dropped, not queued, while the screen is not shown, so callers may report a
// result without checking first.
void ExportPart::show(const QString &text, int durationMs, std::optional<quint32> color)
{
    if (m_ports.screen.isShown())
        m_ports.messages.showMessage(text, durationMs, color);
}

void ExportPart::showCentred(const QString &text, quint32 color, int durationMs)
{
    // The port takes the duration before the colour, the reverse of this method's own parameters.
    if (m_ports.screen.isShown())
        m_ports.messages.showCentredMessage(text, durationMs, color);
}

// The CSV and the PDF both save through this list, so they are offered the same places.
QStringList ExportPart::exportFolders() const
{
    const QProcessEnvironment env =
        m_ports.environment ? *m_ports.environment : QProcessEnvironment::systemEnvironment();
    return exportFolderCandidates(env, m_autosave.appDataDir().path());
}

QString ExportPart::temporaryFolder() const
{
    const QString dir = m_ports.temporaryDir.isEmpty() ? QDir::tempPath() : m_ports.temporaryDir;
    // mkpath() also succeeds when the folder already exists, so only a folder that cannot be
    // created ends here. The exception means this must be called inside a try, as both sharing
    // methods do.
    if (!QDir().mkpath(dir))
        throw failure(QStringLiteral("dossier temporaire inaccessible (%1)").arg(dir));
    return dir;
}

QRectF ExportPart::sharePopoverOrigin() const
{
    // The qualifier is needed: inside the class, the member of the same name hides the free
    // function.
    return velorix::sharePopoverOrigin(m_ports.screen.screenSize());
}

bool ExportPart::exportToCSV()
{
    const QDateTime now = m_ports.clock.nowLocal();
    // An empty path means the file was not written; otherwise the path is shown so that the user
    // can find the file.
    const std::optional<QString> path = writeExportFile(exportFolders(), csvFileName(now), matchCsv(m_match));
    if (!path) {
        showCentred(kCsvFailedMessage, kCsvFailedColor);
        return false;
    }
    showCentred(kCsvSavedMessage + *path, kCsvSavedColor);
    return true;
}

void ExportPart::exportToPdf()
{
    // Read once, so that the report's contents and its file name carry the same moment.
    const QDateTime now = m_ports.clock.nowLocal();
    QString error;
    const std::optional<QByteArray> bytes = pdfReport(m_stats.pdfReportInputs(now), &error);
    if (!bytes) {
        // Two failures are told apart: a report that could not be built shows its reason here,
        // while one that was built but not saved gets the fixed centred message below.
        show(kPdfErrorMessage + error);
        return;
    }
    const std::optional<QString> path = writeExportFile(exportFolders(), pdfReportFileName(now), *bytes);
    if (!path) {
        showCentred(kPdfFailedMessage, kPdfFailedColor);
        return;
    }
    showCentred(kPdfSavedMessage + *path, kPdfSavedColor);
}

void ExportPart::exportMatch(const LibraryEntry &entry)
{
    try {
        // Tested before anything is written, so no exchange file is left behind when nothing can
        // send it.
        if (!m_ports.share)
            throw failure(QStringLiteral("aucun partage disponible"));
        const QString name = matchExchangeName(entry);
        const QString file = QDir(temporaryFolder()).filePath(matchExchangeFileName(name));
        QString error;
        if (!writeFileAtomically(file, exchangeDocument(entry), &error))
            throw failure(error);
        // One file or two: the match document always goes, and the video joins it only when
        // sharedVideoPath() finds one for this entry.
        QStringList files = {file};
        if (const std::optional<QString> video = sharedVideoPath(entry))
            files << *video;
        m_ports.share->shareFiles(files, matchShareSubject(name), kMatchShareText, sharePopoverOrigin());
    } catch (const std::exception &e) {
        show(kExportFailedMessage + QString::fromStdString(e.what()));
    }
}

// False covers a missing picker, a cancelled choice and a refused or unsaved match alike; only the
// last two put a message on screen.
bool ExportPart::importMatch()
{
    if (!m_ports.files)
        return false;
    // The picker may wait on the user, and this part may be destroyed meanwhile. The guard is
    // tested before any member is touched again.
    QPointer<ExportPart> self(this);
    const std::optional<QString> path = m_ports.files->pickJsonFile();
    if (!self || !path)
        return false;
    try {
        if (!hasJsonExtension(*path)) {
            showError(kNotAMatchFileMessage);
            return false;
        }
        const std::optional<QByteArray> bytes = readReceivedFile(*path);
        if (!bytes) {
            showError(kUnreadableMatchMessage);
            return false;
        }
        ReceivedMatch received = readReceivedMatch(*bytes);
        // A missing document marks a refusal, which comes in two texts: the reason for the log and
        // the refusal for the user.
        if (!received.document) {
            logRefusal(QStringLiteral("Match re\u00e7u refus\u00e9"), received.reason);
            showError(received.refusal);
            return false;
        }
        // When the library already has this match, the user is asked whether to replace it.
        // Answering no does not cancel the import: the match is still stored, without an entry to
        // replace.
        if (!m_library.saveImportedMatch(*received.document)) {
            showError(kImportFailedMessage);
            return false;
        }
        show(kMatchImportedMessage, 4000);
        return true;
    } catch (const std::exception &e) {
        qWarning().noquote() << QStringLiteral("Import du match \u00e9chou\u00e9 : ") +
                                    QString::fromStdString(e.what());
        showError(kUnexpectedImportErrorMessage);
        return false;
    }
}

void ExportPart::exportCustomActions()
{
    try {
        if (!m_ports.share)
            throw failure(QStringLiteral("aucun partage disponible"));
        // The file name is fixed, so each export writes to the same path in the temporary folder.
        const QString file = QDir(temporaryFolder()).filePath(kCustomActionsExchangeFileName);
        QString error;
        if (!writeFileAtomically(file, encodeCustomActions(m_match.customActions), &error))
            throw failure(error);
        // Unlike a match, the actions are sent without an accompanying text, hence the nullopt.
        m_ports.share->shareFiles({file}, kCustomActionsShareSubject, std::nullopt, sharePopoverOrigin());
    } catch (const std::exception &e) {
        show(kExportFailedMessage + QString::fromStdString(e.what()));
    }
}

void ExportPart::importCustomActions()
{
    if (!m_ports.files)
        return;
    // Same guard as in importMatch(): this part may be gone when the picker returns.
    QPointer<ExportPart> self(this);
    const std::optional<QString> path = m_ports.files->pickJsonFile();
    if (!self || !path)
        return;
    try {
        if (!hasJsonExtension(*path)) {
            showError(kNotAnActionsFileMessage);
            return;
        }
        const std::optional<QByteArray> bytes = readReceivedFile(*path);
        if (!bytes) {
            showError(kUnreadableActionsMessage);
            return;
        }
        // The current actions are passed in because the result replaces the whole list below, not
        // just its new items. The qualifier reaches the free function hidden by this method's
        // name.
        CustomActionsImport received = velorix::importCustomActions(m_match.customActions, *bytes);
        if (!received.refusal.isEmpty()) {
            logRefusal(QStringLiteral("Actions re\u00e7ues refus\u00e9es"), received.reason);
            showError(received.refusal);
            return;
        }
        // The new list must be in place first: the callback and saveCustomActions() are handed no
        // list.
        m_match.customActions = std::move(received.actions);
        m_changed();
        m_customActions.saveCustomActions();
        // An accepted file may still have had actions refused, so the message is given both
        // figures.
        show(actionsImportedMessage(received.added, received.refused));
    } catch (const std::exception &e) {
        qWarning().noquote() << QStringLiteral("Import des actions \u00e9chou\u00e9 : ") +
                                    QString::fromStdString(e.what());
        showError(kUnexpectedImportErrorMessage);
    }
}

} // namespace velorix
