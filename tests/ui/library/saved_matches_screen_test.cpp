// SPDX-License-Identifier: GPL-3.0-or-later
// "Mes matchs" as the user sees it, over a real library folder and a match state wired to fakes:
// the cards, the action sheet and what each of its choices does.

#include "core/ports/file_ports.h"
#include "support/file_helpers.h"
#include "support/match_rig.h"
#include "ui/library/action_sheet.h"
#include "ui/library/library_dialogs.h"
#include "ui/library/player_season_screen.h"
#include "ui/library/saved_match_delegate.h"
#include "ui/library/saved_matches_screen.h"
#include "ui/live/main_screen.h"
#include "ui/stats/stats_widgets.h"
#include "ui/theme/plain_text.h"

#include <QDialog>
#include <QDir>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <gtest/gtest.h>

using namespace velorix;
using namespace velorix::testing;

namespace {

// Replaces the real export and import: it notes the identifiers exported, counts the imports and
// returns the answer the test has set. It refuses imports until importAnswer is set to true.
class RecordingExchange final : public SavedMatchesActions {
public:
    void exportMatch(const LibraryEntry &entry) override { exported << entry.savedMatchId; }
    bool importMatch() override
    {
        ++imports;
        // Runs before the answer is returned, so a file written by the hook is already in the
        // library folder when the screen reacts to the result.
        if (onImport)
            onImport();
        return importAnswer;
    }
    QStringList exported;
    int imports = 0;
    bool importAnswer = false;
    std::function<void()> onImport;
};

// Builds a home goal by player 7 and serialises it with toJson, so the stored events follow the
// application's own format. Seconds become milliseconds: goalJson(60) has timestampMs 60000.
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
            // Stopped before the answer runs, because the clicks made by the answer can process
            // events, and another tick would then answer the same dialog again.
            poll.stop();
            seen = true;
            answer(*dialog);
            // An answer that leaves the dialog open would keep open() blocked. It is closed with
            // -1, which is neither QDialog::Accepted (1) nor QDialog::Rejected (0).
            if (dialog->isVisible())
                dialog->done(-1);
        }
    });
    // Polling has to start before open(), since a modal dialog runs its own event loop inside that
    // call and the timer fires from there. Once open() returns polling ends, so a dialog shown
    // later is not seen.
    poll.start();
    open();
    poll.stop();
    return seen;
}

// Finds a button of whatever kind by object name, push button or tool button. The ASSERT leaves
// this helper alone: when the button is missing the failure is recorded, but the calling test
// carries on.
void clickNamed(QWidget &in, const QString &objectName)
{
    auto *button = in.findChild<QAbstractButton *>(objectName);
    ASSERT_TRUE(button) << objectName.toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
}

