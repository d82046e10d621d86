// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/stats/goalkeeper_map_screen.h"

#include "ui/stats/figure_link.h"
#include "ui/stats/stats_widgets.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/plain_text.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace velorix {

namespace {
// Paints a goal mouth as a 3 × 3 picture of save figures and builds the page around it: filter
// chips, summary and zone table. A chip writes the choice into m_model, then rebuild() copies the
// model's answers back into the widgets, so the model alone holds the selection. Clicks on the
// picture go the other way: point to zone name, zone name to the model's actions. Painting and
// zoneAt() work on the same inset rectangle, which keeps a click on the cell it shows.
constexpr double kFrameWidth = 3;
constexpr QRgb kFrame = AppTheme::kMuted;
constexpr QRgb kEmptyCell = AppTheme::kSurface;
constexpr QRgb kCellSeparator = 0x40FFFFFF;

// The page's column is as wide as what it holds asks for. Without a goalkeeper the goal
// picture, which asks for the whole column, is hidden, and a wrapped label asks for little:
// this one asks for the picture's width, so that the chips and the message keep the page's
// width instead of stacking into a narrow strip. A narrower window still narrows it.
class ColumnWideLabel final : public PlainLabel {
public:
    using PlainLabel::PlainLabel;
    // The height is the one the wrapped text needs at that same width, so the two halves of the
    // hint agree.
    QSize sizeHint() const override { return {CageGridWidget::kHintWidth, heightForWidth(CageGridWidget::kHintWidth)}; }
};
} // namespace

CageGridWidget::CageGridWidget(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("cageGrid"));
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Height follows width through heightForWidth(): 720 wide asks for 720 / 1.6 = 450 high.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void CageGridWidget::setCells(const QList<CageCell> &cells)
{
    m_cells = cells;
    update();
}

// Scales the point to thirds of the area inside the frame, then reads the zone name by its
// position in the grid.
QString CageGridWidget::zoneAt(const QPointF &point) const
{
    const QRectF inside = QRectF(rect()).adjusted(kFrameWidth, kFrameWidth, -kFrameWidth, -kFrameWidth);
    // contains() also refuses a rectangle of no width or height, so the divisions below do not
    // meet a zero.
    if (!inside.contains(point))
        return {};
    // The right and bottom edges count as inside and would give 3, hence the cap at 2. With 300
    // inside the frame, x = 153 gives 150 * 3 / 300 = 1.5, column 1, and x = 303 gives 3, kept to
    // column 2.
    const int column = std::min(2, int((point.x() - inside.left()) * 3 / inside.width()));
    const int row = std::min(2, int((point.y() - inside.top()) * 3 / inside.height()));
    // Row by row from the top left: row 1, column 2 is index 5. paintEvent() places cell i the
    // same way, so the cells must come in the order of cageZones().
    return cageZones().value(row * 3 + column);
}

void CageGridWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF inside = QRectF(rect()).adjusted(kFrameWidth, kFrameWidth, -kFrameWidth, -kFrameWidth);
    painter.fillRect(inside, AppTheme::color(kEmptyCell));
    const double cw = inside.width() / 3;
    const double ch = inside.height() / 3;
    // A third of the height 60 high gives int(18.75) = 18; the bounds keep the text between 14 and
    // 26.
    QFont font = AppTheme::textFont(qBound(14, int(ch / 3.2), 26), QFont::Bold);
    painter.setFont(font);
    // Cells past the ninth are ignored; with fewer, the places left over keep the empty colour
    // painted above.
    for (qsizetype i = 0; i < m_cells.size() && i < 9; ++i) {
        const QRectF cell(inside.left() + (i % 3) * cw, inside.top() + (i / 3) * ch, cw, ch);
        painter.fillRect(cell, QColor::fromRgba(m_cells[i].fill));
        painter.setPen(AppTheme::color(AppTheme::kText));
        painter.drawText(cell, Qt::AlignCenter, m_cells[i].text);
    }
    painter.setPen(QPen(QColor::fromRgba(kCellSeparator), 1));
    for (int k = 1; k < 3; ++k) {
        painter.drawLine(QPointF(inside.left() + k * cw, inside.top()),
                         QPointF(inside.left() + k * cw, inside.bottom()));
        painter.drawLine(QPointF(inside.left(), inside.top() + k * ch), QPointF(inside.right(), inside.top() + k * ch));
    }
    painter.setPen(QPen(AppTheme::color(kFrame), kFrameWidth));
    painter.setBrush(Qt::NoBrush);
    // A pen is centred on its line, so half its width (1.5) of inset keeps the whole frame inside
    // the widget.
    painter.drawRect(QRectF(rect()).adjusted(kFrameWidth / 2, kFrameWidth / 2, -kFrameWidth / 2, -kFrameWidth / 2));
}

