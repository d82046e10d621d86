#include "ui/live/qt_dialogs.h"

#include <QApplication>
#include <QLabel>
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

TEST(ChoiceDialogs, AreTallEnoughForTheirWholeText)
{
    QtDialogs dialogs(nullptr);
    const auto wholeTextShown = [](QDialog &dialog) {
        for (const QLabel *label : dialog.findChildren<QLabel *>()) {
            if (!label->wordWrap())
                continue;
            EXPECT_GE(label->height(), label->heightForWidth(label->width())) << label->text().toStdString();
            EXPECT_LE(label->geometry().bottom(), dialog.height());
        }
    };
    whileShown([&] { dialogs.askDuplicate(QStringLiteral("ORVANE HB"), QStringLiteral("LA FERRI\u00c8RE")); },
               wholeTextShown);
    whileShown([&] { dialogs.askMatchName(); }, wholeTextShown);
}

} // namespace
