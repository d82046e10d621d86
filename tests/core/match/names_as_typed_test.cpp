// SPDX-License-Identifier: GPL-3.0-or-later
// Team names, match labels and custom-action labels holding "%1", "%L1" or "%%" come out as
// typed in every output built from them: the CSV, the printed report, the written report and
// the "Bilan", and what the coach is told or asked. A second substitution pass over text that
// already holds a name would put a score or another name in place of its "%1".

#include "core/export/csv_export.h"
#include "core/export/pdf_report.h"
#include "core/model/action_catalogue.h"
#include "core/model/event_display.h"
#include "core/storage/saved_matches_model.h"
#include "storage_fixture.h"
#include "support/test_events.h"

#include <QProcess>
#include <QStandardPaths>

namespace velorix::testing {
namespace {

// The report's text as pdftotext lays it out, each line with its runs of spaces made single;
// empty without pdftotext (poppler-utils).
QStringList pdfLines(const QByteArray &pdf)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    if (tool.isEmpty() || !writeFileAtomically(path, pdf))
        return {};
    QProcess p;
    p.start(tool, {QStringLiteral("-layout"), path, QStringLiteral("-")});
    p.waitForFinished(30000);
    QStringList lines;
    for (const QString &line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty())
            lines << line.simplified();
    return lines;
}

class NamesAsTyped : public StorageTest {
protected:
    // Two goals to one, and the custom action once.
    void playedMatch(const QString &home, const QString &away, const QString &action)
    {
        s().matchStarted = true;
        s().homeNameField = home;
        s().awayNameField = away;
        s().homeRoster = {7, 9};
        s().awayRoster = {3};
        s().customActions = {{CustomActionMeta::idForLabel(action), action, 0xFF9B59B6}};
        s().events = {goalEvent(kTeamHome, 7, 65000), goalEvent(kTeamHome, 9, 90000), goalEvent(kTeamAway, 3, 130000),
                      testEvent(kTeamHome, 7, CustomActionMeta::idForLabel(action), 140000)};
        s().homeScore = 2;
        s().awayScore = 1;
        s().matchClockMs = 141000;
    }
    QStringList &asked() { return rig->dialogs.asked; }
    bool wasAsked(const QString &start)
    {
        return std::any_of(asked().cbegin(), asked().cend(), [&](const QString &q) { return q.startsWith(start); });
    }
};

TEST_F(NamesAsTyped, InEveryOutputAndMessage)
{
    const struct {
        QString home, away, label, action;
    } cases[] = {
        {QStringLiteral("Orvane %2 %1"), QStringLiteral("Riv%1als"), QStringLiteral("Finale %1 %2"),
         QStringLiteral("Poteau %1")},
        {QStringLiteral("%L1 Club"), QStringLiteral("100%% Hand %3"), QStringLiteral("J%L2 %%"),
         QStringLiteral("%2 sortie %L1")},
        {QStringLiteral("%1"), QStringLiteral("%1%2"), QStringLiteral("%99"), QStringLiteral("%%1")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.home.toStdString());
        rig = std::make_unique<Rig>();
        ASSERT_TRUE(st().autosave().initAppDir());
        playedMatch(c.home, c.away, c.action);
        const QString home = homeTeamName(c.home);
        const QString away = awayTeamName(c.away);
        const QString scoreLine = home + QStringLiteral(" 2 - 1 ") + away;
        const QString homeReport = home + QStringLiteral(" a inscrit 2 buts sur 2 tirs (100% d'efficacit\u00e9).");

        // The CSV: the team column of every event line.
        const QStringList csv = QString::fromUtf8(matchCsv(s())).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_EQ(csv.size(), 5);
        EXPECT_EQ(csv[1].section(QLatin1Char(','), 1, 1), home);
        EXPECT_EQ(csv[3].section(QLatin1Char(','), 1, 1), away);
        EXPECT_EQ(csv[4].section(QLatin1Char(','), 1, 1), home);

        // The printed report: the score line, and the written report in its box.
        QString error;
        const auto pdf = pdfReport(st().stats().pdfReportInputs(rig->clock.nowLocal()), &error);
        ASSERT_TRUE(pdf) << error.toStdString();
        const QStringList lines = pdfLines(*pdf);
        if (!lines.isEmpty()) {
            EXPECT_TRUE(lines.contains(scoreLine)) << lines.join(u'\n').toStdString();
            EXPECT_TRUE(lines.join(QLatin1Char(' ')).contains(homeReport)) << lines.join(u'\n').toStdString();
        }

        // The "Bilan": its name, its written report, the custom action's row.
        st().stats().showPlayerStats(true);
        ASSERT_EQ(rig->stats.shown.size(), 1);
        const TeamStats &stats = rig->stats.shown.first().first;
        EXPECT_EQ(stats.name, home);
        EXPECT_TRUE(stats.report.startsWith(homeReport)) << stats.report.toStdString();
        ASSERT_EQ(stats.customRows.size(), 1);
        EXPECT_EQ(stats.customRows[0].label, c.action);
        EXPECT_EQ(generateTeamReport(kTeamAway, away, s().awayRoster, s().events),
                  away + QStringLiteral(" a inscrit 1 but sur 1 tir (100% d'efficacit\u00e9)."));

        // What the coach is asked and told.
        st().tagging().recordActionWithPlayer(CustomActionMeta::idForLabel(c.action), true);
        EXPECT_TRUE(wasAsked(QStringLiteral("player:Qui a fait : ") + CustomActionMeta::idForLabel(c.action) +
                             QStringLiteral(" ?|")));
        st().customActions().confirmDeleteCustomAction(s().customActions.first());
        EXPECT_TRUE(
            wasAsked(QStringLiteral("deleteCustomAction:\u00ab ") + c.action + QStringLiteral(" \u00bb ne sera")));
        rig->dialogs.newCustomActionAnswer = TaggingDialogs::NewCustomAction{c.home, 0xFF9B59B6};
        st().customActions().showAddCustomActionDialog(); // new
        st().customActions().showAddCustomActionDialog(); // already there
        EXPECT_EQ(rig->messages.texts().value(rig->messages.texts().size() - 1),
                  QStringLiteral("\u00ab ") + c.home + QStringLiteral(" \u00bb existe d\u00e9j\u00e0."));
        st().setup().maybeOfferRememberName();
        EXPECT_TRUE(wasAsked(QStringLiteral("remember:") + c.home.toUpper()));

        // The end of the match: the question, then the match saved under the label typed.
        rig->dialogs.nameAnswer = c.label;
        st().clock().endMatch();
        EXPECT_TRUE(wasAsked(QStringLiteral("end:") + scoreLine + QStringLiteral("\n4 action(s)")))
            << asked().join(u'\n').toStdString();
        SavedMatchesModel model;
        model.setEntries(st().library().listSavedMatches());
        ASSERT_EQ(model.cards().size(), 1);
        EXPECT_EQ(model.cards().first().label, c.label);
        EXPECT_EQ(model.cards().first().score, QStringLiteral("2 - 1"));
        EXPECT_EQ(SavedMatchesModel::deleteQuestion(model.entries().first()),
                  QStringLiteral("\u00ab ") + c.label +
                      QStringLiteral(" \u00bb sera d\u00e9finitivement supprim\u00e9 de tes matchs."));

        // The same teams launched again, then the interrupted match offered back.
        playedMatch(c.home, c.away, c.action);
        s().matchStarted = false;
        st().library().launchMatch(); // the fake cancels the duplicate question
        EXPECT_TRUE(wasAsked(QStringLiteral("duplicate:") + home + u'|' + away));
        s().matchStarted = true;
        st().autosave().persistState();
        rig = std::make_unique<Rig>();
        ASSERT_TRUE(st().autosave().initAppDir());
        st().library().checkForRecovery();
        EXPECT_TRUE(wasAsked(QStringLiteral("recover:Une sauvegarde automatique a \u00e9t\u00e9 trouv\u00e9e :\n") +
                             scoreLine + QStringLiteral(", 4 action(s)")))
            << asked().join(u'\n').toStdString();
        // The next case starts from an empty library and no autosave.
        for (const QString &f : libraryFiles())
            QFile::remove(appDir() + QStringLiteral("/saved_matches/") + f);
        QFile::remove(autosave());
    }
}

} // namespace
} // namespace velorix::testing
