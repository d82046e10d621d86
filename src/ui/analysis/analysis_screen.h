// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/analysis/analysis_presenter.h"
#include "ui/theme/screen_page.h"

#include <QHash>
#include <QList>
#include <functional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace velorix {

class AnalysisActionList;
class ChipRowWidget;
class MainScreenState;

// "Analyse vidéo": the match's actions filtered by team, action, phase and player, its marked
// sequences by label, and its drawn annotations. It shows what the presenter reads of the
// match and sends every edit back through it; it keeps no match data of its own. A tap on an
// action or an annotation leaves the screen for the video.
class AnalysisScreen final : public ScreenPage {
    Q_OBJECT
public:
    // `videoSeekable`: as for the presenter, none follows the match's video.
    AnalysisScreen(MainScreenState &state, std::optional<bool> videoSeekable, QWidget *parent = nullptr);

    // Opens the screen over the window of `from`, on the match of `state`.
    static AnalysisScreen *open(QWidget *from, MainScreenState &state);

    AnalysisPresenter &presenter() { return *m_presenter; }
    ChipRowWidget *viewChips() const { return m_viewChips; }
    // The banner over the views while the video cannot be played from.
    QWidget *videoBanner() const { return m_banner; }
    QString videoBannerText() const;
    QList<ChipRowWidget *> actionChipRows() const { return m_actionChipRows; }
    ChipRowWidget *labelChips() const { return m_labelChips; }
    AnalysisActionList *actionList() const { return m_actionList; }
    QPushButton *highlightsButton() const { return m_highlights; }
    QPushButton *sequencesButton() const { return m_playSequences; }
    QPushButton *exportHighlightsButton() const { return m_exportHighlights; }
    QPushButton *exportSequencesButton() const { return m_exportSequences; }
    // The rows of the sequences or annotations view, in order.
    QList<QWidget *> sequenceRows() const { return m_sequenceRows; }
    QList<QWidget *> annotationRows() const { return m_annotationRows; }

    // The dialogs of the screen, each changing the match only through the presenter.
    void showAdjustTimeDialog(int row);
    void showRenameLabelDialog(const QString &label);
    void showRenameSingleSequenceDialog(const VideoSequence &sequence);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    // "Lire les temps forts": the filtered actions, in order.
    void highlightsRequested(QList<MatchEvent> events);
    // "Lire les séquences" (the filtered sequences), or one sequence's row.
    void sequencesRequested(QList<VideoSequence> sequences);
    // "Exporter en vidéo" beside either: the same lists, to a video file.
    void highlightsExportRequested(QList<MatchEvent> events);
    void sequencesExportRequested(QList<VideoSequence> sequences);

private:
    void render();
    void renderActions();
    void renderSequences();
    void renderAnnotations();
    QWidget *buildActionsView();
    QWidget *buildSequencesView();
    QWidget *buildAnnotationsView();
    QWidget *sequenceRow(const VideoSequence &sequence);
    QWidget *annotationRow(const VideoAnnotation &annotation);

    // A row reacting to a tap as a whole (sequence and annotation rows, when seekable).
    void makeTappable(QWidget *row, std::function<void()> tap);

    AnalysisPresenter *m_presenter;
    QHash<QObject *, std::function<void()>> m_rowTaps;
    ChipRowWidget *m_viewChips = nullptr;
    QWidget *m_banner = nullptr;
    QLabel *m_bannerText = nullptr;

    QWidget *m_actionsView = nullptr;
    QVBoxLayout *m_actionChipsLayout = nullptr;
    QList<ChipRowWidget *> m_actionChipRows;
    QLabel *m_actionCount = nullptr;
    QPushButton *m_highlights = nullptr;
    QPushButton *m_exportHighlights = nullptr;
    AnalysisActionList *m_actionList = nullptr;
    QLabel *m_noAction = nullptr;

    QWidget *m_sequencesView = nullptr;
    ChipRowWidget *m_labelChips = nullptr;
    QLabel *m_labelHint = nullptr;
    QLabel *m_sequenceCount = nullptr;
    QPushButton *m_playSequences = nullptr;
    QPushButton *m_exportSequences = nullptr;
    QVBoxLayout *m_sequenceList = nullptr;
    QList<QWidget *> m_sequenceRows;
    QLabel *m_noSequence = nullptr;

    QWidget *m_annotationsView = nullptr;
    QLabel *m_annotationCount = nullptr;
    QVBoxLayout *m_annotationList = nullptr;
    QList<QWidget *> m_annotationRows;
    QLabel *m_noAnnotation = nullptr;
};

} // namespace velorix
