// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

namespace velorix {

// Shown instead of the live layout on a window too narrow for it (a phone held upright).
class RotatePrompt final : public QWidget {
    Q_OBJECT
public:
    explicit RotatePrompt(QWidget *parent = nullptr);
};

} // namespace velorix
