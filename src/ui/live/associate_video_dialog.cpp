// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/live/associate_video_dialog.h"

#include "core/model/match_state.h"
#include "core/ports/file_ports.h"
#include "ui/live/live_style.h"
#include "ui/theme/material_icons.h"
#include "ui/theme/plain_text.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velorix {

using namespace live_style;

namespace {
// Asks which video belongs to the match and how many seconds it is shifted, and keeps the answers
// in one form. The link and offset fields write straight into that form, while a change of source
// or a newly picked file also goes through refresh(), which makes the visible widgets follow it.
// Confirming passes the form to a check supplied by the caller: a refusal is shown inside the
// dialog, which stays open, and acceptance lets it close. Cancelling skips the check.
constexpr int kAssociate = 1;
}

AssociateVideoDialog::AssociateVideoDialog(QWidget *parent, const AssociateVideoForm &initial, Check check,
                                           FilePicker &files)
    : ChoiceDialog(parent, QStringLiteral("Associer une vid\u00e9o"),
                   QStringLiteral("Choisis la source vid\u00e9o \u00e0 relier \u00e0 ce match, puis recale les "
                                  "actions si besoin."),
                   {{QStringLiteral("Annuler")}, {QStringLiteral("Associer"), kHomeGreen, true}}),
      m_form(initial), m_check(std::move(check)), m_files(files)
{
    setObjectName(QStringLiteral("associateVideoDialog"));
    // Added to the sheet the base dialog already has, since setting a new one alone would drop its
    // rules. The arg() call applies to the new text only, so a percent sign in the existing sheet
    // is not touched.
    setStyleSheet(styleSheet() +
                  QStringLiteral("QPushButton#chooseVideoFile { background: %3; color: %2; border: none;"
                                 " border-radius: 10px; padding: 10px 16px; font-weight: 600; }"
                                 "QLabel#chosenFileName, QLabel#offsetHelp { color: %1; font-size: 13px; }"
                                 "QLabel#associateRefusal { color: %4; font-size: 14px; font-weight: 600; }")
                      .arg(css(kMuted), css(kText), css(kField), css(kAwayRed)));
    QVBoxLayout *content = contentLayout();

    auto *segmentRow = new QHBoxLayout;
    segmentRow->setSpacing(0);
    // A button group is exclusive by default, so checking one segment unchecks the others.
    m_segments = new QButtonGroup(this);
    QList<std::pair<VideoSourceMode, QString>> segments = {{VideoSourceMode::File, QStringLiteral("Fichier")},
                                                           {VideoSourceMode::Live, QStringLiteral("Live")}};
    if constexpr (kYoutubeSupported)
        segments.append({VideoSourceMode::Youtube, QStringLiteral("YouTube")});
    for (qsizetype i = 0; i < segments.size(); ++i) {
        const auto &[mode, text] = segments[i];
        auto *b = new QPushButton(text);
        // One control of joined segments: only the outer corners are rounded.
        const int left = i == 0 ? 16 : 0;
        // With three segments the left radii are 16, 0, 0 and the right ones 0, 0, 16. With two
        // they are 16, 0 and 0, 16, so the shape stays closed when the last segment is left out.
        const int right = i == segments.size() - 1 ? 16 : 0;
        b->setStyleSheet(QStringLiteral("QPushButton { background: transparent; color: %1; border: 1px solid %2;"
                                        " border-top-left-radius: %5px; border-bottom-left-radius: %5px;"
                                        " border-top-right-radius: %6px; border-bottom-right-radius: %6px;"
                                        " padding: 7px 22px; font-weight: 600; }"
                                        "QPushButton:checked { background: %3; color: %4; border-color: %3; }")
                             .arg(css(kMuted), css(kMuted), css(kPrimary), css(kText), QString::number(left),
                                  QString::number(right)));
        b->setCheckable(true);
        // Push buttons in a dialog are auto-default unless told otherwise, and Enter could then
        // press a segment.
        b->setAutoDefault(false);
        b->setCursor(Qt::PointingHandCursor);
        // The enum value serves as the button's id. The click handler casts it back to a mode, and
        // the initial mode finds its button the same way.
        m_segments->addButton(b, int(mode));
        segmentRow->addWidget(b);
    }
    segmentRow->addStretch(1);
    connect(m_segments, &QButtonGroup::idClicked, this, [this](int id) { setMode(VideoSourceMode(id)); });
    content->addLayout(segmentRow);

    // Live and YouTube share this one field, so a link typed for one is still there after
    // switching to the other.
    m_link = new QLineEdit(m_form.link);
    m_link->setObjectName(QStringLiteral("videoLinkField"));
    // textEdited fires for the user's typing only, not for text set from code.
    connect(m_link, &QLineEdit::textEdited, this, [this](const QString &t) { m_form.link = t; });
    content->addWidget(m_link);

    m_chooseFile = new QPushButton;
    m_chooseFile->setObjectName(QStringLiteral("chooseVideoFile"));
    m_chooseFile->setIcon(MaterialIcons::icon(QStringLiteral("video_library"), argb(kText), 20));
    m_chooseFile->setAutoDefault(false);
    m_chooseFile->setCursor(Qt::PointingHandCursor);
    connect(m_chooseFile, &QPushButton::clicked, this, &AssociateVideoDialog::chooseFile);
    content->addWidget(m_chooseFile, 0, Qt::AlignLeft);
    m_fileName = new PlainLabel;
    m_fileName->setObjectName(QStringLiteral("chosenFileName"));
    m_fileName->setWordWrap(true);
    content->addWidget(m_fileName);

    auto *caption = new PlainLabel(QStringLiteral("D\u00e9calage (secondes)"));
    caption->setObjectName(QStringLiteral("fieldLabel"));
    content->addWidget(caption);
    auto *help = new PlainLabel(QStringLiteral("Si la vid\u00e9o d\u00e9marre avant le coup d'envoi, mets un nombre "
                                               "positif (ex : 30). Si elle d\u00e9marre apr\u00e8s, un nombre "
                                               "n\u00e9gatif."));
    help->setObjectName(QStringLiteral("offsetHelp"));
    help->setWordWrap(true);
    content->addWidget(help);
    // The offset stays text in the form and is not turned into a number here; judging it is left
    // to the check.
    m_offset = new QLineEdit(m_form.offsetText);
    m_offset->setObjectName(QStringLiteral("videoOffsetField"));
    m_offset->setPlaceholderText(QStringLiteral("0"));
    // These hints only steer an on-screen keyboard. They do not stop other characters from being
    // typed.
    m_offset->setInputMethodHints(Qt::ImhFormattedNumbersOnly | Qt::ImhPreferNumbers);
    connect(m_offset, &QLineEdit::textEdited, this, [this](const QString &t) { m_form.offsetText = t; });
    content->addWidget(m_offset);

    // Why "Associer" did not close the dialog, shown where the user is looking.
    m_refusal = new PlainLabel;
    m_refusal->setObjectName(QStringLiteral("associateRefusal"));
    m_refusal->hide();
    content->addWidget(m_refusal);

    // The form's mode must have a segment among those added above. Checking the button from code
    // does not emit idClicked, so setMode() is not run and a file already in the form is kept.
    m_segments->button(int(m_form.mode))->setChecked(true);
    refresh();
}

