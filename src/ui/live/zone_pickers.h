// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/court/court.h"
#include "core/model/action_catalogue.h"
#include "ui/theme/themed_dialog.h"

#include <QWidget>
#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace velorix {

// The court picture of the pickers: tapping it selects a point, shown by an amber marker.
class CourtPicture final : public QWidget {
    Q_OBJECT
public:
    explicit CourtPicture(QWidget *parent = nullptr);
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return qRound(width / kCourtAspect); }
    QSize sizeHint() const override { return {328, heightForWidth(328)}; }
    const std::optional<CourtTap> &tap() const { return m_tap; }

signals:
    void tapped(const CourtTap &tap);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    std::optional<CourtTap> m_tap;
};

// The frame the three pickers share: a title, a hint, the picture, the zone line, buttons.
// None closes by Escape or a tap outside: only its own buttons close it.
class ZonePickerDialog : public ThemedDialog {
    Q_OBJECT
public:
    void reject() override {}

protected:
    ZonePickerDialog(const QString &title, const QString &hint, int width, QWidget *parent);
    QVBoxLayout *body() const { return m_body; }
    // The zone line, for the picker to place under what is tapped.
    QLabel *zoneLine() const { return m_zoneLine; }
    // "Zone : …" once chosen; `none` before.
    void showZone(const std::optional<QString> &zone, const QString &none);
    QPushButton *addButton(const QString &text, const QString &objectName, bool filled);

private:
    QVBoxLayout *m_body;
    QLabel *m_zoneLine;
    QWidget *m_buttons;
};

// Where a goal or a missed shot came from, and in which phase of play.
class ShotCourtDialog final : public ZonePickerDialog {
    Q_OBJECT
public:
    ShotCourtDialog(const QString &kind, int player, QWidget *parent = nullptr);
    const std::optional<ShotLocation> &location() const { return m_location; }

private:
    void setPhase(const QString &code);
    CourtPicture *m_court;
    QPushButton *m_counterAttack;
    QPushButton *m_setAttack;
    QString m_phase = kPhaseSetAttack;
    std::optional<ShotLocation> m_location;
};

// Where on the court a ball was lost.
class TurnoverZoneDialog final : public ZonePickerDialog {
    Q_OBJECT
public:
    TurnoverZoneDialog(int player, QWidget *parent = nullptr);
    const std::optional<QString> &zone() const { return m_zone; }

private:
    std::optional<QString> m_zone;
};

// Where in the goal a shot went in or was stopped: the 3 × 3 cells of the goal mouth.
class GoalZoneDialog final : public ZonePickerDialog {
    Q_OBJECT
public:
    GoalZoneDialog(const QString &kind, int player, QWidget *parent = nullptr);
    const std::optional<QString> &zone() const { return m_zone; }

private:
    std::optional<QString> m_selected;
    std::optional<QString> m_zone;
};

} // namespace velorix
