// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/model/classified_action.h"

#include "core/model/action_catalogue.h"

namespace velorix {

namespace {

// Each head is tested only when the title opens with its first character: most titles are
// then told with one comparison.
ActionKind kindOf(const QString &t)
{
    if (t.isEmpty())
        return ActionKind::Other;
    const QChar first = t.front();
    if (first == titles::kGoal.front() && isGoal(t))
        return ActionKind::Goal;
    if (first == titles::kMissedShot.front() && isMissedShot(t))
        return ActionKind::MissedShot;
    if (first == titles::kTurnover.front() && isTurnover(t))
        return ActionKind::Turnover;
    if (first == titles::kSave.front() && isSave(t))
        return ActionKind::Save;
    if (first == titles::kInterception.front() && isInterception(t))
        return ActionKind::Interception;
    if (first == titles::kFoul.front() && isFoul(t))
        return ActionKind::Foul;
    if (first == titles::kHalfTime.front() && isPeriodBreakMarker(t))
        return ActionKind::PeriodBreak;
    if (isTimeOut(t))
        return ActionKind::TimeOut;
    return ActionKind::Other;
}

// The court zone a title names after its head: "(zone)" right after a shot's head, or
// "· Zone: zone" ending a turnover's title.
QString zoneOf(const QString &t, ActionKind kind)
{
    if (kind == ActionKind::Goal || kind == ActionKind::MissedShot) {
        const QString &head = kind == ActionKind::Goal ? titles::kGoal : titles::kMissedShot;
        const QStringView rest = QStringView(t).mid(head.size());
        if (!rest.startsWith(u" ("))
            return {};
        const qsizetype close = rest.indexOf(u')');
        return close < 0 ? QString() : rest.mid(2, close - 2).toString();
    }
    if (kind == ActionKind::Turnover) {
        static const QString marker = titles::kSeparator + QStringLiteral("Zone: ");
        const QStringView rest = QStringView(t).mid(titles::kTurnover.size());
        return rest.startsWith(marker) ? rest.mid(marker.size()).toString() : QString();
    }
    return {};
}

// What follows the title's "·" marks, read in one pass over them: the phase hasPhase() finds
// (the counter-attack first), and the first cage zone and goalkeeper, as extractCageZone()
// and goalkeeperWhoConceded() read them, when the kind has them.
void readMarks(const QString &t, ClassifiedAction &a)
{
    static const QString counterAttack = QStringLiteral(" ") + gamePhaseWord(GamePhase::CounterAttack);
    static const QString setAttack = QStringLiteral(" ") + gamePhaseWord(GamePhase::SetAttack);
    const bool wantsCage = a.kind == ActionKind::Goal || a.kind == ActionKind::Save;
    bool wantsGoalkeeper = a.kind == ActionKind::Goal;
    bool counter = false, set = false;
    for (qsizetype at = t.indexOf(u'\u00B7'); at >= 0; at = t.indexOf(u'\u00B7', at + 1)) {
        const QStringView rest = QStringView(t).mid(at + 1);
        counter = counter || rest.startsWith(counterAttack);
        set = set || rest.startsWith(setAttack);
        if (wantsCage && !a.cageZone && rest.startsWith(u" Cage: ")) {
            QStringView zone = rest.mid(7);
            if (const qsizetype cut = zone.indexOf(titles::kSeparator); cut >= 0)
                zone.truncate(cut);
            a.cageZone = zone.trimmed().toString();
        }
        if (wantsGoalkeeper && rest.startsWith(u" GB ")) {
            const QStringView digits = rest.mid(4);
            qsizetype end = 0;
            while (end < digits.size() && digits.at(end) >= u'0' && digits.at(end) <= u'9')
                ++end;
            if (end > 0) {
                bool ok = false;
                const int n = digits.first(end).toInt(&ok, 10);
                if (ok)
                    a.goalkeeper = n;
                wantsGoalkeeper = false; // the first number decides, as goalkeeperWhoConceded() reads it
            }
        }
    }
    a.phase = counter ? GamePhase::CounterAttack : set ? GamePhase::SetAttack : GamePhase::None;
}

// mentionsPeriodBreak() || isTimeOut(), in one pass over the title's "M", which both words hold.
bool mentionsBreakOrTimeOut(const QString &t)
{
    static const QString periodBreak = QStringLiteral("MI-TEMPS");
    static const QString timeOut = QStringLiteral("Temps Mort");
    static const qsizetype timeOutM = timeOut.indexOf(u'M');
    for (qsizetype at = t.indexOf(u'M'); at >= 0; at = t.indexOf(u'M', at + 1)) {
        if (QStringView(t).mid(at).startsWith(periodBreak))
            return true;
        if (at >= timeOutM && QStringView(t).mid(at - timeOutM).startsWith(timeOut))
            return true;
    }
    return false;
}

} // namespace

ClassifiedAction classifyAction(const QString &title, const QList<CustomActionMeta> &customActions)
{
    ClassifiedAction a;
    a.kind = kindOf(title);
    qsizetype longest = -1;
    for (qsizetype i = 0; i < customActions.size(); ++i) {
        const QString &id = customActions[i].id;
        if (id.size() > longest && isCustomAction(title, customActions[i])) {
            a.customAction = int(i);
            longest = id.size();
        }
    }
    readMarks(title, a);
    a.zone = zoneOf(title, a.kind);
    a.goalkeeperSave = a.kind == ActionKind::Save && isGoalkeeperSave(title);
    a.card = a.kind == ActionKind::Foul && isCardOrExclusion(title);
    a.onTimeline = !mentionsBreakOrTimeOut(title);
    return a;
}

QString gamePhaseWord(GamePhase phase)
{
    static const QString counterAttack = phaseWord(kPhaseCounterAttack);
    static const QString setAttack = phaseWord(kPhaseSetAttack);
    switch (phase) {
    case GamePhase::CounterAttack:
        return counterAttack;
    case GamePhase::SetAttack:
        return setAttack;
    case GamePhase::None:
        break;
    }
    return {};
}

} // namespace velorix