void AssociateVideoDialog::setMode(VideoSourceMode mode)
{
    // Clicking the segment that is already active must not lose the chosen file.
    if (mode == m_form.mode)
        return;
    m_form.mode = mode;
    // Going from file to live and back means choosing the file again, whereas the link and the
    // offset survive the switch.
    m_form.chosenFile.reset();
    refresh();
}

void AssociateVideoDialog::chooseFile()
{
    // Cancelling keeps the file chosen before.
    if (const std::optional<QString> path = m_files.pickVideoFile()) {
        m_form.chosenFile = path;
        // Besides updating the button and the name, this hides a refusal that was about the form
        // before this choice.
        refresh();
    }
}

void AssociateVideoDialog::refresh()
{
    const bool file = m_form.mode == VideoSourceMode::File;
    m_link->setVisible(!file);
    m_link->setPlaceholderText(m_form.mode == VideoSourceMode::Live ? QStringLiteral("URL du flux (HLS / .m3u8)")
                                                                    : QStringLiteral("Lien YouTube"));
    m_chooseFile->setVisible(file);
    m_chooseFile->setText(m_form.chosenFile ? QStringLiteral("Fichier s\u00e9lectionn\u00e9 \u2713")
                                            : QStringLiteral("Choisir le fichier vid\u00e9o"));
    // The name is what follows the last "/" of the path.
    const QString path = m_form.chosenFile.value_or(QString());
    // For "/videos/match.mp4" the last slash is at 7, so the text from 8 on is "match.mp4".
    // Without a slash the search gives -1 and the whole text is kept, and an empty path stays
    // empty.
    m_fileName->setText(path.mid(path.lastIndexOf(QLatin1Char('/')) + 1));
    m_fileName->setVisible(file && m_form.chosenFile);
    // A refusal shown earlier was about the previous form. Typing in a field does not come through
    // here, so the message then stays until the next attempt.
    m_refusal->hide();
    // The constructor calls this before the dialog is on screen, when there is no shown size to
    // adjust yet.
    if (isVisible())
        fitToContent();
}

void AssociateVideoDialog::done(int result)
{
    // The value 1 is the place of "Associer" in the button list given to the base class, counting
    // from 0. Reordering that list means changing kAssociate too.
    if (result == kAssociate) {
        // The check returns a message to refuse and no value to accept.
        if (const std::optional<QString> refusal = m_check(m_form)) {
            m_refusal->setText(*refusal);
            m_refusal->show();
            // The message takes up room it did not have while hidden, so the dialog is fitted
            // again. Returning before the base class's done() is what keeps it open.
            fitToContent();
            return;
        }
    }
    ChoiceDialog::done(result);
}

} // namespace velorix
