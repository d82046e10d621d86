// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/analysis/analysis_screen.h"

#include "core/match/main_screen_state.h"
#include "ui/analysis/analysis_action_list.h"
#include "ui/analysis/analysis_chips.h"
#include "ui/analysis/analysis_dialogs.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/material_icons.h"
#include "ui/theme/plain_text.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QSpacerItem>
#include <QToolButton>
#include <QVBoxLayout>

namespace velorix {

namespace {
// Builds a page with three views (actions, sequences, annotations) and fills it from one
// AnalysisPresenter. The constructor creates the widgets once, then the presenter's changed signal
// drives render(), which shows the current view and refreshes that one alone. Chips, buttons and
// row taps go the other way: they call the presenter or emit a signal carrying the list to play or
// export. Sequence and annotation rows are thrown away and rebuilt at each refresh, and both views
// register their tap handlers in the shared m_rowTaps, so each rebuild empties that map first. The
// dialogs hand their result to the presenter only after they have closed.
constexpr QRgb kSequenceAmber = 0xFFFFC107;
constexpr int kColumnWidth = 720; // the page column's widest

// The line is created without a parent; the layout it is added to gives it one, and with it an
// owner. The same holds for the other small factories below.
QFrame *divider()
{
    auto *line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: rgba(255,255,255,0.12); border: none;"));
    return line;
}

// Sets the look only: the caller adds the text, wrapping and alignment, and must put the label in
// a layout for it to be owned.
PlainLabel *textLabel(const QString &objectName, int size, QRgb color, QFont::Weight weight = QFont::Normal)
{
    auto *l = new PlainLabel;
    l->setObjectName(objectName);
    l->setFont(AppTheme::textFont(size, weight));
    l->setStyleSheet(QStringLiteral("color: %1;").arg(AppTheme::css(color)));
    return l;
}

PlainLabel *emptyText(const QString &objectName)
{
    PlainLabel *l = textLabel(objectName, 14, AppTheme::kMuted);
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    l->setContentsMargins(16, 32, 16, 32);
    return l;
}

// Both colours go through a single arg() call, which replaces %1 and %2 in one pass. The icon is
// tinted with the text colour so the two match.
QPushButton *playButton(const QString &text, const QString &objectName, QRgb fill, QRgb textColor,
                        const QString &icon = QStringLiteral("play_arrow"))
{
    auto *b = new QPushButton(text);
    b->setObjectName(objectName);
    b->setCursor(Qt::PointingHandCursor);
    b->setIcon(MaterialIcons::icon(icon, AppTheme::color(textColor), 18));
    b->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 16px;"
                                    " padding: 6px 14px; font-weight: 600; }")
                         .arg(AppTheme::css(fill), AppTheme::css(textColor)));
    return b;
}

// The button shows no text, so the tooltip doubles as the accessible name that screen readers
// announce.
QToolButton *iconButton(const QString &icon, QRgb color, const QString &tooltip, const QString &objectName)
{
    auto *b = new QToolButton;
    b->setObjectName(objectName);
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setIcon(MaterialIcons::icon(icon, AppTheme::color(color), 20));
    b->setIconSize(QSize(20, 20));
    b->setToolTip(tooltip);
    b->setAccessibleName(tooltip);
    return b;
}

// The label is a fixed square 8 px larger than its icon: a size of 20 gives a 28 by 28 box with 4
// px free on each side.
QLabel *iconLabel(const QString &icon, QRgb color, int size)
{
    auto *l = new PlainLabel;
    l->setPixmap(MaterialIcons::pixmap(icon, AppTheme::color(color), size));
    l->setFixedSize(size + 8, size + 8);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

// A row of the sequences or annotations view: icon, two lines, then its buttons.
QWidget *listRow(QLabel *icon, QLabel *title, QLabel *line, const QList<QWidget *> &trailing)
{
    auto *row = new QWidget;
    // The style sheet below selects by this name, which keeps the bottom border off the labels and
    // buttons inside the row.
    row->setObjectName(QStringLiteral("analysisRow"));
    row->setAttribute(Qt::WA_StyledBackground);
    row->setStyleSheet(QStringLiteral("QWidget#analysisRow { border-bottom: 1px solid rgba(255,255,255,0.07); }"));
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(8, 6, 4, 6);
    h->setSpacing(10);
    h->addWidget(icon);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(title);
    texts->addWidget(line);
    // The stretch of 1 gives the texts all the spare width, which pushes the trailing widgets to
    // the right edge in the order of the list.
    h->addLayout(texts, 1);
    for (QWidget *w : trailing)
        h->addWidget(w);
    return row;
}

// Later, not now: the row may hold the button whose press is being handled.
void clearRows(QList<QWidget *> &rows)
{
    for (QWidget *row : rows) {
        // Layouts skip hidden widgets, so the old rows give up their space at once although they
        // are destroyed only when control returns to the event loop.
        row->hide();
        row->deleteLater();
    }
    // The list is emptied now, so the caller can append the new rows straight away and the dying
    // ones are no longer reachable through it.
    rows.clear();
}
} // namespace

