// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ports/screen_ports.h"

namespace velorix {

// Answers the clock port from the system clock through Qt, so readings can jump backwards.
qint64 SystemWallClock::nowMs() const
{
    return QDateTime::currentMSecsSinceEpoch();
}

QDateTime SystemWallClock::nowLocal() const
{
    return QDateTime::currentDateTime();
}

} // namespace velorix
