#include "ui/live/team_panel.h"

#include "core/match/main_screen_state.h"
#include "core/model/event_display.h"
#include "ui/live/elided_label.h"
#include "ui/live/live_style.h"
#include "ui/theme/material_icons.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace velorix {

using namespace live_style;

TeamPanel::TeamPanel(MainScreenState *state, bool isHome, QWidget *parent)
    : QWidget(parent), m_state(state), m_isHome(isHome)
{
    const quint32 color = teamColor(isHome);
    setObjectName(QStringLiteral("teamPanel"));
    setAttribute(Qt::WA_StyledBackground);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(10, 10, 10, 10);
    v->setSpacing(10);

    auto *header = new QFrame;
    header->setObjectName(QStringLiteral("teamHeader"));
    QColor tint = argb(color);
    tint.setAlphaF(0.15);
    header->setStyleSheet(QStringLiteral("QFrame#teamHeader { background: %1; border-left: 4px solid %2;"
                                         " border-radius: 6px; }")
                              .arg(tint.name(QColor::HexArgb), css(color)));
    auto *hh = new QHBoxLayout(header);
    hh->setContentsMargins(10, 6, 10, 6);
    m_name = new ElidedLabel;
    m_name->setObjectName(QStringLiteral("teamPanelName"));
    m_name->setStyleSheet(
        QStringLiteral("color: %1; font-weight: 700; font-size: 15px; background: transparent;").arg(css(color)));
    m_score = label(QStringLiteral("0"));
    applyNumberStyle(m_score, color, 26);
    hh->addWidget(m_name, 1);
    hh->addWidget(m_score);
    v->addWidget(header);

    auto *timeOut = textButton(QStringLiteral("Temps mort"), QStringLiteral("outlinedButton"));
    timeOut->setIcon(MaterialIcons::icon(QStringLiteral("timer"), argb(kText), 18));
    connect(timeOut, &QPushButton::clicked, this, [this] { m_state->clock()._triggerTimeOut(m_isHome); });
    v->addWidget(timeOut);
    v->addStretch(1);
}

void TeamPanel::render()
{
    const MatchState &s = m_state->state();
    m_name->setFullText(m_isHome ? m_state->display()._homeTeamName() : m_state->display()._awayTeamName());
    m_score->setText(QString::number(m_isHome ? s.homeScore : s.awayScore));
}

} // namespace velorix
