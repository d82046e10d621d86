// "Mes matchs" as the user sees it, over a real library folder and a match state wired to fakes:
// the cards, the action sheet and what each of its choices does.

#include "core/match/saved_matches_actions.h"
#include "support/fake_ports.h"
#include "support/file_helpers.h"
#include "ui/library/action_sheet.h"
#include "ui/library/library_dialogs.h"
#include "ui/library/player_season_screen.h"
#include "ui/library/saved_matches_screen.h"
#include "ui/live/main_screen.h"
#include "ui/theme/elided_label.h"

#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace velorix;
using namespace velorix::testing;

namespace {

class RecordingExchange final : public SavedMatchesActions {
public:
    void exportMatch(const Json &entry) override { exported << textOrEmpty(entry, "savedMatchId"); }
    bool importMatch() override
    {
        ++imports;
        if (onImport)
            onImport();
        return importAnswer;
    }
    QStringList exported;
    int imports = 0;
    bool importAnswer = false;
    std::function<void()> onImport;
};

Json goalJson(int seconds)
{
    return toJson(MatchEvent({.timestampMs = seconds * 1000,
                              .team = kTeamHome,
                              .playerNumber = 7,
                              .actionTitle = QStringLiteral("\U0001F7E2 But (Central) \u00b7 Attaque plac\u00e9e")}));
}

// Runs `answer` on the modal dialog that `open` shows; false when none showed. Polled: `open`
// may wait for an animation before its dialog comes up.
bool answerModal(const std::function<void()> &open, const std::function<void(QDialog &)> &answer)
{
    bool seen = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            poll.stop();
            seen = true;
            answer(*dialog);
            if (dialog->isVisible())
                dialog->done(-1);
        }
    });
    poll.start();
    open();
    poll.stop();
    return seen;
}

void clickNamed(QWidget &in, const QString &objectName)
{
    auto *button = in.findChild<QAbstractButton *>(objectName);
    ASSERT_TRUE(button) << objectName.toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
}

class SavedMatchesView : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_tmp.isValid());
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_tmp.filePath(QStringLiteral("data"))));
        rig = std::make_unique<Rig>();
        ASSERT_TRUE(rig->state->autosave()._initAppDir());
        QDir().mkpath(libraryDir());
    }
    void TearDown() override
    {
        delete screen;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QString libraryDir() const { return m_tmp.filePath(QStringLiteral("data/Velorix/saved_matches")); }
    QString fileOf(const QString &id) const { return libraryDir() + QLatin1Char('/') + id + QStringLiteral(".json"); }
    void put(const QString &file, const Json &j) { writeJson(libraryDir() + QLatin1Char('/') + file, j); }

    // Three entries: a named one with a video, one saved with empty names (created only), one
    // placed in the folder by hand without an identifier.
    // A whole snapshot, as the library holds them, with `keys` set over it.
    Json snapshot(const Json &keys) const
    {
        Json j = rig->state->autosave()._buildSnapshot();
        for (auto it = keys.begin(); it != keys.end(); ++it)
            j[it.key()] = it.value();
        return j;
    }

    // Three entries: a named one with a video, one saved with empty names (created only), one
    // placed in the folder by hand without an identifier.
    void putThree()
    {
        put(QStringLiteral("match_1.json"), snapshot({{"homeName", "orvane"},
                                                      {"opponentName", "Rivals"},
                                                      {"homeScore", 25},
                                                      {"awayScore", 24},
                                                      {"database", Json::array({goalJson(60), goalJson(90)})},
                                                      {"lastLocalVideoPath", "/videos/m.mp4"},
                                                      {"savedAt", "2026-03-05T09:07:00.000"},
                                                      {"savedMatchId", "match_1"},
                                                      {"label", "Finale J5"}}));
        Json unnamed = snapshot({{"homeName", ""},
                                 {"opponentName", nullptr},
                                 {"database", Json::array({goalJson(30)})},
                                 {"createdAt", "2026-03-20T18:30:00.000"},
                                 {"savedMatchId", "match_2"},
                                 {"label", nullptr}});
        unnamed.erase("savedAt");
        put(QStringLiteral("match_2.json"), unnamed);
        put(QStringLiteral("by_hand.json"), {{"homeName", "Orvane"}, {"savedAt", "2026-01-10T08:00:00.000"}});
    }

    void openScreen()
    {
        screen = new SavedMatchesScreen(savedMatchesCallbacks(*rig->state, rig->screen, exchange));
        screen->resize(1000, 760);
        screen->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(screen));
    }

    QList<SavedMatchCardView *> cards() const
    {
        QList<SavedMatchCardView *> shown;
        for (SavedMatchCardView *c : screen->findChildren<SavedMatchCardView *>())
            if (c->isVisibleTo(screen))
                shown << c;
        return shown;
    }
    static QString text(QWidget *card, const char *name)
    {
        if (auto *elided = card->findChild<ElidedLabel *>(QString::fromLatin1(name)))
            return elided->fullText();
        auto *label = card->findChild<QLabel *>(QString::fromLatin1(name));
        return label ? label->text() : QStringLiteral("<none>");
    }

    // Taps card `index` and waits for its sheet to be up.
    ActionSheet *openSheet(int index)
    {
        QTest::mouseClick(cards().at(index), Qt::LeftButton);
        ActionSheet *sheet = screen->actionSheet();
        if (sheet)
            QTest::qWait(300);
        return sheet;
    }
    static SheetRow *choice(ActionSheet *sheet, const QString &title)
    {
        for (SheetRow *row : sheet->findChildren<SheetRow *>())
            if (row->title() == title)
                return row;
        return nullptr;
    }
    void choose(int card, const QString &title)
    {
        ActionSheet *sheet = openSheet(card);
        ASSERT_TRUE(sheet);
        SheetRow *row = choice(sheet, title);
        ASSERT_TRUE(row) << title.toStdString();
        QTest::mouseClick(row, Qt::LeftButton);
    }

    QTemporaryDir m_tmp;
    std::unique_ptr<Rig> rig;
    RecordingExchange exchange;
    QPointer<SavedMatchesScreen> screen;
};

} // namespace

