// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/model/custom_action.h"

#include <QList>
#include <QString>
#include <optional>

namespace velorix {

// What an event's title says it is, read once by classifyAction(); counting, reports and
// charts read these fields rather than the title.
enum class ActionKind {
    Goal,
    MissedShot,
    Turnover,
    Save, // any title under "🛡️ Arrêt"
    Interception,
    Foul,
    PeriodBreak, // a marker: the title starts with "⏸️ MI-TEMPS"
    TimeOut,
    Other, // custom actions, and anything else
};

enum class GamePhase { None, CounterAttack, SetAttack };

struct ClassifiedAction {
    ActionKind kind = ActionKind::Other;
    // The custom action whose id heads the title, the longest when several do (index in the
    // list given), or -1. Set whatever the kind: a custom label may read like a time-out.
    int customAction = -1;
    GamePhase phase = GamePhase::None;
    QString zone;                    // a shot's "(zone)", a turnover's "· Zone: ", else empty
    std::optional<QString> cageZone; // "· Cage: " of a goal or a save
    std::optional<int> goalkeeper;   // "· GB n" of a goal: the goalkeeper who conceded it
    bool goalkeeperSave = false;     // a save under the catalogue's whole head, "Arrêt Gardien"
    bool card = false;               // a foul with a card or an exclusion
    // Period breaks and time-outs are no actions of the match's timeline; they are told by a
    // looser test than the kind: a title mentioning "MI-TEMPS" or "Temps Mort" anywhere.
    bool onTimeline = true;

    bool isShot() const { return kind == ActionKind::Goal || kind == ActionKind::MissedShot; }
    bool operator==(const ClassifiedAction &) const = default;
};

ClassifiedAction classifyAction(const QString &title, const QList<CustomActionMeta> &customActions = {});

// The word of a phase as titles write it, "Contre-attaque" or "Attaque placée"; empty for none.
QString gamePhaseWord(GamePhase phase);

} // namespace velorix
