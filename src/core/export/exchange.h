#pragma once

#include "core/model/custom_action.h"
#include "core/storage/json_codec.h"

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
QString actionsImportedMessage(int count); // "3 action(s) importée(s)."

// The name a match travels under, before it is made safe for a file name: the trimmed
// label, or "{homeName}_vs_{opponentName}" from the stored names as they are ("Match" and
// "Adversaire" standing in for a missing one; an empty stored name stays empty).
QString matchExchangeName(const Json &entry);
// "velorix_{name}.json" with every run of characters other than ASCII letters, digits, "_"
// and "-" turned into one "_": "Orvane – La Ferrière, J5" gives
// "velorix_Orvane_La_Ferri_re_J5.json". No separator or ".." can survive into the name.
QString matchExchangeFileName(const QString &name);
// "Match Velorix — {name}".
QString matchShareSubject(const QString &name);

// The match's video to send along, when the entry names one: local-file mode (neither live
// stream nor YouTube marked true) and a `lastLocalVideoPath`. The path comes from a file
// that may have been received, so it is sent only when it names an existing regular file
// with a video extension of the picker, itself and whatever a link points to.
std::optional<QString> sharedVideoPath(const Json &entry);
bool isShareableVideoFile(const QString &path);

// Whether the picked path ends in ".json", in any letter case.
bool hasJsonExtension(const QString &path);

// Appends, in order, every action whose id is not in `list` yet (the list as it grows, so a
// repeated id of `incoming` goes in once); existing actions are never changed. Returns how
// many went in.
int mergeCustomActions(QList<CustomActionMeta> &list, const QList<CustomActionMeta> &incoming);

// Where a share popover points: a 2 × 2 rectangle in the middle of the screen, or the
// rectangle (0, 0)–(1, 1) when the screen's size is not known.
QRectF sharePopoverOrigin(const std::optional<QSize> &screenSize);

} // namespace velorix
