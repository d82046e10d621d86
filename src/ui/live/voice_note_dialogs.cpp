// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/live/voice_note_dialogs.h"

#include "ui/live/live_style.h"
#include "ui/theme/choice_dialog.h"
#include "ui/theme/flow_layout.h"
#include "ui/theme/material_icons.h"
#include "ui/theme/plain_text.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace velorix {

using namespace live_style;

namespace {
// Builds and runs two modal dialogs around a voice note that the caller owns: one names a
// sequence, the other records, plays or deletes the note of an event. In both, the buttons only
// ask the note to act; its changed signal then runs a local showNote lambda, which reads the note
// again and redraws the controls. Each dialog lives on the stack for the length of exec(), so the
// note has to outlive the call. Only the naming dialog returns a result.
constexpr QRgb kRecordingRed = 0xFFEF5350;
constexpr QRgb kNoteGreen = 0xFF66BB6A;
// Labels and notes are short; the fields refuse a pasted novel.
constexpr int kMaxLabelLength = 80;
// QLineEdit applies its limit to setText() as well as to typing, so longer text is cut there too.
constexpr int kMaxNoteLength = 500;
const QString kNoMicrophone = QStringLiteral("Aucun micro d\u00e9tect\u00e9");

// The record button's look in its three states: microphone, stop disc, check disc.
void showRecordState(QToolButton *button, const VoiceNoteRecording &note, int iconSize, const QString &idleTip)
{
    // The cases are checked in order and the later ones win. A recording in progress hides the
    // fact that a note exists, so recording over an older note shows the stop disc, not the check
    // disc.
    QString icon = QStringLiteral("mic");
    QRgb color = kMuted;
    QString tip = idleTip;
    if (note.recording()) {
        icon = QStringLiteral("stop_circle");
        color = kRecordingRed;
        tip = QStringLiteral("Arr\u00eater l'enregistrement");
    } else if (note.path()) {
        icon = QStringLiteral("check_circle");
        color = kNoteGreen;
    }
    // Comes last because it overrides the icon and tip chosen above; the colour stays. The button
    // is also disabled, which leaves the tip to tell why.
    if (!note.available()) {
        icon = QStringLiteral("mic_off");
        tip = kNoMicrophone;
    }
    button->setEnabled(note.available());
    button->setIcon(MaterialIcons::icon(icon, argb(color), iconSize));
    button->setIconSize(QSize(iconSize, iconSize));
    button->setToolTip(tip);
    button->setAccessibleName(tip);
}

QToolButton *roundButton(const QString &name)
{
    auto *b = new QToolButton;
    b->setObjectName(name);
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

QPushButton *dialogButton(const QString &text, const QString &name, const ChoiceDialog::Button &style)
{
    auto *b = new QPushButton(text);
    b->setObjectName(name);
    b->setStyleSheet(ChoiceDialog::buttonStyle(style));
    // Push buttons in a QDialog are auto-default unless told otherwise, and would answer the Enter
    // key. Only a button made default explicitly should do so.
    b->setAutoDefault(false);
    return b;
}
} // namespace

// Returns the label and note as typed, untrimmed and possibly empty, or nullopt when the dialog is
// cancelled or closed. Cancelling leaves the voice note as it is, so the caller decides what
// becomes of it.
std::optional<VoiceNoteDialogs::SequenceName> QtVoiceNoteDialogs::askSequenceName(const QStringList &labelChoices,
                                                                                  VoiceNoteRecording &note)
{
    ChoiceDialog d(m_parent, QStringLiteral("Nommer la s\u00e9quence"), QString(), {});
    auto *label = new QLineEdit;
    label->setObjectName(QStringLiteral("sequenceLabelField"));
    label->setPlaceholderText(QStringLiteral("\u00c9tiquette (ex : D\u00e9fense 3-2-1)"));
    label->setMaxLength(kMaxLabelLength);

    auto *chips = new QWidget;
    auto *flow = new FlowLayout(chips, 6);
    flow->setContentsMargins(0, 0, 0, 0);
    for (const QString &choice : labelChoices) {
        // The chip's face and tooltip use adapted text, while a click fills in the original
        // choice.
        auto *chip = new QPushButton(plainButtonText(choice));
        chip->setObjectName(QStringLiteral("labelChip"));
        chip->setToolTip(plainToolTip(choice));
        chip->setCursor(Qt::PointingHandCursor);
        // Keeps Enter for the save button even when a chip has the focus.
        chip->setAutoDefault(false);
        chip->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %3;"
                                           " border-radius: 14px; padding: 4px 12px; min-height: 20px; }")
                                .arg(css(kField), css(kText), css(kMuted)));
        // The choice is captured by value, as the loop's reference may not be kept for later
        // clicks. A click replaces whatever the label field holds, and the user can still edit it.
        QObject::connect(chip, &QPushButton::clicked, label, [label, choice] { label->setText(choice); });
        flow->addWidget(chip);
    }
    auto *noteField = new QLineEdit;
    noteField->setObjectName(QStringLiteral("sequenceNoteField"));
    noteField->setPlaceholderText(QStringLiteral("Note (optionnel)"));
    noteField->setMaxLength(kMaxNoteLength);

    // The voice-note row: record button, status, and the delete button once a note exists.
    auto *row = new QHBoxLayout;
    auto *record = roundButton(QStringLiteral("recordVoiceNote"));
    auto *status = new PlainLabel;
    status->setObjectName(QStringLiteral("voiceNoteStatus"));
    auto *remove = roundButton(QStringLiteral("deleteVoiceNote"));
    remove->setIcon(MaterialIcons::icon(QStringLiteral("delete"), argb(kMuted), 22));
    remove->setToolTip(QStringLiteral("Supprimer la note vocale"));
    remove->setAccessibleName(remove->toolTip());
    row->addWidget(record);
    row->addWidget(status, 1);
    row->addWidget(remove);
    // Captures the dialog, the note and the widgets by reference, which holds because exec()
    // returns before these locals go away.
    const auto showNote = [&] {
        showRecordState(record, note, 28, QStringLiteral("Enregistrer une note vocale"));
        // Recording comes first, then a failure, then an existing note. If a new attempt fails
        // while an older note is still there, the failure text shows and the delete button stays.
        status->setText(note.recording() ? QStringLiteral("Enregistrement en cours\u2026")
                        : note.failure() ? *note.failure()
                        : note.path()    ? QStringLiteral("Note vocale enregistr\u00e9e")
                                         : QStringLiteral("Note vocale (optionnel)"));
        status->setWordWrap(true);
        remove->setVisible(note.path() && !note.recording());
        // The status text may wrap to more lines and the delete button comes and goes, so the size
        // is fitted after each change.
        d.fitToContent();
    };
    // The changed signal only reports later changes, so the starting state has to be shown by
    // hand.
    showNote();
    // The dialog is the context object, so the connection ends with it. The note lives on and may
    // emit again, when the references held by showNote would no longer be valid.
    QObject::connect(&note, &VoiceNoteRecording::changed, &d, showNote);
    QObject::connect(record, &QToolButton::clicked, &d, [&note] { note.toggleRecording(); });
    QObject::connect(remove, &QToolButton::clicked, &d, [&note] { note.deleteNote(); });

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *cancel = dialogButton(QStringLiteral("Annuler"), QStringLiteral("cancelSequenceButton"), {QString()});
    auto *save = dialogButton(QStringLiteral("Enregistrer"), QStringLiteral("saveSequenceButton"),
                              {QString(), AppTheme::kPrimary, true});
    // Enter in either text field saves.
    save->setDefault(true);
    buttons->addWidget(cancel);
    buttons->addWidget(save);
    QObject::connect(cancel, &QPushButton::clicked, &d, &QDialog::reject);
    QObject::connect(save, &QPushButton::clicked, &d, &QDialog::accept);

    d.contentLayout()->addWidget(chips);
    d.contentLayout()->addWidget(label);
    d.contentLayout()->addWidget(noteField);
    d.contentLayout()->addLayout(row);
    d.contentLayout()->addLayout(buttons);
    // The chips come first in the dialog, so the focus is moved to the label field to let the user
    // type at once.
    label->setFocus();
    // exec() runs its own event loop, so recording and its changed signals go on while this call
    // waits.
    if (d.exec() != QDialog::Accepted)
        return std::nullopt;
    // Read while the dialog still exists, since it owns both fields.
    return SequenceName{label->text(), noteField->text()};
}

