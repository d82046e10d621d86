// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/match/main_screen_state.h"

#include "core/match/capture_files.h"

namespace velorix {

namespace {
// Builds the parts of the match screen around one shared MatchState and starts them up. Parts are
// handed references to the parts they rely on, and those given a change callback report through it
// as the single changed() signal. Ports passed through required() must not be null, which Q_ASSERT
// checks in debug builds only; the others are passed on as plain pointers.
template <class T> T &required(T *port)
{
    Q_ASSERT(port);
    return *port;
}
} // namespace

// Members are initialised in the order the class declares them, whatever the order written here. A
// part used by another's constructor must therefore be declared before it.
MainScreenState::MainScreenState(MainScreenPorts p, QObject *parent)
    : QObject(parent), m_display(m_match), m_autosave(m_match, required(p.clock), [this] { emit changed(); }),
      m_video(m_match,
              {required(p.messages), required(p.screen), p.videoPlayers, p.files, p.youtube, p.fullscreen, p.clock},
              m_autosave, [this] { emit changed(); }),
      m_setup(m_match, required(p.messages), required(p.setup), m_autosave, [this] { emit changed(); }),
      m_customActions(m_match, required(p.messages), p.tagging, m_autosave, [this] { emit changed(); }),
      m_library(m_match, {required(p.messages), required(p.launch), required(p.screen), required(p.clock), p.analysis},
                m_autosave, m_video, m_setup, m_customActions, [this] { emit changed(); }),
      m_stats(m_match, m_display, p.stats),
      m_export(m_match,
               {required(p.messages), required(p.screen), required(p.clock), p.files, p.share, p.environment,
                p.temporaryDir},
               m_stats, m_autosave, m_library, m_customActions, [this] { emit changed(); }),
      m_camera(m_match, {required(p.messages), required(p.screen), required(p.clock), p.camera}, m_autosave, m_video,
               m_library, [this] { emit changed(); }),
      m_clock(m_match, {required(p.clock), required(p.end), required(p.screen), p.analysis}, m_video, m_camera,
              m_library, m_export, m_autosave, [this] { emit changed(); }),
      m_tagging(m_match, {required(p.messages), p.tagging, required(p.screen), required(p.clock)}, m_video, m_autosave,
                [this] { emit changed(); }),
      m_sync(m_match, {required(p.messages), p.associate}, m_display, m_video, m_clock, m_library, m_autosave,
             [this] { emit changed(); }),
      m_drawing(m_match, {required(p.messages), required(p.clock)}, m_video, m_autosave, [this] { emit changed(); }),
      m_voiceNotes(m_match, {required(p.clock), p.audio, p.voiceNotes}, m_display, m_autosave,
                   [this] { emit changed(); }),
      m_sequences(m_match, {required(p.messages), required(p.screen), required(p.clock)}, m_video, m_clock, m_autosave,
                  m_voiceNotes, [this] { emit changed(); }),
      m_playlists(m_match, {required(p.messages), p.playlists, p.youtube, p.audio}, m_display, m_video)
{
    // The "Bilan" sits above the playlists: it reaches them through this.
    m_stats.setFigurePlaylists({[this] { return m_playlists.clipsPlayable(); },
                                [this](const QList<MatchEvent> &events, std::function<void()> closed) {
                                    // The playlists are looked up when the lambda runs, not when
                                    // it is made. The closed callback is only passed on, so
                                    // calling it is left to m_playlists.
                                    m_playlists.playHighlights(events, std::move(closed));
                                }});
    // Owned as a child: a recording cut short by a crash is repaired as a step of its own at start-up.
    new CaptureRecovery(m_match,
                        {required(p.messages), required(p.screen), required(p.clock),
                         dynamic_cast<CaptureFinisher *>(p.camera), dynamic_cast<OrphanRecordingDialogs *>(p.end)},
                        m_autosave, m_video, m_library, this);
}

void MainScreenState::startup()
{
    // First, so that the search is under way before anything else waits on the first frame.
    m_camera.findCamerasOnceShown();
    // False means there is no data folder: the recovery and the sequence labels are then skipped,
    // while the camera search already begun goes on.
    if (!m_library.startup())
        return;
    // No member holds this object; it is found as the child the constructor created, so it must
    // keep this object as its parent. The call comes after m_library.startup(), which has by then
    // queued its own offers for after the next frame.
    findChild<CaptureRecovery *>()->runAfterRecoveryOffer();
    m_sequences.loadSequenceLabels();
}

// The parts' timers stop with them, before the widgets they talk to go away.
MainScreenState::~MainScreenState() = default;

} // namespace velorix
