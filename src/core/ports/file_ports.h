// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/storage/library_entry.h"

#include <QRectF>
#include <QString>
#include <QStringList>
#include <optional>

namespace velorix {

// The platform's file picker.
class FilePicker {
public:
    virtual ~FilePicker() = default;
    // One video file (videoFileExtensions()); nothing when cancelled.
    virtual std::optional<QString> pickVideoFile() = 0;
    // One "*.json" file, the exchange files of matches and custom actions; nothing when
    // cancelled. Only a filter: the path the user ends with may have any extension.
    virtual std::optional<QString> pickJsonFile() = 0;
};

// The platform's share sheet: hands files on, with a subject and an optional text. `anchor`
// is the rectangle, in the live screen's coordinates, a popover points at on a large screen.
class SharePort {
public:
    virtual ~SharePort() = default;
    virtual void shareFiles(const QStringList &paths, const QString &subject, const std::optional<QString> &text,
                            const QRectF &anchor) = 0;
};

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
