// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/library/player_season_screen.h"

#include "ui/library/library_widgets.h"
#include "ui/playlist/playlist_screen.h"
#include "ui/stats/figure_link.h"
#include "ui/stats/stats_widgets.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/elided_label.h"
#include "ui/video/gst_video_player.h"

#include <QDebug>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace velorix {

namespace {

using T = AppTheme;

// Shows the season's figures for one player or for the team, and lets a figure play the actions
// behind it. The constructor derives the matches, players, team lines and opponents from the
// entries once. After that the chips only change m_view, m_player or m_opponent and call
// rebuild(), which replaces the whole body from that state. Figures go through linkFigure() with a
// SeasonSelection, which planFor() turns into a plan and play() into a playlist screen. Selections
// name a match by its index in m_matches, so that list must keep its order.
QLabel *centredNote(const QString &text)
{
    auto *l = colouredLabel(text, T::kMuted, 15);
    l->setObjectName(QStringLiteral("seasonNote"));
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    l->setContentsMargins(24, 48, 24, 48);
    return l;
}

QFrame *card()
{
    auto *frame = new QFrame;
    frame->setProperty("card", true);
    return frame;
}

// The head of a summary card: its title, and the number of matches at the right.
QWidget *cardHead(const QString &title, int matches)
{
    auto *head = new QWidget;
    auto *h = new QHBoxLayout(head);
    h->setContentsMargins(0, 0, 0, 0);
    auto *titleLabel = colouredLabel(title, T::kText, 18, QFont::Bold);
    titleLabel->setObjectName(QStringLiteral("summaryTitle"));
    auto *count = colouredLabel(matchCountText(matches), T::kMuted, 13);
    count->setObjectName(QStringLiteral("summaryMatches"));
    h->addWidget(titleLabel, 1);
    h->addWidget(count);
    return head;
}

// "vs {opponent}" over the date, the opponent cut with an ellipsis when too long.
QWidget *opponentColumn(const QString &opponent, const QString &date)
{
    auto *w = new QWidget;
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);
    auto *vs = new ElidedLabel;
    vs->setObjectName(QStringLiteral("lineOpponent"));
    vs->setFont(T::textFont(15, QFont::DemiBold));
    vs->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(T::css(T::kText)));
    vs->setFullText(QStringLiteral("vs ") + opponent);
    auto *when = colouredLabel(date, T::kMuted, 12);
    when->setObjectName(QStringLiteral("lineDate"));
    v->addWidget(vs);
    v->addWidget(when);
    return w;
}

// A card of match rows, each but the last underlined.
class LinesCard final : public QFrame {
public:
    LinesCard()
    {
        setObjectName(QStringLiteral("seasonLines"));
        setProperty("card", true);
        m_rows = new QVBoxLayout(this);
        m_rows->setContentsMargins(16, 4, 16, 4);
        m_rows->setSpacing(0);
    }
    // Returns the new row's layout for the caller to fill. The layout sits on the row's frame, so
    // its parentWidget() is that frame, which the callers link as a figure.
    QHBoxLayout *addRow()
    {
        auto *row = new QFrame;
        row->setObjectName(QStringLiteral("seasonLine"));
        // The line is drawn on top of every row but the first, so a row can be added without
        // knowing whether it is the last.
        if (m_rows->count() > 0)
            row->setStyleSheet(
                QStringLiteral("QFrame#seasonLine { border-top: 1px solid %1; }").arg(T::css(T::kField)));
        auto *h = new QHBoxLayout(row);
        h->setContentsMargins(0, 10, 0, 10);
        h->setSpacing(12);
        m_rows->addWidget(row);
        return h;
    }

private:
    QVBoxLayout *m_rows;
};

