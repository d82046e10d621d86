// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/library/saved_matches_screen.h"

#include "core/match/main_screen_state.h"
#include "core/ports/file_ports.h"
#include "core/ports/screen_ports.h"
#include "ui/library/action_sheet.h"
#include "ui/library/library_dialogs.h"
#include "ui/library/library_widgets.h"
#include "ui/library/player_season_screen.h"
#include "ui/library/saved_match_delegate.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/material_icons.h"
#include "ui/theme/plain_text.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace velorix {

namespace {

using T = AppTheme;

// Builds the library screen: a list view as tall as its cards, an empty state that takes its
// place, and an action sheet for the chosen card. A tap or a key in the list emits a row number,
// the screen turns it into a copy of the entry, and the sheet's actions hand that copy to the
// callbacks. Renaming, deleting and importing go through refresh(), which reads the library again
// and decides which of the two widgets is visible. The free functions at the end bind the
// callbacks to the match in progress and open the page.
QLabel *iconLabel(const QString &name, QRgb color, int size)
{
    auto *l = new PlainLabel;
    l->setPixmap(MaterialIcons::pixmap(name, T::color(color), size));
    l->setFixedSize(size, size);
    return l;
}

QToolButton *titleButton(const QString &iconName, const QString &tip, const QString &objectName)
{
    auto *b = new QToolButton;
    b->setObjectName(objectName);
    b->setIcon(MaterialIcons::icon(iconName, T::color(T::kText), 24));
    b->setIconSize(QSize(24, 24));
    b->setToolTip(tip);
    b->setAccessibleName(tip);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

} // namespace

SavedMatchList::SavedMatchList(QWidget *parent) : QListView(parent), m_delegate(new SavedMatchDelegate(this))
{
    setObjectName(QStringLiteral("savedMatchList"));
    // A view does not take ownership of its delegate, which is why the delegate was created with
    // the list as its parent.
    setItemDelegate(m_delegate);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Without selection the view still has a current index. The keyboard handling relies on that
    // index alone.
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setResizeMode(QListView::Adjust);
    // Tab reaches the cards (and draws the ring on the current one); a tap does not.
    setFocusPolicy(Qt::TabFocus);
    setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_Hover);
    viewport()->setCursor(Qt::PointingHandCursor);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QListView { background: transparent; border: none; }"));
    // The height is fixed because fitHeight() sets it; a layout may only stretch the width.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void SavedMatchList::setModel(QAbstractItemModel *model)
{
    // The old model has to be fetched before the base class replaces it. Once disconnected, its
    // later changes no longer resize this list.
    if (QAbstractItemModel *old = this->model())
        disconnect(old, nullptr, this, nullptr);
    QListView::setModel(model);
    if (!model)
        return;
    // These four signals cover a changed number or order of rows, each of which can change the
    // total height or make a remembered row number stale.
    connect(model, &QAbstractItemModel::modelReset, this, &SavedMatchList::fitHeight);
    connect(model, &QAbstractItemModel::layoutChanged, this, &SavedMatchList::fitHeight);
    connect(model, &QAbstractItemModel::rowsInserted, this, &SavedMatchList::fitHeight);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &SavedMatchList::fitHeight);
    // Rows already in the model send no signal, so they are measured once here.
    fitHeight();
}

void SavedMatchList::fitHeight()
{
    // The page scrolls, not the list: it is as tall as its cards, the last one without its gap.
    QStyleOptionViewItem option;
    // The heights come from the delegate with the view's own option, so the total does not depend
    // on the view having laid out its items yet.
    initViewItemOption(&option);
    int height = 0;
    const int rows = model() ? model()->rowCount() : 0;
    for (int row = 0; row < rows; ++row)
        height += m_delegate->sizeHint(option, model()->index(row, 0)).height();
    // Rows of 100, 100 and 120 pixels add up to 320, which gives 308 once the last gap of 12 is
    // taken off. With no rows the result would be -12, hence the floor at 0.
    m_height = std::max(0, height - SavedMatchDelegate::kGap);
    setFixedHeight(m_height);
    // Row numbers may now mean other cards. Forgetting the pressed one also cancels a tap in
    // progress: its release will choose nothing.
    setPressedRow(-1);
}

QSize SavedMatchList::sizeHint() const
{
    // The height is the one left by the last fitHeight(), and 0 until a model with rows has been
    // measured.
    return {QListView::sizeHint().width(), m_height};
}

