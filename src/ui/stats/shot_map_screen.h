// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/court/court.h"
#include "core/stats/shot_map.h"
#include "core/stats/stats_inputs.h"
#include "ui/theme/screen_page.h"

#include <QWidget>

class QLabel;

namespace velorix {

class ChipRow;
class SummaryBox;
class ZoneTable;

// The court picture of the shot map, rounded at the corners, painted by ShotMapPainter.
class ShotMapWidget final : public QWidget {
    Q_OBJECT
public:
    explicit ShotMapWidget(QWidget *parent = nullptr);

    // Repaints only when something drawn changed.
    void setContent(const QList<ShotPoint> &points, const ZoneEfficiency &efficiency, ShotMapMode mode);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return qRound(width / kCourtAspect); }
    QSize sizeHint() const override { return {720, heightForWidth(720)}; } // the whole column
    // The court zone under a point of the picture.
    QString zoneAt(const QPointF &point) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<ShotPoint> m_points;
    ZoneEfficiency m_efficiency;
    ShotMapMode m_mode = ShotMapMode::Efficiency;
};

// "Carte de tirs": where a team's shots came from, by zone efficiency or by density, with
// filters on the team, a player, the phase of play and a zone. Only reads the match.
class ShotMapScreen final : public ScreenPage {
    Q_OBJECT
public:
    // `play`: a zone (on the map or in the table) and the summary play their shots.
    explicit ShotMapScreen(MatchStatsInputs inputs, PlayEvents play = {}, QWidget *parent = nullptr);

    const ShotMapModel &model() const { return m_model; }

private:
    void rebuild();

    ShotMapModel m_model;
    PlayEvents m_play;
    ChipRow *m_teams;
    ChipRow *m_players;
    ChipRow *m_phases;
    ChipRow *m_zones;
    ChipRow *m_modes;
    ShotMapWidget *m_map;
    QLabel *m_legend;
    QLabel *m_caption;
    QLabel *m_note;
    SummaryBox *m_summary;
    ZoneTable *m_table;
};

} // namespace velorix