AnalysisScreen::AnalysisScreen(MainScreenState &state, std::optional<bool> videoSeekable, QWidget *parent)
    : ScreenPage(QStringLiteral("Analyse vid\u00e9o"), parent),
      m_presenter(new AnalysisPresenter(state, videoSeekable, this))
{
    setObjectName(QStringLiteral("analysisScreen"));
    QVBoxLayout *col = column();
    // The column's full width whenever the window has it: chip rows wrap to the width they
    // are given and would otherwise ask only for their narrowest.
    col->addSpacerItem(new QSpacerItem(kColumnWidth, 0, QSizePolicy::Preferred, QSizePolicy::Fixed));
    m_banner = new QWidget;
    m_banner->setObjectName(QStringLiteral("noVideoBanner"));
    m_banner->setAttribute(Qt::WA_StyledBackground);
    // The colour's first byte is its alpha: 0x29 is 41 of 255, about 16 % opacity, over the same
    // amber as kSequenceAmber.
    m_banner->setStyleSheet(QStringLiteral("QWidget#noVideoBanner { background: %1; border-radius: 10px; }")
                                .arg(AppTheme::css(0x29FFC107)));
    auto *h = new QHBoxLayout(m_banner);
    h->setContentsMargins(12, 10, 12, 10);
    h->addWidget(iconLabel(QStringLiteral("videocam_off"), kSequenceAmber, 20), 0, Qt::AlignTop);
    m_bannerText = textLabel(QStringLiteral("noVideoText"), 13, AppTheme::kText);
    m_bannerText->setWordWrap(true);
    h->addWidget(m_bannerText, 1);
    col->addWidget(m_banner);
    m_viewChips = new ChipRowWidget;
    m_viewChips->setObjectName(QStringLiteral("viewChips"));
    // A view chip carries its AnalysisView as an integer, cast back here. The chips and this cast
    // must agree on the enum's values.
    connect(m_viewChips, &ChipRowWidget::chosen, this,
            [this](const QVariant &value) { m_presenter->setView(AnalysisView(value.toInt())); });
    col->addWidget(m_viewChips);
    col->addWidget(m_actionsView = buildActionsView());
    col->addWidget(m_sequencesView = buildSequencesView());
    col->addWidget(m_annotationsView = buildAnnotationsView());

    // render() touches widgets of several views whichever one is shown, m_actionList for example,
    // so it may be connected and first called only after all three build methods have run.
    connect(m_presenter, &AnalysisPresenter::changed, this, &AnalysisScreen::render);
    render();
}

// The screen is built without a parent and handed to ScreenPage::open() together with `from`.
// Passing std::nullopt leaves the seekable state to follow the match's video instead of being
// fixed.
AnalysisScreen *AnalysisScreen::open(QWidget *from, MainScreenState &state)
{
    auto *screen = new AnalysisScreen(state, std::nullopt);
    ScreenPage::open(from, screen);
    return screen;
}

