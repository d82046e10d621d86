#include "core/match/autosave_part.h"

#include "core/storage/atomic_file.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>

namespace velorix {

AutosavePart::AutosavePart(MatchState &s, ReopenVideo reopenVideo, const WallClock &clock,
                           std::function<void()> changed)
    : m_s(s), m_reopenVideo(std::move(reopenVideo)), m_clock(clock), m_changed(std::move(changed)),
      m_fallbackDir(QDir::tempPath())
{
}

bool AutosavePart::_initAppDir()
{
    m_dir = AppDataDir::open();
    if (!m_dir)
        return false;
    m_dir->removeInterruptedWrites();
    return true;
}

const AppDataDir &AutosavePart::_appDataDir() const
{
    return m_dir ? *m_dir : m_fallbackDir;
}

QDir AutosavePart::_savedMatchesDir() const
{
    const QString path = _appDataDir().savedMatchesPath();
    QDir().mkpath(path);
    return QDir(path);
}

Json AutosavePart::_buildSnapshot() const
{
    return buildSnapshot(m_s, m_clock.nowLocal());
}

void AutosavePart::_restoreSnapshot(const Json &map)
{
    MatchState next = restoredState(m_s, map); // throws before anything changes

    // Re-attach the video: the stream when it has an address, else the local file when it
    // is still there; a file gone missing leaves the statistics usable behind a notice.
    next.videoWarning.reset();
    std::optional<QString> streamToOpen;
    std::optional<QString> fileToOpen;
    const QString address = next.streamUrlField.trimmed();
    if (next.isLiveMode && !address.isEmpty())
        streamToOpen = address;
    else if (next.isLiveMode || next.isYoutubeMode) {
        // nothing to open here: the caller starts the YouTube player
    } else if (next.lastLocalVideoPath) {
        if (QFileInfo(*next.lastLocalVideoPath).isFile())
            fileToOpen = next.lastLocalVideoPath;
        else
            next.videoWarning = kMissingVideoNotice;
    }

    m_s = std::move(next);
    m_changed();

    if (streamToOpen)
        m_reopenVideo(std::nullopt);
    else if (fileToOpen)
        m_reopenVideo(*fileToOpen);
}

void AutosavePart::_persistState()
{
    if (!m_s.matchStarted)
        return;
    QString error;
    if (!writeFileAtomically(_autosaveFile(), m_encoder.encode(m_s, m_clock.nowLocal()), &error))
        qWarning().noquote() << QStringLiteral("Auto-save échouée (ignorée) : ") + error;
}

void AutosavePart::deleteAutosave()
{
    QFile::remove(_autosaveFile());
}

void AutosavePart::setAsideAutosave(const QString &tag)
{
    if (QFileInfo::exists(_autosaveFile()))
        moveAside(_autosaveFile(), tag, m_clock.nowLocal());
}

} // namespace velorix
