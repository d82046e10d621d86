// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/match/main_screen_state.h"

namespace velorix {

// Ports for running the match state without a screen (command line, tools): nothing is
// shown, every question is declined, no video is opened, time is the system clock.
class SilentPorts final : public MessagePort,
                          public LaunchDialogs,
                          public EndDialogs,
                          public SetupDialogs,
                          public ScreenPort {
public:
    // The text is dropped, so callers get no sign that a message went unseen.
    void showMessage(const QString &, int, std::optional<quint32>) override {}
    // The action's callback is dropped with the message and is not run.
    void showActionMessage(const QString &, quint32, const QString &, std::function<void()>) override {}

    // Cancel makes no choice between the duplicates on the user's behalf.
    DuplicateAnswer askDuplicate(const QString &, const QString &) override { return DuplicateAnswer::Cancel; }
    bool askRecover(const QString &) override { return false; }
    SetAsideAnswer askSetAside(const QString &) override { return SetAsideAnswer::Keep; }
    bool askReplaceImported() override { return false; }
    bool askRememberName(const QString &) override { return false; }
    void showVideoAttachHint() override {}

    bool confirmEndMatch(const QString &) override { return false; }
    std::optional<QString> askMatchName() override { return std::nullopt; }
    ExportChoice askExport() override { return ExportChoice::Skip; }
    NextStep askNextStep() override { return NextStep::NewMatch; }
    bool confirmReturnHome() override { return false; }
    // Answers yes, unlike the other confirmations here: nobody could reply, and a refusal would
    // hold up quitting.
    bool confirmQuitUnsaved(const QString &) override { return true; }

    bool confirmClearTeams() override { return false; }
    // The commit callback is not called, so no player is added by this route.
    void showAddPlayerDialog(const QString &, quint32,
                             const std::function<std::optional<QString>(const QString &, bool)> &) override
    {
    }

    // Code that tests this after a dialog, as toggleSequenceMarker() does, stops there instead of
    // resuming playback.
    bool isShown() const override { return false; }
    // The work is discarded, not run at once; nothing that must happen may depend on it.
    void afterNextFrame(std::function<void()>) override {}

    // One object fills every role through its base classes. The result holds plain pointers to it
    // and its clock, so it must outlive their use.
    MainScreenPorts ports()
    {
        MainScreenPorts p;
        p.messages = this;
        p.launch = this;
        p.end = this;
        p.setup = this;
        p.screen = this;
        p.clock = &m_clock;
        return p;
    }

private:
    SystemWallClock m_clock;
};

} // namespace velorix
