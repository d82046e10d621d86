#pragma once

#include <QString>

namespace velorix {

// A library identifier names a file inside the library folder, so it must be a plain name:
// identifiers come from files and exchanges, and "../x" must never reach outside.
bool isPlainLibraryId(const QString &id);

} // namespace velorix
