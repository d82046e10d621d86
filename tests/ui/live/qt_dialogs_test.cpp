#include "core/match/tagging_part.h"
#include "ui/live/qt_dialogs.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace velorix;

namespace {

// Opens the dialog through `open`, checks it while shown, then closes it.
void whileShown(const std::function<void()> &open, const std::function<void(QDialog &)> &check)
{
    bool seen = false;
    QTimer::singleShot(0, [&] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            QApplication::processEvents();
            seen = true;
            check(*dialog);
            dialog->done(-1);
        }
    });
    open();
    EXPECT_TRUE(seen);
}

// The live screen's window the dialogs open over.
class OverAWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.resize(1280, 800);
        host.show();
    }
    QWidget host;
    QtDialogs dialogs{&host};
};

TEST_F(OverAWindow, ChoiceDialogsAreTallEnoughForTheirWholeText)
{
    const auto wholeTextShown = [](QDialog &dialog) {
        const QWidget *card = static_cast<ThemedDialog &>(dialog).card();
        for (const QLabel *label : dialog.findChildren<QLabel *>()) {
            if (!label->wordWrap())
                continue;
            EXPECT_GE(label->height(), label->heightForWidth(label->width())) << label->text().toStdString();
            EXPECT_LE(label->mapTo(card, QPoint(0, label->height())).y(), card->height());
        }
    };
    whileShown([&] { dialogs.askDuplicate(QStringLiteral("ORVANE HB"), QStringLiteral("LA FERRI\u00c8RE")); },
               wholeTextShown);
    whileShown([&] { dialogs.askMatchName(); }, wholeTextShown);
}

TEST_F(OverAWindow, ATapBesideTheCardDismissesOnlyTheDialogsThatMayBeDismissed)
{
    const QList<int> roster = {4, 9};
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
            QTest::mouseClick(&dialog, Qt::LeftButton, {}, QPoint(4, 4));
            closed = !dialog.isVisible();
        });
        EXPECT_EQ(closed, c.closes) << c.dialog;
    }
}

} // namespace
