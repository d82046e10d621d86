// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/stats/visual_stats_screen.h"

#include "core/model/classified_action.h"
#include "ui/stats/figure_link.h"
#include "ui/stats/stats_widgets.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/elided_label.h"
#include "ui/theme/material_icons.h"
#include "ui/theme/plain_text.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace velorix {

namespace {

constexpr QRgb kTrack = AppTheme::kField;          // dark track of every bar
constexpr QRgb kDotBorder = AppTheme::kBackground; // ring that keeps overlapping dots apart
constexpr int kGaugeHeight = 26;
constexpr int kCompareHeight = 16;
constexpr int kScorerBarHeight = 20;
constexpr int kLaneNameWidth = 74;
// The lane's vertical measures belong together: the line covers 10 to 12 and a 10 px dot covers 6
// to 16, so both are centred on 11, half of the 22 px height. Changing one means changing the
// others.
constexpr int kTrackHeight = 22;
constexpr int kTrackLineTop = 10;
constexpr int kDotTop = 6;

QColor rgba(QRgb argb)
{
    return AppTheme::color(argb);
}

// The colour goes into the palette's WindowText role, which QLabel uses for its text. A style
// sheet rule that sets a colour on the label would win over it, so these labels carry none of the
// object names styled in screenStyleSheet().
QLabel *textLabel(const QString &text, QRgb color, int pixelSize = 14, QFont::Weight weight = QFont::Normal)
{
    auto *label = new PlainLabel(text);
    label->setFont(AppTheme::textFont(pixelSize, weight));
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, rgba(color));
    label->setPalette(p);
    return label;
}

QFrame *card()
{
    auto *frame = new QFrame;
    frame->setProperty("card", true);
    return frame;
}

// A team name on one line, ending with "…" when it does not fit, so that a long name never
// pushes the figures beside it out of the card.
ElidedLabel *teamName(const QString &text, QRgb color, const QFont &font)
{
    auto *name = new ElidedLabel;
    name->setFont(font);
    name->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(AppTheme::css(color)));
    name->setFullText(text);
    return name;
}

// The efficiency bar: a dark track, the filled share in a gradient of the team colour, and the
// percentage written across the middle.
class GaugeBar final : public QWidget {
public:
    explicit GaugeBar(const EffGauge &g) : m_g(g)
    {
        setObjectName(QStringLiteral("effGaugeBar"));
        setFixedHeight(kGaugeHeight);
        // A painter opened on a widget starts with the widget's font, so this is the font that
        // drawText uses in paintEvent.
        setFont(AppTheme::textFont(13, QFont::Bold));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath track;
        track.addRoundedRect(QRectF(rect()), 8, 8);
        p.fillPath(track, rgba(kTrack));
        // The fill is a share of the whole bar: 0.6 on a bar 300 px wide fills 180 px. At zero
        // only the track and the text are drawn.
        const double fillWidth = m_g.fill * width();
        if (fillWidth > 0) {
            QColor from = rgba(m_g.color);
            from.setAlphaF(0.7f);
            // The gradient ends where the fill ends, not at the end of the bar, so the full team
            // colour is reached at the tip whatever the percentage.
            QLinearGradient gradient(0, 0, fillWidth, 0);
            gradient.setColorAt(0, from);
            gradient.setColorAt(1, rgba(m_g.color));
            // The fill is a plain rectangle; clipping it to the track rounds its outer corners and
            // leaves its inner edge straight.
            p.setClipPath(track);
            p.fillRect(QRectF(0, 0, fillWidth, height()), gradient);
            p.setClipping(false);
        }
        p.setPen(rgba(AppTheme::kWhite));
        // The text is centred on the whole bar, so it keeps its place whatever the length of the
        // fill.
        p.drawText(rect(), Qt::AlignCenter, m_g.efficiencyText);
    }

private:
    EffGauge m_g;
};

