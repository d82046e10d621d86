// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/analysis/analysis_dialogs.h"

#include "core/match/display_part.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/material_icons.h"
#include "ui/theme/plain_text.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velorix {

namespace {
// A typed name is bounded like the names of the match.
constexpr int kMaxLabelLength = 80;

QFrame *divider()
{
    auto *line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: rgba(255,255,255,0.12); border: none;"));
    return line;
}

// Made without a parent: the layout it is added to gives it one, and with it an owner.
PlainLabel *muted(const QString &text, int size)
{
    auto *l = new PlainLabel(text);
    l->setWordWrap(true);
    l->setFont(AppTheme::textFont(size));
    l->setStyleSheet(QStringLiteral("color: %1;").arg(AppTheme::css(AppTheme::kMuted)));
    return l;
}

// Asks for a name in a modal dialog and returns it exactly as typed, or nullopt unless the dialog
// ends with result 1. The text is neither trimmed nor checked, so an empty or unchanged name can
// come back and is for the caller to deal with.
std::optional<QString> askName(QWidget *parent, const QString &title, const QString &text, const QString &current)
{
    ChoiceDialog d(parent, title, text,
                   {{.text = QStringLiteral("Annuler"), .objectName = QStringLiteral("cancelButton")},
                    {.text = QStringLiteral("Renommer"), .objectName = QStringLiteral("renameButton")}});
    auto *field = new QLineEdit(current);
    field->setObjectName(QStringLiteral("nameField"));
    // Also cuts a longer current name: of 100 characters the first 80 are shown, and those are
    // returned if the user just accepts.
    field->setMaxLength(kMaxLabelLength);
    field->setPlaceholderText(QStringLiteral("Nouvelle \u00e9tiquette"));
    // Has to follow setMaxLength(), which drops the selection when it cuts the text. With
    // everything selected, the first key typed replaces the old name.
    field->selectAll();
    d.contentLayout()->addWidget(field);
    // Enter gives the same result as the position of the rename button in the list above, counted
    // from 0, so the check after exec() accepts it.
    QObject::connect(field, &QLineEdit::returnPressed, &d, [&d] { d.done(1); });
    field->setFocus();
    if (d.exec() != 1)
        return std::nullopt;
    // Read while the dialog still exists, as the field is deleted with it on return.
    return field->text();
}
} // namespace

