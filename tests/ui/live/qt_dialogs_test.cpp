// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/match/tagging_part.h"
#include "core/model/match_state.h"
#include "ui/live/associate_video_dialog.h"
#include "ui/live/qt_dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace velorix;

namespace {

// Opens the dialog through `open`, checks it while shown, then closes it.
void whileShown(const std::function<void()> &open, const std::function<void(QDialog &)> &check)
{
    // Stays false if no modal dialog came up, so a check that never ran fails the test instead of
    // passing unnoticed.
    bool seen = false;
    // Queued before `open()` because that call blocks until the dialog is closed; the timer then
    // fires inside the dialog's own event loop.
    QTimer::singleShot(0, [&] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            // Pending show and layout events are handled first, so that the check measures final
            // sizes.
            QApplication::processEvents();
            seen = true;
            check(*dialog);
            // The check may have closed the dialog with an answer of its own, which is then left
            // alone. One still open must be closed here or `open()` would not return; -1 is
            // neither `Accepted` (1) nor `Rejected` (0).
            if (dialog->isVisible())
                dialog->done(-1);
        }
    });
    open();
    EXPECT_TRUE(seen);
}

// The live screen's window the dialogs open over.
class OverAWindow : public ::testing::Test {
protected:
    // Runs before each test on a new fixture object, so no test inherits a window or a dialog from
    // another.
    void SetUp() override
    {
        host.resize(1280, 800);
        host.show();
    }
    // Must stay above `dialogs`, which is built with its address and has to be destroyed before
    // it.
    QWidget host;
    QtDialogs dialogs{&host};
};

TEST_F(OverAWindow, ChoiceDialogsAreTallEnoughForTheirWholeText)
{
    const auto wholeTextShown = [](QDialog &dialog) {
        // The cast is unchecked: this helper may only be given dialogs that really are
        // `ThemedDialog`s.
        const QWidget *card = static_cast<ThemedDialog &>(dialog).card();
        for (const QLabel *label : dialog.findChildren<QLabel *>()) {
            // Only a wrapped label needs more height as it gets narrower; the others have nothing
            // to compare.
            if (!label->wordWrap())
                continue;
            EXPECT_GE(label->height(), label->heightForWidth(label->width())) << label->text().toStdString();
            // The label's lower edge is mapped into the card, since a label can have its full
            // height and still run past the card's bottom.
            EXPECT_LE(label->mapTo(card, QPoint(0, label->height())).y(), card->height());
        }
    };
    whileShown([&] { dialogs.askDuplicate(QStringLiteral("ORVANE HB"), QStringLiteral("LA FERRI\u00c8RE")); },
               wholeTextShown);
    whileShown([&] { dialogs.askMatchName(); }, wholeTextShown);
}

TEST_F(OverAWindow, EveryDialogSaysTu)
{
    // The app speaks to the coach in one voice; "vous" and "votre" are another's.
    const auto saysTu = [](QDialog &dialog) {
        // The `\b` on both sides keeps to whole words: "Vous" is caught, whatever its case, but
        // "vouloir" is not.
        static const QRegularExpression vous(QStringLiteral("\\b(vous|votre|vos)\\b"),
                                             QRegularExpression::CaseInsensitiveOption);
        for (const QLabel *label : dialog.findChildren<QLabel *>())
            EXPECT_FALSE(label->text().contains(vous)) << label->text().toStdString();
    };
    // A new dialog with text has to be added to this list to be covered; nothing collects them
    // automatically.
    const std::function<void()> dialogsWithText[] = {
        [&] { dialogs.askDuplicate(QStringLiteral("ORVANE"), QStringLiteral("RIVALS")); },
        [&] { dialogs.confirmReturnHome(); },
        [&] { dialogs.confirmClearTeams(); },
        [&] { dialogs.askRememberName(QStringLiteral("ORVANE")); },
        [&] { dialogs.showVideoAttachHint(); },
        [&] { dialogs.askMatchName(); },
        [&] { dialogs.askExport(); },
        [&] { dialogs.askNextStep(); },
        [&] { dialogs.askReplaceImported(); },
        [&] { dialogs.askStopRecordingToLeave(); },
        [&] { dialogs.askImportReceived(QStringLiteral("velorix_x.json"), false); },
    };
    // Each entry goes through `whileShown`, so one that opens no modal dialog fails too.
    for (const auto &open : dialogsWithText)
        whileShown(open, saysTu);
}

