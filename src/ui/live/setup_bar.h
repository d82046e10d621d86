#pragma once

#include <QPointer>
#include <QWidget>

namespace velorix {

class MainScreenState;

// The bottom bar of setup mode: "Importer un match reçu" and "Lancer le match".
class SetupBar final : public QWidget {
    Q_OBJECT
public:
    explicit SetupBar(MainScreenState *state, QWidget *parent = nullptr);

signals:
    // A received match went into the library: the saved matches are worth showing.
    void savedMatchesRequested();

private:
    QPointer<MainScreenState> m_state;
};

} // namespace velorix