// Gives each test its own data folder, a match state and a recording exchange. Tests put files in
// the folder first and then call openScreen, which lists them. The screen's callbacks refer to the
// rig and the exchange, so the screen must be gone before those are destroyed.
class SavedMatchesView : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_tmp.isValid());
        // Must be set before the Rig is built, so that the application's data folder resolves
        // inside the temporary one and not in the user's own.
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_tmp.filePath(QStringLiteral("data"))));
        rig = std::make_unique<Rig>();
        ASSERT_TRUE(rig->state->autosave().initAppDir());
        // The tests write entries straight into the library folder, so it has to exist before the
        // application has saved a match there.
        QDir().mkpath(libraryDir());
    }
    void TearDown() override
    {
        // When the screen has already closed and deleted itself, the QPointer is null and this
        // delete does nothing. Otherwise the screen goes here, while the rig and exchange its
        // callbacks use still exist.
        delete screen;
        // Objects released with deleteLater wait for an event loop that will not run again in this
        // test, so their deletion is forced now, before the rig is destroyed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Has to match the folder the application derives from XDG_DATA_HOME, or the screen would list
    // a different place from the one the tests write to.
    QString libraryDir() const { return m_tmp.filePath(QStringLiteral("data/Velorix/saved_matches")); }
    QString fileOf(const QString &id) const { return libraryDir() + QLatin1Char('/') + id + QStringLiteral(".json"); }
    // The file name is independent of the savedMatchId inside, which lets a test store an entry
    // that has no identifier.
    void put(const QString &file, const Json &j) { writeJson(libraryDir() + QLatin1Char('/') + file, j); }

    // Three entries: a named one with a video, one saved with empty names (created only), one
    // placed in the folder by hand without an identifier.
    // A whole snapshot, as the library holds them, with `keys` set over it.
    Json snapshot(const Json &keys) const
    {
        Json j = decodeJson(rig->state->autosave().snapshotBytes());
        // Top-level keys are replaced whole, so a "database" given here takes the place of the
        // snapshot's own. A null value stays in the entry as null and does not remove the key.
        for (auto it = keys.begin(); it != keys.end(); ++it)
            j[it.key()] = it.value();
        return j;
    }

    // Three entries: a named one with a video, one saved with empty names (created only), one
    // placed in the folder by hand without an identifier.
    void putThree()
    {
        // Listed by date, this entry becomes row 1, between match_2 at row 0 and by_hand at row 2.
        // The tests pick cards by these indexes, so changing a date here changes which entry they
        // act on.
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
        // Setting the key to null would leave it present. Erasing it makes createdAt the one date
        // left, so 20 March has to come from there.
        unnamed.erase("savedAt");
        put(QStringLiteral("match_2.json"), unnamed);
        // Written without snapshot(), so it also lacks scores and a database, and its card must
        // cope with the missing keys.
        put(QStringLiteral("by_hand.json"), {{"homeName", "Orvane"}, {"savedAt", "2026-01-10T08:00:00.000"}});
    }

    SavedMatchesScreen::Callbacks callbacks() { return savedMatchesCallbacks(*rig->state, rig->screen, exchange); }
    void openScreen() { openScreen(callbacks()); }
    void openScreen(SavedMatchesScreen::Callbacks cb, int width = 1000)
    {
        // The screen has no parent and belongs to the test until it closes and deletes itself. The
        // QPointer turns null at that moment, which is how the tests see that it has left.
        screen = new SavedMatchesScreen(std::move(cb));
        screen->resize(width, 760);
        screen->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(screen));
    }

    // The cards shown, as rows of the list.
    int cards() const { return screen->cardList()->isVisibleTo(screen) ? screen->model().rowCount() : 0; }
    QVariant card(int row, int role) const { return screen->model().index(row, 0).data(role); }
    QString text(int row, int role) const { return card(row, role).toString(); }

    // Waits for the sheet that was open to have slid away and gone.
    void waitForNoSheet() const
    {
        // A sheet still sliding away would be there when the next card is tapped, so tests that
        // open several in a row wait here first.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !screen->actionSheet(); }, 5000));
    }

    // Taps card `index` and waits for its sheet to be up.
    ActionSheet *openSheet(int index)
    {
        SavedMatchList *list = screen->cardList();
        // An item view receives its mouse events on the viewport, and cardRect is in viewport
        // coordinates, so the click is sent there and not to the list.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->cardRect(index).center());
        // Waiting runs the event loop, during which the sheet can be deleted. The QPointer then
        // turns null and ends the wait, and the caller gets a null pointer instead of a dangling
        // one.
        QPointer<ActionSheet> sheet = screen->actionSheet();
        if (sheet) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return !sheet || sheet->isFullyShown(); }, 5000));
        }
        return sheet;
    }
    static SheetRow *choice(ActionSheet *sheet, const QString &title)
    {
        for (SheetRow *row : sheet->findChildren<SheetRow *>())
            if (row->title() == title)
                return row;
        return nullptr;
    }
    // Taps the card, waits for its sheet to be fully up, then taps the row. It does not wait for
    // the effect of the choice, which may follow an animation, so callers wait for what they
    // expect.
    void choose(int card, const QString &title)
    {
        ActionSheet *sheet = openSheet(card);
        ASSERT_TRUE(sheet);
        SheetRow *row = choice(sheet, title);
        ASSERT_TRUE(row) << title.toStdString();
        QTest::mouseClick(row, Qt::LeftButton);
    }

    // Declared first and therefore destroyed last, so the folder still exists while the rig shuts
    // down.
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
    ASSERT_EQ(cards(), 3);
    using M = SavedMatchesModel;

    // 20 March (created only), 5 March, 10 January.
    EXPECT_EQ(text(0, M::LabelRole), QString());
    // The home name was stored empty and the opponent as null. Both must be replaced by a default
    // name instead of leaving a blank on the card.
    EXPECT_EQ(text(0, M::HomeNameRole), QStringLiteral("Mon \u00e9quipe"));
    EXPECT_EQ(text(0, M::AwayNameRole), QStringLiteral("Adversaire"));
    EXPECT_EQ(text(0, M::ScoreRole), QStringLiteral("0 - 0"));
    EXPECT_EQ(text(0, M::DateRole), QStringLiteral("20 mars 2026, 18:30"));
    EXPECT_EQ(text(0, M::ActionsRole), QStringLiteral("1 action"));
    EXPECT_FALSE(card(0, M::HasVideoRole).toBool());

    EXPECT_EQ(text(1, M::LabelRole), QStringLiteral("Finale J5"));
    // Stored as "orvane" and "Rivals": the card shows names in capitals, whatever their case in
    // the file.
    EXPECT_EQ(text(1, M::HomeNameRole), QStringLiteral("ORVANE"));
    EXPECT_EQ(text(1, M::AwayNameRole), QStringLiteral("RIVALS"));
    EXPECT_EQ(text(1, M::ScoreRole), QStringLiteral("25 - 24"));
    EXPECT_EQ(text(1, M::DateRole), QStringLiteral("5 mars 2026, 09:07"));
    EXPECT_EQ(text(1, M::ActionsRole), QStringLiteral("2 actions"));
    EXPECT_TRUE(card(1, M::HasVideoRole).toBool());
    EXPECT_EQ(text(1, Qt::AccessibleTextRole),
              QStringLiteral("Finale J5, ORVANE 25 - 24 RIVALS, 5 mars 2026, 09:07, 2 actions"));

    // The entry has no "database" key, which counts as zero actions. The word stays singular for 0
    // as it does for 1.
    EXPECT_EQ(text(2, M::ActionsRole), QStringLiteral("0 action"));
    EXPECT_FALSE(screen->findChild<QWidget *>(QStringLiteral("emptyLibrary"))->isVisibleTo(screen));

    // As drawn: the card with a label is the taller one, each card ends above the next.
    SavedMatchList *list = screen->cardList();
    EXPECT_GT(list->cardRect(1).height(), list->cardRect(0).height());
    // Row 1 has a label and row 0 has none, so heights differ from card to card and a row's
    // position cannot be worked out by multiplying a fixed height.
    EXPECT_LT(list->cardRect(0).bottom(), list->cardRect(1).top());
    EXPECT_GE(list->height(), list->cardRect(2).bottom());
}

