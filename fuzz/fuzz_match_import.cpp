// SPDX-License-Identifier: GPL-3.0-or-later
// A match received from another coach, imported into a library folder of its own.
#include "received_files.h"

#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // One folder for the whole run (under TMPDIR, which scripts/fuzz.sh points at memory when
    // it can: every import syncs its file), emptied before each input.
    static const QTemporaryDir folder;
    if (!folder.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        std::abort();
    }
    velorix::fuzzing::importReceivedMatch(
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)), folder.filePath("library"));
    return 0;
}
