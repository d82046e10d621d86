// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the app does with a file it did not write: the three ways a received or hand-edited
// file comes in. The fuzz targets run them on random bytes, and the tests replay every
// input they ever broke on (tests/fixtures/fuzz/), so both exercise the same code.
//
// A file the app refuses is a normal outcome. A broken promise (a write-back that differs
// from itself, a library entry that cannot be opened, a user's action changed) throws
// BrokenInvariant; anything else escaping (an exception of the JSON library, a crash) is a
// fault of its own.

#include "core/model/custom_action.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <stdexcept>

namespace velorix::fuzzing {

class BrokenInvariant : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

enum class Outcome { Refused, Accepted };

// Decode, restore on a blank match, write back; the text written back must read again and
// write back to the same bytes (what "velorix check --normalize" prints).
Outcome normalizeRoundTrip(const QByteArray &bytes);

// "Importer un match reçu" into the library folder `folder` (emptied first): the checks
// before the library takes it, the entry stored, then the library listed again, where the
// entry must be found once and open as the received match.
Outcome importReceivedMatch(const QByteArray &bytes, const QString &folder);

// The custom-action import merged into `current` (ids unique): ids stay unique and every
// action of `current` stays first, unchanged.
Outcome importReceivedActions(const QByteArray &bytes, const QList<CustomActionMeta> &current);

// A short list of the user's own actions, to merge into.
QList<CustomActionMeta> sampleCustomActions();

} // namespace velorix::fuzzing
