// SPDX-License-Identifier: GPL-3.0-or-later
// A match file from anywhere (an autosave, a library entry, a hand-edited file): read,
// restored, written back, read and written back again.
#include "received_files.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // Anything but a refusal escaping here (BrokenInvariant included) ends the run as a finding.
    velorix::fuzzing::normalizeRoundTrip(
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)));
    return 0;
}
