// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/stats/shot_map_screen.h"

#include "core/model/action_catalogue.h"
#include "ui/stats/figure_link.h"
#include "ui/stats/stats_widgets.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/plain_text.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace velorix {

namespace {
// Shows a team's shots on a map of the court, with filters above and the same selection as summary
// and zone table below. Each chip row changes one filter of m_model and calls rebuild(), which
// reads the new selection back into the widgets. The map only keeps what it was last given and
// leaves the drawing to ShotMapPainter. A point on it becomes a court zone through metres, and
// that zone gives the actions a click plays.
constexpr double kMapCornerRadius = 12;
}

ShotMapWidget::ShotMapWidget(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("shotMap"));
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void ShotMapWidget::setContent(const QList<ShotPoint> &points, const ZoneEfficiency &efficiency, ShotMapMode mode)
{
    // rebuild() comes here after any change of filter; the same content again costs no repaint.
    if (points == m_points && efficiency == m_efficiency && mode == m_mode)
        return;
    m_points = points;
    m_efficiency = efficiency;
    m_mode = mode;
    update();
}

// The point becomes a fraction of the widget's size, then metres, then a zone: x = 180 on a width
// of 720 is 0.25. A side of 0 counts as 1, so the division holds before the first layout.
QString ShotMapWidget::zoneAt(const QPointF &point) const
{
    const QPointF m = metresFromStored(point.x() / std::max(1, width()), point.y() / std::max(1, height()));
    return zoneFromMeters(m.x(), m.y());
}

void ShotMapWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath corners;
    corners.addRoundedRect(QRectF(rect()), kMapCornerRadius, kMapCornerRadius);
    // Set before painting, so that the map itself is cut to the rounded corners.
    painter.setClipPath(corners);
    ShotMapPainter(m_points, m_efficiency, m_mode).paint(painter, QSizeF(size()));
}

// ---------------------------------------------------------------------------------------------

ShotMapScreen::ShotMapScreen(MatchStatsInputs inputs, PlayEvents play, QWidget *parent)
    : ScreenPage(QStringLiteral("Carte de tirs"), parent), m_model(std::move(inputs)), m_play(std::move(play))
{
    setObjectName(QStringLiteral("shotMapScreen"));
    setStyleSheet(stats_style::screenStyleSheet());
    QVBoxLayout *col = column();

    m_teams = new ChipRow(QStringLiteral("\u00c9QUIPE"));
    m_teams->setObjectName(QStringLiteral("teamChips"));
    connect(m_teams, &ChipRow::chosen, this, [this](int index) {
        m_model.setTeam(index == 0 ? kTeamHome : kTeamAway);
        rebuild();
    });
    m_players = new ChipRow(QStringLiteral("JOUEUR"));
    m_players->setObjectName(QStringLiteral("playerChips"));
    connect(m_players, &ChipRow::chosen, this, [this](int index) {
        // Chip 0 means every player, so chip 2 is players()[1].
        m_model.setPlayer(index == 0 ? std::nullopt : std::optional<int>(m_model.players().value(index - 1)));
        rebuild();
    });
    m_phases = new ChipRow(QStringLiteral("PHASE DE JEU"));
    m_phases->setObjectName(QStringLiteral("phaseChips"));
    // Decided once, here: rebuild() refreshes the chips of this row but not whether it shows.
    m_phases->setVisible(m_model.showsPhaseRow());
    connect(m_phases, &ChipRow::chosen, this, [this](int index) {
        // Chip 1 is the first phase and chip 2 the second, the order in which rebuild() sets the
        // chips; change both together.
        static const QString phases[] = {phaseWord(kPhaseCounterAttack), phaseWord(kPhaseSetAttack)};
        m_model.setPhase(index == 0 ? std::nullopt : std::optional<QString>(phases[index == 1 ? 0 : 1]));
        rebuild();
    });
    m_zones = new ChipRow(QStringLiteral("SECTEUR DE TIR"));
    m_zones->setObjectName(QStringLiteral("zoneChips"));
    connect(m_zones, &ChipRow::chosen, this, [this](int index) {
        // Shifted by one for the "Tous" chip; rebuild() adds the one back.
        m_model.setZone(index == 0 ? std::nullopt : std::optional<QString>(courtZones().value(index - 1)));
        rebuild();
    });
    m_modes = new ChipRow(QStringLiteral("AFFICHAGE"));
    m_modes->setObjectName(QStringLiteral("modeChips"));
    connect(m_modes, &ChipRow::chosen, this, [this](int index) {
        m_model.setMode(index == 0 ? ShotMapMode::Efficiency : ShotMapMode::Density);
        rebuild();
    });

    m_map = new ShotMapWidget;
    // Needs no renewal in rebuild(), because the zone's actions are asked of the model for the
    // point at hand.
    FigureLink::linkAreas(
        m_map, [this](const QPointF &at) { return m_model.zoneEvents(m_map->zoneAt(at)); }, m_play);
    // Our own markup (two coloured dots), so rich on purpose.
    m_legend = new QLabel;
    m_legend->setTextFormat(Qt::RichText);
    m_legend->setText(
        QStringLiteral("<span style=\"color:%1; font-size:16px;\">\u25CF</span>&nbsp;But&nbsp;&nbsp;&nbsp;&nbsp;"
                       "<span style=\"color:%2; font-size:16px;\">\u25CF</span>&nbsp;Tir rat\u00e9")
            .arg(AppTheme::css(AppTheme::kHome), AppTheme::css(AppTheme::kAway)));
    m_legend->setObjectName(QStringLiteral("mapLegend"));
    m_legend->setAlignment(Qt::AlignHCenter);
    m_caption = stats_style::caption(QStringLiteral("mapCaption"));
    m_note = stats_style::caption(QStringLiteral("missingPositionNote"));
    m_summary = new SummaryBox;
    m_table = new ZoneTable(QStringLiteral("EFFICACIT\u00c9 PAR ZONE"));

    for (QWidget *w :
         {static_cast<QWidget *>(m_teams), static_cast<QWidget *>(m_players), static_cast<QWidget *>(m_phases),
          static_cast<QWidget *>(m_zones), static_cast<QWidget *>(m_modes)})
        col->addWidget(w);
    col->addSpacing(4);
    col->addWidget(m_map);
    auto *under = new QVBoxLayout;
    under->setSpacing(6);
    under->addWidget(m_legend);
    under->addWidget(m_caption);
    under->addWidget(m_note);
    col->addLayout(under);
    col->addWidget(m_summary);
    col->addSpacing(4);
    col->addWidget(m_table);

    // Gives the widgets their first content, so each of them must exist by now.
    rebuild();
}