TEST_F(OverAWindow, TheVideoHintNamesOnlyTheSourcesOffered)
{
    whileShown([&] { dialogs.showVideoAttachHint(); },
               [](QDialog &dialog) {
                   QStringList texts;
                   for (const QLabel *label : dialog.findChildren<QLabel *>())
                       texts << label->text();
                   // The labels are joined because the words looked for may be in any of them.
                   const QString all = texts.join(u'\n');
                   EXPECT_TRUE(all.contains(QStringLiteral("fichier"))) << all.toStdString();
                   // Compared as an equality so that it holds both ways: the name must appear when
                   // the source is supported and must be absent when it is not.
                   EXPECT_EQ(all.contains(QStringLiteral("YouTube")), kYoutubeSupported) << all.toStdString();
               });
}

TEST_F(OverAWindow, EnterAndSpaceTakeTheSafeAnswer)
{
    // What a key pressed by mistake answers: never overwriting, deleting or dropping a match.
    const auto press = [](int key) {
        return [key](QDialog &dialog) {
            // The key goes where a real keyboard would send it, to the focused widget, and to the
            // dialog itself if nothing has the focus.
            QWidget *focus = QApplication::focusWidget();
            QTest::keyClick(focus ? focus : &dialog, Qt::Key(key));
        };
    };
    // Return can be taken by a dialog's default button while Space presses the button that has the
    // focus, so the two must agree on the same answer.
    for (const int key : {Qt::Key_Return, Qt::Key_Space}) {
        SCOPED_TRACE(key);
        // Each variable starts on an answer other than the expected one, here the destructive one,
        // so a dialog that returned nothing useful could not pass by luck.
        DuplicateAnswer duplicate = DuplicateAnswer::Overwrite;
        whileShown([&] { duplicate = dialogs.askDuplicate(QStringLiteral("A"), QStringLiteral("B")); }, press(key));
        EXPECT_EQ(duplicate, DuplicateAnswer::CreateNew);
        bool resumed = false;
        whileShown([&] { resumed = dialogs.askRecover(QStringLiteral("Reprendre ?")); }, press(key));
        EXPECT_TRUE(resumed);
        SetAsideAnswer aside = SetAsideAnswer::Delete;
        whileShown([&] { aside = dialogs.askSetAside(QStringLiteral("Mis de c\u00f4t\u00e9")); }, press(key));
        EXPECT_EQ(aside, SetAsideAnswer::Resume);
        // Starts at true because here the harmless answer is false: the imported match is not
        // replaced.
        bool replaced = true;
        whileShown([&] { replaced = dialogs.askReplaceImported(); }, press(key));
        EXPECT_FALSE(replaced);
    }
}

TEST_F(OverAWindow, ATapBesideTheCardDismissesOnlyTheDialogsThatMayBeDismissed)
{
    const QList<int> roster = {4, 9};
    // `closes` is the expected result of a tap outside the card: true for the first three dialogs,
    // false for the other five, which must stay until they are answered.
    const struct {
        const char *dialog;
        std::function<void()> open;
        bool closes;
    } cases[] = {
        {"player picker", [&] { dialogs.askPlayer(QStringLiteral("Qui ?"), roster, {}, false); }, true},
        {"custom action", [&] { dialogs.askNewCustomAction({0xFF8E44AD}); }, true},
        {"duplicate", [&] { dialogs.askDuplicate(QStringLiteral("A"), QStringLiteral("B")); }, true},
        {"recovery", [&] { dialogs.askRecover(QStringLiteral("Reprendre ?")); }, false},
        {"choice", [&] { dialogs.askChoice(sanctionChoices(4)); }, false},
        {"shot court", [&] { dialogs.askShotLocation(QStringLiteral("But"), 9); }, false},
        {"goal zone", [&] { dialogs.askGoalZone(QStringLiteral("But"), 9); }, false},
        {"turnover zone", [&] { dialogs.askTurnoverZone(9); }, false},
    };
    for (const auto &c : cases) {
        bool closed = false;
        whileShown(c.open, [&](QDialog &dialog) {
            QTest::qWait(ThemedDialog::kDoubleTapMs); // a tap of its own, not the end of a double tap
            // (4, 4) is in the backdrop's top left corner, away from the card.
            QTest::mouseClick(static_cast<ThemedDialog &>(dialog).backdrop(), Qt::LeftButton, {}, QPoint(4, 4));
            // Has to be read inside the check, because `whileShown` closes any dialog still open
            // right after it.
            closed = !dialog.isVisible();
        });
        EXPECT_EQ(closed, c.closes) << c.dialog;
    }
}

