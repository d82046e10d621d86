// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/match/autosave_part.h"

#include "core/model/video_files.h"
#include "core/storage/atomic_file.h"
#include "core/storage/render_notes.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>

namespace velorix {

// The match and the clock are held by reference, so both must outlive this object. `changed` runs
// after a warning's text changes or a snapshot replaces the match.
AutosavePart::AutosavePart(MatchState &s, const WallClock &clock, std::function<void()> changed)
    : m_match(s), m_clock(clock), m_changed(std::move(changed)), m_fallbackDir(QDir::tempPath())
{
}

bool AutosavePart::initAppDir()
{
    QString error;
    m_dir = AppDataDir::open(&error);
    if (m_dir) {
        m_dir->removeInterruptedWrites();
        removeRenderLeftovers(m_dir->reelRendersPath());
        return true;
    }
    // `error` keeps the reason the normal folder failed; opening the fallback does not touch it,
    // so both messages below can quote it.
    qWarning().noquote() << QStringLiteral("Dossier de donn\u00e9es inaccessible : ") + error;
    m_dir = AppDataDir::openPrivateFallback();
    m_dataFolderWarning =
        m_dir ? QStringLiteral("Dossier de donn\u00e9es impossible \u00e0 cr\u00e9er : %1. Les matchs sont "
                               "enregistr\u00e9s provisoirement dans %2.")
                    .arg(error, m_dir->path())
              : QStringLiteral("Dossier de donn\u00e9es impossible \u00e0 cr\u00e9er : %1. Les matchs ne sont pas "
                               "enregistr\u00e9s.")
                    .arg(error);
    setWarning(m_dataFolderWarning);
    return false;
}

// An unchanged text returns early, so autosaves that keep succeeding, or keep failing for the same
// reason, do not call m_changed each time.
void AutosavePart::setWarning(const std::optional<QString> &text)
{
    if (m_match.autosaveWarning == text)
        return;
    m_match.autosaveWarning = text;
    m_changed();
}

const AppDataDir &AutosavePart::appDataDir() const
{
    // The caller cannot tell from the result which folder it got, which is why persistState tests
    // m_dir itself.
    return m_dir ? *m_dir : m_fallbackDir;
}

QDir AutosavePart::savedMatchesDir() const
{
    const QString path = appDataDir().savedMatchesPath();
    QDir().mkpath(path);
    return QDir(path);
}

QByteArray AutosavePart::snapshotBytes() const
{
    // The qualifier is needed: unqualified, the name would find this member, which takes no
    // arguments.
    return velorix::snapshotBytes(m_match, m_clock.nowLocal());
}

void AutosavePart::restoreSnapshot(const QByteArray &document)
{
    MatchState next = readSnapshotFile(m_match, document).match; // throws before anything changes

    // A local file gone missing leaves the statistics usable behind a notice.
    next.videoWarning.reset();
    // Only a local match with a recorded path is checked; live and YouTube matches get no notice.
    if (!next.isLiveMode && !next.isYoutubeMode && next.lastLocalVideoPath &&
        !isLocalVideoFile(*next.lastLocalVideoPath))
        next.videoWarning = kMissingVideoNotice;
    m_match = std::move(next);
    m_changed();
}

void AutosavePart::persistState()
{
    if (!m_match.matchStarted)
        return;
    // This text is the reported reason when m_dir is empty, since the || below then stops before
    // the write that could fill `error`.
    QString error = QStringLiteral("aucun dossier de donn\u00e9es");
    // Never into the shared temporary folder: without a folder of ours, nothing is written.
    m_lastAutosaveFailed =
        !m_dir || !writeFileAtomically(autosaveFile(), m_encoder.encode(m_match, m_clock.nowLocal()), &error);
    if (m_lastAutosaveFailed) {
        qWarning().noquote() << QStringLiteral("Auto-save \u00e9chou\u00e9e : ") + error;
        setWarning(kAutosaveFailedWarning + error);
    } else {
        // Not a plain clear: in the fallback folder a successful save brings back the folder
        // notice, otherwise this is nullopt and removes the warning.
        setWarning(m_dataFolderWarning);
    }
}

void AutosavePart::deleteAutosave()
{
    QFile::remove(autosaveFile());
}

void AutosavePart::setAsideAutosave(const QString &tag)
{
    if (QFileInfo::exists(autosaveFile()))
        moveAside(autosaveFile(), tag, m_clock.nowLocal());
}

} // namespace velorix