TEST_F(SavedMatchesView, CardsShowEachEntryNewestFirst)
{
    putThree();
    openScreen();
    const QList<SavedMatchCardView *> shown = cards();
    ASSERT_EQ(shown.size(), 3);

    // 20 March (created only), 5 March, 10 January.
    EXPECT_EQ(text(shown[0], "cardLabel"), QStringLiteral("<none>"));
    EXPECT_EQ(text(shown[0], "cardHome"), QStringLiteral("Mon \u00e9quipe"));
    EXPECT_EQ(text(shown[0], "cardAway"), QStringLiteral("Adversaire"));
    EXPECT_EQ(text(shown[0], "cardScore"), QStringLiteral("0 - 0"));
    EXPECT_EQ(text(shown[0], "cardDate"), QStringLiteral("20 mars 2026, 18:30"));
    EXPECT_EQ(text(shown[0], "cardActions"), QStringLiteral("1 action"));
    EXPECT_FALSE(shown[0]->findChild<QLabel *>(QStringLiteral("cardVideo")));

    EXPECT_EQ(text(shown[1], "cardLabel"), QStringLiteral("Finale J5"));
    EXPECT_EQ(text(shown[1], "cardHome"), QStringLiteral("ORVANE"));
    EXPECT_EQ(text(shown[1], "cardAway"), QStringLiteral("RIVALS"));
    EXPECT_EQ(text(shown[1], "cardScore"), QStringLiteral("25 - 24"));
    EXPECT_EQ(text(shown[1], "cardDate"), QStringLiteral("5 mars 2026, 09:07"));
    EXPECT_EQ(text(shown[1], "cardActions"), QStringLiteral("2 actions"));
    EXPECT_TRUE(shown[1]->findChild<QLabel *>(QStringLiteral("cardVideo")));

    EXPECT_EQ(text(shown[2], "cardActions"), QStringLiteral("0 action"));
    EXPECT_FALSE(screen->findChild<QWidget *>(QStringLiteral("emptyLibrary")));
}

TEST_F(SavedMatchesView, AnEmptyLibrarySaysSo)
{
    openScreen();
    EXPECT_TRUE(cards().isEmpty());
    QLabel *title = screen->findChild<QLabel *>(QStringLiteral("emptyTitle"));
    ASSERT_TRUE(title);
    EXPECT_TRUE(title->isVisible());
    EXPECT_EQ(title->text(), QStringLiteral("Aucun match sauvegard\u00e9"));
    EXPECT_EQ(screen->findChild<QLabel *>(QStringLiteral("emptyText"))->text(),
              QStringLiteral("Les matchs que vous sauvegardez en fin de rencontre appara\u00eetront ici."));
}