TEST_F(SavedMatchesView, AnEmptyLibrarySaysSo)
{
    // No entry is written, so the library folder exists but is empty when the screen lists it.
    openScreen();
    EXPECT_EQ(cards(), 0);
    QLabel *title = screen->findChild<QLabel *>(QStringLiteral("emptyTitle"));
    ASSERT_TRUE(title);
    EXPECT_TRUE(title->isVisible());
    EXPECT_EQ(title->text(), QStringLiteral("Aucun match sauvegard\u00e9"));
    EXPECT_EQ(screen->findChild<QLabel *>(QStringLiteral("emptyText"))->text(),
              QStringLiteral("Les matchs que tu sauvegardes en fin de rencontre appara\u00eetront ici."));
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
    EXPECT_EQ(titles, QStringList({QStringLiteral("Ouvrir l'analyse"), QStringLiteral("Continuer \u00e0 noter"),
                                   QStringLiteral("Associer une vid\u00e9o"), QStringLiteral("Exporter le match"),
                                   QStringLiteral("Renommer"), QStringLiteral("Supprimer")}));
    // Slid up from the bottom edge.
    EXPECT_EQ(sheet->panel()->geometry().bottom(), sheet->rect().bottom());

    QPointer<ActionSheet> gone(sheet);
    // The sheet is larger than its panel, which rests on the bottom edge. A point 10 pixels from
    // the top is therefore on the sheet but outside the panel.
    QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(sheet->width() / 2, 10));
    QTRY_VERIFY(gone.isNull());
    EXPECT_TRUE(screen->isVisible()); // the screen itself stays
}

