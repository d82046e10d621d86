// SPDX-License-Identifier: GPL-3.0-or-later
// The CSV export: cleaned titles, lines and quoting, the whole file, its name, its folder.

#include "core/export/csv_export.h"
#include "support/test_events.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace velorix::testing {
namespace {

TEST(CsvExport, CleanActionNameKeepsTheAllowedCharactersOnly)
{
    const struct {
        QString title;
        QString cleaned;
    } cases[] = {
        {QStringLiteral("🟢 But"), QStringLiteral("But")},
        {QStringLiteral("⚠️ Perte de Balle"), QStringLiteral("Perte de Balle")},
        {QStringLiteral("⏱️ Temps Mort"), QStringLiteral("Temps Mort")},
        // the middle dot goes, the spaces around it stay
        {QStringLiteral("🔴 Tir Raté · Aile G"), QStringLiteral("Tir Raté  Aile G")},
        {QStringLiteral("🟢 But (7m) · GB 12"), QStringLiteral("But (7m)  GB 12")},
        // commas, apostrophes, upper-case accents, ligatures and underscores go
        {QStringLiteral("🏷️ Tir d'Élan, bis_2"), QStringLiteral("Tir dlan bis2")},
        {QStringLiteral("ÉTÉ été à ç ô Œ œ"), QStringLiteral("T été à ç ô")},
        // white space of every kind is trimmed at the ends and kept inside
        {QStringLiteral("\uFEFF\u00A0 Contre-attaque\t\u2003"), QStringLiteral("Contre-attaque")},
        {QStringLiteral("Tir\nlong"), QStringLiteral("Tir\nlong")},
        {QStringLiteral("🏷️"), QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(cleanActionName(c.title), c.cleaned) << c.title.toStdString();
}

TEST(CsvExport, RowsWriteTimePlayerAndQuoteOnlyWhatNeedsIt)
{
    const struct {
        qint64 ms;
        int player;
        QString title;
        QString team;
        QString row;
    } cases[] = {
        {754000, 7, QStringLiteral("🟢 But"), QStringLiteral("ORVANE"), QStringLiteral("12:34,ORVANE,7,But")},
        {600000, 0, QStringLiteral("⏱️ Temps Mort"), QStringLiteral("ORVANE"),
         QStringLiteral("10:00,ORVANE,Banc,Temps Mort")},
        // the minutes wrap at the hour
        {3690000, 11, QStringLiteral("🔴 Tir Raté"), QStringLiteral("ADVERSAIRE"),
         QStringLiteral("01:30,ADVERSAIRE,11,Tir Raté")},
        {3600999, 4, QStringLiteral("⚡ Interception"), QStringLiteral("A"), QStringLiteral("00:00,A,4,Interception")},
        // a field holding a comma, a quote or a line break is quoted, quotes doubled
        {5000, 9, QStringLiteral("🟢 But"), QStringLiteral("ORVANE, HB"),
         QStringLiteral("00:05,\"ORVANE, HB\",9,But")},
        {5000, 9, QStringLiteral("🟢 But"), QStringLiteral("LE \"CLUB\""),
         QStringLiteral("00:05,\"LE \"\"CLUB\"\"\",9,But")},
        {5000, 9, QStringLiteral("🏷️ Tir\r\nlong"), QStringLiteral("ORVANE"),
         QStringLiteral("00:05,ORVANE,9,\"Tir\r\nlong\"")},
        // each line break alone: a spreadsheet ends the row at a lone \r too
        {5000, 9, QStringLiteral("🏷️ Tir\rlong"), QStringLiteral("ORVANE"),
         QStringLiteral("00:05,ORVANE,9,\"Tir\rlong\"")},
        {5000, 9, QStringLiteral("🏷️ Tir\nlong"), QStringLiteral("ORVANE"),
         QStringLiteral("00:05,ORVANE,9,\"Tir\nlong\"")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(toCsvRow(testEvent(kTeamHome, c.player, c.title, c.ms), c.team), c.row) << c.row.toStdString();
}

TEST(CsvExport, TheFileIsTheHeaderThenOneLinePerEventInListOrder)
{
    EXPECT_EQ(matchCsv({}, QString(), QString()), QByteArray("Temps,Equipe,Joueur,Action\n"));

    const QList<MatchEvent> events = {
        testEvent(kTeamHome, 7, QStringLiteral("🟢 But (Central) · Attaque placée"), 754000),
        testEvent(kTeamAway, 3, QStringLiteral("🛡️ Arrêt Gardien"), 760000),
        testEvent(kTeamArbitrage, 0, QStringLiteral("⏸️ MI-TEMPS"), 1800000),
        testEvent(kLegacyHomeCode, 0, QStringLiteral("⏱️ Temps Mort"), 1805000),
        testEvent(kTeamAway, 5, QStringLiteral("⚠️ Faute · 2 min"), 1810000),
    };
    // Empty name fields give the default names; typed ones are trimmed and upper-cased.
    EXPECT_EQ(matchCsv(events, QStringLiteral("  "), QString()),
              QStringLiteral("Temps,Equipe,Joueur,Action\n"
                             "12:34,MON ÉQUIPE,7,But (Central)  Attaque placée\n"
                             "12:40,ADVERSAIRE,3,Arrêt Gardien\n"
                             "30:00,ARBITRAGE,Banc,MI-TEMPS\n"
                             "30:05,MON ÉQUIPE,Banc,Temps Mort\n"
                             "30:10,ADVERSAIRE,5,Faute  2 min\n")
                  .toUtf8());
    const QByteArray named = matchCsv(events, QStringLiteral(" Orvane, HB "), QStringLiteral("la ferrière"));
    EXPECT_TRUE(named.startsWith("Temps,")); // no byte-order mark
    EXPECT_TRUE(named.contains(QStringLiteral("\n12:34,\"ORVANE, HB\",7,").toUtf8()));
    EXPECT_TRUE(named.contains(QStringLiteral("\n12:40,LA FERRIÈRE,3,").toUtf8()));
    EXPECT_FALSE(named.contains('\r'));
}

TEST(CsvExport, FileNameStampsTheLocalTimeToTheSecond)
{
    EXPECT_EQ(csvFileName(QDateTime(QDate(2026, 3, 14), QTime(15, 4, 5, 678))),
              QStringLiteral("Stats_Match_2026-03-14T15-04-05.csv"));
    EXPECT_EQ(csvFileName(QDateTime(QDate(2026, 12, 1), QTime(0, 0))),
              QStringLiteral("Stats_Match_2026-12-01T00-00-00.csv"));
}

TEST(CsvExport, FolderIsDesktopThenDocumentsThenAppData)
{
    const QString app = QStringLiteral("/data/Velorix");
    const struct {
        QStringList env; // NAME=value
        QStringList existing;
        std::optional<QString> folder;
    } cases[] = {
        {{"HOME=/home/u"}, {"/home/u/Desktop", "/home/u/Documents", app}, QStringLiteral("/home/u/Desktop")},
        {{"HOME=/home/u"}, {"/home/u/Documents", app}, QStringLiteral("/home/u/Documents")},
        {{"HOME=/home/u"}, {app}, app},
        // USERPROFILE only counts when HOME is not set at all
        {{"USERPROFILE=C:/Users/u"}, {"C:/Users/u/Documents", app}, QStringLiteral("C:/Users/u/Documents")},
        {{"HOME=/home/u", "USERPROFILE=C:/Users/u"}, {"C:/Users/u/Desktop", app}, app},
        {{}, {"/Desktop", app}, app},
        {{"HOME=/home/u"}, {}, std::nullopt},
    };
    for (const auto &c : cases) {
        QProcessEnvironment env;
        for (const QString &kv : c.env)
            env.insert(kv.section(QLatin1Char('='), 0, 0), kv.section(QLatin1Char('='), 1));
        const QSet<QString> existing(c.existing.begin(), c.existing.end());
        EXPECT_EQ(exportFolder(env, app, [&](const QString &p) { return existing.contains(p); }), c.folder)
            << c.env.join(' ').toStdString() << " / " << c.existing.join(' ').toStdString();
    }
    QProcessEnvironment none;
    EXPECT_EQ(exportFolderCandidates(none, app), QStringList{app});
}

// A folder that refuses the file hands it to the next one; the file replaces one of that name.
TEST(CsvExport, WritingFallsThroughToTheNextFolderThatTakesTheFile)
{
    QTemporaryDir root;
    const QString desktop = root.filePath(QStringLiteral("home/Desktop"));
    const QString documents = root.filePath(QStringLiteral("home/Documents"));
    const QString app = root.filePath(QStringLiteral("data"));
    QDir().mkpath(documents);
    QDir().mkpath(app);
    const QString name = QStringLiteral("Stats_Match_2026-03-14T15-04-05.csv");
    // a folder in the way of the file: Documents exists but cannot take it
    QDir().mkpath(documents + QLatin1Char('/') + name);
    const QStringList candidates = {desktop, documents, app};

    const auto written = writeExportFile(candidates, name, "first\n");
    ASSERT_EQ(written, app + QLatin1Char('/') + name);
    EXPECT_EQ(writeExportFile(candidates, name, "second\n"), written);
    QFile f(*written);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("second\n"));

    EXPECT_EQ(writeExportFile({desktop, documents}, name, "x"), std::nullopt);
    EXPECT_FALSE(QFileInfo::exists(desktop));
}

} // namespace
} // namespace velorix::testing
