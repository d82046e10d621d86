// SPDX-License-Identifier: GPL-3.0-or-later
// Files received from outside, through the same three paths the fuzz targets run
// (fuzz/received_files.h): a match file written back, a match imported into the library, and
// a list of custom actions merged into the user's own.
#include "received_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>

using namespace velorix;
using namespace velorix::fuzzing;

namespace velorix::fuzzing {
void PrintTo(Outcome o, std::ostream *os)
{
    *os << (o == Outcome::Accepted ? "accepted" : "refused");
}
} // namespace velorix::fuzzing

namespace {

QByteArray fixture(const QString &name)
{
    QFile file(QStringLiteral(VELORIX_FIXTURES "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "cannot read " << name.toStdString();
    return file.readAll();
}

constexpr Outcome kRefused = Outcome::Refused;
constexpr Outcome kAccepted = Outcome::Accepted;

} // namespace

// Every input that once broke a fuzz target, and the hostile ones made by hand: each path
// refuses it or takes it whole, never anything else (an exception of the JSON library, a
// write-back that differs from itself, an entry that cannot be opened, an action changed).
TEST(ReceivedFiles, EveryHostileInputIsRefusedOrTakenWhole)
{
    const QFileInfoList files =
        QDir(QStringLiteral(VELORIX_FIXTURES "/fuzz")).entryInfoList({QStringLiteral("*.json")}, QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    for (const QFileInfo &file : files) {
        SCOPED_TRACE(file.fileName().toStdString());
        const QByteArray bytes = fixture(QStringLiteral("fuzz/") + file.fileName());
        EXPECT_NO_THROW(normalizeRoundTrip(bytes));
        EXPECT_NO_THROW(importReceivedMatch(bytes, scratch.filePath(QStringLiteral("library"))));
        EXPECT_NO_THROW(importReceivedActions(bytes, sampleCustomActions()));
    }
}

// Which path takes what: real files are taken by their own path only, and the limits of the
// format are refused or kept exactly.
TEST(ReceivedFiles, EachPathTakesItsOwnFilesAndRefusesWhatItCannotHold)
{
    struct Case {
        const char *file;
        Outcome writeBack, matchImport, actionsImport;
    };
    const Case cases[] = {
        {"snapshot_current.json", kAccepted, kAccepted, kRefused},
        {"snapshot_legacy.json", kAccepted, kAccepted, kRefused},
        {"report_match.json", kAccepted, kAccepted, kRefused},
        {"snapshot_without_database.json", kRefused, kRefused, kRefused},
        {"snapshot_number_too_large.json", kRefused, kRefused, kRefused},
        {"report_custom_actions.json", kRefused, kRefused, kAccepted},
        {"fuzz/invalid_utf8.json", kRefused, kRefused, kRefused},
        {"fuzz/lone_surrogate.json", kRefused, kRefused, kRefused},
        {"fuzz/deep_nesting.json", kRefused, kRefused, kRefused},
        {"fuzz/int64_overflow.json", kRefused, kRefused, kRefused},
        {"fuzz/beyond_uint64.json", kRefused, kRefused, kRefused},
        {"fuzz/int32_overflow.json", kRefused, kRefused, kRefused},
        {"fuzz/int64_extremes.json", kAccepted, kAccepted, kRefused},
        {"fuzz/nul_in_text.json", kAccepted, kAccepted, kRefused},
        {"fuzz/actions_colour_overflow.json", kRefused, kRefused, kRefused},
        {"fuzz/actions_clashing_labels.json", kRefused, kRefused, kAccepted},
    };
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        const QByteArray bytes = fixture(QString::fromUtf8(c.file));
        EXPECT_EQ(normalizeRoundTrip(bytes), c.writeBack);
        EXPECT_EQ(importReceivedMatch(bytes, scratch.filePath(QStringLiteral("library"))), c.matchImport);
        EXPECT_EQ(importReceivedActions(bytes, sampleCustomActions()), c.actionsImport);
    }
}
