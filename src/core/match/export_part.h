// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/match/autosave_part.h"
#include "core/match/custom_actions_part.h"
#include "core/match/library_part.h"
#include "core/match/stats_part.h"
#include "core/model/match_state.h"
#include "core/ports/file_ports.h"
#include "core/ports/screen_ports.h"
#include "core/storage/library_entry.h"

#include <QObject>
#include <QProcessEnvironment>
#include <QRectF>
#include <functional>

namespace velorix {

inline const QString kPdfSavedMessage = QStringLiteral("\u2705 Rapport PDF sauvegard\u00e9 : ");
inline const QString kPdfFailedMessage =
    QStringLiteral("\u274C Impossible de sauvegarder le PDF (aucun emplacement accessible).");
inline const QString kPdfErrorMessage = QStringLiteral("\u274C Erreur lors de la g\u00e9n\u00e9ration du PDF : ");
inline constexpr quint32 kPdfSavedColor = 0xFF388E3C;
inline constexpr quint32 kPdfFailedColor = 0xFFF44336;

// What leaves the app as files: the CSV list of events and the printed report, saved in the
// user's Desktop or Documents folder, and the exchange files of a match and of the custom
// actions, handed to the share sheet and read back from the file picker.
class ExportPart final : public QObject {
    Q_OBJECT
public:
    struct Ports {
        MessagePort &messages;
        ScreenPort &screen;
        const WallClock &clock;
        FilePicker *files; // none: nothing can be imported
        SharePort *share;  // none: nothing can be sent
        // HOME and USERPROFILE are read here; none: the process's own environment.
        const QProcessEnvironment *environment;
        QString temporaryDir; // where exchange files are written; empty: the system's
    };
    ExportPart(MatchState &s, Ports ports, const StatsPart &stats, AutosavePart &autosave, LibraryPart &library,
               CustomActionsPart &customActions, std::function<void()> changed);

    // True when the file was written. The autosave is left alone: during the match it is what
    // a crash falls back on, and the end of the match deals with it.
    bool exportToCSV();
    void exportToPdf();
    // `entry` is a library entry as listed.
    void exportMatch(const LibraryEntry &entry);
    // True when a match was added to the library.
    bool importMatch();
    void exportCustomActions();
    void importCustomActions();
    QRectF sharePopoverOrigin() const;

private:
    QStringList exportFolders() const;
    // The system temporary folder, created when missing; throws with the reason otherwise.
    QString temporaryFolder() const;
    void show(const QString &text, int durationMs = 4000, std::optional<quint32> color = {});
    void showCentred(const QString &text, quint32 color, int durationMs = 4000);
    void showError(const QString &text) { show(text); }

    MatchState &m_match;
    Ports m_ports;
    const StatsPart &m_stats;
    AutosavePart &m_autosave;
    LibraryPart &m_library;
    CustomActionsPart &m_customActions;
    std::function<void()> m_changed;
};

} // namespace velorix