// The result of a match as a letter in a small circle of its colour.
class ResultBadge final : public QWidget {
public:
    explicit ResultBadge(const QString &result) : m_result(result)
    {
        setObjectName(QStringLiteral("resultBadge"));
        // The letter is only painted, so a screen reader would otherwise find nothing here.
        setAccessibleName(result);
        setFixedSize(30, 30);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // "V" takes the home colour and "D" the away colour; any other result is grey.
        const QColor c = T::color(m_result == QStringLiteral("V")   ? T::kHome
                                  : m_result == QStringLiteral("D") ? T::kAway
                                                                    : T::kMuted);
        QColor fill = c;
        // The disc is the letter's own colour at a fifth of its opacity, which keeps the letter
        // readable on it.
        fill.setAlphaF(0.2f);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawEllipse(QRectF(rect()));
        p.setPen(c);
        p.setFont(T::textFont(13, QFont::Bold));
        p.drawText(rect(), Qt::AlignCenter, m_result);
    }

private:
    QString m_result;
};

// A row of chips without a title above it.
ChipRow *untitledChips(const QString &objectName)
{
    auto *row = new ChipRow(QString());
    row->setObjectName(objectName);
    // An empty title would still take its place in the row; a hidden label takes none.
    if (auto *title = row->findChild<QLabel *>(QStringLiteral("statsSection")))
        title->hide();
    return row;
}

} // namespace

// Derives all the data first and builds the widgets last, since rebuild() reads nearly every
// member set here. A factory passed in is kept as a bare pointer and must outlive the screen;
// without one, the screen creates and owns a GStreamer factory.
PlayerSeasonScreen::PlayerSeasonScreen(const QList<LibraryEntry> &entries, SavedDateFormatter formatDate,
                                       QWidget *parent, VideoPlayerFactory *videoPlayers)
    : ScreenPage(QStringLiteral("Stats de la saison"), parent), m_formatDate(std::move(formatDate))
{
    if (!videoPlayers) {
        m_ownPlayers = std::make_unique<GstVideoPlayerFactory>();
        videoPlayers = m_ownPlayers.get();
    }
    m_videoPlayers = videoPlayers;
    setObjectName(QStringLiteral("playerSeasonScreen"));
    setStyleSheet(stats_style::screenStyleSheet());
    // Fills m_skipped along with the matches.
    m_matches = seasonMatches(entries, &m_skipped);
    for (const QString &line : seasonLeftOut(entries))
        qWarning().noquote() << QStringLiteral("Stats de la saison, match laiss\u00e9 de c\u00f4t\u00e9 : ") + line;
    m_players = seasonPlayers(m_matches);
    // The parameter formatDate was moved from in the initialiser list, so only the member can be
    // used from here on. The opponents are drawn from these lines and have to come after them.
    m_teamLines = teamSeasonLines(m_matches, m_formatDate);
    m_opponents = seasonOpponents(m_teamLines);

    m_viewChips = untitledChips(QStringLiteral("viewChips"));
    // The order counts: the handler reads index 0 as the player view and any other as the team
    // view. The list is copied into the handler, which outlives this constructor.
    const QStringList views{QStringLiteral("Joueur"), QStringLiteral("\u00c9quipe")};
    m_viewChips->setChips(views, 0);
    connect(m_viewChips, &ChipRow::chosen, this, [this, views](int index) {
        m_viewChips->setChips(views, index); // the other chip lets go
        m_view = index == 0 ? View::Player : View::Team;
        rebuild();
    });
    column()->addWidget(m_viewChips);
    rebuild();
}

PlayerSeasonScreen::~PlayerSeasonScreen() = default;

// Remembers the answer for each path for as long as the screen lives, so planning many figures
// over the same matches checks each video once. A video file that appears or goes away meanwhile
// is noticed only by a new screen.
bool PlayerSeasonScreen::videoUsable(const QString &path)
{
    auto found = m_videoUsable.find(path);
    if (found == m_videoUsable.end())
        found = m_videoUsable.insert(path, seasonVideoUsable(path));
    return *found;
}

// Plans afresh on each call from the matches; only the check of the videos is remembered.
SeasonPlaylistPlan PlayerSeasonScreen::planFor(const SeasonSelection &selection)
{
    return seasonPlaylistPlan(m_matches, selection, m_formatDate,
                              [this](const QString &path) { return videoUsable(path); });
}

