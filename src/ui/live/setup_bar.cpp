// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/live/setup_bar.h"

#include "core/match/main_screen_state.h"
#include "ui/live/live_style.h"
#include "ui/theme/material_icons.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace velorix {

using namespace live_style;

// Builds the bottom bar in two rows, saved matches and import above, the launch button below. The
// first two buttons are relayed as signals for the bar's owner to handle, while launching goes
// straight to the library object reached through m_state.
SetupBar::SetupBar(MainScreenState *state, QWidget *parent) : QWidget(parent), m_state(state)
{
    setObjectName(QStringLiteral("bottomBar"));
    // A QWidget subclass does not paint a style sheet background by itself; this attribute makes
    // it do so.
    setAttribute(Qt::WA_StyledBackground);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(32, 10, 32, 18);
    v->setSpacing(10);

    auto *library = new QHBoxLayout;
    library->setSpacing(10);
    auto *savedMatches = textButton(QStringLiteral("Mes matchs"), QStringLiteral("savedMatchesButton"));
    savedMatches->setIcon(MaterialIcons::icon(QStringLiteral("folder"), argb(kText), 20));
    // Matches the 44 by 44 import button beside it, so the two line up.
    savedMatches->setMinimumHeight(44);
    savedMatches->setStyleSheet(QStringLiteral("QPushButton { background: transparent; color: %1; border: 1px solid %2;"
                                               " border-radius: 14px; font-size: 15px; font-weight: 600; }"
                                               "QPushButton:hover { background: rgba(255,255,255,0.06); }")
                                    .arg(css(kText), css(kMuted)));
    connect(savedMatches, &QPushButton::clicked, this, &SetupBar::savedMatchesRequested);
    auto *import = new QToolButton;
    import->setObjectName(QStringLiteral("importMatchButton"));
    import->setIcon(MaterialIcons::icon(QStringLiteral("download"), argb(kText), 24));
    import->setIconSize(QSize(24, 24));
    import->setFixedSize(44, 44);
    import->setToolTip(QStringLiteral("Importer un match re\u00e7u"));
    import->setAccessibleName(import->toolTip());
    import->setCursor(Qt::PointingHandCursor);
    import->setStyleSheet(
        QStringLiteral("QToolButton { border: 1px solid %1; border-radius: 14px; }").arg(css(kMuted)));
    connect(import, &QToolButton::clicked, this, &SetupBar::importRequested);
    // The stretch of 1 gives this button all the width that the fixed-size import button leaves.
    library->addWidget(savedMatches, 1);
    library->addWidget(import);
    v->addLayout(library);

    auto *launch = textButton(QStringLiteral("Lancer le match"), QStringLiteral("launchButton"));
    launch->setIcon(MaterialIcons::icon(QStringLiteral("play_arrow"), Qt::white, 22));
    launch->setMinimumHeight(52);
    // m_state is read when the button is clicked, so the state must still exist then. Passing this
    // as context ends the connection with the bar.
    connect(launch, &QPushButton::clicked, this, [this] { m_state->library().launchMatch(); });
    v->addWidget(launch);
}

} // namespace velorix
