// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/model/event_display.h"

namespace velorix {

namespace {
QString upperOr(const QString &field, const QString &fallback)
{
    const QString t = field.trimmed();
    return t.isEmpty() ? fallback : t.toUpper();
}

const ActionMeta *catalogueEntryOf(const QString &title)
{
    for (const ActionMeta &m : actionCatalogue())
        if (title.startsWith(m.title))
            return &m;
    return nullptr;
}

const CustomActionMeta *customActionOf(const QString &title, const QList<CustomActionMeta> &custom)
{
    for (const CustomActionMeta &a : custom)
        if (isCustomAction(title, a))
            return &a;
    return nullptr;
}
} // namespace

QString homeTeamName(const QString &homeNameField)
{
    return upperOr(homeNameField, QStringLiteral("MON \u00c9QUIPE"));
}

QString awayTeamName(const QString &awayNameField)
{
    return upperOr(awayNameField, QStringLiteral("ADVERSAIRE"));
}

QString displayTeam(const QString &code, const QString &homeNameField, const QString &awayNameField)
{
    if (code == kTeamHome || code == kLegacyHomeCode)
        return homeTeamName(homeNameField);
    if (code == kTeamAway)
        return awayTeamName(awayNameField);
    return code;
}

QString eventLabel(const MatchEvent &e, int periodsCount, const QList<CustomActionMeta> &custom)
{
    const QString &t = e.actionTitle();
    const bool thirds = periodsCount > 2;
    if (t == titles::kHalfTime)
        return thirds ? QStringLiteral("Fin tiers-temps 1") : QStringLiteral("Mi-temps");
    if (mentionsPeriodBreak(t))
        return thirds ? QStringLiteral("Fin tiers-temps 2") : QStringLiteral("Mi-temps");
    if (isTimeOut(t))
        return QStringLiteral("Temps mort");
    if (const ActionMeta *m = catalogueEntryOf(t)) {
        const QString rest = t.mid(m->title.size()).trimmed();
        return rest.isEmpty() ? m->label : m->label + QStringLiteral(" ") + rest;
    }
    if (const CustomActionMeta *a = customActionOf(t, custom))
        return a->label;
    return t;
}

quint32 eventColor(const MatchEvent &e, const QList<CustomActionMeta> &custom)
{
    const QString &t = e.actionTitle();
    if (mentionsPeriodBreak(t) || isTimeOut(t))
        return kMarkerColor;
    if (const ActionMeta *m = catalogueEntryOf(t))
        return m->color;
    if (const CustomActionMeta *a = customActionOf(t, custom))
        return a->colorValue;
    return kUnknownEventColor;
}

QString eventIcon(const MatchEvent &e, const QList<CustomActionMeta> &custom)
{
    const QString &t = e.actionTitle();
    if (mentionsPeriodBreak(t))
        return QStringLiteral("pause_circle");
    if (isTimeOut(t))
        return QStringLiteral("timer");
    if (const ActionMeta *m = catalogueEntryOf(t))
        return m->icon;
    if (customActionOf(t, custom))
        return QStringLiteral("label");
    return QStringLiteral("circle");
}

QString playerText(int playerNumber)
{
    return playerNumber == 0 ? QStringLiteral("Banc / \u00c9quipe")
                             : QStringLiteral("#") + QString::number(playerNumber);
}

} // namespace velorix
