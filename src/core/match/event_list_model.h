// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractListModel>
#include <QPointer>

namespace velorix {

class MainScreenState;

// The live event list: every event, newest first, as the rows show it.
class EventListModel final : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role {
        TeamLineRole = Qt::UserRole + 1, // "HOME NAME · #9" or "… · Banc / Équipe"
        DetailLineRole,                  // "12:34 · But (Aile G) · Attaque placée"
        IconRole,                        // Material icon name
        ColorRole,                       // ARGB as quint32
        AnchorRole,                      // videoSyncAnchor
        EventIndexRole,                  // index in the match's event list
    };

    explicit EventListModel(MainScreenState *state, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    // Re-reads the state; called on every change of the match.
    void refresh();

private:
    QPointer<MainScreenState> m_state;
    qsizetype m_rows = 0;
};

} // namespace velorix
