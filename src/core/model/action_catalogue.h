// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/model/custom_action.h"

#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace velorix {

// One built-in action: catalogue title (head of every title of its kind), short label,
// Material icon name and colour.
struct ActionMeta {
    QString title;
    QString label;
    QString icon;
    quint32 color;
};

namespace titles {
inline const QString kGoal = QStringLiteral("\U0001F7E2 But");
inline const QString kMissedShot = QStringLiteral("\U0001F534 Tir Rat\u00e9");
inline const QString kTurnover = QStringLiteral("\u26A0\uFE0F Perte de Balle");
inline const QString kSave = QStringLiteral("\U0001F6E1\uFE0F Arr\u00eat Gardien");
inline const QString kInterception = QStringLiteral("\u26A1 Interception");
inline const QString kFoul = QStringLiteral("\u26A0\uFE0F Faute");

inline const QString kHalfTime = QStringLiteral("\u23F8\uFE0F MI-TEMPS");
inline const QString kSecondBreak = QStringLiteral("\u23F8\uFE0F MI-TEMPS 2");
inline const QString kTimeOut = QStringLiteral("\u23F1\uFE0F Temps Mort");
inline const QString kCustomHead = QStringLiteral("\U0001F3F7\uFE0F ");

inline const QString kSeparator = QStringLiteral(" \u00B7 ");
inline const QString kPassivePlay = QStringLiteral("Jeu passif");
} // namespace titles

// The six built-in actions, in the order titles are tested.
const std::array<ActionMeta, 6> &actionCatalogue();

// Whether a custom action's name is one the app's own actions already go by (a catalogue
// label, or a built-in title without its emoji), letter case and surrounding spaces aside: two
// buttons and two counts of the same name would mean different things.
bool isBuiltInActionName(const QString &label);

// Phase codes and their words.
inline const QString kPhaseCounterAttack = QStringLiteral("CA");
inline const QString kPhaseSetAttack = QStringLiteral("AP");
QString phaseWord(const QString &phaseCode);

// Result of the shot picker: a court zone (or "7m"), the normalised position (absent for
// "7m") and the phase code.
struct ShotLocation {
    QString zone;
    std::optional<double> x;
    std::optional<double> y;
    QString phase = kPhaseSetAttack;
};

// Title builders: every form of the title grammar.
QString goalTitle(const std::optional<ShotLocation> &shot, const std::optional<QString> &cageZone = {},
                  std::optional<int> goalkeeperInGoal = {});
QString missedShotTitle(const std::optional<ShotLocation> &shot);
QString turnoverTitleWithError(const QString &errorType);
QString turnoverTitleWithZone(const QString &courtZone);
QString passivePlayTurnoverTitle();
QString saveTitle(const std::optional<QString> &shotType = {}, const std::optional<QString> &cageZone = {});
QString interceptionTitle(const std::optional<QString> &interceptionType = {});
QString foulTitle(const std::optional<QString> &sanction = {});

// Classification by title, the one place where the heads are tested. Counts, reports and
// charts read a title once through classifyAction() (core/model/classified_action.h), which
// uses these; the shot and goalkeeper maps select their events with them directly.
bool isGoal(const QString &title);
bool isMissedShot(const QString &title);
bool isTurnover(const QString &title);
bool isSave(const QString &title);           // any save: team, player and season counts
bool isGoalkeeperSave(const QString &title); // the keeper's own: goalkeeper statistics and map
bool isInterception(const QString &title);
bool isFoul(const QString &title);
bool isCardOrExclusion(const QString &title);
bool isCustomAction(const QString &title, const CustomActionMeta &action);
// A period break is recorded as a title starting with "⏸️ MI-TEMPS": counting and splitting
// periods go by that start. Showing events, and leaving markers out of lists, go by any title
// that mentions "MI-TEMPS" anywhere, a looser test.
bool isPeriodBreakMarker(const QString &title);
bool mentionsPeriodBreak(const QString &title);
bool isTimeOut(const QString &title);
bool hasPhase(const QString &title, const QString &phaseWord);

std::optional<QString> extractCageZone(const QString &title);
// Goalkeeper named by the first "· GB n" of a goal title.
std::optional<int> goalkeeperWhoConceded(const QString &title);
bool concededByGoalie(const QString &title, int goalkeeper);

} // namespace velorix
