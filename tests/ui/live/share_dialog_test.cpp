// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/storage/atomic_file.h"
#include "ui/live/share_dialog.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace velorix;

namespace {

// Drives the share sheet as a user would, finding its labels by object name and its buttons by
// caption, then checks the files left in temporary folders. Lambdas stand in for the folder
// chooser and the URL opener, so each test decides what the user picked and no system window is
// needed. Cancelling, naming the copies and closing go through clicks, while the error text and
// the size format are asked of ShareDialog's static functions directly.
QPushButton *buttonWithText(QWidget &parent, const QString &text)
{
    for (QPushButton *b : parent.findChildren<QPushButton *>())
        if (b->text() == text)
            return b;
    return nullptr;
}

// Keeps the order in which findChildren() gives the labels. The tests compare whole lists, so a
// missing, extra or misplaced file row fails too.
QStringList labelTexts(QWidget &parent, const QString &objectName)
{
    QStringList out;
    for (QLabel *l : parent.findChildren<QLabel *>(objectName))
        out << l->text();
    return out;
}

TEST(ShareDialog, ShowsTheFilesAndCopiesThemWithoutWritingOverAnything)
{
    QTemporaryDir dir;
    const QString outbox = dir.filePath(QStringLiteral("outbox"));
    const QString usb = dir.filePath(QStringLiteral("usb"));
    QDir().mkpath(outbox);
    QDir().mkpath(usb);
    const QString match = outbox + QStringLiteral("/velorix_J5.json");
    const QString video = outbox + QStringLiteral("/clip.mp4");
    ASSERT_TRUE(writeFileAtomically(match, "{\"database\":[]}"));
    ASSERT_TRUE(writeFileAtomically(video, QByteArray(2000, 'v')));
    // Takes the first file's name on the stick beforehand, so its copy has to find another one;
    // clip.mp4 meets no such clash.
    ASSERT_TRUE(writeFileAtomically(usb + QStringLiteral("/velorix_J5.json"), "older"));

    QWidget host;
    host.resize(1280, 800);
    host.show();
    ShareDialog dialog(&host, {match, video}, QStringLiteral("Match Velorix \u2014 J5"),
                       QStringLiteral("Match Velorix \u00e0 importer."));
    int chooserCalls = 0;
    dialog.setFolderChooser([&](QWidget *) {
        ++chooserCalls;
        return chooserCalls == 1 ? QString() : usb; // cancelled once, then the USB stick
    });
    QUrl opened;
    // Keeps the URL for the check further down, so no file manager starts during the test.
    dialog.setUrlOpener([&](const QUrl &url) {
        opened = url;
        return true;
    });
    dialog.show();
    QApplication::processEvents();

    EXPECT_EQ(labelTexts(dialog, QStringLiteral("dialogTitle")),
              QStringList{QStringLiteral("Match Velorix \u2014 J5")});
    EXPECT_EQ(labelTexts(dialog, QStringLiteral("dialogText")),
              QStringList{QStringLiteral("Match Velorix \u00e0 importer.")});
    EXPECT_EQ(labelTexts(dialog, QStringLiteral("sharedFileName")),
              (QStringList{QStringLiteral("velorix_J5.json"), QStringLiteral("clip.mp4")}));
    // Units step by 1024: the 15 bytes of JSON stay in bytes, and 2000 / 1024 = 1.95 is rounded to
    // 2,0.
    EXPECT_EQ(labelTexts(dialog, QStringLiteral("sharedFileSize")),
              (QStringList{QStringLiteral("15 o"), QStringLiteral("2,0 Ko")}));

    QPushButton *save = buttonWithText(dialog, QStringLiteral("Enregistrer dans\u2026"));
    ASSERT_TRUE(save);
    QTest::mouseClick(save, Qt::LeftButton);
    EXPECT_EQ(QDir(usb).entryList(QDir::Files), QStringList{QStringLiteral("velorix_J5.json")}); // cancelled
    QTest::mouseClick(save, Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible()); // saving keeps the sheet open
    // The file already there keeps its content, and the new copy gets " (2)" before its extension.
    EXPECT_EQ(readWholeFile(usb + QStringLiteral("/velorix_J5.json")), QByteArray("older"));
    EXPECT_EQ(readWholeFile(usb + QStringLiteral("/velorix_J5 (2).json")), QByteArray("{\"database\":[]}"));
    EXPECT_EQ(readWholeFile(usb + QStringLiteral("/clip.mp4")), QByteArray(2000, 'v'));
    EXPECT_TRUE(dialog.status().contains(QStringLiteral("velorix_J5 (2).json, clip.mp4")))
        << dialog.status().toStdString();

    QTest::mouseClick(buttonWithText(dialog, QStringLiteral("Ouvrir le dossier")), Qt::LeftButton);
    // The folder opened is the one the shared files come from, not the stick they were just copied
    // to.
    EXPECT_EQ(opened, QUrl::fromLocalFile(QDir(outbox).absolutePath()));
    EXPECT_TRUE(dialog.isVisible());

    QTest::mouseClick(buttonWithText(dialog, QStringLiteral("Fermer")), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
}

// A received match named after its label: a "%1" in it stays in the copy's name.
TEST(ShareDialog, ACopyUnderATakenNameKeepsThePercentSignsOfTheName)
{
    QTemporaryDir dir;
    // Chained QString::arg() calls would spoil such a name: "%1 (%2)".arg(base) puts the base's
    // own "%1" into the pattern, and the next arg(2) would replace that one, giving "velorix_2 J%2
    // (%2)".
    const QString name = QStringLiteral("velorix_%1 J%2.json");
    const QString match = dir.filePath(QStringLiteral("outbox/") + name);
    const QString usb = dir.filePath(QStringLiteral("usb"));
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("outbox"))) && QDir().mkpath(usb));
    ASSERT_TRUE(writeFileAtomically(match, "{}"));
    ASSERT_TRUE(writeFileAtomically(usb + u'/' + name, "older"));

    ShareDialog dialog(nullptr, {match}, QStringLiteral("Match"), QString());
    dialog.setFolderChooser([&](QWidget *) { return usb; });
    QTest::mouseClick(buttonWithText(dialog, QStringLiteral("Enregistrer dans\u2026")), Qt::LeftButton);

    // entryList() sorts by name, and a space comes before a dot, so the " (2)" copy is listed
    // first. Comparing the whole list also shows that nothing else was left in the folder.
    EXPECT_EQ(QDir(usb).entryList(QDir::Files),
              (QStringList{QStringLiteral("velorix_%1 J%2 (2).json"), QStringLiteral("velorix_%1 J%2.json")}));
}

