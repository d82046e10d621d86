#include "storage/match_library.h"

#include "live/main_screen_state.h"
#include "storage/atomic_file.h"
#include "storage/json_codec.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <numeric>

namespace velorix {

namespace {

const QString kJsonSuffix = QStringLiteral(".json");

// Library writes report failure by exception; the caller logs it with its own message.
void writeEntryOrThrow(const QString &path, const Json &entry)
{
    QString error;
    if (!writeFileAtomically(path, encodeCompact(entry), &error))
        throw std::runtime_error(error.toStdString());
}

void logFailure(const char *what, const QString &error)
{
    qWarning().noquote() << QString::fromUtf8(what) + QStringLiteral(" : ") + error;
}

// The decoded object of a library file; throws on anything else.
Json readEntry(const QString &path)
{
    QString error;
    const auto bytes = readWholeFile(path, &error);
    if (!bytes)
        throw std::runtime_error(error.toStdString());
    Json j = decodeJson(*bytes);
    requireObject(j);
    return j;
}

QString textOr(const Json &obj, const char *key, const QString &fallback = {})
{
    const JsonField f = jsonField(obj, key);
    return f.value && f.value->is_string() ? fromJsonText(*f.value) : fallback;
}

// "match_{ms}", moved on while that name is taken so that two entries made in the same
// millisecond (two quick imports) never share a file.
QString newLibraryId(const QDir &dir, qint64 nowMs)
{
    for (qint64 n = nowMs;; ++n) {
        const QString id = QStringLiteral("match_%1").arg(n);
        if (!QFileInfo::exists(dir.filePath(id + kJsonSuffix)))
            return id;
    }
}

} // namespace

bool isPlainLibraryId(const QString &id)
{
    return !id.isEmpty() && !id.contains(QLatin1Char('/')) && !id.contains(QLatin1Char('\\')) &&
           !id.contains(QStringLiteral("..")) && !id.contains(QChar(0));
}

std::optional<QString> MainScreenState::_saveMatchToLibrary(const std::optional<QString> &id)
{
    try {
        const QDir dir = _savedMatchesDir();
        if (id && !isPlainLibraryId(*id))
            throw std::runtime_error("identifiant invalide : " + id->toStdString());
        const QString useId = id ? *id : newLibraryId(dir, m_p.clock->nowMs());
        const QString path = dir.filePath(useId + kJsonSuffix);

        // A name the user gave the entry, and its creation time, outlive later saves.
        Json label = nullptr;
        Json createdAt = toJsonText(isoLocalDateTime(m_p.clock->nowLocal()));
        if (QFileInfo::exists(path)) {
            try {
                const Json old = readEntry(path);
                const JsonField oldLabel = jsonField(old, "label");
                if (oldLabel.value && oldLabel.value->is_string())
                    label = *oldLabel.value;
                const JsonField oldCreated = jsonField(old, "createdAt");
                if (oldCreated.value && oldCreated.value->is_string())
                    createdAt = *oldCreated.value;
            } catch (const SnapshotError &) {
                moveAsideDamaged(path); // not ours to destroy: keep it beside the new one
            } catch (const std::runtime_error &) {
                // unreadable: the write below reports whatever is wrong with the file
            }
        }

        Json snapshot = _buildSnapshot();
        snapshot["savedMatchId"] = toJsonText(useId);
        snapshot["label"] = label;
        snapshot["createdAt"] = createdAt;
        writeEntryOrThrow(path, snapshot);
        return useId;
    } catch (const std::exception &e) {
        logFailure("Sauvegarde bibliothèque échouée", QString::fromStdString(e.what()));
        return std::nullopt;
    }
}

void MainScreenState::_saveCurrentMatchToLibrary(bool silent)
{
    if (!m_s.matchStarted)
        return;
    if (m_s.events.isEmpty() && m_s.homeScore == 0 && m_s.awayScore == 0)
        return;
    const auto id = _saveMatchToLibrary(m_s.savedMatchId);
    if (id)
        m_s.savedMatchId = id;
    if (silent)
        return;
    m_p.messages->showMessage(
        id ? QStringLiteral("Match sauvegardé dans « Mes matchs ».") : QStringLiteral("La sauvegarde a échoué."), 2000);
}

void MainScreenState::_startLibraryAutosave()
{
    // The timer's tick is wired to the silent save where the state is built.
    m_libraryTimer.stop();
    m_libraryTimer.setSingleShot(false);
    m_libraryTimer.start(120000);
}

void MainScreenState::_stopLibraryAutosave()
{
    m_libraryTimer.stop();
}

QList<Json> MainScreenState::_listSavedMatches()
{
    QList<Json> entries;
    try {
        const QDir dir = _savedMatchesDir();
        if (!dir.exists())
            throw std::runtime_error("dossier introuvable : " + dir.path().toStdString());
        const QFileInfoList files = dir.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name);
        for (const QFileInfo &file : files) {
            if (!file.fileName().endsWith(kJsonSuffix)) // case-sensitive: ".JSON" is not ours
                continue;
            try {
                entries.push_back(readEntry(file.filePath()));
            } catch (const std::exception &) {
                // a damaged entry is left out of the list, silently
            }
        }
        QList<QString> keys;
        keys.reserve(entries.size());
        for (const Json &e : entries) {
            JsonField f = jsonField(e, "savedAt");
            if (!f.value)
                f = jsonField(e, "createdAt");
            keys.push_back(optionalText(f).value_or(QString()));
        }
        QList<qsizetype> order(entries.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) { return keys[a] > keys[b]; });
        QList<Json> sorted;
        sorted.reserve(entries.size());
        for (qsizetype i : order)
            sorted.push_back(std::move(entries[i]));
        return sorted;
    } catch (const std::exception &e) {
        logFailure("Lecture bibliothèque échouée", QString::fromStdString(e.what()));
        return entries;
    }
}