// Both callbacks hold their own copy of the selection, because the callers pass temporaries. The
// second ignores the events it is given and plans again from the selection, as play() needs the
// whole plan and not just its events.
void PlayerSeasonScreen::linkFigure(QWidget *figure, const SeasonSelection &selection)
{
    FigureLink::linkLater(
        figure, [this, selection] { return planFor(selection).events; },
        [this, selection](const QList<MatchEvent> &) { play(selection); });
}

void PlayerSeasonScreen::play(const SeasonSelection &selection)
{
    std::unique_ptr<HighlightsPlaylist> playlist = makeSeasonPlaylist(planFor(selection), *m_videoPlayers);
    // Without a playlist nothing opens. Otherwise the new screen takes ownership of it.
    if (playlist)
        PlaylistScreen::open(this, new NativeHighlightsScreen(std::move(playlist)));
}

void PlayerSeasonScreen::rebuild()
{
    // Later: the chip that asked for this rebuild lives in the body being replaced.
    if (m_body) {
        // Hidden at once, because deleteLater() only acts when control is back in the event loop;
        // until then both bodies would share the column.
        m_body->hide();
        m_body->deleteLater();
    }
    m_body = m_view == View::Player ? buildPlayerView() : buildTeamView();
    // Added at the end of the column, so the view chips stay above it.
    column()->addWidget(m_body);
}

QWidget *PlayerSeasonScreen::statBox(const QString &label, const QString &value, std::optional<QRgb> color)
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("statBox"));
    // All boxes share one object name; this property tells them apart by their label.
    box->setProperty("statLabel", label);
    auto *v = new QVBoxLayout(box);
    v->setContentsMargins(0, 6, 0, 6);
    v->setSpacing(2);
    auto *valueLabel = colouredLabel(value, color.value_or(T::kAmber), 24, QFont::Bold);
    valueLabel->setObjectName(QStringLiteral("statValue"));
    auto *labelLabel = colouredLabel(label, T::kMuted, 12);
    labelLabel->setObjectName(QStringLiteral("statLabel"));
    v->addWidget(valueLabel);
    v->addWidget(labelLabel);
    return box;
}

// Builds one of three bodies: a note when no match gave a player, the chips and a hint while none
// is chosen, or the chips with the chosen player's totals and one row per match.
QWidget *PlayerSeasonScreen::buildPlayerView()
{
    auto *body = new WideBody;
    auto *v = new QVBoxLayout(body);
    v->setContentsMargins(0, 4, 0, 0);
    v->setSpacing(12);
    if (m_players.isEmpty()) {
        v->addWidget(centredNote(QStringLiteral(
            "Aucun joueur trouv\u00e9 : sauvegarde au moins un match avec un effectif renseign\u00e9 pour voir "
            "appara\u00eetre des statistiques ici.")));
        return body;
    }

    auto *chips = new ChipRow(QStringLiteral("JOUEUR"));
    chips->setObjectName(QStringLiteral("playerChips"));
    QStringList labels;
    for (const int n : std::as_const(m_players))
        labels << QStringLiteral("#%1").arg(n);
    // The chips follow the order of m_players, so a position in one is a position in the other:
    // with players 4, 7 and 12 and 7 chosen, chip 1 is lit. -1 stands for no choice yet.
    chips->setChips(labels, m_player ? int(m_players.indexOf(*m_player)) : -1);
    connect(chips, &ChipRow::chosen, this, [this](int index) {
        m_player = m_players.value(index);
        rebuild();
    });
    v->addWidget(chips);

    if (!m_player) {
        v->addWidget(centredNote(QStringLiteral("Choisis un joueur pour voir ses statistiques cumul\u00e9es.")));
        return body;
    }

    // The totals are summed from these same lines, so the summary and the rows below cannot
    // disagree.
    const QList<SeasonMatchLine> lines = playerSeasonLines(m_matches, *m_player, m_formatDate);
    v->addWidget(playerSummary(playerSeasonTotals(*m_player, lines)));
    v->addWidget(stats_style::sectionTitle(QStringLiteral("PAR MATCH")));
    auto *rows = new LinesCard;
    // The lines are the matches with the player on the roster, in order.
    QList<int> lineMatches;
    // A line does not carry the index of its match, so it is found again here. With the player on
    // the roster of matches 0, 2 and 3, lineMatches is {0, 2, 3} and the second row plays match 2.
    // This test must pick the same matches as playerSeasonLines(), or a row would play another
    // match.
    for (int m = 0; m < m_matches.size(); ++m) {
        if (m_matches[m].homeRoster.contains(*m_player))
            lineMatches << m;
    }
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const SeasonMatchLine &line = lines[i];
        QHBoxLayout *h = rows->addRow();
        // Narrowed to the player and this one match, with no kind of action named.
        linkFigure(h->parentWidget(), {kTeamHome, m_player, {}, {}, {}, lineMatches.value(i)});
        h->addWidget(opponentColumn(line.opponent, line.date), 1);
        auto *figures = colouredLabel(
            QStringLiteral("%1 buts \u00b7 %2 tirs").arg(QString::number(line.goals), QString::number(line.shots())),
            T::kAmber, 14, QFont::Bold);
        figures->setObjectName(QStringLiteral("lineFigures"));
        h->addWidget(figures);
    }
    v->addWidget(rows);
    return body;
}