QRect SavedMatchList::cardRect(int row) const
{
    // The rect comes from the same helper the delegate offers for a row, so taps and page
    // scrolling leave out the gap below the card.
    return SavedMatchDelegate::cardRect(visualRect(model()->index(row, 0)));
}

void SavedMatchList::setPressedRow(int row)
{
    // The pressed row lives in the delegate because painting needs it there. The setter only
    // stores the number, so the repaint has to be asked for here.
    m_delegate->setPressedRow(row);
    viewport()->update();
}

void SavedMatchList::mousePressEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    const bool onCard = index.isValid() && cardRect(index.row()).contains(event->position().toPoint());
    // A press in a gap or with another button stores -1. Pressing the right button while the left
    // one is held therefore drops the pending tap.
    setPressedRow(event->button() == Qt::LeftButton && onCard ? index.row() : -1);
    QListView::mousePressEvent(event);
}

void SavedMatchList::mouseReleaseEvent(QMouseEvent *event)
{
    // A tap: pressed and released on the same card, the gap between cards being no card.
    const int pressed = m_delegate->pressedRow();
    // The row was read just above because this call erases it. The highlight goes away whether or
    // not the release counts as a tap.
    setPressedRow(-1);
    QListView::mouseReleaseEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    // Pressing card 2 and releasing on card 3 emits nothing. An invalid index has row -1, the same
    // value as "nothing pressed", so the test on pressed >= 0 keeps the two from matching.
    if (event->button() == Qt::LeftButton && pressed >= 0 && index.row() == pressed &&
        cardRect(pressed).contains(event->position().toPoint()))
        emit cardChosen(pressed);
}

void SavedMatchList::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_Select:
        // With no current card the key goes on to the base class. Otherwise the early return keeps
        // the base class from handling the same key a second time.
        if (currentIndex().isValid()) {
            emit cardChosen(currentIndex().row());
            event->accept();
            return;
        }
        break;
    default:
        break;
    }
    QListView::keyPressEvent(event);
}

void SavedMatchList::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QListView::currentChanged(current, previous);
    if (!current.isValid())
        return;
    // The card reached with the arrows is scrolled into the page's view.
    for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
        // The nearest scroll area above the list is the one moved, and the search stops there. Its
        // content widget must exist, as the card's position is translated into that widget's
        // coordinates.
        if (auto *area = qobject_cast<QScrollArea *>(w); area && area->widget()) {
            const QRect card = cardRect(current.row());
            const QPoint centre = viewport()->mapTo(area->widget(), card.center());
            // The centre is kept visible with a margin of half a card plus the gap. For a card 88
            // pixels high that is 44 + 12 = 56 pixels above and below, so the whole card shows and
            // not just its middle.
            area->ensureVisible(centre.x(), centre.y(), 0, card.height() / 2 + SavedMatchDelegate::kGap);
            break;
        }
    }
}

// ---------------------------------------------------------------------------------------------

SavedMatchesScreen::SavedMatchesScreen(Callbacks callbacks, QWidget *parent)
    : ScreenPage(QStringLiteral("Mes matchs"), parent), m_cb(std::move(callbacks)), m_model(m_cb.formatDate)
{
    setObjectName(QStringLiteral("savedMatchesScreen"));
    // The title bar is looked up by object name in the base page. If it or its layout is absent,
    // the screen works without these two buttons.
    if (auto *bar = findChild<QWidget *>(QStringLiteral("pageTitleBar")); bar && bar->layout()) {
        auto *season = titleButton(QStringLiteral("bar_chart"), QStringLiteral("Stats de la saison (par joueur)"),
                                   QStringLiteral("seasonButton"));
        connect(season, &QToolButton::clicked, this, &SavedMatchesScreen::openSeasonStats);
        auto *import = titleButton(QStringLiteral("download"), QStringLiteral("Importer un match re\u00e7u"),
                                   QStringLiteral("importButton"));
        connect(import, &QToolButton::clicked, this, &SavedMatchesScreen::importMatch);
        bar->layout()->addWidget(season);
        bar->layout()->addWidget(import);
    }
    auto *body = new WideBody;
    auto *v = new QVBoxLayout(body);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    // Both the empty state and the list go into the same column, and refresh() shows one of them
    // at a time.
    m_empty = emptyState();
    v->addWidget(m_empty);
    m_list = new SavedMatchList;
    m_list->setModel(&m_model);
    connect(m_list, &SavedMatchList::cardChosen, this, [this](int row) { openActions(row); });
    v->addWidget(m_list);
    column()->addWidget(body);
    // This comes last because refresh() uses both m_empty and m_list. It is also the first reading
    // of the library.
    refresh();
}

