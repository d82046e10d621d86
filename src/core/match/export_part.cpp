// The CSV and PDF exports and the exchange files of matches and custom actions.
#include "core/match/export_part.h"

#include "core/export/csv_export.h"
#include "core/export/exchange.h"
#include "core/export/pdf_report.h"
#include "core/storage/atomic_file.h"
#include "core/storage/snapshot.h"

#include <QDebug>
#include <QDir>
#include <QPointer>
#include <stdexcept>

namespace velorix {

namespace {
std::runtime_error failure(const QString &reason)
{
    return std::runtime_error(reason.toStdString());
}

// The picked file decoded; nothing when it cannot be read or is not JSON.
std::optional<Json> readJsonFile(const QString &path)
{
    QString error;
    const std::optional<QByteArray> bytes = readWholeFile(path, &error);
    if (!bytes) {
        qWarning().noquote() << QStringLiteral("Lecture du fichier re\u00e7u \u00e9chou\u00e9e : ") + error;
        return std::nullopt;
    }
    try {
        return decodeJson(*bytes);
    } catch (const SnapshotError &e) {
        qWarning().noquote() << QStringLiteral("Fichier re\u00e7u illisible : ") + QString::fromStdString(e.what());
        return std::nullopt;
    }
}
} // namespace

ExportPart::ExportPart(MatchState &s, Ports ports, const StatsPart &stats, AutosavePart &autosave, LibraryPart &library,
                       CustomActionsPart &customActions, std::function<void()> changed)
    : m_s(s), m_p(std::move(ports)), m_stats(stats), m_autosave(autosave), m_library(library),
      m_customActions(customActions), m_changed(std::move(changed))
{
}

void ExportPart::show(const QString &text, int durationMs, std::optional<quint32> color)
{
    if (m_p.screen.isShown())
        m_p.messages.showMessage(text, durationMs, color);
}

void ExportPart::showCentred(const QString &text, quint32 color, int durationMs)
{
    if (m_p.screen.isShown())
        m_p.messages.showCentredMessage(text, durationMs, color);
}

QStringList ExportPart::exportFolders() const
{
    const QProcessEnvironment env = m_p.environment ? *m_p.environment : QProcessEnvironment::systemEnvironment();
    return exportFolderCandidates(env, m_autosave._appDataDir().path());
}

QString ExportPart::temporaryFolder() const
{
    const QString dir = m_p.temporaryDir.isEmpty() ? QDir::tempPath() : m_p.temporaryDir;
    if (!QDir().mkpath(dir))
        throw failure(QStringLiteral("dossier temporaire inaccessible (%1)").arg(dir));
    return dir;
}

QRectF ExportPart::_sharePopoverOrigin() const
{
    return sharePopoverOrigin(m_p.screen.screenSize());
}

void ExportPart::_exportToCSV()
{
    const QDateTime now = m_p.clock.nowLocal();
    const std::optional<QString> path = writeExportFile(exportFolders(), csvFileName(now), matchCsv(m_s));
    if (!path) {
        showCentred(kCsvFailedMessage, kCsvFailedColor);
        return;
    }
    showCentred(kCsvSavedMessage + *path, kCsvSavedColor);
    // The events are safe in the CSV now; the next change writes a new autosave. Unless the
    // library could not take the match at its end: then the autosave is all there is of it.
    if (!m_autosaveIsOnlyCopy || !m_autosaveIsOnlyCopy())
        m_autosave.deleteAutosave();
}

void ExportPart::_exportToPdf()
{
    const QDateTime now = m_p.clock.nowLocal();
    QString error;
    const std::optional<QByteArray> bytes = pdfReport(m_stats.pdfReportInputs(now), &error);
    if (!bytes) {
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

void ExportPart::_exportMatch(const Json &entry)
{
    try {
        if (!m_p.share)
            throw failure(QStringLiteral("aucun partage disponible"));
        const QString name = matchExchangeName(entry);
        const QString file = QDir(temporaryFolder()).filePath(matchExchangeFileName(name));
        QString error;
        if (!writeFileAtomically(file, encodeCompact(entry), &error))
            throw failure(error);
        QStringList files = {file};
        if (const std::optional<QString> video = sharedVideoPath(entry))
            files << *video;
        m_p.share->shareFiles(files, matchShareSubject(name), kMatchShareText, _sharePopoverOrigin());
    } catch (const std::exception &e) {
        show(kExportFailedMessage + QString::fromStdString(e.what()));
    }
}

bool ExportPart::_importMatch()
{
    if (!m_p.files)
        return false;
    QPointer<ExportPart> self(this);
    const std::optional<QString> path = m_p.files->pickJsonFile();
    if (!self || !path)
        return false;
    try {
        if (!hasJsonExtension(*path)) {
            showError(kNotAMatchFileMessage);
            return false;
        }
        std::optional<Json> document = readJsonFile(*path);
        if (!document || !document->is_object()) {
            showError(kUnreadableMatchMessage);
            return false;
        }
        const auto events = document->find("database");
        if (events == document->end() || events->is_null()) {
            showError(kUnrecognisedMatchMessage);
            return false;
        }
        // Decoded in full as opening it would, so that the library never takes an entry
        // that could not be opened afterwards.
        try {
            restoredState(MatchState{}, *document);
        } catch (const SnapshotError &e) {
            qWarning().noquote() << QStringLiteral("Match re\u00e7u refus\u00e9 : ") + QString::fromStdString(e.what());
            showError(kUnrecognisedMatchMessage);
            return false;
        }
        if (!m_library._saveImportedMatch(std::move(*document))) {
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

void ExportPart::_exportCustomActions()
{
    try {
        if (!m_p.share)
            throw failure(QStringLiteral("aucun partage disponible"));
        const QString file = QDir(temporaryFolder()).filePath(kCustomActionsExchangeFileName);
        QString error;
        if (!writeFileAtomically(file, encodeCompact(listToJson(m_s.customActions)), &error))
            throw failure(error);
        m_p.share->shareFiles({file}, kCustomActionsShareSubject, std::nullopt, _sharePopoverOrigin());
    } catch (const std::exception &e) {
        show(kExportFailedMessage + QString::fromStdString(e.what()));
    }
}

void ExportPart::_importCustomActions()
{
    if (!m_p.files)
        return;
    QPointer<ExportPart> self(this);
    const std::optional<QString> path = m_p.files->pickJsonFile();
    if (!self || !path)
        return;
    try {
        if (!hasJsonExtension(*path)) {
            showError(kNotAnActionsFileMessage);
            return;
        }
        const std::optional<Json> document = readJsonFile(*path);
        if (!document) {
            showError(kUnreadableActionsMessage);
            return;
        }
        if (!document->is_array()) {
            showError(kUnrecognisedActionsMessage);
            return;
        }
        // Every element read before anything is merged: one bad element refuses the file.
        const QList<CustomActionMeta> incoming = listFromJson<CustomActionMeta>(*document);
        const int added = mergeCustomActions(m_s.customActions, incoming);
        m_changed();
        m_customActions._saveCustomActions();
        show(added > 0 ? actionsImportedMessage(added) : kNothingNewToImportMessage);
    } catch (const std::exception &e) {
        qWarning().noquote() << QStringLiteral("Import des actions \u00e9chou\u00e9 : ") +
                                    QString::fromStdString(e.what());
        showError(kUnexpectedImportErrorMessage);
    }
}

} // namespace velorix
