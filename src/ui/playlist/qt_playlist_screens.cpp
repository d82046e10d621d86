/*
 * Opens the native highlights or sequences screen over the stored parent widget and hands the
 * playlist on to it; a YouTube playlist, or a parent already destroyed, opens nothing.
 */
#include "ui/playlist/qt_playlist_screens.h"

#include "ui/playlist/playlist_screen.h"

namespace velorix {

void QtPlaylistScreens::showHighlights(std::unique_ptr<HighlightsPlaylist> playlist)
{
    if (m_parent && !playlist->isYoutube())
        PlaylistScreen::open(m_parent, new NativeHighlightsScreen(std::move(playlist)));
}

void QtPlaylistScreens::showSequences(std::unique_ptr<SequencesPlaylist> playlist)
{
    if (m_parent && !playlist->isYoutube())
        PlaylistScreen::open(m_parent, new NativeSequencesScreen(std::move(playlist)));
}

} // namespace velorix