QWidget *AnalysisScreen::buildActionsView()
{
    auto *view = new QWidget;
    auto *v = new QVBoxLayout(view);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(10);
    // Starts empty: renderActions() adds chip rows here as the presenter asks for them.
    m_actionChipsLayout = new QVBoxLayout;
    m_actionChipsLayout->setSpacing(8);
    v->addLayout(m_actionChipsLayout);
    v->addWidget(divider());
    auto *countRow = new QHBoxLayout;
    m_actionCount = textLabel(QStringLiteral("actionCount"), 14, AppTheme::kText, QFont::DemiBold);
    countRow->addWidget(m_actionCount, 1);
    m_highlights = playButton(QStringLiteral("Lire les temps forts"), QStringLiteral("highlightsButton"),
                              AppTheme::kPrimary, AppTheme::kWhite);
    // The filtered events are read at the click, not when the button is built, so the signal
    // carries the filter in force at that moment. The three other play and export buttons work the
    // same way.
    connect(m_highlights, &QPushButton::clicked, this,
            [this] { emit highlightsRequested(m_presenter->filteredEvents()); });
    countRow->addWidget(m_highlights);
    m_exportHighlights = playButton(QStringLiteral("Exporter en vidéo"), QStringLiteral("exportHighlightsButton"),
                                    AppTheme::kSurface, AppTheme::kText, QStringLiteral("movie"));
    connect(m_exportHighlights, &QPushButton::clicked, this,
            [this] { emit highlightsExportRequested(m_presenter->filteredEvents()); });
    countRow->addWidget(m_exportHighlights);
    v->addLayout(countRow);
    m_actionList = new AnalysisActionList(*m_presenter);
    connect(m_actionList, &AnalysisActionList::timeCorrectionPressed, this, &AnalysisScreen::showAdjustTimeDialog);
    connect(m_actionList, &AnalysisActionList::voiceNotePressed, this,
            [this](int row) { m_presenter->showVoiceNote(row); });
    connect(m_actionList, &AnalysisActionList::rowTapped, this, [this](int row) {
        // The jump leaves this screen for the live screen's video.
        close();
        // The presenter belongs to this screen and is used after close(), so closing must not
        // destroy the screen before this handler returns.
        m_presenter->seekToEvent(row);
    });
    v->addWidget(m_actionList);
    m_noAction = emptyText(QStringLiteral("noActionText"));
    m_noAction->setText(QStringLiteral("Aucune action pour ce filtre"));
    v->addWidget(m_noAction);
    return view;
}

// Builds the fixed frame of the view; the chips, the count, the rows and the empty text are filled
// in by renderSequences().
QWidget *AnalysisScreen::buildSequencesView()
{
    auto *view = new QWidget;
    auto *v = new QVBoxLayout(view);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(10);
    m_labelChips = new ChipRowWidget(true);
    m_labelChips->setObjectName(QStringLiteral("labelChips"));
    connect(m_labelChips, &ChipRowWidget::chosen, this,
            [this](const QVariant &value) { m_presenter->choose(ChipRowKind::Label, value); });
    connect(m_labelChips, &ChipRowWidget::pencilPressed, this, &AnalysisScreen::showRenameLabelDialog);
    v->addWidget(m_labelChips);
    m_labelHint = textLabel(QStringLiteral("labelHint"), 12, AppTheme::kMuted);
    // Starts from the font textLabel() has just set, so the size of 12 is kept and only the slant
    // changes.
    QFont italic = m_labelHint->font();
    italic.setItalic(true);
    m_labelHint->setFont(italic);
    m_labelHint->setWordWrap(true);
    m_labelHint->setText(QStringLiteral("L'ic\u00f4ne crayon \u00e0 c\u00f4t\u00e9 d'une \u00e9tiquette la renomme "
                                        "(met \u00e0 jour toutes les s\u00e9quences concern\u00e9es)"));
    v->addWidget(m_labelHint);
    v->addWidget(divider());
    auto *countRow = new QHBoxLayout;
    m_sequenceCount = textLabel(QStringLiteral("sequenceCount"), 14, AppTheme::kText, QFont::DemiBold);
    countRow->addWidget(m_sequenceCount, 1);
    m_playSequences = playButton(QStringLiteral("Lire les s\u00e9quences"), QStringLiteral("sequencesButton"),
                                 kSequenceAmber, AppTheme::kBackground);
    connect(m_playSequences, &QPushButton::clicked, this,
            [this] { emit sequencesRequested(m_presenter->shownSequences()); });
    countRow->addWidget(m_playSequences);
    m_exportSequences = playButton(QStringLiteral("Exporter en vidéo"), QStringLiteral("exportSequencesButton"),
                                   AppTheme::kSurface, AppTheme::kText, QStringLiteral("movie"));
    connect(m_exportSequences, &QPushButton::clicked, this,
            [this] { emit sequencesExportRequested(m_presenter->shownSequences()); });
    countRow->addWidget(m_exportSequences);
    v->addLayout(countRow);
    m_sequenceList = new QVBoxLayout;
    m_sequenceList->setSpacing(0);
    v->addLayout(m_sequenceList);
    // Gets no text here, unlike the fixed one of the actions view: the presenter supplies the
    // wording at each render.
    m_noSequence = emptyText(QStringLiteral("noSequenceText"));
    v->addWidget(m_noSequence);
    return view;
}

