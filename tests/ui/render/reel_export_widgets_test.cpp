// SPDX-License-Identifier: GPL-3.0-or-later
// The export dialog and the progress panel, through real clicks offscreen.

#include "support/fakes/screen_fakes.h"
#include "ui/render/reel_export_dialog.h"
#include "ui/render/reel_exporter.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace velorix::testing {
namespace {

// Reads the dialog's defaults, changes some of them through its widgets, and checks that
// `choice()` follows. Only then is the dialog run, to see what the export button returns.
TEST(ReelExportDialog, OffersTheDefaultsAndReturnsTheChoice)
{
    QWidget window;
    window.resize(1000, 700);
    window.show();
    ReelExportDialog dialog(&window, QStringLiteral("/home/coach/Vid\u00e9os/Buts_2026-12-16.mp4"));
    EXPECT_EQ(dialog.pathField()->text(), QStringLiteral("/home/coach/Vid\u00e9os/Buts_2026-12-16.mp4"));
    // The buttons' ids in the group are the `ReelQuality` values, which is why the enum is cast to
    // compare and to find a button.
    EXPECT_EQ(dialog.qualities()->checkedId(), int(ReelQuality::P720));
    EXPECT_TRUE(dialog.drawingsBox()->isChecked());
    EXPECT_TRUE(dialog.captionsBox()->isChecked());

    // Stands in for the system's file dialog, which would block the test. Adding to `current`
    // proves both directions: the path in the field reached the chooser, and its answer came back,
    // giving "….mp4.autre.mp4".
    dialog.setFileChooser([](QWidget *, const QString &current) { return current + QStringLiteral(".autre.mp4"); });
    dialog.findChild<QPushButton *>(QStringLiteral("chooseReelPath"))->click();
    dialog.qualities()->button(int(ReelQuality::Source))->click();
    // The box starts checked, so one click turns captions off; drawings are left alone and must
    // stay on.
    dialog.captionsBox()->click();
    const ReelExportChoice choice = dialog.choice();
    EXPECT_EQ(choice.outputPath, QStringLiteral("/home/coach/Vid\u00e9os/Buts_2026-12-16.mp4.autre.mp4"));
    EXPECT_EQ(choice.quality, ReelQuality::Source);
    EXPECT_TRUE(choice.drawings);
    EXPECT_FALSE(choice.captions);

    int result = -2;
    // `exec()` does not return until the dialog closes, so the click is queued first and lands
    // once the dialog's own loop runs.
    QTimer::singleShot(0, &dialog, [&] {
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("exportButton")), Qt::LeftButton);
    });
    result = dialog.exec();
    EXPECT_EQ(result, ReelExportDialog::kExportButton);
}

// An engine that renders nothing: `start` returns without a signal, and the test emits
// `progressed` and `finished` itself, at the moments it wants to look at the panel.
class StillEngine final : public RenderEngine {
public:
    // Any path is a 60 s video, so the empty file below will do and the clip from 0 to 20000 fits
    // in it.
    std::optional<RenderSource> probe(const QString &) override { return RenderSource{60000, 640, 360}; }
    void start(const RenderJob &) override {}
    void cancel() override { cancelled = true; }
    bool busy() const override { return false; }
    bool cancelled = false;
};

// Answers the export question at once with a fixed path, leaving the other choices at their
// defaults.
class AnswerExport final : public ReelExportDialogs {
public:
    explicit AnswerExport(QString path) : m_path(std::move(path)) {}
    std::optional<ReelExportChoice> askReelExport(const QString &) override { return ReelExportChoice{m_path}; }

private:
    QString m_path;
};

TEST(ReelExportPanel, ShowsTheProgressWhileRenderingAndCancels)
{
    QTemporaryDir dir;
    QFile video(dir.filePath(QStringLiteral("match.mp4")));
    ASSERT_TRUE(video.open(QIODevice::WriteOnly));
    video.close();
    // The panel's host is a screen inside the window, as the live screen is; a page opened over
    // it afterwards (the analysis) is the window's child too.
    QWidget window;
    window.resize(1000, 700);
    auto *screen = new QWidget(&window);
    screen->setGeometry(window.rect());
    window.show();
    FakeMessages messages;
    FakeClock clock;
    StillEngine engine;
    AnswerExport dialogs(dir.filePath(QStringLiteral("reel.mp4")));
    ReelExport exporter({messages, dialogs, engine, clock, dir.path(), {}});
    auto *panel = new ReelExportPanel(exporter, screen);
    // Made after the panel's host and as large as the window, so it covers the host. The panel can
    // be seen only if it is stacked above the page in the window itself.
    auto *page = new QWidget(&window);
    page->setAutoFillBackground(true);
    page->setGeometry(window.rect());
    page->show();
    EXPECT_FALSE(panel->isVisible());

    exporter.exportClips(QStringLiteral("Buts"), {{0, 20000, QStringLiteral("But"), {}, 0}}, {video.fileName(), {}});
    ASSERT_TRUE(panel->isVisible());
    QApplication::processEvents();
    const QPoint middle = panel->geometry().center();
    ASSERT_TRUE(window.childAt(middle));
    // `childAt` gives the deepest widget at that point, which may be a label or the bar inside the
    // panel, hence the two accepted answers.
    EXPECT_TRUE(window.childAt(middle) == panel || panel->isAncestorOf(window.childAt(middle)))
        << "over the page opened over its host";
    // Half the work, 10000 of 20000, took 5 s on the fake clock, so the other half is expected to
    // take 5 s more: "50 %" and "5 s restantes".
    clock.ms += 5000;
    emit engine.progressed(10000, 20000);
    EXPECT_EQ(panel->bar()->value(), 50);
    EXPECT_EQ(panel->progressLabel()->text(), QStringLiteral("50 % \u00b7 5 s restantes"));
    EXPECT_TRUE(window.rect().contains(panel->geometry())) << "in a corner of the window";

    QTest::mouseClick(panel->cancelButton(), Qt::LeftButton);
    EXPECT_TRUE(engine.cancelled);
    // The click did no more than set the engine's flag. The end comes as a signal, as from an
    // engine that has really stopped, and the panel must be gone after it.
    emit engine.finished(RenderOutcome::Cancelled, {});
    EXPECT_FALSE(panel->isVisible());
}

} // namespace
} // namespace velorix::testing
