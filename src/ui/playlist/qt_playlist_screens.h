#pragma once

#include "core/match/playlist_part.h"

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

private:
    QPointer<QWidget> m_parent;
};

} // namespace velorix
