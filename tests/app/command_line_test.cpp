// The command-line tools: check and normalise match files.

#include "app/command_line.h"
#include "build_info.h"
#include "support/file_helpers.h"

namespace velorix::testing {
namespace {

struct CliRun {
    int code;
    QString out;
    QString err;
};

CliRun run(const QStringList &args)
{
    QString out;
    QString err;
    QTextStream o(&out);
    QTextStream e(&err);
    const int code = runCommandLine(args, o, e);
    o.flush();
    e.flush();
    return {code, out, err};
}

QString fixture(const char *name)
{
    return QStringLiteral(VELORIX_FIXTURES "/") + QLatin1String(name);
}

TEST(CommandLine, ChecksMatchFilesWithTheAppsOwnReader)
{
    struct Case {
        const char *file;
        int code;
        QString expected; // in stdout for success, in stderr for failure
    };
    const Case cases[] = {
        {"snapshot_current.json", 0, QStringLiteral("OK : 4 événement(s)")},
        {"snapshot_legacy.json", 0, QStringLiteral("OK : 2 événement(s)")},
        {"snapshot_fractional_timestamp.json", 1, QStringLiteral("database[1].timestampMs")},
        {"snapshot_string_roster.json", 1, QStringLiteral("awayRoster")},
        {"snapshot_without_database.json", 1, QStringLiteral("database")},
        {"no_such_file.json", 1, QStringLiteral("no_such_file.json")},
    };
    for (const Case &c : cases) {
        const CliRun r = run({QStringLiteral("check"), fixture(c.file)});
        EXPECT_EQ(r.code, c.code) << c.file;
        EXPECT_TRUE((c.code == 0 ? r.out : r.err).contains(c.expected))
            << c.file << ": " << r.out.toStdString() << r.err.toStdString();
    }
}

TEST(CommandLine, NormalizeWritesWhatTheAppWouldWrite)
{
    const CliRun r = run({QStringLiteral("check"), fixture("snapshot_legacy.json"), QStringLiteral("--normalize")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.count(QLatin1Char('\n')), 1);
    const Json j = decodeJson(r.out.trimmed().toUtf8());
    EXPECT_EQ(j["homeScore"], 2); // legacy keys come out under their current names
    EXPECT_EQ(j["homeGoalies"], Json::array({1, 12}));
    EXPECT_FALSE(j.contains("orvaneScore"));
    EXPECT_EQ(j["halfDuration"], "30");
    EXPECT_EQ(j["database"][0]["shotX"].dump(), "0.0");

    EXPECT_EQ(
        run({QStringLiteral("check"), QStringLiteral("--normalize"), fixture("snapshot_without_database.json")}).code,
        1);
}

TEST(CommandLine, HelpVersionAndNothingToDo)
{
    EXPECT_EQ(run({}).code, kOpenWindow);
    const CliRun version = run({QStringLiteral("--version")});
    EXPECT_EQ(version.code, 0);
    EXPECT_TRUE(version.out.contains(QStringLiteral(VELORIX_VERSION)));
    EXPECT_TRUE(version.out.contains(QStringLiteral(VELORIX_BUILD_NUMBER)));
    const CliRun help = run({QStringLiteral("--help")});
    EXPECT_EQ(help.code, 0);
    EXPECT_TRUE(help.out.contains(QStringLiteral("check")));
    for (const QStringList &bad : {QStringList{QStringLiteral("frobnicate")}, QStringList{QStringLiteral("check")},
                                   QStringList{QStringLiteral("check"), QStringLiteral("a"), QStringLiteral("b")}}) {
        const CliRun r = run(bad);
        EXPECT_EQ(r.code, 2) << bad.join(' ').toStdString();
        EXPECT_FALSE(r.err.isEmpty());
    }
}

} // namespace
} // namespace velorix::testing
