// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/playlist/qt_playlist_screens.h"

#include "ui/playlist/playlist_screen.h"

namespace velorix {

// Opens playlists as native screens over the parent's window. When the parent is gone or the
// playlist is a YouTube one, it is dropped and `closed` is not called.
void QtPlaylistScreens::showHighlights(std::unique_ptr<HighlightsPlaylist> playlist, std::function<void()> closed)
{
    if (!m_parent || playlist->isYoutube())
        return;
    auto *screen = new NativeHighlightsScreen(std::move(playlist));
    // Queued: what comes back (a dialog) opens once the screen is gone.
    if (closed)
        QObject::connect(screen, &PlaylistScreen::closed, m_parent, std::move(closed), Qt::QueuedConnection);
    open(screen);
}

void QtPlaylistScreens::showSequences(std::unique_ptr<SequencesPlaylist> playlist)
{
    if (m_parent && !playlist->isYoutube())
        open(new NativeSequencesScreen(std::move(playlist)));
}

void QtPlaylistScreens::open(PlaylistScreen *screen)
{
    // Before the screen is shown, so that its first frame already has the export button.
    if (m_exportReel)
        screen->enableReelExport(m_exportReel);
    PlaylistScreen::open(m_parent, screen);
}

} // namespace velorix
