#pragma once

#include <QPointer>
#include <QWidget>

class QListView;
class QStackedWidget;

namespace velorix {

class EventListModel;
class MainScreenState;

// The centre bottom of the live layout: the history header with "Annuler", and the event
// list, newest first (or the empty text).
class HistoryPanel final : public QWidget {
    Q_OBJECT
public:
    explicit HistoryPanel(MainScreenState *state, QWidget *parent = nullptr);
    void render();

private:
    QPointer<MainScreenState> m_state;
    EventListModel *m_model = nullptr;
    QStackedWidget *m_stack = nullptr;
    QListView *m_list = nullptr;
};

} // namespace velorix
