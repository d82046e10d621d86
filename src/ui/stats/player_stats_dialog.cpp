// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/stats/player_stats_dialog.h"

#include "ui/stats/figure_link.h"
#include "ui/stats/stats_widgets.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/material_icons.h"
#include "ui/theme/plain_text.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace velorix {

namespace {

// Lays out one team's figures in a scrolling column and ends with a result code that tells the
// caller what to do next. The constructor builds the whole content from the TeamStats it is given;
// nothing is recomputed afterwards. The dialog plays and exports nothing itself: a click stores
// the actions, and for a player's button the player's number, then closes through playAndClose().
// The caller reads them once the dialog has ended. setVisible() fixes the size just before
// showing, when the content can be measured.
constexpr int kColumnWidth = 480;

QString css(QRgb color)
{
    return AppTheme::css(color);
}

// The style is a bare list of declarations without a selector, so a caller can append more to
// styleSheet(), as the report and the period note do.
QLabel *text(const QString &content, int pixelSize, QRgb color, bool bold = false)
{
    auto *l = new PlainLabel(content);
    l->setWordWrap(true);
    l->setStyleSheet(
        QStringLiteral("color: %1; font-size: %2px; font-weight: %3; background: transparent;")
            .arg(css(color), QString::number(pixelSize), bold ? QStringLiteral("700") : QStringLiteral("400")));
    return l;
}

QFrame *divider()
{
    auto *line = new QFrame;
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: %1;").arg(css(0x339DB2CE)));
    return line;
}

// A number in a coloured disc.
QLabel *numberDisc(int number, QRgb fill, QRgb ink)
{
    auto *disc = new PlainLabel(QString::number(number));
    // A radius of 19, half the side of 38, is what makes the square a circle: change the two
    // together.
    disc->setFixedSize(38, 38);
    disc->setAlignment(Qt::AlignCenter);
    disc->setStyleSheet(QStringLiteral("background: %1; color: %2; border-radius: 19px; font-size: 15px;"
                                       " font-weight: 700;")
                            .arg(css(fill), css(ink)));
    return disc;
}

// A card: a disc, then a bold line over a grey line.
QFrame *figureCard(QLabel *disc, const QString &boldLine, const QString &greyLine, const QString &objectName)
{
    // The card's layout must stay a QHBoxLayout: the constructor casts it back to one to add the
    // player buttons.
    auto *card = new QFrame;
    card->setObjectName(objectName);
    // The object name keeps the rule on the card itself. QLabel is a QFrame too, so a plain QFrame
    // rule would also match the labels inside.
    card->setStyleSheet(
        QStringLiteral("QFrame#%1 { background: %2; border-radius: 12px; }").arg(objectName, css(AppTheme::kField)));
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(12);
    row->addWidget(disc, 0, Qt::AlignVCenter);
    auto *lines = new QVBoxLayout;
    lines->setSpacing(2);
    lines->addWidget(text(boldLine, 14, AppTheme::kText, true));
    lines->addWidget(text(greyLine, 13, AppTheme::kMuted));
    // The lines take the spare width, which pushes whatever is added later to the right end of the
    // card.
    row->addLayout(lines, 1);
    return card;
}

// 40 and 55 with the suffix "%" give "40%" and "55%".
QStringList numbers(const QList<int> &values, const QString &suffix = {})
{
    QStringList out;
    for (const int v : values)
        out << QString::number(v) + suffix;
    return out;
}

// One value per entry of periodCounts, in that order. The cells stand under the right headings
// only if periodLabels follows the same order.
QList<int> perPeriod(const TeamStats &stats, const char *key)
{
    QList<int> out;
    for (const TeamCounts &c : stats.periodCounts)
        out << c.value(QString::fromLatin1(key));
    return out;
}

} // namespace