std::optional<Json> MainScreenState::_findDuplicateMatch(const QString &home, const QString &away)
{
    const QString h = home.toLower();
    const QString a = away.toLower();
    for (Json &entry : _listSavedMatches()) {
        if (textOr(entry, "homeName").toLower() == h && textOr(entry, "opponentName").toLower() == a)
            return std::move(entry);
    }
    return std::nullopt;
}

void MainScreenState::_reopenSavedMatch(const Json &entry, bool openAnalysis)
{
    try {
        _restoreSnapshot(entry);
    } catch (const SnapshotError &e) {
        // The entry stays as it is on disk and the live state untouched.
        logFailure("Ouverture du match échouée", QString::fromStdString(e.what()));
        m_p.messages->showMessage(QStringLiteral("❌ Impossible d'ouvrir ce match : fichier endommagé."), 4000);
        return;
    }
    const QString id = textOr(entry, "savedMatchId");
    m_s.savedMatchId = isPlainLibraryId(id) ? std::optional<QString>(id) : std::nullopt;
    _startLibraryAutosave();
    // YouTube mode is never on after a restore on this target (kYoutubeSupported), so there
    // is no YouTube player to start here.
    if (openAnalysis) {
        // Hook: the analysis screen opens here, after the next frame and only while the
        // live screen is shown, once that screen exists.
    }
}

bool MainScreenState::_renameSavedMatch(const QString &id, const QString &label)
{
    try {
        if (!isPlainLibraryId(id))
            throw std::runtime_error("identifiant invalide : " + id.toStdString());
        const QString path = _savedMatchesDir().filePath(id + kJsonSuffix);
        if (!QFileInfo::exists(path))
            return false;
        Json entry = readEntry(path);
        entry["label"] = toJsonText(label);
        writeEntryOrThrow(path, entry);
        return true;
    } catch (const std::exception &e) {
        logFailure("Renommage match échoué", QString::fromStdString(e.what()));
        return false;
    }
}

bool MainScreenState::_deleteSavedMatch(const QString &id)
{
    if (!isPlainLibraryId(id)) {
        logFailure("Suppression match échouée", QStringLiteral("identifiant invalide : ") + id);
        return false;
    }
    QFile file(_savedMatchesDir().filePath(id + kJsonSuffix));
    if (file.exists() && !file.remove()) {
        logFailure("Suppression match échouée", file.errorString());
        return false;
    }
    return true;
}

std::optional<QString> MainScreenState::_saveImportedMatch(Json map)
{
    try {
        requireObject(map);
        const QDir dir = _savedMatchesDir();
        const QString id = newLibraryId(dir, m_p.clock->nowMs());
        map["savedMatchId"] = toJsonText(id);
        map["savedAt"] = toJsonText(isoLocalDateTime(m_p.clock->nowLocal()));
        writeEntryOrThrow(dir.filePath(id + kJsonSuffix), map);
        return id;
    } catch (const std::exception &e) {
        logFailure("Import bibliothèque échoué", QString::fromStdString(e.what()));
        return std::nullopt;
    }
}

} // namespace velorix
