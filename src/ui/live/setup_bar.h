#pragma once

#include <QPointer>
#include <QWidget>

namespace velorix {

class MainScreenState;

// The bottom bar of setup mode, with "Lancer le match".
class SetupBar final : public QWidget {
    Q_OBJECT
public:
    explicit SetupBar(MainScreenState *state, QWidget *parent = nullptr);

private:
    QPointer<MainScreenState> m_state;
};

} // namespace velorix