// Builds the dialog from top to bottom in the order of the addWidget() and addLayout() calls:
// event, times, nudge buttons, then the anchor part if there is a video position. The nudges work
// on the dialog's own copy, m_correction, and leave the caller's object as it was. No event is
// changed here; the anchor buttons only close the dialog with a result code of their own, on which
// the caller has to act.
TimeCorrectionDialog::TimeCorrectionDialog(QWidget *parent, const TimeCorrection &correction, const QString &eventLabel)
    : ChoiceDialog(parent, QStringLiteral("Corriger l'horodatage"), QString(),
                   {{.text = QStringLiteral("Annuler"), .objectName = QStringLiteral("cancelButton")},
                    {.text = QStringLiteral("Enregistrer"), .objectName = QStringLiteral("saveButton")}}),
      m_correction(correction)
{
    QVBoxLayout *content = contentLayout();
    auto *label = new PlainLabel(eventLabel);
    label->setObjectName(QStringLiteral("eventLabel"));
    label->setWordWrap(true);
    label->setFont(AppTheme::textFont(15, QFont::DemiBold));
    content->addWidget(label);

    m_matchTime = new PlainLabel;
    m_matchTime->setObjectName(QStringLiteral("matchTime"));
    m_matchTime->setAlignment(Qt::AlignCenter);
    const NumberStyle big = AppTheme::numberStyle(AppTheme::color(AppTheme::kAmber), 40, 2.0);
    m_matchTime->setFont(big.font);
    m_matchTime->setStyleSheet(QStringLiteral("color: %1;").arg(AppTheme::css(AppTheme::kAmber)));
    content->addWidget(m_matchTime);
    // Without a video position there is no video line, and showTimes() then skips it.
    if (correction.videoPositionMs()) {
        m_videoTime = muted(QString(), 13);
        m_videoTime->setObjectName(QStringLiteral("videoTime"));
        m_videoTime->setAlignment(Qt::AlignCenter);
        content->addWidget(m_videoTime);
    }

    auto *nudges = new QHBoxLayout;
    nudges->setSpacing(6);
    for (int step : TimeCorrection::kStepsSeconds) {
        auto *b = new QPushButton(TimeCorrection::stepText(step));
        b->setObjectName(QStringLiteral("nudge%1").arg(TimeCorrection::stepText(step)));
        // Push buttons in a dialog are auto-default unless told otherwise, and Enter could then
        // shift the time instead of saving. The anchor buttons below turn it off for the same
        // reason.
        b->setAutoDefault(false);
        b->setCursor(Qt::PointingHandCursor);
        b->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 8px;"
                                        " padding: 8px 6px; font-weight: 600; min-width: 44px; }")
                             .arg(AppTheme::css(AppTheme::kField), AppTheme::css(AppTheme::kText)));
        // The step is captured by value, one for each button. The lambda must use m_correction and
        // not the constructor's parameter, a reference that may be gone by the time of the click.
        // The dialog stays open, so several nudges can follow one another.
        connect(b, &QPushButton::clicked, this, [this, step] {
            m_correction.nudge(step);
            showTimes();
        });
        nudges->addWidget(b);
    }
    content->addLayout(nudges);

    // An anchor ties an event to a place in the video, so this part is left out when no video
    // position is known. An event that already is an anchor offers removal, another one offers
    // confirmation, never both.
    if (correction.videoPositionMs()) {
        content->addWidget(divider());
        if (correction.event().videoSyncAnchor()) {
            auto *row = new QHBoxLayout;
            auto *icon = new PlainLabel;
            icon->setPixmap(MaterialIcons::pixmap(QStringLiteral("anchor"), AppTheme::color(AppTheme::kHome), 20));
            auto *confirmed = new PlainLabel(QStringLiteral("Rep\u00e8re vid\u00e9o confirm\u00e9"));
            confirmed->setStyleSheet(
                QStringLiteral("color: %1; font-weight: 600;").arg(AppTheme::css(AppTheme::kHome)));
            row->addWidget(icon);
            row->addWidget(confirmed, 1);
            content->addLayout(row);
            auto *remove = new QPushButton(QStringLiteral("Retirer ce rep\u00e8re"));
            remove->setObjectName(QStringLiteral("removeAnchorButton"));
            remove->setAutoDefault(false);
            remove->setStyleSheet(buttonStyle({.color = AppTheme::kAway}));
            // Closes at once with a result distinct from the one for confirming. Nudges made
            // before the click remain in m_correction.
            connect(remove, &QPushButton::clicked, this, [this] { done(AnchorRemoved); });
            content->addWidget(remove, 0, Qt::AlignLeft);
        } else {
            content->addWidget(muted(QStringLiteral("Si ce point tombe pile sur la bonne image de la vid\u00e9o, "
                                                    "confirme-le : les actions voisines se recaleront dessus."),
                                     13));
            auto *confirm = new QPushButton(QStringLiteral("Confirmer ce rep\u00e8re vid\u00e9o"));
            confirm->setObjectName(QStringLiteral("confirmAnchorButton"));
            confirm->setAutoDefault(false);
            confirm->setIcon(MaterialIcons::icon(QStringLiteral("anchor"), AppTheme::color(AppTheme::kHome), 18));
            // One arg() call fills both places marked %1, so text and border share the colour.
            confirm->setStyleSheet(QStringLiteral("QPushButton { background: transparent; color: %1; border: 1px solid "
                                                  "%1; border-radius: 18px; padding: 7px 16px; font-weight: 600; }")
                                       .arg(AppTheme::css(AppTheme::kHome)));
            connect(confirm, &QPushButton::clicked, this, [this] { done(AnchorConfirmed); });
            content->addWidget(confirm, 0, Qt::AlignLeft);
        }
    }
    // The time labels were created without text; this first call fills them and must come after
    // both have been made.
    showTimes();
}

// Rewrites both times from m_correction, at the start and after each nudge. The position is
// optional, so it is tested again before it is dereferenced, in addition to the label.
void TimeCorrectionDialog::showTimes()
{
    m_matchTime->setText(DisplayPart::formatDuration(m_correction.matchTimeMs()));
    if (m_videoTime && m_correction.videoPositionMs())
        m_videoTime->setText(
            QStringLiteral("Vid\u00e9o : %1").arg(DisplayPart::formatDuration(*m_correction.videoPositionMs())));
}

// Only asks: the caller applies the returned name to the sequences. The count is used for nothing
// but the message, so it should be the number that will really be changed.
std::optional<QString> askRenameLabel(QWidget *parent, const QString &label, int sequenceCount)
{
    return askName(parent, QStringLiteral("Renommer \u00ab %1 \u00bb").arg(label),
                   QStringLiteral("%1 s\u00e9quence(s) seront mises \u00e0 jour.").arg(sequenceCount), label);
}

// The counterpart for a single sequence: the dialog's text is the line describing it, and the
// field starts with its present label. The sequence is taken as const and stays unchanged; the new
// name is only returned.
std::optional<QString> askRenameSequence(QWidget *parent, const VideoSequence &sequence)
{
    return askName(parent, QStringLiteral("Renommer cette s\u00e9quence"),
                   AnalysisPresenter::sequenceLine(sequence, false), sequence.label);
}

} // namespace velorix
