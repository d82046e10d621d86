// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/render/reel_exporter.h"

#include "core/storage/app_data_dir.h"
#include "ui/render/ges_render_engine.h"
#include "ui/render/reel_export_dialog.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/plain_text.h"

#include <QDesktopServices>
#include <QEvent>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace velorix {

// Shows the progress of a reel export in a floating panel, and ties together the render engine,
// the dialogs, the export and that panel. ReelExporter builds the parts and passes clips on to
// ReelExport; the panel reads the export's state whenever it signals a change and once a second.
// render() is the one place that decides whether the panel is shown, and moves it to the host's
// current window first.
ReelExportPanel::ReelExportPanel(ReelExport &exporter, QWidget *host)
    : QWidget(host), m_exporter(exporter), m_host(host)
{
    setObjectName(QStringLiteral("reelExportPanel"));
    // Without this attribute a QWidget subclass does not paint the background and border of its
    // style sheet.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(
        QStringLiteral("#reelExportPanel { background: %1; border-radius: 12px; border: 1px solid %2; }"
                       "QLabel { color: %3; font-size: 14px; }")
            .arg(AppTheme::css(AppTheme::kSurface), AppTheme::css(AppTheme::kMuted), AppTheme::css(AppTheme::kText)));
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(16, 12, 12, 12);
    auto *title = new PlainLabel(QStringLiteral("Export de la vid\u00e9o"));
    title->setStyleSheet(QStringLiteral("font-weight: 700;"));
    m_bar = new QProgressBar;
    m_bar->setRange(0, 100);
    m_bar->setTextVisible(false);
    m_bar->setFixedHeight(8);
    auto *row = new QHBoxLayout;
    m_text = new PlainLabel;
    m_text->setObjectName(QStringLiteral("reelExportProgress"));
    m_cancel = new QPushButton(QStringLiteral("Annuler"));
    m_cancel->setObjectName(QStringLiteral("reelExportCancel"));
    m_cancel->setCursor(Qt::PointingHandCursor);
    // The click does not hide the panel: render() does so once the export no longer reports that
    // it is running.
    connect(m_cancel, &QPushButton::clicked, this, [this] { m_exporter.cancel(); });
    row->addWidget(m_text, 1);
    row->addWidget(m_cancel);
    root->addWidget(title);
    root->addWidget(m_bar);
    root->addLayout(row);
    setFixedWidth(340);

    connect(&m_exporter, &ReelExport::changed, this, &ReelExportPanel::render);
    // The time left goes down between two reports of the renderer.
    auto *tick = new QTimer(this);
    connect(tick, &QTimer::timeout, this, &ReelExportPanel::render);
    tick->start(1000);
    // An explicit hide() keeps Qt from showing the panel along with its parent.
    hide();
    render();
}

bool ReelExportPanel::eventFilter(QObject *watched, QEvent *event)
{
    // A new child of the window is stacked above its siblings, so the panel has to be raised
    // again. Waiting for the event loop lets the child finish being added first.
    if (watched == parentWidget() && (event->type() == QEvent::Resize || event->type() == QEvent::ChildAdded))
        QTimer::singleShot(0, this, [this] { place(); });
    return QWidget::eventFilter(watched, event);
}

void ReelExportPanel::place()
{
    if (!parentWidget())
        return;
    // The size has to be settled before the position is worked out from it. In a window 1280 wide,
    // the panel's 340 and the margin of 16 put its left edge at 924.
    adjustSize();
    move(parentWidget()->width() - width() - 16, parentWidget()->height() - height() - 72);
    // Over the screens opened since, which are the window's children too.
    raise();
}

void ReelExportPanel::render()
{
    const bool running = m_exporter.running();
    if (running) {
        m_bar->setValue(m_exporter.percent());
        m_text->setText(m_exporter.progressText());
        m_cancel->setEnabled(true);
    }
    // Equal values mean the panel is in the wrong state: running but hidden, or stopped but still
    // shown. isHidden() is used because isVisible() is also false when only a parent is hidden.
    if (running == isHidden()) {
        // This comes before setVisible() because setParent() hides the widget it moves.
        if (running)
            followWindow();
        setVisible(running);
        if (running)
            place();
    }
}

void ReelExportPanel::followWindow()
{
    // The screens opened over the host (the analysis, the playlists) are children of its
    // window: the panel goes there too, to stay over them.
    QWidget *window = m_host ? m_host->window() : nullptr;
    if (!window || parentWidget() == window)
        return;
    // The former window's events must no longer reposition the panel.
    if (parentWidget())
        parentWidget()->removeEventFilter(this);
    setParent(window);
    window->installEventFilter(this);
}

ReelExporter::ReelExporter(QWidget *window, MessagePort &messages, const WallClock &clock)
    // Renders noted in the data folder, whose start-up clears what a killed one left.
    : m_engine(std::make_unique<GesRenderEngine>(AppDataDir(AppDataDir::location()).reelRendersPath())),
      m_dialogs(std::make_unique<QtReelExportDialogs>(window))
{
    // The videos folder may be unknown on a system; the home folder then takes its place.
    QString videos = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
    if (videos.isEmpty())
        videos = QStandardPaths::writableLocation(QStandardPaths::HomeLocation);
    // The engine and the dialogs are dereferenced here, so both must have been created already.
    m_export = std::make_unique<ReelExport>(
        ReelExport::Ports{messages, *m_dialogs, *m_engine, clock, videos,
                          [](const QString &folder) { QDesktopServices::openUrl(QUrl::fromLocalFile(folder)); }});
    m_panel = new ReelExportPanel(*m_export, window);
}

// The panel belongs to the window; a render under way stops before the export goes.
ReelExporter::~ReelExporter()
{
    // The panel refers to the export, so it goes first. If the window has already deleted it, the
    // QPointer is null and this does nothing.
    delete m_panel;
    // As the first member declared, the engine would otherwise be destroyed last, after the
    // export. Its destructor cancels the job and waits for it.
    m_engine.reset();
}

void ReelExporter::exportReel(const QString &label, const QList<ReelClip> &clips, const ReelVideo &video)
{
    m_export->exportClips(label, clips, video);
}

} // namespace velorix