// Appends below what the grid already holds. An empty label marks the header row, whose total
// keeps the plain colour.
void PlayerStatsDialog::statsTableRow(QGridLayout *table, const QString &label, const QStringList &cells,
                                      const QString &total, bool bold)
{
    // An empty QGridLayout already reports one row, so the first call fills row 1 and row 0 stays
    // empty.
    const int row = table->rowCount();
    auto *name = text(label, 13, AppTheme::kText, bold);
    name->setWordWrap(false);
    table->addWidget(name, row, 0);
    table->setColumnStretch(0, 3);
    // Column 0 is the label, so cell i goes to column i + 1 and the total follows the last cell:
    // with two periods, columns 1 and 2, then 3.
    for (int i = 0; i < cells.size(); ++i) {
        auto *cell = text(cells[i], 13, AppTheme::kText, bold);
        cell->setAlignment(Qt::AlignCenter);
        table->addWidget(cell, row, i + 1);
        table->setColumnStretch(i + 1, 1);
    }
    // The total stands out in amber, except in the header row.
    auto *totalCell =
        label.isEmpty() ? text(total, 13, AppTheme::kText, bold) : text(total, 13, AppTheme::kAccent, true);
    totalCell->setObjectName(QStringLiteral("totalCell"));
    totalCell->setAlignment(Qt::AlignCenter);
    table->addWidget(totalCell, row, int(cells.size()) + 1);
    table->setColumnStretch(int(cells.size()) + 1, 1);
}