ActionSheet *SavedMatchesScreen::actionSheet() const
{
    // The sheet is held by a QPointer, so this gives null again once the sheet has been deleted.
    return m_sheet;
}

void SavedMatchesScreen::refresh()
{
    // A missing list callback counts as an empty library, which brings up the empty state.
    m_model.setEntries(m_cb.list ? m_cb.list() : QList<LibraryEntry>());
    m_empty->setVisible(m_model.isEmpty());
    m_list->setVisible(!m_model.isEmpty());
    // Showing the empty state does not by itself resize the screen, so its height is worked out
    // again by hand. The null event tells resizeEvent() to leave the base class out.
    resizeEvent(nullptr);
}

QWidget *SavedMatchesScreen::emptyState()
{
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("emptyLibrary"));
    auto *v = new QVBoxLayout(w);
    v->setSpacing(12);
    v->addStretch(1);
    auto *folder = iconLabel(QStringLiteral("folder"), T::kMuted, 56);
    v->addWidget(folder, 0, Qt::AlignHCenter);
    auto *title = colouredLabel(QStringLiteral("Aucun match sauvegard\u00e9"), T::kText, 18, QFont::Bold);
    title->setObjectName(QStringLiteral("emptyTitle"));
    title->setAlignment(Qt::AlignCenter);
    v->addWidget(title);
    auto *text = colouredLabel(
        QStringLiteral("Les matchs que tu sauvegardes en fin de rencontre appara\u00eetront ici."), T::kMuted, 14);
    text->setObjectName(QStringLiteral("emptyText"));
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    v->addWidget(text);
    v->addStretch(1);
    return w;
}

void SavedMatchesScreen::resizeEvent(QResizeEvent *event)
{
    if (event)
        ScreenPage::resizeEvent(event);
    // The empty state sits in the middle of the visible area, not at the top of the column.
    if (m_empty && m_empty->isVisibleTo(this)) {
        // A viewport 700 pixels high gives a minimum of 652; one under 48 gives 0 and not a
        // negative height.
        if (auto *area = findChild<QScrollArea *>())
            m_empty->setMinimumHeight(std::max(0, area->viewport()->height() - 48));
    }
}

void SavedMatchesScreen::openActions(qsizetype index)
{
    // An index outside the current entries is ignored, leaving a sheet that is already open
    // untouched.
    if (index < 0 || index >= m_model.entries().size())
        return;
    if (m_sheet)
        m_sheet->dismiss();
    // Taken by value, and copied again into each action below: a refresh() may replace the model's
    // entries while the sheet is still open.
    const LibraryEntry entry = m_model.entries()[index];
    auto *sheet = new ActionSheet(this);
    m_sheet = sheet;
    sheet->setHeader(SavedMatchesModel::title(entry));
    // This action and the next two close the screen through leaveWith(). Exporting, renaming and
    // deleting leave it open.
    sheet->addAction(QStringLiteral("movie_filter"), T::kBlue, QStringLiteral("Ouvrir l'analyse"),
                     QStringLiteral("Revoir, filtrer, temps forts"),
                     [this, entry] { leaveWith(m_cb.openAnalysis, entry); });
    sheet->addAction(QStringLiteral("edit_note"), T::kHome, QStringLiteral("Continuer \u00e0 noter"),
                     QStringLiteral("Rouvrir en mode match"), [this, entry] { leaveWith(m_cb.continueMatch, entry); });
    sheet->addAction(QStringLiteral("video_library"), T::kAmber, QStringLiteral("Associer une vid\u00e9o"),
                     QStringLiteral("Relier un fichier, un live ou YouTube"),
                     [this, entry] { leaveWith(m_cb.associateVideo, entry); });
    sheet->addAction(QStringLiteral("ios_share"), T::kBlue, QStringLiteral("Exporter le match"),
                     QStringLiteral("Partager les stats (+ vid\u00e9o si locale) \u00e0 un autre utilisateur"),
                     [this, entry] {
                         if (m_cb.exportMatch)
                             m_cb.exportMatch(entry);
                     });
    sheet->addDivider();
    sheet->addAction(QStringLiteral("edit"), T::kMuted, QStringLiteral("Renommer"), QString(),
                     [this, entry] { rename(entry); });
    sheet->addAction(
        QStringLiteral("delete"), T::kAway, QStringLiteral("Supprimer"), QString(),
        [this, entry] { confirmDelete(entry); }, T::kAway);
    sheet->open();
}

