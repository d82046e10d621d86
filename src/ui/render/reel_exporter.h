// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/render/reel_export.h"

#include <QPointer>
#include <QWidget>
#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;

namespace velorix {

class GesRenderEngine;
class QtReelExportDialogs;

// The render under way, in a corner of the window over whatever screen is shown: its
// percentage and time left, and "Annuler". The coach goes on working meanwhile.
class ReelExportPanel final : public QWidget {
    Q_OBJECT
public:
    // Over `host` and whatever opens over it in its window.
    ReelExportPanel(ReelExport &exporter, QWidget *host);

    QProgressBar *bar() const { return m_bar; }
    QLabel *progressLabel() const { return m_text; }
    QPushButton *cancelButton() const { return m_cancel; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void render();
    void place();
    void followWindow();

    ReelExport &m_exporter;
    QPointer<QWidget> m_host;
    QProgressBar *m_bar;
    QLabel *m_text;
    QPushButton *m_cancel;
};

// "Exporter en vidéo" for the whole window: the renderer, the dialog, the export and its panel.
// Any list of clips comes in through exportReel().
class ReelExporter final {
public:
    ReelExporter(QWidget *window, MessagePort &messages, const WallClock &clock);
    ~ReelExporter();

    void exportReel(const QString &label, const QList<ReelClip> &clips, const ReelVideo &video);
    ReelExport &exporter() { return *m_export; }
    ReelExportPanel *panel() const { return m_panel; }

private:
    std::unique_ptr<GesRenderEngine> m_engine;
    std::unique_ptr<QtReelExportDialogs> m_dialogs;
    std::unique_ptr<ReelExport> m_export;
    QPointer<ReelExportPanel> m_panel;
};

} // namespace velorix