TEST_F(OverAWindow, TheSecondTapOfTheDoubleTapThatOpenedThePickerLeavesItOpen)
{
    auto *goal = new QPushButton(QStringLiteral("But"), &host);
    goal->setGeometry(20, 20, 120, 60);
    goal->show();
    // 42 is neither in the roster nor the empty answer, so the final `nullopt` can only come from
    // `askPlayer` having returned.
    std::optional<int> answer = 42;
    QObject::connect(goal, &QPushButton::clicked, [&] {
        answer = dialogs.askPlayer(QStringLiteral("Qui ?"), {4, 9}, {}, false);
    });
    bool openAfterSecondTap = false, closedByLaterTap = false;
    // Queued before the first click, since that click runs `askPlayer` and does not return while
    // the picker is open.
    QTimer::singleShot(0, [&] {
        auto *picker = qobject_cast<ThemedDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(picker, nullptr);
        // The dim covers the button: the second tap lands on it, where the button was.
        const QPoint onTheButton = picker->backdrop()->mapFrom(&host, goal->geometry().center());
        QTest::mouseClick(picker->backdrop(), Qt::LeftButton, {}, onTheButton);
        openAfterSecondTap = picker->isVisible();
        // Once the double tap interval has passed, the same tap at the same place counts as a new
        // one and may dismiss the picker.
        QTest::qWait(ThemedDialog::kDoubleTapMs);
        QTest::mouseClick(picker->backdrop(), Qt::LeftButton, {}, onTheButton);
        closedByLaterTap = !picker->isVisible();
        // Without this a picker that ignored the later tap would block the test instead of failing
        // it.
        if (picker->isVisible())
            picker->done(-1);
    });
    // Emits `clicked` synchronously, so both taps have been made and `answer` is set by the time
    // this returns.
    QTest::mouseClick(goal, Qt::LeftButton);
    EXPECT_TRUE(openAfterSecondTap);
    EXPECT_TRUE(closedByLaterTap);
    EXPECT_EQ(answer, std::nullopt);
}

TEST_F(OverAWindow, EnterInTheAddPlayerDialogMeansAjouterWhichClosesOnlyOnceThePlayerIsAdded)
{
    // Records each attempt in order, refused ones included, with the state of the goalkeeper box
    // at that moment.
    std::vector<std::pair<QString, bool>> commits;
    // The returned text is the reason for a refusal; `nullopt` means the player was added and the
    // dialog may close.
    const auto commit = [&](const QString &text, bool goalkeeper) -> std::optional<QString> {
        commits.emplace_back(text, goalkeeper);
        if (text == QStringLiteral("5"))
            return QStringLiteral("Le num\u00e9ro 5 existe d\u00e9j\u00e0.");
        return std::nullopt;
    };
    whileShown(
        [&] { dialogs.showAddPlayerDialog(QStringLiteral("Ajouter un joueur \u2014 ORVANE HB"), 0xFF2E7D32, commit); },
        [&](QDialog &dialog) {
            auto *field = dialog.findChild<QLineEdit *>(QStringLiteral("playerNumberField"));
            auto *goalkeeper = dialog.findChild<QCheckBox *>(QStringLiteral("goalieBox"));
            auto *refusal = dialog.findChild<QLabel *>(QStringLiteral("addPlayerRefusal"));
            auto *cancel = dialog.findChild<QPushButton *>(QStringLiteral("cancelAddPlayerButton"));
            ASSERT_TRUE(field && goalkeeper && refusal && cancel);
            // An auto-default button can take Enter for itself, which would turn a confirmation
            // into a cancel.
            EXPECT_FALSE(cancel->isDefault() || cancel->autoDefault());
            EXPECT_FALSE(refusal->isVisible());

            // A number already there: refused, said in the dialog, which stays open.
            QTest::keyClicks(field, QStringLiteral("5"));
            QTest::keyClick(field, Qt::Key_Return);
            ASSERT_TRUE(dialog.isVisible());
            EXPECT_TRUE(refusal->isVisible());
            EXPECT_EQ(refusal->text(), QStringLiteral("Le num\u00e9ro 5 existe d\u00e9j\u00e0."));
            const QWidget *card = static_cast<ThemedDialog &>(dialog).card();
            // The refusal was hidden when the dialog opened, so the card must still have room for
            // it once it shows.
            EXPECT_LE(refusal->mapTo(card, QPoint(0, refusal->height())).y(), card->height());

            // Another number, "Gardien" ticked, Enter on the box: added, closed.
            QTest::keyClick(field, Qt::Key_Backspace);
            // Typed after the Backspace has removed the refused "5"; otherwise the field would
            // hold "512".
            QTest::keyClicks(field, QStringLiteral("12"));
            // Aimed at the left end, on the box itself: the widget can be wider than its text, and
            // a click on the empty part would not tick it.
            QTest::mouseClick(goalkeeper, Qt::LeftButton, {}, QPoint(8, goalkeeper->height() / 2));
            // `Key_Enter` is the keypad's key, while `Key_Return` was used above, so both ways of
            // confirming are covered.
            QTest::keyClick(goalkeeper, Qt::Key_Enter);
            EXPECT_FALSE(dialog.isVisible());
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
        });
    // Exactly two attempts, so a single Enter must not commit twice.
    EXPECT_EQ(commits,
              (std::vector<std::pair<QString, bool>>{{QStringLiteral("5"), false}, {QStringLiteral("12"), true}}));
}

} // namespace

