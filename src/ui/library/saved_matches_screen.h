// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/storage/saved_matches_model.h"
#include "ui/theme/screen_page.h"

#include <QListView>
#include <QPointer>
#include <functional>

namespace velorix {

class ActionSheet;
class MainScreenState;
class SavedMatchDelegate;
class SavedMatchesActions;
class ScreenPort;

// The cards of "Mes matchs", one per row of the model, painted by SavedMatchDelegate. The list
// is as tall as its cards and scrolls with the page around it. A tap on a card, or Enter or
// Space on the card reached with Tab and the arrows, chooses it.
class SavedMatchList final : public QListView {
    Q_OBJECT
public:
    explicit SavedMatchList(QWidget *parent = nullptr);

    void setModel(QAbstractItemModel *model) override;
    SavedMatchDelegate *cardDelegate() const { return m_delegate; }
    // Where card `row` lies, in the list's viewport.
    QRect cardRect(int row) const;
    QSize sizeHint() const override;
    // The list shows every card at once and never scrolls itself: the page does. (Scrolling the
    // last card's gap into view would push the cards above it out of sight.)
    void scrollTo(const QModelIndex &, ScrollHint = EnsureVisible) override {}

signals:
    void cardChosen(int row);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    void fitHeight();
    void setPressedRow(int row);

    SavedMatchDelegate *m_delegate;
    int m_height = 0;
};

// "Mes matchs": the match library as cards, newest first, each leading to its actions
// (continue recording, associate a video, send, rename, delete); the title bar leads to the
// season statistics and to the import of a received match. The screen keeps no file logic:
// everything it does to the library goes through its callbacks. It lists the folder once when
// it opens and again after each change made from it; the season opened from it counts those
// same entries.
class SavedMatchesScreen final : public ScreenPage {
    Q_OBJECT
public:
    struct Callbacks {
        std::function<QList<LibraryEntry>()> list;
        SavedDateFormatter formatDate = formatSavedDate;
        std::function<bool(const QString &id)> remove;
        std::function<bool(const QString &id, const QString &label)> rename;
        // Run once this screen has closed: the entry becomes the match in progress.
        std::function<void(const LibraryEntry &entry)> openAnalysis;
        std::function<void(const LibraryEntry &entry)> continueMatch;
        std::function<void(const LibraryEntry &entry)> associateVideo;
        std::function<void(const LibraryEntry &entry)> exportMatch;
        std::function<bool()> importMatch; // true when a match was added
    };

    explicit SavedMatchesScreen(Callbacks callbacks, QWidget *parent = nullptr);

    const SavedMatchesModel &model() const { return m_model; }
    SavedMatchList *cardList() const { return m_list; }
    // The sheet being shown, if any.
    ActionSheet *actionSheet() const;

    void openActions(qsizetype index);
    void rename(const LibraryEntry &entry);
    void confirmDelete(const LibraryEntry &entry);
    void refresh();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *emptyState();
    void openSeasonStats();
    void importMatch();
    void leaveWith(const std::function<void(const LibraryEntry &)> &action, const LibraryEntry &entry);

    Callbacks m_cb;
    SavedMatchesModel m_model;
    SavedMatchList *m_list = nullptr;
    QWidget *m_empty = nullptr;
    QPointer<ActionSheet> m_sheet;
};

// The callbacks bound to the match in progress: reopening makes the entry the live match (and
// for a video, offers the associate-video dialog once the live screen has drawn it); the
// exchange of matches goes through `exchange`. All three must outlive the screen.
SavedMatchesScreen::Callbacks savedMatchesCallbacks(MainScreenState &state, ScreenPort &screen,
                                                    SavedMatchesActions &exchange);

// Opens "Mes matchs" over the window of `from`.
SavedMatchesScreen *openSavedMatches(QWidget *from, MainScreenState &state, ScreenPort &screen,
                                     SavedMatchesActions &exchange);

} // namespace velorix