// Copies the whole state of the model into the page, whichever filter changed, so that no widget
// has to know which others depend on it.
void ShotMapScreen::rebuild()
{
    const MatchStatsInputs &in = m_model.inputs();
    m_teams->setChips({in.homeName, in.awayName}, m_model.team() == kTeamAway ? 1 : 0);

    m_players->setNumberChips(m_model.players(), m_model.player());

    const std::optional<QString> &phase = m_model.phase();
    // No phase selects "Toutes"; any phase other than the counter-attack selects the last chip.
    m_phases->setChips({QStringLiteral("Toutes"), phaseWord(kPhaseCounterAttack), phaseWord(kPhaseSetAttack)},
                       !phase ? 0 : (*phase == phaseWord(kPhaseCounterAttack) ? 1 : 2));

    QStringList zoneChips{QStringLiteral("Tous")};
    zoneChips.append(courtZones());
    // The third zone has index 2 and so chip 3. A zone missing from the list gives -1 + 1 = 0,
    // which falls back on "Tous".
    m_zones->setChips(zoneChips, m_model.zone() ? int(courtZones().indexOf(*m_model.zone())) + 1 : 0);

    const bool efficiency = m_model.mode() == ShotMapMode::Efficiency;
    m_modes->setChips({QStringLiteral("Efficacit\u00e9"), QStringLiteral("Densit\u00e9")}, efficiency ? 0 : 1);

    const ShotMapSelection &s = m_model.selection();
    m_map->setContent(s.points, s.efficiency, m_model.mode());
    // The goal and miss colours are explained only in efficiency mode.
    m_legend->setVisible(efficiency);
    m_caption->setText(m_model.caption());
    const QString note = m_model.missingPositionNote();
    m_note->setText(note);
    m_note->setVisible(!note.isEmpty());
    m_summary->setTexts(m_model.summaryLabel(), m_model.summaryValue());
    // Holds the actions of the current selection, so it is linked again at each change.
    FigureLink::link(m_summary, m_model.selectionEvents(), m_play);
    m_table->setRows(m_model.zoneRows());
    // Runs after setRows(), on the rows then in the table; the "zone" property names the zone each
    // row plays.
    for (QFrame *row : m_table->rows())
        FigureLink::link(row, m_model.zoneEvents(row->property("zone").toString()), m_play);
}

} // namespace velorix
