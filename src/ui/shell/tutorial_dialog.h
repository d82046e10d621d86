// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/theme/themed_dialog.h"

class QLabel;
class QPushButton;

namespace velorix {

// The step-by-step tour of the application, 13 steps, always starting at the first.
class TutorialDialog final : public ThemedDialog {
    Q_OBJECT
public:
    static constexpr int kStepCount = 13;

    // `cameraOffered`: the setup offers the camera source (a camera was found).
    explicit TutorialDialog(QWidget *parent = nullptr, bool cameraOffered = false);

private:
    void showStep(int index);
    void holdSizeAcrossSteps();

    int m_step = 0; // 0-based
    QString m_videoSources;
    QLabel *m_counter = nullptr;
    QLabel *m_icon = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_text = nullptr;
    QPushButton *m_previous = nullptr;
    QPushButton *m_next = nullptr;
};

// The video sources the setup offers, as the tutorial names them: "Fichier ou Live",
// "Fichier, Live ou Caméra"...
QString tutorialVideoSources(bool youtube, bool camera);

// Opens the tutorial over `parent`, window-modal, and returns at once.
void showTutorial(QWidget *parent, bool cameraOffered);

} // namespace velorix
