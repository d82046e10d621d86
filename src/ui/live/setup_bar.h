// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QWidget>

namespace velorix {

class MainScreenState;

// The bottom bar of setup mode: the way to "Mes matchs", the import of a received match, and
// "Lancer le match".
class SetupBar final : public QWidget {
    Q_OBJECT
public:
    explicit SetupBar(MainScreenState *state, QWidget *parent = nullptr);

signals:
    void savedMatchesRequested(); // "Mes matchs"
    void importRequested();       // "Importer un match reçu"

private:
    QPointer<MainScreenState> m_state;
};

} // namespace velorix
