#pragma once

#include "core/match/saved_matches_model.h"
#include "ui/theme/screen_page.h"

#include <QAbstractButton>
#include <QPointer>
#include <functional>

class QVBoxLayout;

namespace velorix {

class ActionSheet;
class MainScreenState;
class SavedMatchesActions;
class ScreenPort;

// One saved match as a card; a tap on it asks for its actions.
class SavedMatchCardView final : public QAbstractButton {
    Q_OBJECT
public:
    explicit SavedMatchCardView(const SavedMatchCard &card, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// "Mes matchs": the match library as cards, newest first, each leading to its actions
// (continue recording, associate a video, send, rename, delete); the title bar leads to the
// season statistics and to the import of a received match. The screen keeps no file logic:
// everything it does to the library goes through its callbacks.
class SavedMatchesScreen final : public ScreenPage {
    Q_OBJECT
public:
    struct Callbacks {
        std::function<QList<Json>()> list;
        SavedDateFormatter formatDate = formatSavedDate;
        std::function<bool(const QString &id)> remove;
        std::function<bool(const QString &id, const QString &label)> rename;
        // Run once this screen has closed: the entry becomes the match in progress.
        std::function<void(const Json &entry)> continueMatch;
        std::function<void(const Json &entry)> associateVideo;
        std::function<void(const Json &entry)> exportMatch;
        std::function<bool()> importMatch; // true when a match was added
    };

    explicit SavedMatchesScreen(Callbacks callbacks, QWidget *parent = nullptr);

    const SavedMatchesModel &model() const { return m_model; }
    // The sheet being shown, if any.
    ActionSheet *actionSheet() const;

    void _openActions(qsizetype index);
    void _rename(const Json &entry);
    void _confirmDelete(const Json &entry);
    void _refresh();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild();
    QWidget *emptyState();
    void _openSeasonStats();
    void _importMatch();
    void leaveWith(const std::function<void(const Json &)> &action, const Json &entry);

    Callbacks m_cb;
    SavedMatchesModel m_model;
    QWidget *m_body = nullptr;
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
