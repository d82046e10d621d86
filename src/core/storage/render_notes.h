// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <memory>

class QLockFile;

namespace velorix {

// Where a reel is written until it is whole: hidden beside it, ".{name}.part", so that putting
// it in place is a rename on the same disk.
QString reelPartPath(const QString &outputPath);
// Where the muxer gathers the index of the reel written to `partPath`, beside it, until it
// moves it to the front of the file.
QString reelIndexPath(const QString &partPath);

// A reel being written, noted in `folder` (in the app data folder) from before its first byte
// until its part and index are gone or in place: what finds them again after the process was
// killed midway. The note is held under a lock that dies with its process, so that a render
// still running elsewhere (the window and "velorix render" side by side) is never taken for a
// dead one.
class RenderNote final {
public:
    // None, logged, when the note cannot be written: the render goes on without one.
    static std::unique_ptr<RenderNote> begin(const QString &folder, const QString &partPath);
    // Removes the note and its lock.
    ~RenderNote();

private:
    RenderNote(std::unique_ptr<QLockFile> lock, QString path);

    std::unique_ptr<QLockFile> m_lock;
    QString m_path;
};

// Deletes the part and index of every render noted in `folder` whose process is gone, then its
// note. A note is untrusted: only a hidden "….part" directly in the absolute folder it names and
// that part's ".index", plain files both, are ever deleted. Returns how many files went.
int removeRenderLeftovers(const QString &folder);

} // namespace velorix