// ---------------------------------------------------------------------------------------------

GoalkeeperMapScreen::GoalkeeperMapScreen(MatchStatsInputs inputs, PlayEvents play, QWidget *parent)
    : ScreenPage(QStringLiteral("Statistiques gardien"), parent), m_model(std::move(inputs)), m_play(std::move(play))
{
    setObjectName(QStringLiteral("goalkeeperMapScreen"));
    setStyleSheet(stats_style::screenStyleSheet());
    QVBoxLayout *col = column();

    m_teams = new ChipRow(QStringLiteral("\u00c9QUIPE"));
    m_teams->setObjectName(QStringLiteral("teamChips"));
    connect(m_teams, &ChipRow::chosen, this, [this](int index) {
        m_model.setTeam(index == 0 ? kTeamHome : kTeamAway);
        rebuild();
    });
    m_goalkeepers = new ChipRow(QStringLiteral("GARDIEN"));
    m_goalkeepers->setObjectName(QStringLiteral("goalkeeperChips"));
    connect(m_goalkeepers, &ChipRow::chosen, this, [this](int index) {
        // Chip 0 lifts the filter, so chip 3 is goalkeepers()[2]. The chips must keep the order of
        // that list.
        m_model.setGoalkeeper(index == 0 ? std::nullopt : std::optional<int>(m_model.goalkeepers().value(index - 1)));
        rebuild();
    });
    m_noGoalkeeper = new ColumnWideLabel(QStringLiteral("Aucun gardien identifi\u00e9 pour cette \u00e9quipe."));
    m_noGoalkeeper->setObjectName(QStringLiteral("noGoalkeeper"));
    m_noGoalkeeper->setWordWrap(true);

    m_details = new QWidget;
    auto *details = new QVBoxLayout(m_details);
    details->setContentsMargins(0, 4, 0, 0);
    details->setSpacing(12);
    m_grid = new CageGridWidget;
    // Linked once: the lookup asks the model for the zone's actions under the filters in force at
    // that moment. The frame has no zone and so no actions.
    FigureLink::linkAreas(
        m_grid,
        [this](const QPointF &at) {
            const QString zone = m_grid->zoneAt(at);
            return zone.isEmpty() ? QList<MatchEvent>() : m_model.zoneEvents(zone);
        },
        m_play);
    auto *caption = stats_style::caption(QStringLiteral("gridCaption"));
    caption->setText(QStringLiteral("Fond color\u00e9 : % d'arr\u00eats dans la zone"));
    m_note = stats_style::caption(QStringLiteral("missingZoneNote"));
    m_summary = new SummaryBox;
    m_table = new ZoneTable(QStringLiteral("ARR\u00caTS PAR ZONE"));
    details->addWidget(m_grid);
    auto *under = new QVBoxLayout;
    under->setSpacing(6);
    under->addWidget(caption);
    under->addWidget(m_note);
    details->addLayout(under);
    details->addWidget(m_summary);
    details->addSpacing(4);
    details->addWidget(m_table);

    col->addWidget(m_teams);
    col->addWidget(m_goalkeepers);
    col->addWidget(m_noGoalkeeper);
    col->addWidget(m_details);

    // Last, since it writes to the widgets created above.
    rebuild();
}

// Run after each change of the model; it refreshes the chips too, because the goalkeepers on offer
// come from the model.
void GoalkeeperMapScreen::rebuild()
{
    const MatchStatsInputs &in = m_model.inputs();
    m_teams->setChips({in.homeName, in.awayName}, m_model.team() == kTeamAway ? 1 : 0);

    m_goalkeepers->setNumberChips(m_model.goalkeepers(), m_model.goalkeeper());
    m_goalkeepers->setVisible(m_model.showsGoalkeeperRow());

    m_noGoalkeeper->setVisible(!m_model.hasGoalkeeper());
    m_details->setVisible(m_model.hasGoalkeeper());
    m_grid->setCells(m_model.cells());
    const QString note = m_model.missingZoneNote();
    m_note->setText(note);
    m_note->setVisible(!note.isEmpty());
    m_summary->setTexts(m_model.summaryLabel(), m_model.summaryValue());
    // The link is given a list, not a lookup, so it has to be renewed whenever the selection
    // changes.
    FigureLink::link(m_summary, m_model.selectionEvents(), m_play);
    m_table->setRows(m_model.zoneRows());
    // After setRows(), so that the links go on the rows now in the table; each row's "zone"
    // property tells whose actions it plays.
    for (QFrame *row : m_table->rows())
        FigureLink::link(row, m_model.zoneEvents(row->property("zone").toString()), m_play);
}

} // namespace velorix
