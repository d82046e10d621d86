// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/match/voice_notes_part.h"

#include <QPointer>
#include <QWidget>

namespace velorix {

// The sequence naming dialog and the voice-note dialog of an event, as modal dialogs over the
// live screen.
class QtVoiceNoteDialogs final : public VoiceNoteDialogs {
public:
    explicit QtVoiceNoteDialogs(QWidget *parent) : m_parent(parent) {}

    std::optional<SequenceName> askSequenceName(const QStringList &labelChoices, VoiceNoteRecording &note) override;
    void showEventVoiceNote(const QString &line, EventVoiceNote &note) override;

private:
    QPointer<QWidget> m_parent;
};

} // namespace velorix