// Has neither chips nor play buttons: annotations are neither filtered nor played as a list here,
// only counted and listed by renderAnnotations().
QWidget *AnalysisScreen::buildAnnotationsView()
{
    auto *view = new QWidget;
    auto *v = new QVBoxLayout(view);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(10);
    m_annotationCount = textLabel(QStringLiteral("annotationCount"), 14, AppTheme::kText, QFont::DemiBold);
    v->addWidget(m_annotationCount);
    m_annotationList = new QVBoxLayout;
    m_annotationList->setSpacing(0);
    v->addLayout(m_annotationList);
    m_noAnnotation = emptyText(QStringLiteral("noAnnotationText"));
    v->addWidget(m_noAnnotation);
    return view;
}

// Asks isHidden() and not isVisible(): the first reports whether the banner itself was hidden, so
// the text is also returned while the screen has not been shown yet.
QString AnalysisScreen::videoBannerText() const
{
    return m_banner->isHidden() ? QString() : m_bannerText->text();
}

void AnalysisScreen::render()
{
    const QString banner = m_presenter->videoBannerText();
    // An empty text from the presenter is what means that no banner is needed.
    m_banner->setHidden(banner.isEmpty());
    m_bannerText->setText(banner);
    // Passed on at each render, even with another view in front, so the action list does not keep
    // an outdated state.
    m_actionList->setSeekable(m_presenter->videoSeekable());
    m_viewChips->setRow(QString(), m_presenter->viewChips());
    const AnalysisView view = m_presenter->view();
    m_actionsView->setVisible(view == AnalysisView::Actions);
    m_sequencesView->setVisible(view == AnalysisView::Sequences);
    m_annotationsView->setVisible(view == AnalysisView::Annotations);
    // Each view is brought up to date when it is shown: a long list is not laid out behind
    // another view.
    switch (view) {
    case AnalysisView::Actions:
        renderActions();
        break;
    case AnalysisView::Sequences:
        renderSequences();
        break;
    case AnalysisView::Annotations:
        renderAnnotations();
        break;
    }
}

void AnalysisScreen::renderActions()
{
    const QList<AnalysisChipRow> &rows = m_presenter->actionChipRows();
    // The Phase and Joueur rows come and go: rows are kept by position and their kind
    // re-bound, so a tap never lands on a row that was just replaced.
    while (m_actionChipRows.size() < rows.size()) {
        auto *row = new ChipRowWidget;
        // Read before the append below, so it is the index the new widget is about to get: with
        // two rows in place it is 2.
        const qsizetype position = m_actionChipRows.size();
        connect(row, &ChipRowWidget::chosen, this, [this, position](const QVariant &value) {
            // The kind is looked up at the tap, since the row at a given position may stand for
            // another kind than when the widget was made.
            const QList<AnalysisChipRow> &current = m_presenter->actionChipRows();
            // A widget can outlive its row in the presenter's list; a signal from such a position
            // is dropped instead of reading past the end.
            if (position < current.size())
                m_presenter->choose(current[position].kind, value);
        });
        m_actionChipsLayout->addWidget(row);
        m_actionChipRows.append(row);
    }
    for (qsizetype i = 0; i < m_actionChipRows.size(); ++i) {
        const bool shown = i < rows.size();
        // Surplus widgets are hidden and kept for later: with four widgets and three rows, the one
        // at index 3 is hidden and gets no new chips.
        m_actionChipRows[i]->setVisible(shown);
        if (shown)
            m_actionChipRows[i]->setRow(rows[i].caption, rows[i].chips);
    }
    m_actionCount->setText(m_presenter->actionCountText());
    m_highlights->setVisible(m_presenter->highlightsAvailable());
    m_exportHighlights->setVisible(m_presenter->highlightsAvailable());
    const bool empty = m_presenter->filteredIndexes().isEmpty();
    // The list takes its new rows even when there are none, so it holds no stale ones if it is
    // shown again later.
    m_actionList->reload();
    m_actionList->setVisible(!empty);
    m_noAction->setVisible(empty);
}

