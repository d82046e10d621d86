// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/analysis/analysis_filters.h"
#include "core/model/custom_action.h"
#include "core/model/match_event.h"
#include "core/model/video_records.h"

#include <QObject>
#include <QPointer>
#include <QVariant>
#include <array>

namespace velorix {

class MainScreenState;

enum class AnalysisView { Actions, Sequences, Annotations };

// Where the match video stands for the screen: none, still opening, a live stream (which cannot be
// sought), or ready to be played from.
enum class AnalysisVideo { None, Opening, LiveStream, Ready };

// One filter chip: its text, whether it is the current choice, its colour when chosen, and the
// value it sets (an invalid QVariant for "Toutes" / "Tous").
struct AnalysisChip {
    QString text;
    bool selected = false;
    quint32 color = 0;
    QVariant value;
    bool operator==(const AnalysisChip &) const = default;
};

enum class ChipRowKind { Team, Action, Phase, Player, Label };

struct AnalysisChipRow {
    ChipRowKind kind;
    QString caption;
    QList<AnalysisChip> chips;
    bool operator==(const AnalysisChipRow &) const = default;
};

// What one action row shows.
struct AnalysisActionRow {
    QString icon;
    quint32 color = 0;
    QString teamLine;   // "{team} · #{n}" or "{team} · Banc"
    QString detailLine; // "{time} · {label}"
    QString label;      // the event's label alone
    bool anchor = false;
    bool hasVoiceNote = false;
};

// The working copy of the time-correction dialog: the event's match time and video position,
// nudged by whole seconds and never below zero.
class TimeCorrection final {
public:
    static constexpr std::array<int, 6> kStepsSeconds{-10, -5, -1, 1, 5, 10};
    // "-10s", "+1s".
    static QString stepText(int seconds);

    TimeCorrection(qsizetype index, const MatchEvent &event);

    void nudge(int seconds);
    qint64 matchTimeMs() const { return m_matchTimeMs; }
    std::optional<qint64> videoPositionMs() const { return m_videoPositionMs; }
    qsizetype index() const { return m_index; }
    const MatchEvent &event() const { return m_event; }

private:
    qsizetype m_index;
    MatchEvent m_event;
    qint64 m_matchTimeMs;
    std::optional<qint64> m_videoPositionMs;
};

// What the analysis screen shows of the match and what it does to it. It owns no match data:
// it reads the match's lists again after every change, and every edit goes to the part of the
// match that owns it. The filters and the view live as long as the screen.
class AnalysisPresenter final : public QObject {
    Q_OBJECT
public:
    static constexpr quint32 kDefaultChipColor = 0xFF2E7DD7;

    // `videoSeekable` fixes whether the video can be played from; none follows the match's video
    // as it opens, fails or goes.
    AnalysisPresenter(MainScreenState &state, std::optional<bool> videoSeekable, QObject *parent = nullptr);

    AnalysisVideo video() const { return m_video; }
    bool videoSeekable() const { return m_video == AnalysisVideo::Ready; }
    // The banner over the screen while the video cannot be played from; empty once it can.
    QString videoBannerText() const;

    AnalysisView view() const { return m_view; }
    void setView(AnalysisView view);
    // "Actions", "Séquences ({n})", "Annotations ({n})".
    QList<AnalysisChip> viewChips() const;

    // A tap on a chip of `kind` setting `value`. Choosing a team clears the player.
    void choose(ChipRowKind kind, const QVariant &value);
    const AnalysisFilters &filters() const { return m_filters; }
    const std::optional<QString> &labelFilter() const { return m_labelFilter; }

    // Actions: the filter rows shown, the filtered events, one row's texts.
    const QList<AnalysisChipRow> &actionChipRows() const { return m_actionRows; }
    const QList<qsizetype> &filteredIndexes() const { return m_filtered; }
    QList<MatchEvent> filteredEvents() const;
    const MatchEvent &filteredEvent(int row) const;
    AnalysisActionRow actionRow(int row) const;
    QString actionCountText() const;
    bool highlightsAvailable() const { return videoSeekable() && !m_filtered.isEmpty(); }

    // Sequences.
    const AnalysisChipRow &labelRow() const { return m_labelRow; }
    bool hasSequences() const;
    const QList<VideoSequence> &shownSequences() const { return m_sequences; }
    QString sequenceCountText() const;
    // "{start} · {duration}", then " · {note}" when `withNote` and there is one.
    static QString sequenceLine(const VideoSequence &sequence, bool withNote = true);
    QString emptySequencesText() const;
    bool sequencesPlayable() const { return videoSeekable() && !m_sequences.isEmpty(); }
    int sequencesWithLabel(const QString &label) const;

    // Annotations.
    const QList<VideoAnnotation> &shownAnnotations() const { return m_annotations; }
    QString annotationCountText() const;
    static QString strokeCountText(const VideoAnnotation &annotation);
    QString emptyAnnotationsText() const;

    // Edits, each through the match.
    void seekToEvent(int row);
    void showVoiceNote(int row);
    TimeCorrection timeCorrection(int row) const;
    void saveTimeCorrection(const TimeCorrection &correction);
    void confirmAnchor(const TimeCorrection &correction);
    void removeAnchor(const TimeCorrection &correction);
    // The filter follows a renamed label when it showed it and the new name is not blank.
    void renameLabel(const QString &oldLabel, const QString &text);
    void renameSequence(const QString &id, const QString &text);
    void deleteSequence(const QString &id);
    void reviewAnnotation(const VideoAnnotation &annotation);
    void deleteAnnotation(const QString &id);

    // Reads the match's lists again; runs after every change of the match.
    void rebuild();

signals:
    void changed();

private:
    void buildActionRows();
    AnalysisChip chip(const QString &text, bool selected, quint32 color, const QVariant &value) const;

    QPointer<MainScreenState> m_state;
    bool m_followsVideo;
    AnalysisVideo m_video;
    AnalysisView m_view = AnalysisView::Actions;
    AnalysisFilters m_filters;
    std::optional<QString> m_labelFilter;

    QList<AnalysisChipRow> m_actionRows;
    QList<qsizetype> m_filtered;
    AnalysisChipRow m_labelRow{ChipRowKind::Label, QStringLiteral("\u00c9tiquette"), {}};
    QList<VideoSequence> m_sequences;
    QList<VideoAnnotation> m_annotations;
    // What the last changed() showed of the match.
    bool m_shownOnce = false;
    QList<MatchEvent> m_shownEvents;
    QList<VideoSequence> m_shownSequences;
    QList<VideoAnnotation> m_shownAnnotations;
    QList<CustomActionMeta> m_shownCustomActions;
};

} // namespace velorix
