// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/stats/goalkeeper_map.h"
#include "core/stats/stats_inputs.h"
#include "ui/theme/screen_page.h"

#include <QWidget>

class QLabel;

namespace velorix {

class ChipRow;
class SummaryBox;
class ZoneTable;

// The goal mouth as a 3 × 3 grid of cells, each showing its save percentage on its colour.
class CageGridWidget final : public QWidget {
    Q_OBJECT
public:
    static constexpr double kAspect = 1.6;
    static constexpr int kHintWidth = 720; // the whole column

    explicit CageGridWidget(QWidget *parent = nullptr);
    void setCells(const QList<CageCell> &cells);
    const QList<CageCell> &cells() const { return m_cells; }
    // The goal zone under a point of the picture; empty on the frame.
    QString zoneAt(const QPointF &point) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return qRound(width / kAspect); }
    QSize sizeHint() const override { return {kHintWidth, heightForWidth(kHintWidth)}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<CageCell> m_cells;
};

// "Statistiques gardien": saves against shots faced, per zone of the goal, for a team's
// goalkeepers or one of them. Only reads the match.
class GoalkeeperMapScreen final : public ScreenPage {
    Q_OBJECT
public:
    // `play`: a goal zone (on the picture or in the table) and the summary play their shots.
    explicit GoalkeeperMapScreen(MatchStatsInputs inputs, PlayEvents play = {}, QWidget *parent = nullptr);

    const GoalkeeperMapModel &model() const { return m_model; }

private:
    void rebuild();

    GoalkeeperMapModel m_model;
    PlayEvents m_play;
    ChipRow *m_teams;
    ChipRow *m_goalkeepers;
    QLabel *m_noGoalkeeper;
    QWidget *m_details; // everything under the filters, hidden without a goalkeeper
    CageGridWidget *m_grid;
    QLabel *m_note;
    SummaryBox *m_summary;
    ZoneTable *m_table;
};

} // namespace velorix
