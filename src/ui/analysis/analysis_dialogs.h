// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/analysis/analysis_presenter.h"
#include "ui/theme/choice_dialog.h"

#include <optional>

class QLabel;

namespace velorix {

// "Corriger l'horodatage": nudges a working copy of an action's match time and video position;
// nothing changes before a button closes it.
class TimeCorrectionDialog final : public ChoiceDialog {
    Q_OBJECT
public:
    // What closed the dialog (exec()'s result).
    enum Outcome { Cancelled = 0, Saved = 1, AnchorConfirmed = 2, AnchorRemoved = 3 };

    TimeCorrectionDialog(QWidget *parent, const TimeCorrection &correction, const QString &eventLabel);
    const TimeCorrection &correction() const { return m_correction; }

private:
    void showTimes();

    TimeCorrection m_correction;
    QLabel *m_matchTime;
    QLabel *m_videoTime = nullptr;
};

// "Renommer « {label} »", telling how many sequences carry it: the field's text for
// "Renommer", nothing otherwise.
std::optional<QString> askRenameLabel(QWidget *parent, const QString &label, int sequenceCount);
// "Renommer cette séquence", under the sequence's "{start} · {duration}".
std::optional<QString> askRenameSequence(QWidget *parent, const VideoSequence &sequence);

} // namespace velorix
