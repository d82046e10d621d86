// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/storage/library_entry.h"

namespace velorix {

// What "Mes matchs" and the setup screen ask of the match exchange: sending a saved match to
// another user, and adding a received one to the library.
class SavedMatchesActions {
public:
    virtual ~SavedMatchesActions() = default;
    // `entry` is a decoded library entry, as listed.
    virtual void exportMatch(const LibraryEntry &entry) = 0;
    // True when a match was added to the library.
    virtual bool importMatch() = 0;
};

} // namespace velorix
