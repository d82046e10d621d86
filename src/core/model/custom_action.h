// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/model/palette.h"

#include <QColor>
#include <QString>

namespace velorix {

// A user-defined action; its id ("🏷️ " + label) is the whole title of its events.
struct CustomActionMeta {
    QString id;
    QString label;
    quint32 colorValue = palette::kPrimary;

    QColor color() const { return QColor::fromRgba(colorValue); }
    static QString idForLabel(const QString &label);
    bool operator==(const CustomActionMeta &) const = default;
};

} // namespace velorix
