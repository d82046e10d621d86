// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/analysis/analysis_presenter.h"

#include <QAbstractListModel>
#include <QListView>
#include <QPointer>
#include <QStyledItemDelegate>

namespace velorix {

// The filtered actions of the analysis screen, one row per event, read from the presenter
// when a row is painted: filtering a long match costs a reset, not a row built per event.
class AnalysisActionModel final : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { RowRole = Qt::UserRole + 1 };
    explicit AnalysisActionModel(AnalysisPresenter &presenter, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    // The presenter's list changed.
    void reload();

private:
    QPointer<AnalysisPresenter> m_presenter;
};

// Paints one action: icon disc, the two lines, then the time-correction and voice-note
// buttons and, when the video can be sought, the play icon.
class AnalysisActionDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 60;
    AnalysisActionDelegate(bool seekable, QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

    // Where the buttons of a row drawn in `row` lie.
    QRect timeButtonRect(const QRect &row) const;
    QRect voiceButtonRect(const QRect &row) const;
    void setSeekable(bool seekable) { m_seekable = seekable; }

private:
    int trailingWidth() const;
    bool m_seekable;
};

// The list of actions, as tall as its rows: it scrolls with the page around it.
class AnalysisActionList final : public QListView {
    Q_OBJECT
public:
    AnalysisActionList(AnalysisPresenter &presenter, QWidget *parent = nullptr);
    AnalysisActionDelegate *actionDelegate() const { return m_delegate; }
    void reload();
    // The video became ready to be played from, or went: rows gain or lose their play icon and tap.
    void setSeekable(bool seekable);
    QRect rowRect(int row) const { return visualRect(m_model->index(row)); }
    QSize sizeHint() const override;

signals:
    void rowTapped(int row);
    void timeCorrectionPressed(int row);
    void voiceNotePressed(int row);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_seekable;
    AnalysisActionModel *m_model;
    AnalysisActionDelegate *m_delegate;
};

} // namespace velorix

Q_DECLARE_METATYPE(velorix::AnalysisActionRow)