// Besides building the page, decides what can be clicked. Without offerPlaylists, m_play stays
// empty and the figures are linked to nothing.
PlayerStatsDialog::PlayerStatsDialog(const TeamStats &stats, QWidget *parent, bool offerPlaylists, bool offerExport)
    : ThemedDialog(parent)
{
    // "Playing" a figure here means closing with its actions; the caller starts the video.
    if (offerPlaylists)
        m_play = [this](const QList<MatchEvent> &events) { playAndClose(events, kFigurePlaylist); };
    setWindowTitle(QStringLiteral("Bilan - %1").arg(stats.name));
    setDismissible(true);
    setStyleSheet(stats_style::screenStyleSheet());

    auto *root = new QVBoxLayout(card());
    root->setContentsMargins(20, 20, 20, 12);
    root->setSpacing(10);

    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    m_content = new QWidget;
    // The width is fixed so that the height of the wrapped texts can be computed for it in
    // setVisible().
    m_content->setFixedWidth(kColumnWidth);
    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);

    auto *title = text(QStringLiteral("Bilan - %1").arg(stats.name), 22, AppTheme::kText, true);
    title->setObjectName(QStringLiteral("dialogTitle"));
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);

    auto *report = text(stats.report, 14, AppTheme::kText);
    report->setObjectName(QStringLiteral("teamReport"));
    // Appended to the style set by text(), which would otherwise lose its colour and size.
    report->setStyleSheet(
        report->styleSheet() +
        QStringLiteral(" border: 1px solid %1; border-radius: 12px; padding: 12px;").arg(css(0x669DB2CE)));
    column->addWidget(report);

    addSummary(column, stats);

    // Without goalkeepers the divider and the heading go too; the players' section below keeps its
    // heading even when empty.
    if (!stats.goalkeepers.isEmpty()) {
        column->addWidget(divider());
        column->addWidget(stats_style::sectionTitle(QStringLiteral("GARDIENS")));
        for (const GoalkeeperFigures &g : stats.goalkeepers) {
            QFrame *card = figureCard(numberDisc(g.number, AppTheme::kAccent, AppTheme::kBackground), g.savesLine(),
                                      g.concededLine(), QStringLiteral("goalkeeperCard"));
            FigureLink::link(card, goalkeeperEvents(stats, g.number), m_play);
            column->addWidget(card);
        }
    }

    column->addWidget(divider());
    column->addWidget(stats_style::sectionTitle(QStringLiteral("PAR JOUEUR (match complet)")));
    for (const PlayerFigures &p : stats.players) {
        QFrame *card = figureCard(numberDisc(p.number, AppTheme::kPrimary, AppTheme::kWhite), p.goalsLine(),
                                  p.detailLine(), QStringLiteral("playerCard"));
        // offerExport is looked at only inside this branch, so it has no effect without
        // offerPlaylists.
        if (offerPlaylists) {
            auto *playlist = new QToolButton;
            playlist->setObjectName(QStringLiteral("playerPlaylistButton"));
            playlist->setIcon(
                MaterialIcons::icon(QStringLiteral("playlist_play"), AppTheme::color(AppTheme::kPrimary), 26));
            playlist->setIconSize(QSize(26, 26));
            playlist->setAutoRaise(true);
            playlist->setCursor(Qt::PointingHandCursor);
            const QString tip = QStringLiteral("Playlist vidéo du joueur %1").arg(p.number);
            playlist->setToolTip(tip);
            playlist->setAccessibleName(tip);
            const int number = p.number;
            // The number and the actions are captured by value, because the click comes long after
            // the loop and its reference p are gone.
            connect(playlist, &QToolButton::clicked, this, [this, number, events = playerEvents(stats, p.number)] {
                // Set before closing, so that it is there when the caller reads it. Only the two
                // player buttons fill it; a clicked figure leaves it empty.
                m_playlistPlayer = number;
                playAndClose(events, kPlayerPlaylist);
            });
            static_cast<QHBoxLayout *>(card->layout())->addWidget(playlist, 0, Qt::AlignVCenter);
            if (offerExport) {
                auto *reel = new QToolButton;
                reel->setObjectName(QStringLiteral("playerExportButton"));
                reel->setIcon(MaterialIcons::icon(QStringLiteral("movie"), AppTheme::color(AppTheme::kPrimary), 24));
                reel->setIconSize(QSize(24, 24));
                reel->setAutoRaise(true);
                reel->setCursor(Qt::PointingHandCursor);
                const QString reelTip = QStringLiteral("Exporter en vid\u00e9o les actions du joueur %1").arg(p.number);
                reel->setToolTip(reelTip);
                reel->setAccessibleName(reelTip);
                // Same player and same actions as the playlist button; only the result code tells
                // the caller to export instead of play.
                connect(reel, &QToolButton::clicked, this, [this, number, events = playerEvents(stats, p.number)] {
                    m_playlistPlayer = number;
                    playAndClose(events, kPlayerExport);
                });
                static_cast<QHBoxLayout *>(card->layout())->addWidget(reel, 0, Qt::AlignVCenter);
            }
        }
        column->addWidget(card);
    }
    // Takes up the spare height, so that a short list does not spread its cards apart.
    column->addStretch(1);
    scroll->setWidget(m_content);
    root->addWidget(scroll, 1);

    auto *actions = new QHBoxLayout;
    auto *charts = new QPushButton(QStringLiteral("Voir en graphiques"));
    charts->setObjectName(QStringLiteral("visualStatsButton"));
    charts->setProperty("variant", "text");
    charts->setIcon(MaterialIcons::icon(QStringLiteral("bar_chart"), AppTheme::color(AppTheme::kPrimary), 18));
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter could then press one.
    charts->setAutoDefault(false);
    // The dialog's own codes start at 2 because QDialog uses 0 for rejected and 1 for accepted;
    // "Fermer" ends with 0.
    connect(charts, &QPushButton::clicked, this, [this] { done(kVisualStats); });
    auto *close = new QPushButton(QStringLiteral("Fermer"));
    close->setProperty("variant", "text");
    close->setProperty("tone", "blue");
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    actions->addWidget(charts);
    actions->addStretch(1);
    actions->addWidget(close);
    root->addLayout(actions);
}

