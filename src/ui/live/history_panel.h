// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QWidget>

class QListView;
class QStackedWidget;

namespace velorix {

class EventListModel;
class EventRowDelegate;
class MainScreenState;
class TimelineStrip;

// The centre bottom of the live layout: the timeline strip, the history header with "Annuler",
// and the event list, newest first (or the empty text). A tap on a row jumps the video to it;
// its anchor button pins it to the picture shown.
class HistoryPanel final : public QWidget {
    Q_OBJECT
public:
    explicit HistoryPanel(MainScreenState *state, QWidget *parent = nullptr);
    void render();
    QListView *list() const { return m_list; }
    TimelineStrip *timeline() const { return m_timeline; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rowTapped(const QModelIndex &index, const QPoint &pos);

    QPointer<MainScreenState> m_state;
    EventListModel *m_model = nullptr;
    QStackedWidget *m_stack = nullptr;
    QListView *m_list = nullptr;
    EventRowDelegate *m_delegate = nullptr;
    TimelineStrip *m_timeline = nullptr;
};

} // namespace velorix