TEST_F(SavedMatchesView, TheSheetListsTheActionsAndATapOutsideClosesIt)
{
    putThree();
    openScreen();
    ActionSheet *sheet = openSheet(1);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->findChild<QLabel *>(QStringLiteral("actionSheetHeader"))->text(), QStringLiteral("Finale J5"));
    QStringList titles;
    for (SheetRow *row : sheet->findChildren<SheetRow *>())
        titles << row->title();
    EXPECT_EQ(titles, QStringList({QStringLiteral("Continuer \u00e0 noter"), QStringLiteral("Associer une vid\u00e9o"),
                                   QStringLiteral("Exporter le match"), QStringLiteral("Renommer"),
                                   QStringLiteral("Supprimer")}));
    // Slid up from the bottom edge.
    EXPECT_EQ(sheet->panel()->geometry().bottom(), sheet->rect().bottom());

    QPointer<ActionSheet> gone(sheet);
    QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(sheet->width() / 2, 10));
    QTRY_VERIFY(gone.isNull());
    EXPECT_TRUE(screen->isVisible()); // the screen itself stays
}

TEST_F(SavedMatchesView, ContinuingReopensTheMatchAndLeavesTheScreen)
{
    putThree();
    openScreen();
    choose(1, QStringLiteral("Continuer \u00e0 noter"));
    QTRY_VERIFY(screen.isNull());

    const MatchState &s = rig->state->state();
    EXPECT_TRUE(s.matchStarted);
    EXPECT_EQ(s.savedMatchId, QStringLiteral("match_1"));
    EXPECT_EQ(s.events.size(), 2);
    EXPECT_EQ(s.homeScore, 25);
    EXPECT_TRUE(rig->state->library().libraryAutosaveRunning());
    EXPECT_TRUE(rig->associate.opened.empty());
}

TEST_F(SavedMatchesView, AssociatingAVideoReopensThenOffersTheDialogAfterTheNextFrame)
{
    putThree();
    openScreen();
    choose(0, QStringLiteral("Associer une vid\u00e9o"));
    QTRY_VERIFY(screen.isNull());
    EXPECT_TRUE(rig->state->state().matchStarted);
    EXPECT_EQ(rig->state->state().savedMatchId, QStringLiteral("match_2"));
    EXPECT_TRUE(rig->associate.opened.empty()); // not before the live screen has drawn
    rig->screen.runFrame();
    EXPECT_EQ(rig->associate.opened.size(), 1u);
}

TEST_F(SavedMatchesView, ADamagedEntryIsNotOfferedAVideo)
{
    put(QStringLiteral("match_9.json"),
        snapshot({{"savedMatchId", "match_9"}, {"database", Json::array({Json{{"team", 3}}})}}));
    openScreen();
    choose(0, QStringLiteral("Associer une vid\u00e9o"));
    QTRY_VERIFY(screen.isNull());
    rig->screen.runFrame();
    EXPECT_FALSE(rig->state->state().matchStarted);
    EXPECT_TRUE(rig->associate.opened.empty());
    ASSERT_FALSE(rig->messages.shown.empty());
    EXPECT_TRUE(rig->messages.shown.back().text.startsWith(QStringLiteral("\u274c")));
}

TEST_F(SavedMatchesView, ExportAndImportGoThroughTheExchange)
{
    putThree();
    openScreen();
    choose(1, QStringLiteral("Exporter le match"));
    EXPECT_EQ(exchange.exported, QStringList{QStringLiteral("match_1")});
    EXPECT_FALSE(screen.isNull());

    // A received match appears once the import reports it; a refused one changes nothing.
    exchange.onImport = [this] { put(QStringLiteral("match_3.json"), {{"savedMatchId", "match_3"}}); };
    clickNamed(*screen, QStringLiteral("importButton"));
    QApplication::processEvents();
    EXPECT_EQ(cards().size(), 3);
    exchange.importAnswer = true;
    clickNamed(*screen, QStringLiteral("importButton"));
    QApplication::processEvents();
    EXPECT_EQ(cards().size(), 4);
    EXPECT_EQ(exchange.imports, 2);
}

