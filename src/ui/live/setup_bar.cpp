#include "ui/live/setup_bar.h"

#include "core/match/main_screen_state.h"
#include "ui/live/live_style.h"
#include "ui/theme/material_icons.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace velorix {

using namespace live_style;

SetupBar::SetupBar(MainScreenState *state, QWidget *parent) : QWidget(parent), m_state(state)
{
    setObjectName(QStringLiteral("bottomBar"));
    setAttribute(Qt::WA_StyledBackground);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(32, 10, 32, 18);
    v->setSpacing(8);
    // "Mes matchs" takes the rest of this row once the saved matches screen exists.
    auto *libraryRow = new QHBoxLayout;
    libraryRow->addStretch(1);
    auto *import = new QToolButton;
    import->setObjectName(QStringLiteral("importMatchButton"));
    import->setIcon(MaterialIcons::icon(QStringLiteral("file_download"), argb(kText), 24));
    import->setIconSize(QSize(24, 24));
    import->setToolTip(QStringLiteral("Importer un match re\u00e7u"));
    import->setAccessibleName(import->toolTip());
    import->setAutoRaise(true);
    import->setCursor(Qt::PointingHandCursor);
    connect(import, &QToolButton::clicked, this, [this] {
        QPointer<SetupBar> self(this);
        const bool imported = m_state->exports()._importMatch();
        // The picker was modal: the bar may be gone, or hidden, by now.
        if (imported && self && isVisible())
            emit savedMatchesRequested();
    });
    libraryRow->addWidget(import);
    v->addLayout(libraryRow);
    auto *launch = textButton(QStringLiteral("Lancer le match"), QStringLiteral("launchButton"));
    launch->setIcon(MaterialIcons::icon(QStringLiteral("play_arrow"), Qt::white, 22));
    launch->setMinimumHeight(52);
    connect(launch, &QPushButton::clicked, this, [this] { m_state->library()._launchMatch(); });
    v->addWidget(launch);
}

} // namespace velorix