// Fills the grid row by row. Each figure row is added first and linked straight after, while it is
// still the last one.
void PlayerStatsDialog::addSummary(QVBoxLayout *column, const TeamStats &stats)
{
    column->addWidget(stats_style::sectionTitle(QStringLiteral("R\u00c9SUM\u00c9 \u00c9QUIPE")));
    auto *tableWidget = new QWidget;
    tableWidget->setObjectName(QStringLiteral("summaryTable"));
    auto *table = new QGridLayout(tableWidget);
    table->setContentsMargins(0, 0, 0, 0);
    table->setHorizontalSpacing(6);
    table->setVerticalSpacing(6);
    statsTableRow(table, QString(), stats.periodLabels, QStringLiteral("Total"), true);
    // The line takes a row of its own across the label, the periods and the total, hence the + 2.
    table->addWidget(divider(), table->rowCount(), 0, 1, int(stats.periodLabels.size()) + 2);
    // Each cell of the row just added plays the actions it counts.
    const auto linkRow = [&](const QString &key) {
        // Finds its row as the last of the grid, so nothing may be added between statsTableRow()
        // and this call.
        const int row = table->rowCount() - 1;
        const int periods = int(stats.periodLabels.size());
        for (int column = 1; column <= periods + 1; ++column) {
            // Column 1 is period 0, and the column after the last period has no period, which
            // stands for the total. With two periods, columns 1, 2 and 3 give 0, 1 and the whole
            // match.
            const std::optional<int> period = column <= periods ? std::optional<int>(column - 1) : std::nullopt;
            if (QLayoutItem *cell = table->itemAtPosition(row, column))
                FigureLink::link(cell->widget(), bilanEvents(stats, key, period), m_play);
        }
    };
    // The same key picks the counts per period, the total and the actions behind each cell, so it
    // has to mean the same to all three.
    const auto countRow = [&](const QString &label, const char *key) {
        statsTableRow(table, label, numbers(perPeriod(stats, key)),
                      QString::number(stats.total.value(QString::fromLatin1(key))));
        linkRow(QString::fromLatin1(key));
    };
    countRow(QStringLiteral("Buts"), "buts");
    countRow(QStringLiteral("Tirs"), "tirs");
    // Percentages do not add up, so the total is the team's own efficiency and not a sum of the
    // periods. Only %1 is replaced: 62 reads "62%".
    statsTableRow(table, QStringLiteral("Efficacit\u00e9"), numbers(stats.periodEfficiency, QStringLiteral("%")),
                  QStringLiteral("%1%").arg(stats.efficiency), true);
    linkRow(QStringLiteral("efficacite"));
    countRow(QStringLiteral("Pertes de balle"), "pertes");
    countRow(QStringLiteral("Interceptions"), "interceptions");
    countRow(QStringLiteral("Arr\u00eats gardien"), "arrets");
    countRow(QStringLiteral("Fautes"), "fautes");
    for (qsizetype i = 0; i < stats.customRows.size(); ++i) {
        const TeamStats::CustomRow &row = stats.customRows[i];
        statsTableRow(table, row.label, numbers(row.perPeriod), QString::number(row.total));
        // Custom rows are shown by label but looked up by id.
        linkRow(stats.customRows[i].id);
    }
    column->addWidget(tableWidget);
    if (!stats.note.isEmpty()) {
        auto *note = text(stats.note, 12, AppTheme::kMuted);
        note->setObjectName(QStringLiteral("periodNote"));
        note->setStyleSheet(note->styleSheet() + QStringLiteral(" font-style: italic;"));
        column->addWidget(note);
    }
}

// The actions are stored before done() ends the dialog, since the caller reads them as soon as
// exec() returns.
void PlayerStatsDialog::playAndClose(const QList<MatchEvent> &events, int result)
{
    m_playlistEvents = events;
    done(result);
}

void PlayerStatsDialog::setVisible(bool visible)
{
    // As tall as its content, within the window it opens over.
    if (visible) {
        // Applies the style sheets first; measured earlier, the texts could have other font sizes.
        ensurePolished();
        m_content->adjustSize();
        // 86 in all. It repeats the margins and spacing set on the root layout and has to change
        // with them.
        const int chrome = 20 + 12 + 10 + 44; // margins, spacing, the actions row
        // Wrapped texts have no height of their own, only one for a given width. Content of 900
        // asks for 986; in a window 800 high it is cut to 752, and the scroll area takes the rest.
        int height = m_content->layout()->totalHeightForWidth(kColumnWidth) + chrome;
        if (const QWidget *window = parentWidget() ? parentWidget()->window() : nullptr)
            height = std::min(height, window->height() - 48);
        // 480 for the column, 20 of margin on each side and 12 to spare: 532.
        card()->setFixedSize(kColumnWidth + 40 + 12, height);
    }
    ThemedDialog::setVisible(visible);
}

} // namespace velorix
