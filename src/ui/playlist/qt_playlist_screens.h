// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/match/playlist_part.h"
#include "ui/playlist/playlist_screen.h"

#include <QPointer>
#include <QWidget>

namespace velorix {

// The playlists over the window of the live screen. The desktop has no YouTube player, so only
// the native screens ever come here.
class QtPlaylistScreens final : public PlaylistScreens {
public:
    explicit QtPlaylistScreens(QWidget *parent) : m_parent(parent) {}

    void showHighlights(std::unique_ptr<HighlightsPlaylist> playlist, std::function<void()> closed = {}) override;
    void showSequences(std::unique_ptr<SequencesPlaylist> playlist) override;
    // The screens opened from now on offer "Exporter en vidéo" through `exportReel`.
    void setReelExport(PlaylistScreen::ReelExportFn exportReel) { m_exportReel = std::move(exportReel); }

private:
    void open(PlaylistScreen *screen);

    QPointer<QWidget> m_parent;
    PlaylistScreen::ReelExportFn m_exportReel;
};

} // namespace velorix