TEST_F(SavedMatchesView, TappingTheLowerOfTwoCardsKeepsBothInSight)
{
    putThree();
    // Leaves match_2 as the upper card and match_1 as the lower one, so row 1 is the last card of
    // the list.
    QFile::remove(libraryDir() + QStringLiteral("/by_hand.json"));
    openScreen();
    ASSERT_EQ(cards(), 2);
    SavedMatchList *list = screen->cardList();
    const QRect upper = list->cardRect(0);
    ActionSheet *sheet = openSheet(1);
    ASSERT_TRUE(sheet);
    QPointer<ActionSheet> gone(sheet);
    QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(sheet->width() / 2, 10));
    QTRY_VERIFY(gone.isNull());
    // An unchanged rectangle means that the list did not scroll when the lower card was tapped or
    // when its sheet closed.
    EXPECT_EQ(list->cardRect(0), upper);
    EXPECT_TRUE(list->viewport()->rect().contains(list->cardRect(0)));
    // The last pixel row of the lower card is left out of the comparison, so a card ending one
    // pixel past the viewport is accepted.
    EXPECT_TRUE(list->viewport()->rect().contains(list->cardRect(1).adjusted(0, 0, 0, -1)));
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
    // The stored score is kept as it is: the entry holds two goals but a score of 25, so a score
    // recounted from the events would fail here.
    EXPECT_EQ(s.homeScore, 25);
    EXPECT_TRUE(rig->state->library().libraryAutosaveRunning());
    // Continuing must not bring up the video dialog, which belongs to another choice of the same
    // sheet.
    EXPECT_TRUE(rig->associate.opened.empty());
}

TEST_F(SavedMatchesView, OpeningTheAnalysisReopensThenOpensItAfterTheNextFrame)
{
    putThree();
    openScreen();
    choose(1, QStringLiteral("Ouvrir l'analyse"));
    QTRY_VERIFY(screen.isNull());
    EXPECT_EQ(rig->state->state().savedMatchId, QStringLiteral("match_1"));
    EXPECT_EQ(rig->analysis.opened, 0); // not before the live screen has drawn
    // Runs the work put off until the next frame. The count is checked on both sides of this call
    // to show that the analysis waits for the frame.
    rig->screen.runFrame();
    EXPECT_EQ(rig->analysis.opened, 1);
}

TEST_F(SavedMatchesView, AssociatingAVideoReopensThenOffersTheDialogAfterTheNextFrame)
{
    putThree();
    openScreen();
    choose(0, QStringLiteral("Associer une vid\u00e9o"));
    QTRY_VERIFY(screen.isNull());
    EXPECT_TRUE(rig->state->state().matchStarted);
    // Row 0 is the entry with no names and no savedAt, so this also shows that such an entry can
    // be reopened.
    EXPECT_EQ(rig->state->state().savedMatchId, QStringLiteral("match_2"));
    EXPECT_TRUE(rig->associate.opened.empty()); // not before the live screen has drawn
    rig->screen.runFrame();
    EXPECT_EQ(rig->associate.opened.size(), 1u);
}

TEST_F(SavedMatchesView, ADamagedEntryIsNotOfferedAVideo)
{
    // The entry is still listed as a card, but its single event holds nothing except a team of 3,
    // and reopening is expected to refuse it.
    put(QStringLiteral("match_9.json"),
        snapshot({{"savedMatchId", "match_9"}, {"database", Json::array({Json{{"team", 3}}})}}));
    openScreen();
    choose(0, QStringLiteral("Associer une vid\u00e9o"));
    QTRY_VERIFY(screen.isNull());
    // The frame is run so that a dialog wrongly put off until then would open and be caught by the
    // checks below.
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
    EXPECT_EQ(cards(), 3);
    exchange.importAnswer = true;
    clickNamed(*screen, QStringLiteral("importButton"));
    QApplication::processEvents();
    EXPECT_EQ(cards(), 4);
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
    // The cases build on each other. The first must trim the spaces typed around the label, the
    // second must keep that label when cancelled, and the third clears it to "", after which the
    // card's title falls back to the two team names.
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
        // Row 1 remains the right card throughout, since renaming does not change the entry's
        // place in the date order.
        EXPECT_EQ(text(1, Qt::DisplayRole), c.cardTitle) << c.typed.toStdString();
        // The file is read as well as the card, so a label changed on screen but not saved would
        // be caught.
        EXPECT_EQ(readJson(fileOf(QStringLiteral("match_1")))["label"], c.stored);
        waitForNoSheet(); // the sheet slides away
    }
}