namespace {

// Stands in for the system's file window, answering at once with whatever the test last put in
// `answer`.
class ScriptedFilePicker final : public FilePicker {
public:
    std::optional<QString> pickVideoFile() override { return answer; }
    std::optional<QString> pickJsonFile() override { return std::nullopt; }
    // Empty at first, which is how a cancelled choice is reported.
    std::optional<QString> answer;
};

// Returns the first visible button with exactly this text, or null. Hidden ones are skipped, so a
// control belonging to another source is not pressed by mistake. Most callers use the result
// directly, so the text must match what is on screen at that step.
QPushButton *buttonWithText(QWidget &w, const QString &text)
{
    for (QPushButton *b : w.findChildren<QPushButton *>())
        if (b->text() == text && b->isVisible())
            return b;
    return nullptr;
}

} // namespace

TEST_F(OverAWindow, TheAssociateDialogOnlyClosesOnceItHasWhatItNeeds)
{
    ScriptedFilePicker files;
    // Gives the reason for refusing the form, or `nullopt` to let it close. A link made only of
    // spaces counts as empty.
    const auto check = [](const AssociateVideoForm &f) -> std::optional<QString> {
        if (f.mode == VideoSourceMode::File && !f.chosenFile)
            return QStringLiteral("Choisis un fichier vidéo.");
        if (f.mode == VideoSourceMode::Live && f.link.trimmed().isEmpty())
            return QStringLiteral("Renseigne le lien / l'URL.");
        return std::nullopt;
    };
    AssociateVideoDialog d(&host, {VideoSourceMode::File, QString(), QStringLiteral("0"), std::nullopt}, check, files);
    // Shown without `exec()`, so nothing blocks and the test can press buttons and read the form
    // in sequence, without `whileShown`.
    d.show();
    QApplication::processEvents();
    auto *refusal = d.findChild<QLabel *>(QStringLiteral("associateRefusal"));
    auto *link = d.findChild<QLineEdit *>(QStringLiteral("videoLinkField"));
    EXPECT_FALSE(link->isVisible()) << "a file, not an address";

    buttonWithText(d, QStringLiteral("Associer"))->click();
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(refusal->isVisible());
    EXPECT_EQ(refusal->text(), QStringLiteral("Choisis un fichier vidéo."));

    buttonWithText(d, QStringLiteral("Choisir le fichier vidéo"))->click(); // cancelled: no file
    EXPECT_EQ(d.form().chosenFile, std::nullopt);
    files.answer = QStringLiteral("/home/coach/Vidéos/match du 14.mp4");
    buttonWithText(d, QStringLiteral("Choisir le fichier vidéo"))->click();
    // The button's text changes once a file is held, so finding it under the new one shows that
    // the choice was taken.
    ASSERT_TRUE(buttonWithText(d, QStringLiteral("Fichier sélectionné ✓")));
    // Only the last part of the path is shown, without its folders.
    EXPECT_EQ(d.findChild<QLabel *>(QStringLiteral("chosenFileName"))->text(), QStringLiteral("match du 14.mp4"));

    // Another source forgets the file and asks for an address.
    buttonWithText(d, QStringLiteral("Live"))->click();
    // If the file were kept, it would come back in the final form next to a live address.
    EXPECT_EQ(d.form().chosenFile, std::nullopt);
    EXPECT_TRUE(link->isVisible());
    EXPECT_EQ(link->placeholderText(), QStringLiteral("URL du flux (HLS / .m3u8)"));
    buttonWithText(d, QStringLiteral("Associer"))->click();
    EXPECT_EQ(refusal->text(), QStringLiteral("Renseigne le lien / l'URL."));

    QTest::keyClicks(link, QStringLiteral("http://10.0.0.2/live.m3u8"));
    auto *offset = d.findChild<QLineEdit *>(QStringLiteral("videoOffsetField"));
    // The field starts with "0", which would otherwise remain in front of the typed offset.
    offset->clear();
    QTest::keyClicks(offset, QStringLiteral("-12"));
    buttonWithText(d, QStringLiteral("Associer"))->click();
    EXPECT_FALSE(d.isVisible());
    // 1 is `QDialog::Accepted`.
    EXPECT_EQ(d.result(), 1);
    // The whole form is compared: the offset stays the text that was typed, sign included, and no
    // file is left from the earlier choice.
    EXPECT_EQ(d.form(), (AssociateVideoForm{VideoSourceMode::Live, QStringLiteral("http://10.0.0.2/live.m3u8"),
                                            QStringLiteral("-12"), std::nullopt}));
}