// Works on the note directly: recording and deleting take effect at once, so there is nothing to
// confirm or return, and closing does not undo anything.
void QtVoiceNoteDialogs::showEventVoiceNote(const QString &line, EventVoiceNote &note)
{
    ChoiceDialog d(m_parent, QStringLiteral("Note vocale"), QString(), {});
    auto *text = new PlainLabel(line);
    text->setObjectName(QStringLiteral("voiceNoteEvent"));
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);

    auto *row = new QHBoxLayout;
    row->addStretch(1);
    auto *record = roundButton(QStringLiteral("recordVoiceNote"));
    auto *play = roundButton(QStringLiteral("playVoiceNote"));
    auto *remove = roundButton(QStringLiteral("deleteVoiceNote"));
    remove->setIcon(MaterialIcons::icon(QStringLiteral("delete"), argb(kMuted), 28));
    remove->setIconSize(QSize(28, 28));
    remove->setToolTip(QStringLiteral("Supprimer"));
    remove->setAccessibleName(remove->toolTip());
    row->addWidget(record);
    row->addWidget(play);
    row->addWidget(remove);
    row->addStretch(1);
    auto *failure = new PlainLabel;
    failure->setObjectName(QStringLiteral("voiceNoteStatus"));
    failure->setAlignment(Qt::AlignCenter);
    failure->setWordWrap(true);
    const auto showNote = [&] {
        showRecordState(record, note, 40, QStringLiteral("Enregistrer"));
        // Unlike the naming dialog, this line only carries failures. It is hidden when there is
        // none, and during a recording, so an old message does not stand beside a new attempt.
        failure->setText(note.failure().value_or(QString()));
        failure->setVisible(note.failure().has_value() && !note.recording());
        // Playing and deleting need a finished note, so both buttons disappear while one is being
        // recorded.
        const bool noteShown = note.path() && !note.recording();
        play->setVisible(noteShown);
        remove->setVisible(noteShown);
        // The same button starts and stops playback; its icon and tip follow playing() each time
        // the note reports a change.
        play->setIcon(MaterialIcons::icon(note.playing() ? QStringLiteral("stop") : QStringLiteral("play_arrow"),
                                          argb(kText), 28));
        play->setIconSize(QSize(28, 28));
        play->setToolTip(note.playing() ? QStringLiteral("Arr\u00eater la lecture") : QStringLiteral("\u00c9couter"));
        play->setAccessibleName(play->toolTip());
        d.fitToContent();
    };
    showNote();
    // changed is declared by VoiceNoteRecording and serves the event's note too. As above, the
    // dialog as context ends the connection.
    QObject::connect(&note, &VoiceNoteRecording::changed, &d, showNote);
    QObject::connect(record, &QToolButton::clicked, &d, [&note] { note.toggleRecording(); });
    QObject::connect(play, &QToolButton::clicked, &d, [&note] { note.togglePlayback(); });
    QObject::connect(remove, &QToolButton::clicked, &d, [&note] { note.deleteNote(); });

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *close = dialogButton(QStringLiteral("Fermer"), QStringLiteral("closeVoiceNoteButton"), {QString()});
    buttons->addWidget(close);
    // Accepting or rejecting makes no difference here, as the result of exec() is not used.
    QObject::connect(close, &QPushButton::clicked, &d, &QDialog::accept);

    d.contentLayout()->addWidget(text);
    d.contentLayout()->addLayout(row);
    d.contentLayout()->addWidget(failure);
    d.contentLayout()->addLayout(buttons);
    d.exec();
}

} // namespace velorix
