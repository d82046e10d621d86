// SPDX-License-Identifier: GPL-3.0-or-later
// A list of custom actions received from another coach, merged into the user's own.
#include "received_files.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const QList<velorix::CustomActionMeta> current = velorix::fuzzing::sampleCustomActions();
    velorix::fuzzing::importReceivedActions(
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)), current);
    return 0;
}
