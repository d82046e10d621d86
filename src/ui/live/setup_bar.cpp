#include "ui/live/setup_bar.h"

#include "core/match/main_screen_state.h"
#include "ui/live/live_style.h"
#include "ui/theme/material_icons.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace velorix {

using namespace live_style;

SetupBar::SetupBar(MainScreenState *state, QWidget *parent) : QWidget(parent), m_state(state)
{
    setObjectName(QStringLiteral("bottomBar"));
    setAttribute(Qt::WA_StyledBackground);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(32, 10, 32, 18);
    auto *launch = textButton(QStringLiteral("Lancer le match"), QStringLiteral("launchButton"));
    launch->setIcon(MaterialIcons::icon(QStringLiteral("play_arrow"), Qt::white, 22));
    launch->setMinimumHeight(52);
    connect(launch, &QPushButton::clicked, this, [this] { m_state->library()._launchMatch(); });
    v->addWidget(launch);
}

} // namespace velorix
