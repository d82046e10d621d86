// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/model/custom_action.h"
#include "core/storage/library_entry.h"
#include "core/storage/received_match.h"

#include <QList>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

namespace velorix {

// The files coaches pass to one another: a whole library entry as JSON, and the list of
// their own actions. Pure rules here; the presenter writes, shares, reads and reports.

inline const QString kCustomActionsExchangeFileName = QStringLiteral("velorix_actions_personnalisees.json");
inline const QString kCustomActionsShareSubject = QStringLiteral("Actions personnalis\u00e9es Velorix");
inline const QString kMatchShareText =
    QStringLiteral("Match Velorix \u00e0 importer (dans l'appli : Mes matchs \u2192 Importer un match).");

// Messages of the exchanges. The export failure is followed by the reason.
inline const QString kExportFailedMessage = QStringLiteral("Export impossible : ");
inline const QString kNotAMatchFileMessage =
    QStringLiteral("S\u00e9lectionne le fichier .json g\u00e9n\u00e9r\u00e9 par \"Exporter le match\" (pas un autre "
                   "document).");
inline const QString kUnreadableMatchMessage =
    QStringLiteral("Ce fichier ne ressemble pas \u00e0 un export de match Velorix valide.");
inline const QString kUnrecognisedMatchMessage =
    QStringLiteral("Ce fichier n'est pas reconnu comme un export de match Velorix.");
inline const QString kImportFailedMessage = QStringLiteral("Import impossible.");
inline const QString kMatchImportedMessage =
    QStringLiteral("Match import\u00e9. Associez la vid\u00e9o re\u00e7ue si besoin depuis le menu du match.");
inline const QString kUnexpectedImportErrorMessage =
    QStringLiteral("Import impossible : une erreur inattendue est survenue.");
inline const QString kNotAnActionsFileMessage =
    QStringLiteral("S\u00e9lectionne le fichier .json g\u00e9n\u00e9r\u00e9 par \"Exporter mes actions\" (pas un autre "
                   "document).");
inline const QString kUnreadableActionsMessage =
    QStringLiteral("Ce fichier ne ressemble pas \u00e0 un export d'actions personnalis\u00e9es valide.");
inline const QString kUnrecognisedActionsMessage =
    QStringLiteral("Ce fichier n'est pas reconnu comme un export d'actions personnalis\u00e9es Velorix.");
inline const QString kNothingNewToImportMessage =
    QStringLiteral("Rien de nouveau \u00e0 importer (d\u00e9j\u00e0 pr\u00e9sentes).");
// The outcome of a custom-action import: "3 action(s) importée(s).", the refused ones
// counted after them, or "Rien de nouveau à importer (déjà présentes)." when nothing went in.
QString actionsImportedMessage(int added, int refused);

// What a received actions file may add to (the bounds of a received match are with its
// reading, in core/storage/received_match.h).
inline constexpr int kMaxCustomActions = 500; // the user's whole list, imports included
// The longest name a match travels under, in the file name before ".json".
inline constexpr int kMaxExchangeNameLength = 100;

// A received match file read as the library would take it (see checkReceivedMatch): the
// `document`, ready for storeReceivedMatch, or the `refusal` to show and the `reason` for the log.
struct ReceivedMatch {
    std::optional<ReceivedDocument> document;
    QString refusal;
    QString reason;
};
ReceivedMatch readReceivedMatch(const QByteArray &bytes);

// A received custom-action file merged into `current`. Every element is read first (one that
// is not an action refuses the file); then, in file order, an action goes in under an id
// rebuilt from its trimmed label as the app builds ids, unless its id is already there
// (`alreadyPresent`), or its label is blank, longer than kMaxReceivedNameLength, equal to
// another action's ignoring case, starts like a built-in title, or the list is full
// (`refused`). When `refusal` is set nothing was merged and `actions` is `current`.
struct CustomActionsImport {
    QList<CustomActionMeta> actions;
    int added = 0;
    int alreadyPresent = 0;
    int refused = 0;
    QString refusal;
    QString reason;
};
CustomActionsImport importCustomActions(const QList<CustomActionMeta> &current, const QByteArray &bytes);

// The name a match travels under, before it is made safe for a file name: the trimmed
// label, or "{home}_vs_{opponent}" from the stored names as they are ("Match" and
// "Adversaire" standing in for a missing one; an empty stored name stays empty).
QString matchExchangeName(const LibraryEntry &entry);
// "velorix_{name}.json" with every run of characters other than ASCII letters, digits, "_"
// and "-" turned into one "_": "Orvane – La Ferrière, J5" gives
// "velorix_Orvane_La_Ferri_re_J5.json". No separator or ".." can survive into the name, and
// the cleaned name is cut to kMaxExchangeNameLength so that it fits every file system.
QString matchExchangeFileName(const QString &name);
// The cleaning above alone, for the other names the app writes under: ASCII letters, digits,
// "_" and "-", each other run made one "_", cut to kMaxExchangeNameLength.
QString cleanFileNamePart(const QString &name);
// "Match Velorix — {name}".
QString matchShareSubject(const QString &name);

// The match's video to send along, when the entry names one: local-file mode (neither live
// stream nor YouTube marked true) and a local video path that isLocalVideoFile() accepts.
std::optional<QString> sharedVideoPath(const LibraryEntry &entry);

// Whether the picked path ends in ".json", in any letter case.
bool hasJsonExtension(const QString &path);

// Where a share popover points: a 2 × 2 rectangle in the middle of the screen, or the
// rectangle (0, 0)–(1, 1) when the screen's size is not known.
QRectF sharePopoverOrigin(const std::optional<QSize> &screenSize);

} // namespace velorix