// Half of a comparison row: a bar that grows from the centre of the row outwards, so the
// home half grows leftwards and the away half rightwards.
class HalfBar final : public QWidget {
public:
    // The fraction is a share of this half's own width, not of the whole row.
    HalfBar(double fraction, QRgb color, bool growsLeft) : m_fraction(fraction), m_color(color), m_growsLeft(growsLeft)
    {
        setObjectName(growsLeft ? QStringLiteral("compareHomeBar") : QStringLiteral("compareAwayBar"));
        setFixedHeight(kCompareHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const double w = m_fraction * width();
        // The home bar is pushed against the right edge, which is the centre of the row. On a half
        // 200 px wide, a fraction of 0.25 gives a 50 px bar: from 150 to 200 when it grows left,
        // from 0 to 50 when it grows right.
        const QRectF bar(m_growsLeft ? width() - w : 0.0, 0.0, w, height());
        // The radius never exceeds half the bar's length, so a very short bar keeps a regular
        // shape: 8 px normally, but 3 px for a bar 6 px long.
        const double radius = std::min(height() / 2.0, w / 2.0);
        p.setPen(Qt::NoPen);
        p.setBrush(rgba(m_color));
        p.drawRoundedRect(bar, radius, radius);
    }

private:
    double m_fraction;
    QRgb m_color;
    bool m_growsLeft;
};

// A filled circle with a shirt number, or a small legend dot without one.
class Badge final : public QWidget {
public:
    Badge(QRgb color, int size, const QString &text = {}) : m_color(color), m_text(text)
    {
        setFixedSize(size, size);
        setFont(AppTheme::textFont(12, QFont::Bold));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(rgba(m_color));
        p.drawEllipse(QRectF(rect()));
        if (!m_text.isEmpty()) {
            // The number is drawn in the background colour, so it stands out against the coloured
            // disc.
            p.setPen(rgba(AppTheme::kBackground));
            p.drawText(rect(), Qt::AlignCenter, m_text);
        }
    }

private:
    QRgb m_color;
    QString m_text;
};

// A scorer's bar: the share of the top scorer's count, counter-attack goals in amber first.
class ScorerBar final : public QWidget {
public:
    explicit ScorerBar(const ScorerRow &row, QRgb color) : m_row(row), m_color(color)
    {
        setObjectName(QStringLiteral("scorerBar"));
        setFixedHeight(kScorerBarHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const double r = height() / 2.0;
        QPainterPath track;
        track.addRoundedRect(QRectF(rect()), r, r);
        p.fillPath(track, rgba(kTrack));
        const double ca = m_row.counterAttackLength * width();
        const double set = m_row.setAttackLength * width();
        QPainterPath filled;
        // Both shares are clipped by one rounded shape, so only the outer ends are round and the
        // two colours meet on a straight edge. On a 200 px bar with lengths 0.2 and 0.3, amber
        // covers 0 to 40 and the team colour 40 to 100. The horizontal radius is limited to half
        // the filled length so that a short bar does not get corners wider than itself.
        filled.addRoundedRect(QRectF(0, 0, ca + set, height()), std::min(r, (ca + set) / 2), r);
        p.setClipPath(filled);
        if (ca > 0)
            p.fillRect(QRectF(0, 0, ca, height()), rgba(AppTheme::kAmber));
        if (set > 0)
            p.fillRect(QRectF(ca, 0, set, height()), rgba(m_color));
    }

private:
    ScorerRow m_row;
    QRgb m_color;
};

// One team's lane of a period: a thin line across, and a dot per action at its match time.
class TimelineTrack final : public QWidget {
public:
    explicit TimelineTrack(const TimelineLane &lane) : m_lane(lane)
    {
        setObjectName(QStringLiteral("timelineTrack"));
        setFixedHeight(kTrackHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor line = rgba(AppTheme::kMuted);
        line.setAlpha(80); // visible on the card, quieter than the dots
        p.fillRect(QRectF(0, kTrackLineTop, width(), 2), line);
        // The ring is drawn inside the 10 px, so that a dot measures 10 px across.
        constexpr double ring = 1.5;
        p.setPen(QPen(rgba(kDotBorder), ring));
        // Dots are painted in list order, so a later one covers an earlier one where they overlap;
        // dotAt searches in the opposite order to match.
        for (const TimelineDot &dot : m_lane.dots) {
            // dotAt uses the same function and the same constants, which keeps the clickable area
            // under the painted dot. A change of geometry here has to be made there too.
            const double left = timelineDotLeft(dot.position, width());
            p.setBrush(rgba(dot.color));
            // A pen is centred on the outline, so half of the 1.5 px ring would fall outside.
            // Taking 0.75 px off each side leaves an 8.5 px ellipse, which measures 10 px with its
            // ring.
            p.drawEllipse(QRectF(left, kDotTop, kTimelineDotSize, kTimelineDotSize)
                              .adjusted(ring / 2, ring / 2, -ring / 2, -ring / 2));
        }
    }

private:
    TimelineLane m_lane;
};

} // namespace

// The figures are computed once, and the sections below take both their drawing and their linked
// events from the same m_stats, so that what is shown and what is played agree. The play parameter
// is moved from here, so later code must use m_play.
VisualStatsScreen::VisualStatsScreen(const MatchStatsInputs &inputs, PlayEvents play, QWidget *parent)
    : ScreenPage(QStringLiteral("Statistiques visuelles"), parent), m_inputs(inputs),
      m_stats(computeVisualStats(inputs)), m_play(std::move(play))
{
    // Set on the screen itself, the rules reach the widgets below it through their object names
    // and properties.
    setStyleSheet(stats_style::screenStyleSheet());
    QVBoxLayout *col = column();

    auto *shotMap = new QPushButton(QStringLiteral("Carte de tirs"));
    shotMap->setObjectName(QStringLiteral("shotMapButton"));
    shotMap->setIcon(MaterialIcons::icon(QStringLiteral("sports_handball"), AppTheme::color(AppTheme::kText), 20));
    shotMap->setIconSize(QSize(20, 20));
    shotMap->setMinimumHeight(44);
    shotMap->setCursor(Qt::PointingHandCursor);
    // The button's click is forwarded as a signal of the screen; opening the map is left to
    // whoever is connected. The goalkeeper button works the same way.
    connect(shotMap, &QPushButton::clicked, this, &VisualStatsScreen::shotMapRequested);
    col->addWidget(shotMap);

    auto *goalkeeper = new QPushButton(QStringLiteral("Statistiques gardien"));
    goalkeeper->setObjectName(QStringLiteral("goalkeeperButton"));
    goalkeeper->setProperty("variant", "outlined");
    goalkeeper->setMinimumHeight(44);
    goalkeeper->setCursor(Qt::PointingHandCursor);
    connect(goalkeeper, &QPushButton::clicked, this, &VisualStatsScreen::goalkeeperMapRequested);
    col->addWidget(goalkeeper);

    col->addSpacing(8);
    col->addWidget(sectionTitle(QStringLiteral("Efficacit\u00e9 de tir")));
    col->addWidget(effGauge(m_stats.homeGauge, kTeamHome));
    col->addWidget(effGauge(m_stats.awayGauge, kTeamAway));

    col->addSpacing(8);
    col->addWidget(sectionTitle(QStringLiteral("Comparaison des \u00e9quipes")));
    auto *comparison = card();
    auto *rows = new QVBoxLayout(comparison);
    rows->setContentsMargins(16, 14, 16, 14);
    rows->setSpacing(12);
    // The index is the row's position in m_stats.comparison, and compareRow hands it to
    // comparisonEvents. If rows were sorted or skipped here, each would still have to pass its
    // original position.
    for (int i = 0; i < m_stats.comparison.size(); ++i)
        rows->addWidget(compareRow(m_stats.comparison[i], i));
    col->addWidget(comparison);

    for (const ScorersCard *scorers : {&m_stats.homeScorers, &m_stats.awayScorers}) {
        col->addSpacing(8);
        col->addWidget(sectionTitle(scorers->title));
        // The team is recognised by comparing addresses, so the loop has to run over pointers to
        // the two members and not over copies of them.
        col->addWidget(topScorers(*scorers, scorers == &m_stats.homeScorers ? kTeamHome : kTeamAway));
    }

    // Without timeline data the section is null, and the spacing before it is left out as well.
    if (QWidget *timeline = buildTimelineSection()) {
        col->addSpacing(8);
        col->addWidget(timeline);
    }
    // The page's column is as wide as its content asks, up to its maximum: the charts read
    // better wide, so ask for all of it; the spacer still lets a narrow window shrink them.
    col->addSpacerItem(
        new QSpacerItem(col->parentWidget()->maximumWidth(), 0, QSizePolicy::Preferred, QSizePolicy::Fixed));
}

QWidget *VisualStatsScreen::sectionTitle(const QString &text)
{
    // The capitals are made here because the shared helper shows its text as given: "Efficacité de
    // tir" becomes "EFFICACITÉ DE TIR".
    return stats_style::sectionTitle(text.toUpper());
}

// The gauge gives the name, colour and figures, while team selects the events to play, so both
// must describe the same side.
QWidget *VisualStatsScreen::effGauge(const EffGauge &gauge, const QString &team)
{
    auto *frame = card();
    frame->setObjectName(QStringLiteral("effGauge"));
    auto *box = new QVBoxLayout(frame);
    box->setContentsMargins(16, 12, 16, 14);
    box->setSpacing(10);
    auto *head = new QHBoxLayout;
    head->setSpacing(12);
    // The stretch gives the spare width to the name, which is the part that can be shortened,
    // while the shots text keeps its own size.
    head->addWidget(teamName(gauge.teamName, gauge.color, AppTheme::textFont(15, QFont::Bold)), 1);
    head->addWidget(textLabel(gauge.shotsText, AppTheme::kMuted, 13));
    box->addLayout(head);
    auto *bar = new GaugeBar(gauge);
    // The events are collected now, while the page is built, unlike those of the timeline, which
    // are looked up by position on the track.
    FigureLink::link(bar, gaugeEvents(m_stats, team), m_play);
    box->addWidget(bar);
    return frame;
}

QWidget *VisualStatsScreen::compareRow(const CompareRow &row, int index)
{
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("compareRow"));
    auto *box = new QVBoxLayout(w);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(4);
    auto *label = textLabel(row.label, AppTheme::kMuted, 13);
    label->setAlignment(Qt::AlignHCenter);
    box->addWidget(label);