TEST_F(SavedMatchesView, DeletingAsksFirst)
{
    putThree();
    openScreen();
    QString question;
    const auto answer = [&](const char *button) {
        // The returned lambda outlives this call, so it copies the button name. It keeps a
        // reference to question, which belongs to the test and lets the text be checked after the
        // dialog has closed.
        return [&question, button](QDialog &d) {
            question = d.findChild<QLabel *>(QStringLiteral("dialogText"))->text();
            clickNamed(d, QString::fromLatin1(button));
        };
    };
    ASSERT_TRUE(answerModal([&] { choose(1, QStringLiteral("Supprimer")); }, answer("cancelButton")));
    EXPECT_EQ(question,
              QStringLiteral("\u00ab Finale J5 \u00bb sera d\u00e9finitivement supprim\u00e9 de tes matchs."));
    EXPECT_TRUE(QFile::exists(fileOf(QStringLiteral("match_1"))));
    waitForNoSheet();

    ASSERT_TRUE(answerModal([&] { choose(1, QStringLiteral("Supprimer")); }, answer("deleteButton")));
    QApplication::processEvents();
    EXPECT_FALSE(QFile::exists(fileOf(QStringLiteral("match_1"))));
    // With match_1 gone, the entry placed by hand moves up from row 2 to row 1.
    ASSERT_EQ(cards(), 2);
    EXPECT_EQ(text(1, SavedMatchesModel::HomeNameRole), QStringLiteral("ORVANE")); // the entry placed by hand
}

TEST_F(SavedMatchesView, AnEntryWithoutIdentifierIsNeitherRenamedNorDeleted)
{
    putThree();
    openScreen();
    for (const QString &action : {QStringLiteral("Renommer"), QStringLiteral("Supprimer")}) {
        // The empty answer is enough here: should a dialog appear, answerModal closes it and
        // returns true, which fails the check.
        EXPECT_FALSE(answerModal([&] { choose(2, action); }, [](QDialog &) {})) << action.toStdString();
        waitForNoSheet();
    }
    EXPECT_TRUE(QFile::exists(libraryDir() + QStringLiteral("/by_hand.json")));
    EXPECT_EQ(cards(), 3);
}

TEST_F(SavedMatchesView, TheSeasonCountsWhatTheScreenReadWithoutReadingTheFolderAgain)
{
    put(QStringLiteral("match_1.json"),
        {{"savedMatchId", "match_1"}, {"homeRoster", Json::array({7})}, {"database", Json::array()}});
    SavedMatchesScreen::Callbacks cb = callbacks();
    int reads = 0;
    // The capture copies the original callback before cb.list is replaced. Calling cb.list from
    // inside the wrapper would make it call itself.
    cb.list = [list = cb.list, &reads] {
        ++reads;
        return list();
    };
    openScreen(std::move(cb));
    EXPECT_EQ(reads, 1);

    const auto seasonPlayers = [this] {
        clickNamed(*screen, QStringLiteral("seasonButton"));
        QStringList numbers;
        auto *season = screen->findChild<PlayerSeasonScreen *>();
        if (!season || !season->isVisible())
            return QStringList{QStringLiteral("<no season>")};
        for (QPushButton *chip : season->findChild<ChipRow *>(QStringLiteral("playerChips"))->chips())
            numbers << chip->text();
        season->close();
        // A closed season may still be a child of the screen until its deferred deletion runs.
        // Flushing it makes the next findChild return the newly opened one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return numbers;
    };
    // A match written behind the screen's back waits for the next reading of the folder, which
    // a change made from the screen (here a received match) does.
    put(QStringLiteral("match_2.json"),
        {{"savedMatchId", "match_2"}, {"homeRoster", Json::array({9})}, {"database", Json::array()}});
    EXPECT_EQ(seasonPlayers(), QStringList{QStringLiteral("#7")});
    EXPECT_EQ(reads, 1);
    exchange.importAnswer = true;
    clickNamed(*screen, QStringLiteral("importButton"));
    // One successful import lists the folder exactly once more, and opening the season afterwards
    // adds no further reading.
    EXPECT_EQ(reads, 2);
    EXPECT_EQ(seasonPlayers(), QStringList({QStringLiteral("#7"), QStringLiteral("#9")}));
    EXPECT_EQ(reads, 2);
}

