// SPDX-License-Identifier: GPL-3.0-or-later
// A file handed to the window from outside (`velorix FILE`, the file manager, a second
// `velorix`): offered once the screen has settled and no question is open, then imported.

#include "core/storage/atomic_file.h"
#include "ui/live/main_screen.h"
#include "ui/shell/received_files.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace velorix {
namespace {

// An upper limit, not a delay: `qWaitFor` returns as soon as its condition holds.
constexpr int kGenerousMs = 20000; // a busy machine

TEST(ReceivedFiles, WaitForTheScreenToSettleAndForOpenQuestions)
{
    QStringList offered;
    // The callback notes the path instead of opening a dialog, so the test sees when files are
    // offered and in what order.
    ReceivedFiles files([&](QWidget *, const QString &path) { offered << path; });
    files.add(QStringLiteral("/tmp/velorix_a.json")); // before the screen exists (the splash)
    // Half a second more than the settling time, so an offer wrongly made without a screen would
    // have shown by now.
    QTest::qWait(ReceivedFiles::kSettleMs + 500);
    EXPECT_TRUE(offered.isEmpty());

    QWidget screen;
    screen.show();
    QDialog question(&screen); // the recovery offer, say
    question.setModal(true);
    // `show()` and not `exec()`, so the question stays open while the test goes on.
    question.show();
    // The file added earlier is still waiting at this point. The screen is now there, and the open
    // question alone holds the offer back.
    files.setScreen(&screen);
    QTest::qWait(ReceivedFiles::kSettleMs + 500);
    EXPECT_TRUE(offered.isEmpty()) << "offered over an open question";

    question.close();
    files.add(QStringLiteral("/tmp/velorix_b.json"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return offered.size() == 2; }, kGenerousMs));
    // Both files come out, in the order they were added, including the one that waited from before
    // the screen existed.
    EXPECT_EQ(offered, (QStringList{QStringLiteral("/tmp/velorix_a.json"), QStringLiteral("/tmp/velorix_b.json")}));
    EXPECT_EQ(files.pending(), 0);
}

// Clicks `text` in the next modal dialog that opens, after checking what it says.
void answerNextDialog(const QString &text, QString *said)
{
    // On the heap because this function returns before the dialog opens. The offer then blocks in
    // the dialog's own loop, where the timer still fires. `said` is written at that later moment,
    // so it must outlive the call.
    auto *timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, text, said] {
        // Null until a modal dialog is up; the tick then does nothing and the next one, 20 ms
        // later, looks again.
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // The labels are read before the click, which may close the dialog.
        for (QLabel *l : dialog->findChildren<QLabel *>())
            *said += l->text() + QLatin1Char('\n');
        for (QPushButton *b : dialog->findChildren<QPushButton *>())
            if (b->text() == text)
                b->click();
        // One answer for each call: left running, the timer would also answer the next dialog.
        timer->deleteLater();
    });
    timer->start();
}

class ReceivedFileOffer : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Set before `initAppDir`, so that the application's folder is made in the temporary
        // directory, where `library()` looks, and not among the user's own matches.
        qputenv("XDG_DATA_HOME", m_dir.path().toUtf8());
        screen.resize(1280, 800);
        screen.show();
        ASSERT_TRUE(screen.state().autosave().initAppDir());
    }
    QStringList library() const
    {
        return QDir(m_dir.filePath(QStringLiteral("Velorix/saved_matches")))
            .entryList({QStringLiteral("*.json")}, QDir::Files);
    }
    // Puts a copy of the fixture match under the name the test wants, since the question quotes
    // the file's name.
    QString received(const QString &name) const
    {
        const QString path = m_dir.filePath(name);
        QFile::copy(QStringLiteral(VELORIX_FIXTURES "/report_match.json"), path);
        return path;
    }
    // Declared before the screen and so destroyed after it: the folder outlives whatever the
    // screen still does with its files.
    QTemporaryDir m_dir;
    MainScreen screen;
};

TEST_F(ReceivedFileOffer, AMatchIsImportedOnlyWhenTheCoachSaysSo)
{
    const QString path = received(QStringLiteral("velorix_J5_Orvane.json"));
    QString said;
    // Has to come before the offer, which does not return until its question is answered.
    answerNextDialog(QStringLiteral("Annuler"), &said);
    screen.offerReceivedFile(path);
    EXPECT_TRUE(said.contains(QStringLiteral("Ajouter \u00ab velorix_J5_Orvane.json \u00bb \u00e0 Mes matchs ?")))
        << said.toStdString();
    EXPECT_TRUE(library().isEmpty());

    // The helper adds to the string, so the first question's text is cleared away.
    said.clear();
    answerNextDialog(QStringLiteral("Importer ce match"), &said);
    screen.offerReceivedFile(path);
    EXPECT_EQ(library().size(), 1);
    // From the setup screen, "Mes matchs" opens on the match received, as after "Importer un
    // match reçu".
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            // Searches every top-level window, as the list may open in a window of its own rather
            // than inside `screen`.
            for (QWidget *top : QApplication::topLevelWidgets())
                for (QLabel *l : top->findChildren<QLabel *>())
                    if (l->isVisible() && l->text() == QStringLiteral("Mes matchs"))
                        return true;
            return false;
        },
        kGenerousMs));
}

// The name ends in " (1)", as a browser adds to a second download; the file must still be offered
// as actions and not as a match.
TEST_F(ReceivedFileOffer, CustomActionsJoinTheCoachsOwn)
{
    const QString path = m_dir.filePath(QStringLiteral("velorix_actions_personnalisees (1).json"));
    ASSERT_TRUE(writeFileAtomically(
        path, QByteArrayLiteral(R"([{"id":"\ud83c\udff7\ufe0f Poteau","label":"Poteau","colorValue":4288585374}])")));
    QString said;
    answerNextDialog(QStringLiteral("Importer ces actions"), &said);
    screen.offerReceivedFile(path);
    EXPECT_TRUE(said.contains(QStringLiteral("velorix_actions_personnalisees (1).json"))) << said.toStdString();
    // Stops here if nothing was imported, as the next line reads the first element.
    ASSERT_EQ(screen.state().state().customActions.size(), 1);
    EXPECT_EQ(screen.state().state().customActions[0].label, QStringLiteral("Poteau"));
}

} // namespace
} // namespace velorix