    const auto value = [](int v, QRgb color, Qt::Alignment align) {
        auto *l = textLabel(QString::number(v), color, 15, QFont::Bold);
        // Both values have the same fixed width and both bars the same stretch, so the centre
        // falls at the same place in every row, whether a value has one digit or three.
        l->setFixedWidth(40);
        l->setAlignment(align | Qt::AlignVCenter);
        return l;
    };
    // Two halves of equal width meeting at the centre, each a value and its bar.
    auto *halves = new QHBoxLayout;
    halves->setSpacing(4);
    halves->addWidget(value(row.home, AppTheme::kHome, Qt::AlignLeft));
    auto *home = new HalfBar(row.homeFraction, AppTheme::kHome, true);
    auto *away = new HalfBar(row.awayFraction, AppTheme::kAway, false);
    // Each half is linked separately, so the home bar gets only the home team's events for this
    // row and the away bar only the away team's.
    FigureLink::link(home, comparisonEvents(m_stats, index, kTeamHome), m_play);
    FigureLink::link(away, comparisonEvents(m_stats, index, kTeamAway), m_play);
    halves->addWidget(home, 1);
    halves->addWidget(away, 1);
    halves->addWidget(value(row.away, AppTheme::kAway, Qt::AlignRight));
    box->addLayout(halves);
    return w;
}

QWidget *VisualStatsScreen::topScorers(const ScorersCard &scorers, const QString &team)
{
    auto *frame = card();
    frame->setObjectName(QStringLiteral("scorersCard"));
    auto *box = new QVBoxLayout(frame);
    box->setContentsMargins(16, 14, 16, 14);
    box->setSpacing(10);
    // A team without scorers gets a card with one line of text, and neither the legend nor any bar
    // is built.
    if (scorers.rows.isEmpty()) {
        box->addWidget(textLabel(kNoScorerText, AppTheme::kMuted, 14));
        return frame;
    }
    // The legend explains the two colours of ScorerBar in the order in which they are drawn: amber
    // for counter-attacks, then the team colour.
    if (scorers.showsLegend) {
        auto *legend = new QHBoxLayout;
        legend->setSpacing(6);
        legend->addWidget(new Badge(AppTheme::kAmber, 10));
        legend->addWidget(textLabel(gamePhaseWord(GamePhase::CounterAttack), AppTheme::kMuted, 12));
        legend->addSpacing(14);
        legend->addWidget(new Badge(scorers.color, 10));
        legend->addWidget(textLabel(gamePhaseWord(GamePhase::SetAttack), AppTheme::kMuted, 12));
        legend->addStretch(1);
        box->addLayout(legend);
    }
    for (const ScorerRow &row : scorers.rows) {
        auto *line = new QHBoxLayout;
        line->setSpacing(10);
        line->addWidget(new Badge(scorers.color, 28, QString::number(row.number)));
        auto *bar = new ScorerBar(row, scorers.color);
        // The scorer is identified by team and shirt number together, as both teams may have a
        // player with the same number.
        FigureLink::link(bar, scorerEvents(m_stats, team, row.number), m_play);
        line->addWidget(bar, 1);
        auto *goals = textLabel(row.goalsText, AppTheme::kText, 14, QFont::Bold);
        // Each row is a layout of its own, so the minimum widths are what lines up the figures
        // from one row to the next. They are not fixed widths: a longer text still gets its room,
        // at the expense of the bar.
        goals->setMinimumWidth(52);
        line->addWidget(goals);
        auto *percent = textLabel(row.percentText, AppTheme::kMuted, 13);
        percent->setMinimumWidth(44);
        line->addWidget(percent);
        // Kept even when empty, so that the bars of every row end at the same place.
        auto *ca = textLabel(row.counterAttackText, AppTheme::kAmber, 13, QFont::Bold);
        ca->setMinimumWidth(52);
        line->addWidget(ca);
        box->addLayout(line);
    }
    return frame;
}

QWidget *VisualStatsScreen::buildTimelineSection()
{
    // The null result tells the constructor to leave the section out. This test must also come
    // before the loop below, which dereferences the timeline.
    if (!m_stats.timeline)
        return nullptr;
    auto *section = new QWidget;
    section->setObjectName(QStringLiteral("timelineSection"));
    auto *box = new QVBoxLayout(section);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(12);
    box->addWidget(sectionTitle(QStringLiteral("Frise chronologique")));
    for (const TimelinePeriod &period : *m_stats.timeline)
        box->addWidget(timelineHalf(period));
    box->addWidget(timelineLegend());
    return section;
}

QWidget *VisualStatsScreen::timelineHalf(const TimelinePeriod &period)
{
    auto *frame = card();
    frame->setObjectName(QStringLiteral("timelinePeriod"));
    auto *box = new QVBoxLayout(frame);
    box->setContentsMargins(16, 12, 16, 12);
    box->setSpacing(6);
    box->addWidget(textLabel(period.label, AppTheme::kText, 13, QFont::Bold));
    // Home is placed above away in every period, and both lanes go through the same function, so
    // their tracks share the same geometry.
    box->addWidget(timelineLane(period.home));
    box->addWidget(timelineLane(period.away));
    return frame;
}

QWidget *VisualStatsScreen::timelineLane(const TimelineLane &lane)
{
    auto *w = new QWidget;
    auto *row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    auto *name = teamName(lane.teamName, lane.color, AppTheme::textFont(12, QFont::Bold));
    // The fixed width makes all tracks start at the same x, so equal positions line up between the
    // two lanes and from period to period. A name that does not fit is shortened.
    name->setFixedWidth(kLaneNameWidth);
    row->addWidget(name, 0, Qt::AlignVCenter);
    auto *track = new TimelineTrack(lane);
    // The lane is copied into the lambda, which outlives this call and its reference parameter.
    // The track's width is read at each lookup because it changes with the window, and the dots
    // move with it. A point away from every dot gives an empty list.
    FigureLink::linkAreas(
        track,
        [this, lane, track](const QPointF &at) {
            const std::optional<TimelineDot> dot = dotAt(lane, at, track->width());
            return dot ? timelineDotEvents(m_stats, *dot) : QList<MatchEvent>();
        },
        m_play);
    row->addWidget(track, 1);
    return w;
}

// Finds the dot under a point given in the track's own coordinates, or nothing.
std::optional<TimelineDot> VisualStatsScreen::dotAt(const TimelineLane &lane, const QPointF &point, double trackWidth)
{
    constexpr double reach = 3; // a dot is small: a few pixels around it still take it
    // Searching from the last dot finds the one painted on top first. With dots starting at 100
    // and 105, a point at x = 107 on the line lies in both, and the later dot is returned.
    for (auto dot = lane.dots.crbegin(); dot != lane.dots.crend(); ++dot) {
        const QRectF area(timelineDotLeft(dot->position, trackWidth), kDotTop, kTimelineDotSize, kTimelineDotSize);
        // The margin widens the 10 px square on all sides: a dot starting at x = 100 takes points
        // from 97 to 113 across and from 3 to 19 down.
        if (area.adjusted(-reach, -reach, reach, reach).contains(point))
            return *dot;
    }
    return std::nullopt;
}

QWidget *VisualStatsScreen::timelineLegend()
{
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("timelineLegend"));
    auto *row = new QHBoxLayout(w);
    row->setContentsMargins(4, 0, 4, 0);
    row->setSpacing(6);
    for (const LegendEntry &entry : m_stats.timelineLegend) {
        // A badge without text is a plain dot, here 8 px wide and in the colour of its entry.
        row->addWidget(new Badge(entry.color, 8));
        row->addWidget(textLabel(entry.label, AppTheme::kMuted, 12));
        row->addSpacing(8);
    }
    // The stretch takes up the remaining width, which keeps the entries together on the left.
    row->addStretch(1);
    return w;
}

} // namespace velorix