// A Qt message handler is a plain function pointer, so the lambda installed below cannot capture a
// local list and has to write to this one.
QStringList g_warnings;

TEST_F(SavedMatchesView, TheSeasonNamesWhatItLeavesOutOnStderr)
{
    put(QStringLiteral("match_1.json"), snapshot({{"savedMatchId", "match_1"}, {"homeScore", 20}}));
    // Two kinds of bad file: this one cannot be parsed, while match_998 is valid JSON without a
    // database. Both are to be named in a warning, yet the season is expected to count one skipped
    // match.
    ASSERT_TRUE(writeFileAtomically(fileOf(QStringLiteral("match_999")), "not JSON at all"));
    put(QStringLiteral("match_998.json"), {{"a", 1}});
    g_warnings.clear();
    // Installed before the screen opens, because the folder is read at that point and a warning
    // about a file could already be issued then.
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
            if (type == QtWarningMsg)
                g_warnings << text;
        });
    openScreen();
    clickNamed(*screen, QStringLiteral("seasonButton"));
    auto *season = screen->findChild<PlayerSeasonScreen *>();
    // The previous handler is put back before the ASSERT, since a failure there leaves the test at
    // once and would keep this one installed for the tests that follow.
    qInstallMessageHandler(previous);
    ASSERT_TRUE(season);
    EXPECT_EQ(season->skippedMatches(), 1); // {"a":1} is no 0 - 0 draw
    // Exactly one warning per file is required, so naming a file twice fails just as leaving it
    // out does.
    for (const QString &file : {QStringLiteral("match_999.json : "), QStringLiteral("match_998.json : database")})
        EXPECT_EQ(g_warnings.filter(file).size(), 1) << file.toStdString() << g_warnings.join('\n').toStdString();
}

TEST_F(SavedMatchesView, TheKeyboardReachesTheCardsAndOpensTheirActions)
{
    putThree();
    openScreen();
    SavedMatchList *list = screen->cardList();
    // Bounded at eight presses, so a list that cannot be reached by Tab fails the next check
    // instead of looping without end.
    for (int tabs = 0; tabs < 8 && !list->hasFocus(); ++tabs)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_TRUE(list->hasFocus());
    // One press of Down must land on row 1, match_1, which the sheet's header "Finale J5" confirms
    // below.
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    ActionSheet *sheet = screen->actionSheet();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->findChild<QLabel *>(QStringLiteral("actionSheetHeader"))->text(), QStringLiteral("Finale J5"));
}