// Uses one plain file as both source and destination, so no path can exist below it. A failed copy
// shows in two ways: the returned list is empty, and the reason is written through the error
// pointer.
TEST(ShareDialog, ACopyThatFailsSaysWhy)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("velorix_J5.json"));
    ASSERT_TRUE(writeFileAtomically(file, "{}"));
    QString error;
    // A plain file where the folder should be.
    EXPECT_TRUE(ShareDialog::copyInto({file}, file, &error).isEmpty());
    EXPECT_FALSE(error.isEmpty());
}

// One value for each unit, with one decimal from Ko upwards: 12700 / 1024 = 12.40, 3250000 / 1024²
// = 3.10 and 1288490189 / 1024³ = 1.20. Bytes are shown whole.
TEST(ShareDialog, SizesReadAsAFrenchUserWritesThem)
{
    EXPECT_EQ(ShareDialog::sizeText(850), QStringLiteral("850 o"));
    EXPECT_EQ(ShareDialog::sizeText(12700), QStringLiteral("12,4 Ko"));
    EXPECT_EQ(ShareDialog::sizeText(3250000), QStringLiteral("3,1 Mo"));
    EXPECT_EQ(ShareDialog::sizeText(1288490189), QStringLiteral("1,2 Go"));
}

} // namespace
