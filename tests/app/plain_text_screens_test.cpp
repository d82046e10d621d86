// SPDX-License-Identifier: GPL-3.0-or-later
// Every screen and dialog of the tour, opened on a match whose names and labels look like
// markup or like "%1": each shows them as typed. A label in rich text would follow an
// `<img src=…>` in a received file and read that file; a second substitution pass would put a
// score in place of a "%1" typed in a name.

#include "app/tour_screens.h"
#include "core/match/main_screen_state.h"
#include "core/model/custom_action.h"
#include "core/storage/atomic_file.h"
#include "core/storage/match_library.h"
#include "core/storage/saved_matches_model.h"
#include "ui/library/library_dialogs.h"
#include "ui/live/qt_dialogs.h"
#include "ui/theme/elided_label.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTimer>
#include <gtest/gtest.h>

namespace velorix {
namespace {

// A text typed or received, and the word of it that survives any rendering (markup dropped,
// entities decoded, letters upper-cased): wherever that word shows, the whole text must show
// as typed, letter case aside.
struct Hostile {
    QString text;
    QString word;
};

// Labels that hold our own markup and no outside text.
const QStringList kOwnMarkup = {QStringLiteral("setupTitle"), QStringLiteral("aboutTitle"),
                                QStringLiteral("tutorialText"), QStringLiteral("mapLegend")};

// What a user reads of `text` where Qt guesses its format (tooltips, labels in AutoText).
QString asRendered(const QString &text)
{
    if (!Qt::mightBeRichText(text))
        return text;
    QTextDocument document;
    document.setHtml(text);
    return document.toPlainText();
}

// A button's text as shown: "&" marks the shortcut letter, "&&" shows one "&".
QString asButtonShows(const QString &text)
{
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        shown += text[i];
    }
    return shown;
}

class PlainTextScreens : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(data.isValid());
        qputenv("XDG_DATA_HOME", data.path().toUtf8());
        const QString picture = data.filePath(QStringLiteral("local.png"));
        QImage(8, 8, QImage::Format_RGB32).save(picture);
        label = {QStringLiteral("<img src=\"") + picture + QStringLiteral("\">Zephyr %1"), QStringLiteral("zephyr")};
        setTourHooks({[this](MatchState &s) { dress(s); }, [this](QWidget &w) { inspect(w); }});
    }
    void TearDown() override
    {
        setTourHooks({});
        qunsetenv("XDG_DATA_HOME");
    }

    void dress(MatchState &s) const
    {
        s.homeNameField = home.text;
        s.awayNameField = away.text;
        // An action of the coach's own under that label, recorded once.
        s.customActions.append({CustomActionMeta::idForLabel(action.text), action.text, 0xFF2ECC71});
        MatchEvent::Fields f;
        f.timestampMs = s.matchClockMs;
        f.team = kTeamHome;
        f.playerNumber = 9;
        f.actionTitle = CustomActionMeta::idForLabel(action.text);
        s.events.append(MatchEvent(f));
    }

    // Writes a library entry of the (dressed) live match under the hostile label.
    LibraryEntry saveLabelledEntry(MainScreen &host) const
    {
        host.state().autosave().initAppDir();
        const MatchLibrary library = host.state().library().library();
        const QString savedAt = QStringLiteral("2026-03-20T18:30:00.000");
        library.save(QStringLiteral("match_1"), host.state().state(), QDateTime::fromString(savedAt, Qt::ISODateWithMs),
                     savedAt);
        EXPECT_TRUE(library.rename(QStringLiteral("match_1"), label.text));
        return library.list().entries.value(0);
    }

    // Every label, button and tooltip of `top` as the user reads it.
    void inspect(QWidget &top)
    {
        QStringList &seen = shown[current];
        QList<QWidget *> widgets = top.findChildren<QWidget *>();
        widgets.prepend(&top);
        for (QWidget *w : std::as_const(widgets)) {
            const QString where = current + QStringLiteral(" / ") + QString::fromLatin1(w->metaObject()->className()) +
                                  QStringLiteral(" \"") + w->objectName() + QLatin1Char('"');
            if (auto *l = qobject_cast<QLabel *>(w)) {
                const auto *elided = qobject_cast<ElidedLabel *>(l);
                const QString text = elided ? elided->fullText() : l->text();
                if (kOwnMarkup.contains(l->objectName()))
                    ownMarkup << text;
                else if (l->textFormat() != Qt::PlainText)
                    notPlain << where + QStringLiteral(": ") + text;
                seen << (l->textFormat() == Qt::PlainText ? text : asRendered(text));
            }
            if (auto *b = qobject_cast<QAbstractButton *>(w))
                seen << asButtonShows(b->text());
            if (!w->toolTip().isEmpty())
                seen << asRendered(w->toolTip());
            // Rows painted by a delegate, which draws plain text: what a row reads out.
            if (auto *view = qobject_cast<QAbstractItemView *>(w); view && view->model())
                for (int row = 0; row < view->model()->rowCount(); ++row)
                    seen << view->model()->index(row, 0).data(Qt::AccessibleTextRole).toString();
        }
    }

    void take(const TourShot &shot)
    {
        current = shot.name;
        shot.take();
        current.clear();
    }

    // Opens a dialog through `open`, lets `answer` fill it and closes it with `result`.
    static void answerModal(const std::function<void()> &open, const std::function<void(QDialog &)> &answer, int result)
    {
        QTimer::singleShot(100, [&] {
            if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                answer(*dialog);
                dialog->done(result);
            }
        });
        open();
    }

    QTemporaryDir data;
    const Hostile home{QStringLiteral("<b>Kestrel</b> %1"), QStringLiteral("kestrel")};
    const Hostile away{QStringLiteral("Wombat&#47; %2 %L1 %%"), QStringLiteral("wombat")};
    const Hostile action{QStringLiteral("<i>Quokka</i> %2"), QStringLiteral("quokka")};
    Hostile label;

    QString current;
    QMap<QString, QStringList> shown; // by shot
    QStringList notPlain;
    QStringList ownMarkup;
};