TEST_F(SavedMatchesView, ALongLabelOrNameEndsWithAnEllipsisInsideItsCard)
{
    const QString label = QStringLiteral("Finale de la coupe d\u00e9partementale des moins de 18 ans, match retour");
    const QString home = QStringLiteral("Association sportive et culturelle d'Orvane");
    put(QStringLiteral("match_1.json"), {{"savedMatchId", "match_1"},
                                         {"label", label.toStdString()},
                                         {"homeName", home.toStdString()},
                                         {"savedAt", "2026-03-05T09:07:00.000"}});
    // Dated one day earlier than match_1, so the long texts are at row 0 and the short label at
    // row 1.
    put(QStringLiteral("match_2.json"),
        {{"savedMatchId", "match_2"}, {"label", "Finale J5"}, {"savedAt", "2026-03-04T09:07:00.000"}});
    // A width of 380 instead of the usual 1000, so that neither the long label nor the long home
    // name fits on its card.
    openScreen(callbacks(), 380);
    SavedMatchList *list = screen->cardList();
    const QModelIndex longCard = screen->model().index(0, 0);
    // Gives the full text, the text shown and its rectangle for the card's parts, as measured for
    // the rectangle the list gives that row.
    const SavedMatchDelegate::CardTexts t = list->cardDelegate()->textsOf(list->visualRect(longCard), longCard);

    const QRect card = list->cardRect(0);
    for (const auto &[text, full] : {std::pair{t.label, label}, std::pair{t.home, home.toUpper()}}) {
        EXPECT_EQ(text.full, full);
        EXPECT_TRUE(text.shown.endsWith(QChar(0x2026))) << text.shown.toStdString();
        // Dropping the ellipsis must leave the beginning of the full text, so a cut in the middle
        // or an altered character would fail.
        EXPECT_TRUE(full.startsWith(text.shown.chopped(1))) << text.shown.toStdString();
        EXPECT_TRUE(card.contains(text.rect)) << text.shown.toStdString();
    }
    EXPECT_LT(t.home.rect.right(), t.score.rect.left());

    // Drawn as measured: no amber of the label outside its place.
    const QImage picture = list->viewport()->grab().toImage();
    int amber = 0;
    for (int y = card.top(); y <= card.bottom(); ++y)
        for (int x = card.left(); x <= card.right(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            // Thresholds for a strong amber: high red, fairly high green, little blue. Paler
            // pixels at the edges of the letters fall outside them and are not counted.
            if (c.red() > 200 && c.green() > 140 && c.blue() < 90) {
                ++amber;
                // One pixel of slack on each side allows for the smoothed edges of letters that
                // touch the measured rectangle.
                EXPECT_TRUE(t.label.rect.adjusted(-1, -1, 1, 1).contains(x, y)) << x << "," << y;
            }
        }
    // Without this check the loop would pass on a card where no label was drawn at all.
    EXPECT_GT(amber, 0);

    // The whole label is its tooltip; a short one is shown whole.
    QHelpEvent tip(QEvent::ToolTip, t.label.rect.center(), list->viewport()->mapToGlobal(t.label.rect.center()));
    QApplication::sendEvent(list->viewport(), &tip);
    EXPECT_EQ(QToolTip::text(), plainToolTip(label));
    const QModelIndex shortCard = screen->model().index(1, 0);
    EXPECT_EQ(list->cardDelegate()->textsOf(list->visualRect(shortCard), shortCard).label.shown,
              QStringLiteral("Finale J5"));
}

TEST(SetupBarToSavedMatches, MesMatchsAndASuccessfulImportOpenTheLibrary)
{
    QTemporaryDir dir;
    // Set before MainScreen is built, so that its library starts empty in this test's own folder.
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir.path()));
    MainScreen main;
    main.resize(1280, 800);
    main.show();
    ASSERT_TRUE(main.state().autosave().initAppDir());
    const auto pages = [&main] {
        QList<SavedMatchesScreen *> open;
        // Counts visible pages alone, because a closed page can remain a child of the main screen
        // until it is deleted.
        for (SavedMatchesScreen *page : main.findChildren<SavedMatchesScreen *>())
            if (page->isVisible())
                open << page;
        return open;
    };

    clickNamed(main, QStringLiteral("savedMatchesButton"));
    ASSERT_EQ(pages().size(), 1);
    pages().first()->close();
    // Lets the events queued by closing the page run before the import button is tried.
    QTest::qWait(0);

    // An import that adds nothing opens nothing; one that adds a match opens the library.
    RecordingExchange exchange;
    // Replaces the exchange before the import button is clicked, so the answers come from the test
    // and no real import starts.
    main.setMatchExchange(exchange);
    clickNamed(main, QStringLiteral("importMatchButton"));
    EXPECT_TRUE(pages().isEmpty());
    exchange.importAnswer = true;
    clickNamed(main, QStringLiteral("importMatchButton"));
    // Both clicks reached the exchange, so the missing page after the first one is due to its
    // answer and not to a button that did nothing.
    EXPECT_EQ(exchange.imports, 2);
    EXPECT_EQ(pages().size(), 1);
}
