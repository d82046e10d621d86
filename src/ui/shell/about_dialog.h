// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/theme/themed_dialog.h"

namespace velorix {

// Name, purpose, version and build number of the application, and its licence.
class AboutDialog final : public ThemedDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget *parent = nullptr);
};

// "Version 0.1.0 (42)", from the values the build wrote into build_info.h.
QString aboutVersionText();

// The licence, in one sentence: free software under the GNU GPL, version 3 or later.
QString aboutLicenceText();

// Opens the About dialog over `parent`, window-modal, and returns at once.
void showAbout(QWidget *parent);

} // namespace velorix
