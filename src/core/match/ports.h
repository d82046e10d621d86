#pragma once

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

namespace velorix {

// Small interfaces through which the match state reaches the user and the platform.
// The widgets implement them; tests use fakes that script the answers.

// Transient message bar at the bottom of the screen.
class MessagePort {
public:
    virtual ~MessagePort() = default;
    virtual void showMessage(const QString &text, int durationMs, std::optional<quint32> color = {}) = 0;
};

// Wall-clock time.
class WallClock {
public:
    virtual ~WallClock() = default;
    virtual qint64 nowMs() const = 0;       // milliseconds since the Unix epoch
    virtual QDateTime nowLocal() const = 0; // local date-time, for stored date-times
};

class SystemWallClock final : public WallClock {
public:
    qint64 nowMs() const override;
    QDateTime nowLocal() const override;
};

// Presence of the live screen and deferral to after its next frame.
class ScreenPort {
public:
    virtual ~ScreenPort() = default;
    virtual bool isShown() const = 0;
    virtual void afterNextFrame(std::function<void()> fn) = 0;
};

enum class DuplicateAnswer { Cancel, CreateNew, Overwrite };

// Dialogs of launching and recovering a match.
class LaunchDialogs {
public:
    virtual ~LaunchDialogs() = default;
    virtual DuplicateAnswer askDuplicate(const QString &home, const QString &away) = 0;
    virtual bool askRecover(const QString &text) = 0;
    // The start-up hint telling where a video is attached.
    virtual void showVideoAttachHint() = 0;
};

enum class ExportChoice { Csv, Pdf, Skip };
enum class NextStep { Analyse, NewMatch };

// Dialogs of ending the match and returning home.
class EndDialogs {
public:
    virtual ~EndDialogs() = default;
    virtual bool confirmEndMatch(const QString &text) = 0;
    virtual std::optional<QString> askMatchName() = 0; // trimmed text, or nothing for "Sans nom"
    virtual ExportChoice askExport() = 0;
    virtual NextStep askNextStep() = 0;
    virtual bool confirmReturnHome() = 0;
};

// Dialogs of the setup form, the team panels' roster edits and the remembered team name.
class SetupDialogs {
public:
    virtual ~SetupDialogs() = default;
    virtual bool confirmClearTeams() = 0;
    virtual bool askRememberName(const QString &upperName) = 0;
    // Shows the add-player dialog; `commit` gets the typed text and the goalkeeper box and
    // says whether the dialog may close.
    virtual void showAddPlayerDialog(const QString &title, quint32 teamColor,
                                     const std::function<bool(const QString &, bool)> &commit) = 0;
};

} // namespace velorix