// Rebuilds the rows from scratch on each call. The chips and their hint depend on the match having
// sequences at all, whereas the empty text depends on the filtered rows, so chips and empty text
// can show together.
void AnalysisScreen::renderSequences()
{
    const bool any = m_presenter->hasSequences();
    const AnalysisChipRow &labels = m_presenter->labelRow();
    m_labelChips->setVisible(any);
    m_labelHint->setVisible(any);
    if (any)
        m_labelChips->setRow(labels.caption, labels.chips);
    m_sequenceCount->setText(m_presenter->sequenceCountText());
    m_playSequences->setVisible(m_presenter->sequencesPlayable());
    m_exportSequences->setVisible(m_presenter->sequencesPlayable());
    clearRows(m_sequenceRows);
    // Old rows live until their deferred deletion; without their entries, a late release on one
    // finds no handler. Entries of annotation rows go too, which costs nothing because render()
    // rebuilds that view whenever it is shown.
    m_rowTaps.clear();
    for (const VideoSequence &s : m_presenter->shownSequences()) {
        QWidget *row = sequenceRow(s);
        m_sequenceList->addWidget(row);
        m_sequenceRows.append(row);
    }
    m_noSequence->setText(m_presenter->emptySequencesText());
    // Judged by the rows just built, so the text and the list cannot disagree.
    m_noSequence->setVisible(m_sequenceRows.isEmpty());
}

QWidget *AnalysisScreen::sequenceRow(const VideoSequence &sequence)
{
    PlainLabel *title = textLabel(QStringLiteral("sequenceLabel"), 15, AppTheme::kText, QFont::DemiBold);
    title->setText(sequence.label);
    PlainLabel *line = textLabel(QStringLiteral("sequenceLine"), 13, AppTheme::kMuted);
    line->setText(AnalysisPresenter::sequenceLine(sequence));
    line->setWordWrap(true);
    QList<QWidget *> trailing;
    // One reading decides both the play icon and the tap below, so the icon appears exactly on the
    // rows that react.
    const bool seekable = m_presenter->videoSeekable();
    if (seekable)
        trailing.append(iconLabel(QStringLiteral("play_circle_outline"), AppTheme::kBlue, 22));
    QToolButton *rename =
        iconButton(QStringLiteral("edit"), AppTheme::kMuted, QStringLiteral("Renommer cette s\u00e9quence"),
                   QStringLiteral("renameSequenceButton"));
    // Captures a copy, as the reference passed in is only good for the duration of the rendering
    // loop while the button can be clicked much later.
    connect(rename, &QToolButton::clicked, this, [this, sequence] { showRenameSingleSequenceDialog(sequence); });
    trailing.append(rename);
    QToolButton *remove = iconButton(QStringLiteral("delete_outline"), AppTheme::kAway, QStringLiteral("Supprimer"),
                                     QStringLiteral("deleteSequenceButton"));
    const QString id = sequence.id;
    // Deleting may lead to a new render while this button's click is still being handled, which is
    // why clearRows() defers the destruction of the rows.
    connect(remove, &QToolButton::clicked, this, [this, id] { m_presenter->deleteSequence(id); });
    trailing.append(remove);
    QWidget *row = listRow(iconLabel(QStringLiteral("bookmark"), kSequenceAmber, 22), title, line, trailing);
    if (seekable)
        makeTappable(row, [this, sequence] { emit sequencesRequested({sequence}); });
    return row;
}

// Follows the same steps as renderSequences(), including the clearing of the shared tap map before
// new rows register.
void AnalysisScreen::renderAnnotations()
{
    m_annotationCount->setText(m_presenter->annotationCountText());
    clearRows(m_annotationRows);
    m_rowTaps.clear();
    for (const VideoAnnotation &a : m_presenter->shownAnnotations()) {
        QWidget *row = annotationRow(a);
        m_annotationList->addWidget(row);
        m_annotationRows.append(row);
    }
    m_noAnnotation->setText(m_presenter->emptyAnnotationsText());
    m_noAnnotation->setVisible(m_annotationRows.isEmpty());
}