void SavedMatchesScreen::leaveWith(const std::function<void(const LibraryEntry &)> &action, const LibraryEntry &entry)
{
    // Copied first: closing deletes this screen once control is back in the event loop.
    const std::function<void(const LibraryEntry &)> run = action;
    // The screen closes before the action runs, so whatever the action shows does not open beneath
    // it. An unset action just closes the screen.
    close();
    if (run)
        run(entry);
}

void SavedMatchesScreen::rename(const LibraryEntry &entry)
{
    // An entry that yields no id cannot be renamed, so no dialog is shown for it. The id is taken
    // before the dialog, and the entry is not read again afterwards.
    const std::optional<QString> id = SavedMatchesModel::savedMatchId(entry);
    if (!id)
        return;
    // No value means the dialog was given up, and the library is then left as it was.
    const std::optional<QString> label = askMatchLabel(this, entry.label);
    if (!label)
        return;
    if (m_cb.rename)
        m_cb.rename(*id, *label);
    // Runs whatever the callback returned, so the cards show what the library now lists.
    refresh();
}

void SavedMatchesScreen::confirmDelete(const LibraryEntry &entry)
{
    const std::optional<QString> id = SavedMatchesModel::savedMatchId(entry);
    if (!id)
        return;
    // Nothing is removed unless the question is answered with a yes; the id was already copied by
    // then.
    if (!confirmDeleteMatch(this, SavedMatchesModel::deleteQuestion(entry)))
        return;
    if (m_cb.remove)
        m_cb.remove(*id);
    refresh();
}

void SavedMatchesScreen::openSeasonStats()
{
    // The entries this screen shows: the folder was read when it opened, or when it last changed.
    ScreenPage::open(this, new PlayerSeasonScreen(m_model.entries(), m_model.dateFormatter()));
}

void SavedMatchesScreen::importMatch()
{
    // The library is read again only when the callback reports that a match was added.
    if (m_cb.importMatch && m_cb.importMatch())
        refresh();
}

// ---------------------------------------------------------------------------------------------

SavedMatchesScreen::Callbacks savedMatchesCallbacks(MainScreenState &state, ScreenPort &screen,
                                                    SavedMatchesActions &exchange)
{
    // The QPointer turns null when the state is destroyed. The callbacks that use it test it first
    // and then do nothing, or return false or an empty list.
    QPointer<MainScreenState> st(&state);
    // Unlike the state, the port is held by a plain pointer that cannot tell when its object is
    // gone.
    ScreenPort *port = &screen;
    SavedMatchesScreen::Callbacks cb;
    cb.list = [st] { return st ? st->library().listSavedMatches() : QList<LibraryEntry>(); };
    cb.remove = [st](const QString &id) { return st && st->library().deleteSavedMatch(id); };
    cb.rename = [st](const QString &id, const QString &label) {
        return st && st->library().renameSavedMatch(id, label);
    };
    // Opening for analysis and continuing to record make the same call; only the flag differs,
    // true here and false below.
    cb.openAnalysis = [st](const LibraryEntry &entry) {
        if (st)
            st->library().reopenSavedMatch(entry, true);
    };
    cb.continueMatch = [st](const LibraryEntry &entry) {
        if (st)
            st->library().reopenSavedMatch(entry, false);
    };
    cb.associateVideo = [st, port](const LibraryEntry &entry) {
        if (!st)
            return;
        st->library().reopenSavedMatch(entry, false);
        // An entry that could not be opened has already said so; a video tied now would
        // land on the empty setup instead of that match.
        if (!st->state().matchStarted)
            return;
        // The dialog waits for the next frame. By then the state may be gone or the live screen
        // hidden, so both are tested again.
        port->afterNextFrame([st, port] {
            if (st && port->isShown())
                st->sync().showAssociateVideoDialog();
        });
    };
    // The capture refers to the caller's object and not to the parameter, so it stays valid after
    // this function returns for as long as that object lives.
    cb.exportMatch = [&exchange](const LibraryEntry &entry) { exchange.exportMatch(entry); };
    cb.importMatch = [&exchange] { return exchange.importMatch(); };
    return cb;
}

SavedMatchesScreen *openSavedMatches(QWidget *from, MainScreenState &state, ScreenPort &screen,
                                     SavedMatchesActions &exchange)
{
    auto *page = new SavedMatchesScreen(savedMatchesCallbacks(state, screen, exchange));
    ScreenPage::open(from, page);
    // Closing the page deletes it, so the returned pointer must not be used after that.
    return page;
}

} // namespace velorix
