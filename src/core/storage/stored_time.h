// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QString>

namespace velorix {

// Local date-time as stored in files: 2026-03-14T15:04:05.123, with three more digits when
// `microseconds` (the part below the millisecond, 0..999) is not zero. QDateTime holds
// milliseconds only, so callers passing a QDateTime alone always get the short form.
QString isoLocalDateTime(const QDateTime &t, int microseconds = 0);

} // namespace velorix