TEST_F(SavedMatchesView, RenamingSetsOrClearsTheLabelAndCancellingKeepsIt)
{
    putThree();
    openScreen();
    struct Case {
        QString typed;
        const char *button;
        QString cardTitle; // the card's title, which is the label when there is one
        Json stored;
    };
    const Case cases[] = {
        {QStringLiteral("  Demi-finale  "), "saveButton", QStringLiteral("Demi-finale"), "Demi-finale"},
        {QStringLiteral("Autre"), "cancelButton", QStringLiteral("Demi-finale"), "Demi-finale"},
        {QString(), "saveButton", QStringLiteral("ORVANE \u2013 RIVALS"), ""},
    };
    for (const Case &c : cases) {
        QString prefilled;
        const bool asked = answerModal([&] { choose(1, QStringLiteral("Renommer")); },
                                       [&](QDialog &d) {
                                           EXPECT_EQ(d.windowTitle(), QStringLiteral("Nommer ce match"));
                                           auto *field = d.findChild<QLineEdit *>(QStringLiteral("labelField"));
                                           prefilled = field->text();
                                           field->setText(c.typed);
                                           clickNamed(d, QString::fromLatin1(c.button));
                                       });
        EXPECT_TRUE(asked);
        QApplication::processEvents();
        EXPECT_EQ(cards().at(1)->accessibleName(), c.cardTitle) << c.typed.toStdString();
        EXPECT_EQ(readJson(fileOf(QStringLiteral("match_1")))["label"], c.stored);
        QTest::qWait(300); // the sheet slides away
    }
}

TEST_F(SavedMatchesView, DeletingAsksFirst)
{
    putThree();
    openScreen();
    QString question;
    const auto answer = [&](const char *button) {
        return [&question, button](QDialog &d) {
            question = d.findChild<QLabel *>(QStringLiteral("dialogText"))->text();
            clickNamed(d, QString::fromLatin1(button));
        };
    };
    ASSERT_TRUE(answerModal([&] { choose(1, QStringLiteral("Supprimer")); }, answer("cancelButton")));
    EXPECT_EQ(question,
              QStringLiteral("\u00ab Finale J5 \u00bb sera d\u00e9finitivement supprim\u00e9 de vos matchs."));
    EXPECT_TRUE(QFile::exists(fileOf(QStringLiteral("match_1"))));
    QTest::qWait(300);

    ASSERT_TRUE(answerModal([&] { choose(1, QStringLiteral("Supprimer")); }, answer("deleteButton")));
    QApplication::processEvents();
    EXPECT_FALSE(QFile::exists(fileOf(QStringLiteral("match_1"))));
    ASSERT_EQ(cards().size(), 2);
    EXPECT_EQ(text(cards()[1], "cardHome"), QStringLiteral("ORVANE")); // the entry placed by hand
}

TEST_F(SavedMatchesView, AnEntryWithoutIdentifierIsNeitherRenamedNorDeleted)
{
    putThree();
    openScreen();
    for (const QString &action : {QStringLiteral("Renommer"), QStringLiteral("Supprimer")}) {
        EXPECT_FALSE(answerModal([&] { choose(2, action); }, [](QDialog &) {})) << action.toStdString();
        QTest::qWait(300);
    }
    EXPECT_TRUE(QFile::exists(libraryDir() + QStringLiteral("/by_hand.json")));
    EXPECT_EQ(cards().size(), 3);
}

TEST_F(SavedMatchesView, TheSeasonButtonOpensTheSeasonOverTheLibraryAsItIsNow)
{
    openScreen();
    put(QStringLiteral("match_1.json"), {{"savedMatchId", "match_1"}, {"homeRoster", Json::array({7})}});
    clickNamed(*screen, QStringLiteral("seasonButton"));
    auto *season = screen->findChild<PlayerSeasonScreen *>();
    ASSERT_TRUE(season);
    EXPECT_TRUE(season->isVisible());
    ASSERT_TRUE(season->findChild<QWidget *>(QStringLiteral("playerChips")));
}

TEST(SetupBarToSavedMatches, MesMatchsAndASuccessfulImportOpenTheLibrary)
{
    QTemporaryDir dir;
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir.path()));
    MainScreen main;
    main.resize(1280, 800);
    main.show();
    ASSERT_TRUE(main.state().autosave()._initAppDir());
    const auto pages = [&main] {
        QList<SavedMatchesScreen *> open;
        for (SavedMatchesScreen *page : main.findChildren<SavedMatchesScreen *>())
            if (page->isVisible())
                open << page;
        return open;
    };

    clickNamed(main, QStringLiteral("savedMatchesButton"));
    ASSERT_EQ(pages().size(), 1);
    pages().first()->close();
    QTest::qWait(0);

    // An import that adds nothing opens nothing; one that adds a match opens the library.
    RecordingExchange exchange;
    main.setMatchExchange(exchange);
    clickNamed(main, QStringLiteral("importMatchButton"));
    EXPECT_TRUE(pages().isEmpty());
    exchange.importAnswer = true;
    clickNamed(main, QStringLiteral("importMatchButton"));
    EXPECT_EQ(exchange.imports, 2);
    EXPECT_EQ(pages().size(), 1);
}