QWidget *PlayerSeasonScreen::playerSummary(const PlayerSeasonTotals &t)
{
    auto *summary = card();
    summary->setObjectName(QStringLiteral("seasonSummary"));
    auto *v = new QVBoxLayout(summary);
    v->setContentsMargins(20, 16, 20, 12);
    v->setSpacing(8);
    QWidget *head = cardHead(QStringLiteral("Joueur #%1").arg(t.number), t.matches);
    linkFigure(head, {kTeamHome, t.number, {}, {}, {}, {}});
    v->addWidget(head);
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(16);
    using K = ActionKind;
    // Ties each number to the kinds of action it counts, so that a box plays what it shows. A new
    // box needs its kinds to match its total.
    const auto box = [&](const QString &label, const QString &value, const QList<ActionKind> &kinds, int row,
                         int column) {
        QWidget *b = statBox(label, value);
        linkFigure(b, {kTeamHome, t.number, kinds, {}, {}, {}});
        grid->addWidget(b, row, column);
    };
    box(QStringLiteral("Buts"), QString::number(t.goals), {K::Goal}, 0, 0);
    // A goal is a shot too, so this box links both kinds.
    box(QStringLiteral("Tirs"), t.shotsText(), {K::Goal, K::MissedShot}, 0, 1);
    box(QStringLiteral("Pertes"), QString::number(t.turnovers), {K::Turnover}, 1, 0);
    box(QStringLiteral("Interceptions"), QString::number(t.interceptions), {K::Interception}, 1, 1);
    box(QStringLiteral("Arr\u00eats"), QString::number(t.saves), {K::Save}, 2, 0);
    box(QStringLiteral("Fautes"), QString::number(t.fouls), {K::Foul}, 2, 1);
    v->addLayout(grid);
    return summary;
}