QWidget *AnalysisScreen::annotationRow(const VideoAnnotation &annotation)
{
    PlainLabel *title = textLabel(QStringLiteral("annotationPosition"), 15, AppTheme::kText, QFont::DemiBold);
    // The position in the video serves as the row's title, since an annotation row shows no label.
    title->setText(DisplayPart::formatDuration(annotation.videoPositionMs));
    PlainLabel *line = textLabel(QStringLiteral("annotationStrokes"), 13, AppTheme::kMuted);
    line->setText(AnalysisPresenter::strokeCountText(annotation));
    QList<QWidget *> trailing;
    const bool seekable = m_presenter->videoSeekable();
    if (seekable)
        trailing.append(iconLabel(QStringLiteral("play_circle_outline"), AppTheme::kBlue, 22));
    QToolButton *remove = iconButton(QStringLiteral("delete_outline"), AppTheme::kAway, QStringLiteral("Supprimer"),
                                     QStringLiteral("deleteAnnotationButton"));
    const QString id = annotation.id;
    connect(remove, &QToolButton::clicked, this, [this, id] { m_presenter->deleteAnnotation(id); });
    trailing.append(remove);
    QWidget *row = listRow(iconLabel(QStringLiteral("edit"), kSequenceAmber, 22), title, line, trailing);
    if (seekable) {
        // Holds its own copy of the annotation, because the row and the list it came from may be
        // gone by the time the tap runs.
        makeTappable(row, [this, annotation] {
            // The review shows the drawing over the live screen's video.
            close();
            m_presenter->reviewAnnotation(annotation);
        });
    }
    return row;
}

// Both steps are needed: the filter brings the row's events to eventFilter(), and the map entry
// tells it what to run. A click on a button inside the row is taken by that button and does not
// count as a tap on the row.
void AnalysisScreen::makeTappable(QWidget *row, std::function<void()> tap)
{
    row->setCursor(Qt::PointingHandCursor);
    row->installEventFilter(this);
    m_rowTaps.insert(row, std::move(tap));
}

bool AnalysisScreen::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease && m_rowTaps.contains(watched)) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        auto *row = static_cast<QWidget *>(watched);
        // The position is in the row's own coordinates. Dragging off before letting go cancels the
        // tap: on a row 50 px high, a release at y = 60 does nothing.
        if (mouse->button() == Qt::LeftButton && row->rect().contains(mouse->position().toPoint())) {
            // Run outside the row's own event: the tap may rebuild or close the screen.
            const std::function<void()> tap = m_rowTaps.value(watched);
            // With the screen as context object, Qt drops the queued call if the screen is
            // destroyed first.
            QMetaObject::invokeMethod(
                this, [tap] { tap(); }, Qt::QueuedConnection);
            // The release is consumed here; all other events, including releases of other buttons
            // or outside the row, go on to the base class.
            return true;
        }
    }
    return ScreenPage::eventFilter(watched, event);
}

void AnalysisScreen::showAdjustTimeDialog(int row)
{
    // `row` counts within the filtered actions, not the whole match: with five shown, 0 to 4 pass,
    // while -1 and 5 return without a dialog.
    if (row < 0 || row >= m_presenter->filteredIndexes().size())
        return;
    TimeCorrectionDialog dialog(this, m_presenter->timeCorrection(row), m_presenter->actionRow(row).label);
    QPointer<AnalysisScreen> self(this);
    const int outcome = dialog.exec();
    if (!self)
        return;
    // Each outcome but cancelling passes on the dialog's working copy with its nudges. Cancelling
    // falls to the default case, and the copy is discarded with the dialog.
    switch (outcome) {
    case TimeCorrectionDialog::Saved:
        m_presenter->saveTimeCorrection(dialog.correction());
        break;
    case TimeCorrectionDialog::AnchorConfirmed:
        m_presenter->confirmAnchor(dialog.correction());
        break;
    case TimeCorrectionDialog::AnchorRemoved:
        m_presenter->removeAnchor(dialog.correction());
        break;
    default:
        break;
    }
}

void AnalysisScreen::showRenameLabelDialog(const QString &label)
{
    QPointer<AnalysisScreen> self(this);
    // The number of sequences is taken before the dialog opens, as its text tells the user how
    // many will be renamed.
    const std::optional<QString> text = askRenameLabel(this, label, m_presenter->sequencesWithLabel(label));
    // Only a missing value means cancelled. An empty text still counts as an answer here and is
    // passed to the presenter.
    if (self && text)
        m_presenter->renameLabel(label, *text);
}

// Renames by id, so other sequences with the same label keep theirs, unlike
// showRenameLabelDialog(), which goes by the label itself.
void AnalysisScreen::showRenameSingleSequenceDialog(const VideoSequence &sequence)
{
    QPointer<AnalysisScreen> self(this);
    const std::optional<QString> text = askRenameSequence(this, sequence);
    if (self && text)
        m_presenter->renameSequence(sequence.id, *text);
}

} // namespace velorix