TEST_F(PlainTextScreens, EveryScreenShowsNamesAndLabelsAsTyped)
{
    const TourHosts hosts;
    const LibraryEntry entry = saveLabelledEntry(*hosts.live);
    MainScreen &live = *hosts.live;
    const MatchState &s = live.state().state();

    std::vector<TourShot> shots = tourShots(hosts);
    for (TourShot &shot : tourVideoShots(QString()))
        shots.push_back(std::move(shot));
    // The dialogs whose texts the tour gives by hand, here through the flows that build them.
    const auto modal = [](std::function<void()> open) { return [open] { return grabTourModal(open); }; };
    QtDialogs dialogs(&live);
    shots.push_back({QStringLiteral("end_match"), modal([&] { live.state().clock().endMatch(); })});
    shots.push_back({QStringLiteral("duplicate"), modal([&] {
                         dialogs.askDuplicate(live.state().display().homeTeamName(),
                                              live.state().display().awayTeamName());
                     })});
    shots.push_back({QStringLiteral("add_player"), modal([&] { live.state().setup().showAddPlayerDialog(false); })});
    shots.push_back({QStringLiteral("custom_action_picker"),
                     modal([&] { live.state().tagging().recordActionWithPlayer(s.customActions.last().id, true); })});
    shots.push_back({QStringLiteral("delete_custom_action"),
                     modal([&] { live.state().customActions().confirmDeleteCustomAction(s.customActions.last()); })});
    shots.push_back({QStringLiteral("delete_match"),
                     modal([&] { confirmDeleteMatch(&live, SavedMatchesModel::deleteQuestion(entry)); })});
    shots.push_back({QStringLiteral("custom_action_exists"), [&] {
                         // The label typed again: the message bar says it exists.
                         answerModal([&] { live.state().customActions().showAddCustomActionDialog(); },
                                     [&](QDialog &d) {
                                         if (auto *field =
                                                 d.findChild<QLineEdit *>(QStringLiteral("customActionLabel")))
                                             field->setText(action.text);
                                     },
                                     1);
                         QApplication::processEvents();
                         inspect(live);
                         return QPixmap();
                     }});
    for (const TourShot &shot : shots)
        take(shot);

    EXPECT_TRUE(notPlain.isEmpty()) << "labels not in plain text:\n" << notPlain.join(u'\n').toStdString();
    for (const QString &text : std::as_const(ownMarkup))
        for (const Hostile &h : {home, away, action, label})
            EXPECT_FALSE(text.contains(h.word, Qt::CaseInsensitive)) << text.toStdString();

    // Wherever a name shows, it shows whole and as typed.
    for (auto it = shown.cbegin(); it != shown.cend(); ++it) {
        for (const QString &text : it.value()) {
            for (const Hostile &h : {home, away, action, label}) {
                if (text.contains(h.word, Qt::CaseInsensitive)) {
                    EXPECT_TRUE(text.contains(h.text, Qt::CaseInsensitive))
                        << it.key().toStdString() << ": \"" << text.toStdString() << "\" for \"" << h.text.toStdString()
                        << "\"";
                }
            }
        }
    }

    // And it does show where the screen is about it.
    const struct {
        const char *shot;
        QList<Hostile> names;
    } expected[] = {
        {"live_mode", {home, away, action}},
        {"player_stats_home", {home}},
        {"player_stats_away", {away}},
        {"visual_stats", {home, away}},
        {"shot_map_efficiency", {home, away}},
        {"goalkeeper_map", {home, away}},
        {"saved_matches", {label, home, away}},
        {"saved_matches_sheet", {label}},
        {"season_team", {away}},
        {"end_match", {home, away}},
        {"duplicate", {home, away}},
        {"add_player", {away}},
        {"custom_action_picker", {action}},
        {"delete_custom_action", {action}},
        {"delete_match", {label}},
        {"custom_action_exists", {action}},
    };
    for (const auto &e : expected) {
        const QStringList texts = shown.value(QString::fromLatin1(e.shot));
        for (const Hostile &h : e.names) {
            const bool found = std::any_of(texts.cbegin(), texts.cend(),
                                           [&](const QString &t) { return t.contains(h.text, Qt::CaseInsensitive); });
            EXPECT_TRUE(found) << e.shot << " does not show \"" << h.text.toStdString() << "\"";
        }
    }
}

} // namespace
} // namespace velorix
