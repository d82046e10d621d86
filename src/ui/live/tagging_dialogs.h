// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/ports/dialog_ports.h"
#include "ui/theme/themed_dialog.h"

#include <QList>
#include <optional>

class QLabel;
class QPushButton;
class QScrollArea;

namespace velorix {

// A choice dialog of the tagging flows: a title and a centred, wrapping row of buttons, one
// of which must be pressed. Keys 1 to 6 press the buttons in order; each shows its key.
class ChoiceSetDialog final : public ThemedDialog {
    Q_OBJECT
public:
    ChoiceSetDialog(const ChoiceSet &choices, QWidget *parent = nullptr);
    // The value of the button pressed; empty until one is.
    const QString &value() const { return m_value; }
    void reject() override {} // no way out but a button
    void setVisible(bool visible) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void choose(int index);
    ChoiceSet m_choices;
    QString m_value;
};

// "Qui a fait : … ?": the roster as 54-pixel squares, five a row from the left, goalkeepers
// marked, with "Jeu passif (collectif)" first when offered. The card is as tall as the rows. Digits typed on a keyboard
// show as typed and Enter takes that number when it is on the roster (0 for passive play where offered); Escape
// dismisses.
class PlayerPickerDialog final : public ThemedDialog {
    Q_OBJECT
public:
    PlayerPickerDialog(const QString &title, const QList<int> &roster, const QList<int> &goalkeepers, bool passivePlay,
                       QWidget *parent = nullptr);
    std::optional<int> chosen() const { return m_chosen; }
    const QString &typed() const { return m_typed; }
    void setVisible(bool visible) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void choose(int number);
    void showTyped();
    void fitCard();
    QList<int> m_roster;
    bool m_passivePlay;
    std::optional<int> m_chosen;
    QString m_typed;
    QLabel *m_typedLabel = nullptr;
    QScrollArea *m_rows = nullptr;
};

} // namespace velorix