QWidget *PlayerSeasonScreen::buildTeamView()
{
    auto *body = new WideBody;
    auto *v = new QVBoxLayout(body);
    v->setContentsMargins(0, 4, 0, 0);
    v->setSpacing(12);
    if (m_teamLines.isEmpty()) {
        v->addWidget(centredNote(QStringLiteral("Aucun match sauvegard\u00e9 pour l'instant.")));
        return body;
    }

    // With a single opponent, "Tous" and that opponent would show the same matches, so the choice
    // is left out.
    if (m_opponents.size() >= 2) {
        auto *chips = new ChipRow(QStringLiteral("ADVERSAIRE"));
        chips->setObjectName(QStringLiteral("opponentChips"));
        // "Tous" takes position 0 and pushes each opponent one further: the opponent at index 1 is
        // chip 2, and the handler subtracts the 1 again.
        chips->setChips(QStringList{QStringLiteral("Tous")} + m_opponents,
                        m_opponent ? int(m_opponents.indexOf(*m_opponent)) + 1 : 0);
        connect(chips, &ChipRow::chosen, this, [this](int index) {
            m_opponent = index == 0 ? std::nullopt : std::optional<QString>(m_opponents.value(index - 1));
            rebuild();
        });
        v->addWidget(chips);
    }

    // The summary is filtered by linesAgainst() and the rows by the name test below. Both go by
    // m_opponent and must keep the same matches.
    v->addWidget(teamSummary(teamSeasonTotals(linesAgainst(m_teamLines, m_opponent))));
    v->addWidget(stats_style::sectionTitle(QStringLiteral("PAR MATCH")));
    auto *rows = new LinesCard;
    // One line per match, in the matches' order.
    for (int m = 0; m < m_matches.size(); ++m) {
        // Skips matches instead of looping over a filtered list, because m has to remain the index
        // in m_matches: it picks the team line and also names the match to play.
        if (m_opponent && m_matches[m].opponent != *m_opponent)
            continue;
        const TeamMatchLine &line = m_teamLines[m];
        QHBoxLayout *h = rows->addRow();
        // The match's goals, scored and conceded.
        linkFigure(h->parentWidget(), {QString(), std::nullopt, {ActionKind::Goal}, {}, {}, m});
        // The badge has a fixed size; the opponent's column takes the remaining width and pushes
        // the score to the right edge.
        h->addWidget(new ResultBadge(line.result()));
        h->addWidget(opponentColumn(line.opponent, line.date), 1);
        auto *score = colouredLabel(
            QStringLiteral("%1 - %2").arg(QString::number(line.homeScore), QString::number(line.awayScore)), T::kAmber,
            16, QFont::Bold);
        score->setObjectName(QStringLiteral("lineScore"));
        h->addWidget(score);
    }
    v->addWidget(rows);
    return body;
}

// Lays six boxes in two rows of three. Only the goals scored and conceded are linked to video; the
// others count matches or give a difference, and have no actions of their own to play.
QWidget *PlayerSeasonScreen::teamSummary(const TeamSeasonTotals &t)
{
    auto *summary = card();
    summary->setObjectName(QStringLiteral("seasonSummary"));
    auto *v = new QVBoxLayout(summary);
    v->setContentsMargins(20, 16, 20, 12);
    v->setSpacing(8);
    // The title follows the same filter as the totals passed in, so the caller must have summed
    // them for the current m_opponent.
    v->addWidget(
        cardHead(m_opponent ? QStringLiteral("Face \u00e0 %1").arg(*m_opponent) : QStringLiteral("Bilan de la saison"),
                 t.matches));
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(16);
    grid->addWidget(statBox(QStringLiteral("Victoires"), QString::number(t.wins), T::kHome), 0, 0);
    grid->addWidget(statBox(QStringLiteral("Nuls"), QString::number(t.draws)), 0, 1);
    grid->addWidget(statBox(QStringLiteral("D\u00e9faites"), QString::number(t.losses), T::kAway), 0, 2);
    QWidget *scored = statBox(QStringLiteral("Buts marqu\u00e9s"), QString::number(t.goalsFor));
    // Goals scored are the home side's and goals conceded the away side's. Passing m_opponent
    // keeps the playlist to the matches counted in the total; with no opponent chosen it covers
    // them all.
    linkFigure(scored, {kTeamHome, std::nullopt, {ActionKind::Goal}, {}, m_opponent, {}});
    grid->addWidget(scored, 1, 0);
    QWidget *conceded = statBox(QStringLiteral("Buts encaiss\u00e9s"), QString::number(t.goalsAgainst));
    linkFigure(conceded, {kTeamAway, std::nullopt, {ActionKind::Goal}, {}, m_opponent, {}});
    grid->addWidget(conceded, 1, 1);
    grid->addWidget(statBox(QStringLiteral("Diff\u00e9rence"), differenceText(t.difference())), 1, 2);
    v->addLayout(grid);
    return summary;
}

} // namespace velorix
