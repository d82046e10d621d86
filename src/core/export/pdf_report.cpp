// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/export/pdf_report.h"

#include "core/court/court.h"
#include "core/export/pdf_flow.h"
#include "core/export/pdf_stamp.h"
#include "core/model/action_catalogue.h"
#include "core/model/event_display.h"
#include "core/model/periods.h"
#include "core/stats/action_tally.h"
#include "core/stats/percent.h"
#include "core/stats/team_stats.h"

#include <QBuffer>
#include <QDebug>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <functional>

// Q_INIT_RESOURCE must be used outside any namespace. Without it the linker drops the
// resources of this static library, since nothing else refers to them.
static void initReportFonts()
{
    Q_INIT_RESOURCE(report_fonts);
}

namespace velorix {

namespace {

using namespace pdf;

constexpr QRgb kBoxGrey = 0xFFEEEEEE;   // behind the written report
constexpr QRgb kLabelGrey = 0xFF616161; // date line, bar labels
constexpr QRgb kMutedGrey = 0xFF757575; // "Aucun but", "Aucun joueur.", the closing count

// Printed wherever there is no figure to show: an efficiency without shots, a zone nobody shot
// from, an empty list of scorers or cards.
const QString kDash = QStringLiteral("\u2014");

// ---------------------------------------------------------------------------------------------
// Fonts

// Nimbus Sans has Helvetica's metrics. It is loaded from the copy built into the program
// rather than asked for as "Helvetica", which each machine's font configuration maps to
// whatever it has, so that the pages are laid out the same everywhere. Without it (a broken
// build), Qt's own match for Helvetica.
QString reportFamily()
{
    // A static initialised by a lambda: the fonts are registered on the first call only, and later
    // calls return the family name chosen then.
    static const QString family = [] {
        initReportFonts();
        // Of two fonts with the same family and style, the one registered last is drawn. The
        // system's own Nimbus Sans (Type 1 and OpenType files) is registered when the font
        // database is first filled, which would come after our copy if the report were the
        // first to need fonts (the command line): fill it first, so ours always comes last.
        QFontDatabase::families();
        const QString wanted = QStringLiteral("Nimbus Sans");
        bool loaded = true;
        // Both files must load, because the report mixes regular and bold text. One failure is
        // enough to make the whole report use the fallback, so the two weights never come from
        // different families.
        for (const char *file : {":/report-fonts/NimbusSans-Regular.otf", ":/report-fonts/NimbusSans-Bold.otf"}) {
            // addApplicationFont returns -1 when the file cannot be read. The family name is
            // checked too, since a font registered under another name would not be found when
            // asked for as `wanted`.
            const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(file));
            loaded = loaded && id >= 0 && QFontDatabase::applicationFontFamilies(id).contains(wanted);
        }
        if (loaded)
            return wanted;
        qWarning() << "Rapport PDF : police Nimbus Sans du programme illisible, Helvetica du système utilisée";
        return QStringLiteral("Helvetica");
    }();
    return family;
}

// ---------------------------------------------------------------------------------------------
// The report's content

QString percentText(int goals, int shots)
{
    // Callers print kDash themselves when there are no shots, so `shots` is at least 1 here.
    return QString::number(efficiencyPercent(goals, shots)) + QLatin1Char('%');
}

// Turns the match into Flow items in reading order and draws nothing itself. The paint functions
// it adds run in Flow::render, after the builder is gone, so they must capture plain values and
// never `this` or a reference to a local.
class ReportBuilder {
public:
    // The tally is built from the same event list that m_events refers to, so m_tally.action(i)
    // describes m_events[i]. The loops below rely on the two sharing one index.
    ReportBuilder(const PdfReportInputs &in, Flow &flow)
        : m_in(in), m_events(in.match.events), m_tally(in.match.events, in.customActions), m_flow(flow),
          m_fonts(flow.fonts()), m_w(flow.width())
    {
    }

    // The order of the calls is the order on the pages. Each optional part adds its own closing
    // gap, so a part that is left out leaves no double space behind.
    void build()
    {
        const QString &home = m_in.match.homeName;
        const QString &away = m_in.match.awayName;
        const int periods = m_tally.periodCount();

        m_flow.heading(QStringLiteral("Feuille de match"), 20);
        m_flow.gap(4);
        m_flow.text(m_in.now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), regular(10, kLabelGrey));
        m_flow.divider();
        m_flow.gap(12);
        // One pass: the names may hold "%1" themselves.
        m_flow.text(QStringLiteral("%1   %2 - %3   %4")
                        .arg(home, QString::number(m_in.homeScore), QString::number(m_in.awayScore), away),
                    bold(18));
        m_flow.gap(2);
        // The clamp keeps the argument between 1 and 3 whatever the tally says: 0 periods asks for
        // the labels of 1, 5 periods for those of 3. Only the first label is used.
        const QString firstLabel = periodLongLabels(std::clamp(periods, 1, 3)).first();
        // The score of the first period alone, taken from the tally, while the title line above
        // prints the scores handed in with the inputs.
        m_flow.text(QStringLiteral("%1 : %2 - %3")
                        .arg(firstLabel, QString::number(m_tally.periods(kTeamHome).first().goals),
                             QString::number(m_tally.periods(kTeamAway).first().goals)),
                    regular(12));
        m_flow.gap(14);
        // The written report is generated for the home team only; the away team appears in the
        // blocks and tables that follow.
        reportBox(generateTeamReport(m_tally, kTeamHome, home, m_in.match.homeRoster));
        m_flow.gap(20);

        // Computed once and used twice, for the text lists here and for the bars further down, so
        // both show the same players in the same order.
        const auto homeScorers = scorersFor(kTeamHome);
        const auto awayScorers = scorersFor(kTeamAway);
        // The last argument is the space between the columns. It must agree with the width the
        // pieces were wrapped for: 0 here goes with m_w / 2 in lineBlock.
        m_flow.columns(scorerBlock(QStringLiteral("Buteurs ") + home, homeScorers),
                       scorerBlock(QStringLiteral("Buteurs ") + away, awayScorers), 0);
        m_flow.gap(16);
        m_flow.heading(QStringLiteral("Discipline"), 14);
        m_flow.gap(6);
        m_flow.columns(cardBlock(home, cardsFor(kTeamHome)), cardBlock(away, cardsFor(kTeamAway)), 0);
        m_flow.gap(22);

        m_flow.divider();
        m_flow.gap(8);
        m_flow.heading(QStringLiteral("Statistiques visuelles"), 14);
        m_flow.gap(4);
        legend(home, away);
        m_flow.gap(8);
        comparisonBars();
        m_flow.gap(14);
        // The 16 points between the columns are the same 16 that scorerBars takes off the width
        // before halving it; change both together.
        m_flow.columns(scorerBars(QStringLiteral("Buteurs ") + home, homeScorers, kHomeTeamColor),
                       scorerBars(QStringLiteral("Buteurs ") + away, awayScorers, kAwayTeamColor), 16);
        m_flow.gap(22);

        section(QStringLiteral("D\u00e9tail par mi-temps"));
        periodTable(home, kTeamHome);
        m_flow.gap(14);
        periodTable(away, kTeamAway);
        m_flow.gap(22);

        if (hasPhases()) {
            section(QStringLiteral("Phase de jeu"));
            phaseTable(home, kTeamHome, kTeamAway);
            m_flow.gap(14);
            phaseTable(away, kTeamAway, kTeamHome);
            m_flow.gap(22);
        }
        if (hasShotPositions()) {
            section(QStringLiteral("Efficacit\u00e9 par zone de tir"));
            zoneTable(home, kTeamHome);
            m_flow.gap(14);
            zoneTable(away, kTeamAway);
            m_flow.gap(22);
        }
        // One list is enough to open the section. The table of a team without goalkeepers is then
        // skipped by goalkeeperTable.
        if (!m_in.homeGoalkeepers.isEmpty() || !m_in.awayGoalkeepers.isEmpty()) {
            section(QStringLiteral("Gardiens"));
            goalkeeperTable(home, kTeamHome, m_in.homeGoalkeepers);
            m_flow.gap(14);
            goalkeeperTable(away, kTeamAway, m_in.awayGoalkeepers);
            m_flow.gap(22);
        }
        section(QStringLiteral("D\u00e9tail par joueur"));
        playerTable(home, kTeamHome, m_in.match.homeRoster);
        m_flow.gap(14);
        playerTable(away, kTeamAway, m_in.match.awayRoster);
        m_flow.gap(24);
        m_flow.text(QStringLiteral("%1 action(s) au total").arg(m_events.size()), regular(9, kMutedGrey));
    }

private:
    using Scorers = QList<std::pair<int, int>>; // shirt number, goals; in order of first goal

    // Goals per shirt number for one team. Goals by 7, 4, 4, 7 and 9, in that order, give (7, 2),
    // (4, 2), (9, 1): 7 stays before 4 because it scored first.
    Scorers scorersFor(const QString &team) const
    {
        Scorers scorers;
        for (qsizetype i = 0; i < m_events.size(); ++i) {
            const MatchEvent &e = m_events[i];
            // Number 0 means that no player was recorded. Such goals are left out here, so the
            // list can add up to less than the team's score.
            if (e.team() != team || m_tally.action(i).kind != ActionKind::Goal || e.playerNumber() == 0)
                continue;
            auto it = std::find_if(scorers.begin(), scorers.end(),
                                   [&](const auto &s) { return s.first == e.playerNumber(); });
            if (it == scorers.end())
                scorers.append({e.playerNumber(), 1});
            else
                ++it->second;
        }
        // Most goals first; equal goals keep the order of the first goal.
        std::stable_sort(scorers.begin(), scorers.end(),
                         [](const auto &a, const auto &b) { return a.second > b.second; });
        // The first entry now holds the highest count, which scorerBars takes as the full length
        // of a bar.
        return scorers;
    }

    // The team's cards in the order of the events, as shirt number and wording. The number is text
    // because a card without a player shows "-" instead.
    QList<std::pair<QString, QString>> cardsFor(const QString &team) const
    {
        QList<std::pair<QString, QString>> cards;
        for (qsizetype i = 0; i < m_events.size(); ++i) {
            const MatchEvent &e = m_events[i];
            if (e.team() != team || !m_tally.action(i).card)
                continue;
            QString rest = e.actionTitle();
            // A card is recorded as part of a foul's title. Only the first occurrence of the foul
            // word is cut, and the spaces left around the rest are trimmed below.
            rest.remove(rest.indexOf(titles::kFoul), titles::kFoul.size());
            cards.append(
                {e.playerNumber() == 0 ? QStringLiteral("-") : QString::number(e.playerNumber()), rest.trimmed()});
        }
        return cards;
    }

    // One piece per line of `t` within the column.
    QList<Piece> textPieces(const QString &t, const Style &s, double columnWidth, bool keepWithNext = false) const
    {
        // `columnWidth` must be the width that Flow::columns later passes to the paint function.
        // With a narrower one, Canvas::text would break the line again inside a rectangle only one
        // line high.
        QList<Piece> pieces;
        const QStringList lines = m_fonts.lines(s, t, columnWidth);
        const double lineHeight = m_fonts.lineHeight(s), pitch = m_fonts.linePitch(s);
        // All lines but the last take the full pitch, the last only its own height: three lines
        // measure pitch + pitch + lineHeight, with no leading left under the block.
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QString line = lines[i];
            pieces << Piece{
                i + 1 < lines.size() ? pitch : lineHeight,
                [=](Canvas &c, double x, double y, double w) { c.text(QRectF(x, y, w, lineHeight), line, s); }, false,
                keepWithNext};
        }
        return pieces;
    }

    // A gap that also asks to stay with the next piece. It sits between a title and its first
    // line, and without that flag the chain holding the two on one page would end at the gap. It
    // has no paint function.
    static Piece gapPiece(double h) { return {h, {}, true, true}; }

    QList<Piece> lineBlock(const QString &title, const QStringList &lines) const
    {
        // Half the text width, because these blocks are placed in two columns with nothing between
        // them.
        const double cw = m_w / 2;
        QList<Piece> pieces = textPieces(title, bold(13), cw, true);
        pieces << gapPiece(4);
        // An empty list still gets one line, so the title, which asks to stay with what follows,
        // always has something of its own block under it.
        if (lines.isEmpty())
            pieces << textPieces(kDash, regular(11), cw);
        for (const QString &line : lines)
            pieces << textPieces(line, regular(11), cw);
        return pieces;
    }

    QList<Piece> scorerBlock(const QString &title, const Scorers &scorers) const
    {
        QStringList lines;
        for (const auto &[number, goals] : scorers)
            lines << QStringLiteral("#%1 : %2 but(s)").arg(QString::number(number), QString::number(goals));
        return lineBlock(title, lines);
    }

    QList<Piece> cardBlock(const QString &title, const QList<std::pair<QString, QString>> &cards) const
    {
        // The number arrives as text, so a card without a player reads "#- : " followed by the
        // card's wording.
        QStringList lines;
        for (const auto &[number, rest] : cards)
            lines << QStringLiteral("#%1 : %2").arg(number, rest);
        return lineBlock(title, lines);
    }

    // The grey box, one item per line of text so that a report longer than a page goes on
    // over the next one; the first and last lines carry the box's padding and round corners.
    void reportBox(const QString &report)
    {
        const Style s = regular(11);
        const double w = m_w;
        // 10 points of padding on each side. The same 20 comes off the width when the line is
        // drawn, so a line that fits here also fits there.
        const QStringList lines = m_fonts.lines(s, report, w - 20);
        const double lineHeight = m_fonts.lineHeight(s), pitch = m_fonts.linePitch(s);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            // A copy for the paint function: `lines` no longer exists when the page is drawn.
            const QString line = lines[i];
            const bool first = i == 0, last = i + 1 == lines.size();
            const double top = first ? 10 : 0;
            // The bands touch, with the leading inside them, so the grey shows no stripes between
            // lines. Three lines measure 10 + pitch, pitch and lineHeight + 10; a single line is
            // both first and last and gets 10 above and below.
            const double h = top + (last ? lineHeight + 10 : pitch);
            m_flow.add({h, [=](Canvas &c, double y) {
                            const QRectF band(0, y, w, h);
                            // A rounded fill rounds all four corners, so the half that meets a
                            // neighbouring line is painted over with a plain one. A single-line
                            // report skips both repairs and keeps its four round corners.
                            if (first || last) {
                                c.roundedFill(band, 6, kBoxGrey);
                                // Square the corners that join the next or previous line.
                                if (!last)
                                    c.fill(QRectF(0, y + h / 2, w, h / 2), kBoxGrey);
                                if (!first)
                                    c.fill(QRectF(0, y, w, h / 2), kBoxGrey);
                            } else {
                                c.fill(band, kBoxGrey);
                            }
                            c.text(QRectF(10, y + top, w - 20, lineHeight), line, s);
                        }});
        }
    }

    // One row with a coloured square and a name for each team, the key to the colours of the bars
    // below it.
    void legend(const QString &homeName, const QString &awayName)
    {
        const Style s = regular(9);
        // At least as high as the 9-point squares, which are centred in it when the text is
        // taller.
        const double h = std::max(9.0, m_fonts.lineHeight(s));
        // Both names on one line within the margins: when they do not fit, the shorter keeps
        // its width up to half the room, and the other is cut with an ellipsis to what is left.
        const double room = m_w - 2 * (9 + 4) - 14 - 2;
        // With 497 points of room, names of 400 and 150 get 347 and 150: the away name is under
        // half, so only the home name is cut. Names of 300 each both get 248.5.
        double homeWidth = m_fonts.width(s, homeName), awayWidth = m_fonts.width(s, awayName);
        if (homeWidth + awayWidth > room) {
            const double homeRoom = homeWidth <= room / 2   ? homeWidth
                                    : awayWidth <= room / 2 ? room - awayWidth
                                                            : room / 2;
            homeWidth = std::min(homeWidth, homeRoom);
            awayWidth = std::min(awayWidth, room - homeWidth);
        }
        const QString home = m_fonts.elided(s, homeName, homeWidth);
        const QString away = m_fonts.elided(s, awayName, awayWidth);
        // Measured again after the cut, because an elided name is usually a little narrower than
        // its allowance and the away square is placed right after the home name.
        homeWidth = m_fonts.width(s, home);
        awayWidth = m_fonts.width(s, away);
        m_flow.add({h,
                    [=](Canvas &c, double y) {
                        double x = 0;
                        c.fill(QRectF(x, y + (h - 9) / 2, 9, 9), kHomeTeamColor);
                        x += 9 + 4;
                        // One point wider than measured, so that a small rounding difference does
                        // not make the name wrap. `room` has already set aside a point for each
                        // name.
                        c.text(QRectF(x, y, homeWidth + 1, h), home, s, Qt::AlignLeft | Qt::AlignVCenter);
                        x += homeWidth + 14;
                        c.fill(QRectF(x, y + (h - 9) / 2, 9, 9), kAwayTeamColor);
                        x += 9 + 4;
                        c.text(QRectF(x, y, awayWidth + 1, h), away, s, Qt::AlignLeft | Qt::AlignVCenter);
                    },
                    false, true}); // stays with the first bar
    }

    // One row of the comparison: the label centred on top, then the home number, two bars meeting
    // in the middle and the away number.
    void compareBar(const QString &label, int a, int b)
    {
        const auto [pa, pb] = compareBarShares(a, b); // named in the capture: clang 14 cannot capture a binding
        const Style labelStyle = regular(9, kLabelGrey);
        const Style homeValue = bold(10, kHomeTeamColor), awayValue = bold(10, kAwayTeamColor);
        const double labelHeight = m_fonts.height(labelStyle, label, m_w);
        const double rowHeight = std::max(10.0, m_fonts.lineHeight(homeValue));
        const double w = m_w;
        // Across the row: number 24, space 4, bar, space 4, bar, space 4, number 24. That takes 60
        // points; on a text width of 539 each bar gets 239.5.
        const double half = (w - 24 - 4 - 4 - 4 - 24) / 2;
        // The height repeats the offsets used in the paint function: 4 above the label, 2 under
        // it, 4 below the bars. If one changes without the other, rows overlap or drift apart.
        m_flow.add({4 + labelHeight + 2 + rowHeight + 4, [=, pa = pa, pb = pb](Canvas &c, double y) {
                        c.text(QRectF(0, y + 4, w, labelHeight), label, labelStyle, Qt::AlignHCenter);
                        const double ry = y + 4 + labelHeight + 2;
                        const double by = ry + (rowHeight - 10) / 2;
                        c.text(QRectF(0, ry, 24, rowHeight), QString::number(a), homeValue,
                               Qt::AlignRight | Qt::AlignVCenter);
                        // The home bar grows from the middle to the left, the away bar to the right.
                        const double homeX = 24 + 4;
                        // The grey part comes first on the home side, so the colour ends at the
                        // middle. With counts of 10 and 5 and bars of 239.5 points, the home bar
                        // has no grey and the away bar is coloured over 119.75.
                        const double homeGrey = half * (100 - pa) / 100.0;
                        c.fill(QRectF(homeX, by, homeGrey, 10), kLightGrey);
                        c.fill(QRectF(homeX + homeGrey, by, half - homeGrey, 10), kHomeTeamColor);
                        const double awayX = homeX + half + 4;
                        const double awayBar = half * pb / 100.0;
                        c.fill(QRectF(awayX, by, awayBar, 10), kAwayTeamColor);
                        c.fill(QRectF(awayX + awayBar, by, half - awayBar, 10), kLightGrey);
                        c.text(QRectF(awayX + half + 4, ry, 24, rowHeight), QString::number(b), awayValue,
                               Qt::AlignLeft | Qt::AlignVCenter);
                    }});
    }

    // The built-in actions always get a bar, even at 0 to 0. A custom action gets one only if
    // either team has at least one.
    void comparisonBars()
    {
        const ActionCounts &home = m_tally.team(kTeamHome);
        const ActionCounts &away = m_tally.team(kTeamAway);
        compareBar(QStringLiteral("Buts"), home.goals, away.goals);
        compareBar(QStringLiteral("Tirs"), home.shots(), away.shots());
        compareBar(QStringLiteral("Pertes de balle"), home.turnovers, away.turnovers);
        compareBar(QStringLiteral("Interceptions"), home.interceptions, away.interceptions);
        compareBar(QStringLiteral("Arr\u00eats gardien"), home.saves, away.saves);
        compareBar(QStringLiteral("Fautes"), home.fouls, away.fouls);
        for (qsizetype i = 0; i < m_in.customActions.size(); ++i) {
            // ActionCounts::custom is indexed like the customActions list the tally was built
            // with, so position i is the same action in both.
            const int a = home.custom[i], b = away.custom[i];
            if (a + b > 0)
                compareBar(m_in.customActions[i].label, a, b);
        }
    }

    QList<Piece> scorerBars(const QString &title, const Scorers &scorers, QRgb color) const
    {
        // Must match the 16 points between columns that build passes for these pieces.
        const double cw = (m_w - 16) / 2;
        QList<Piece> pieces = textPieces(title, bold(12), cw, true);
        pieces << gapPiece(4);
        if (scorers.isEmpty())
            pieces << textPieces(QStringLiteral("Aucun but"), regular(10, kMutedGrey), cw);
        // The list is sorted by goals, so its first entry is the maximum. The check keeps first()
        // from being called on an empty list.
        const int top = scorers.isEmpty() ? 0 : scorers.first().second;
        const Style numberStyle = regular(9), goalsStyle = bold(9);
        const double rowHeight = std::max({9.0, m_fonts.lineHeight(numberStyle), m_fonts.lineHeight(goalsStyle)});
        for (const auto &[number, goals] : scorers) {
            const int p = scorerBarShare(goals, top);
            const QString numberText = QStringLiteral("#%1").arg(number);
            const QString goalsText = QString::number(goals);
            const double goalsWidth = m_fonts.width(goalsStyle, goalsText);
            // The height is 2 points above and 2 below the row; the drawing starts at y + 2 to
            // match.
            pieces << Piece{2 + rowHeight + 2, [=](Canvas &c, double x, double y, double w) {
                                const double ry = y + 2;
                                c.text(QRectF(x, ry, 22, rowHeight), numberText, numberStyle,
                                       Qt::AlignLeft | Qt::AlignVCenter);
                                // What is left after 22 points for the number, 6 of space and the
                                // goals text. In a column of 261.5 with goals text 5 wide that is
                                // 228.5, and a share of 50 colours 114.25 of it. Never negative,
                                // however narrow the column.
                                const double bar = std::max(0.0, w - 22 - 6 - goalsWidth);
                                const double by = ry + (rowHeight - 9) / 2;
                                c.fill(QRectF(x + 22, by, bar * p / 100.0, 9), color);
                                c.fill(QRectF(x + 22 + bar * p / 100.0, by, bar * (100 - p) / 100.0, 9), kLightGrey);
                                c.text(QRectF(x + 22 + bar + 6, ry, goalsWidth + 1, rowHeight), goalsText, goalsStyle,
                                       Qt::AlignLeft | Qt::AlignVCenter);
                            }};
        }
        return pieces;
    }

    // Adds no space above its divider: the part before it has already closed with a gap.
    void section(const QString &title)
    {
        m_flow.divider();
        m_flow.gap(8);
        m_flow.heading(title, 14);
        m_flow.gap(8);
    }

    // One row per figure, one column per period plus the whole match. The rows are written through
    // small functions that pick a figure from an ActionCounts, so each row reads all columns the
    // same way.
    void periodTable(const QString &title, const QString &team)
    {
        // A copy, because the match total is appended to it; the tally itself stays as it is.
        QList<ActionCounts> counts = m_tally.periods(team);
        counts << m_tally.team(team); // the whole match, last column

        Table t;
        t.firstColumnLeft = true;
        // The corner cell is empty. The labels must be as many as the entries of `counts` without
        // the total, or the header would not line up with the rows.
        t.header << QString() << periodShortLabels(m_tally.periodCount()) << QStringLiteral("Total");
        const auto row = [&](const QString &label, const std::function<QString(const ActionCounts &)> &cell) {
            QStringList r{label};
            for (const ActionCounts &c : counts)
                r << cell(c);
            t.rows << r;
        };
        // Makes a cell function from a plain counter of ActionCounts. shots() is a method rather
        // than a field, so the rows that need it pass their own lambda.
        const auto count = [](int ActionCounts::*field) {
            return [field](const ActionCounts &c) { return QString::number(c.*field); };
        };
        row(QStringLiteral("Buts"), count(&ActionCounts::goals));
        row(QStringLiteral("Tirs"), [](const ActionCounts &c) { return QString::number(c.shots()); });
        row(QStringLiteral("Efficacit\u00e9"),
            [](const ActionCounts &c) { return c.shots() < 1 ? kDash : percentText(c.goals, c.shots()); });
        row(QStringLiteral("Pertes de balle"), count(&ActionCounts::turnovers));
        row(QStringLiteral("Interceptions"), count(&ActionCounts::interceptions));
        row(QStringLiteral("Arr\u00eats gardien"), count(&ActionCounts::saves));
        row(QStringLiteral("Fautes"), count(&ActionCounts::fouls));
        for (qsizetype i = 0; i < m_in.customActions.size(); ++i) {
            // last() is the whole match, so a custom action the team never did gets no row, while
            // one done in a single period shows 0 in the others.
            if (counts.last().custom[i] > 0)
                row(m_in.customActions[i].label, [i](const ActionCounts &c) { return QString::number(c.custom[i]); });
        }
        m_flow.table(title, t);
    }

    bool hasPhases() const
    {
        return std::any_of(m_tally.actions().begin(), m_tally.actions().end(),
                           [](const ClassifiedAction &a) { return a.phase != GamePhase::None; });
    }

    bool hasShotPositions() const
    {
        // Tests that both coordinates are present, not their values: a shot stored at 0 still
        // counts.
        return std::any_of(m_events.begin(), m_events.end(),
                           [](const MatchEvent &e) { return e.shotX() && e.shotY(); });
    }

    // Shots by phase of play, the team's own next to the opponent's, whose goals are the ones this
    // team conceded.
    void phaseTable(const QString &title, const QString &team, const QString &opponent)
    {
        struct Tally {
            int goals = 0, shots = 0;
        };
        // The order fixes the index in `ours` and `theirs`: 0 for the counter-attack, 1 for the
        // set attack. The choice of index in the loop must follow it.
        const GamePhase phases[] = {GamePhase::CounterAttack, GamePhase::SetAttack};
        Tally ours[2], theirs[2];
        bool any = false;
        for (qsizetype i = 0; i < m_events.size(); ++i) {
            const MatchEvent &e = m_events[i];
            const ClassifiedAction &a = m_tally.action(i);
            if (!a.isShot() || a.phase == GamePhase::None)
                continue;
            // An event that belongs to neither team gives a null pointer and is skipped.
            Tally *side = e.team() == team ? ours : e.team() == opponent ? theirs : nullptr;
            if (!side)
                continue;
            Tally &phase = side[a.phase == GamePhase::CounterAttack ? 0 : 1];
            any = true;
            ++phase.shots;
            // The comparison adds 1 for a goal and 0 for any other shot, so a goal counts both as
            // a shot and as a goal.
            phase.goals += a.kind == ActionKind::Goal;
        }
        // A shot by either team sets `any`, and the second call only swaps the teams, so the two
        // tables appear together or not at all.
        if (!any)
            return;
        const auto cell = [](const Tally &t) {
            // Three goals from four shots read "3/4 (75%)"; without shots there is nothing to
            // divide by, hence the dash.
            return t.shots == 0
                       ? kDash
                       : QStringLiteral("%1/%2 (%3)")
                             .arg(QString::number(t.goals), QString::number(t.shots), percentText(t.goals, t.shots));
        };
        Table t;
        t.header = {QStringLiteral("Phase"), QStringLiteral("Buts marqu\u00e9s"),
                    QStringLiteral("Buts encaiss\u00e9s")};
        for (int p = 0; p < 2; ++p)
            t.rows << QStringList{gamePhaseWord(phases[p]), cell(ours[p]), cell(theirs[p])};
        m_flow.table(title, t);
    }

    void zoneTable(const QString &title, const QString &team)
    {
        const QStringList &zones = courtZones();
        // Counters parallel to `zones`: the same index means the same zone in all three lists.
        QList<int> goals(zones.size(), 0), shots(zones.size(), 0);
        bool any = false;
        for (qsizetype i = 0; i < m_events.size(); ++i) {
            const MatchEvent &e = m_events[i];
            const ClassifiedAction &a = m_tally.action(i);
            // Only shots with a recorded position can be placed in a zone, so these totals may be
            // lower than the shots in the period table.
            if (e.team() != team || !a.isShot() || !e.shotX() || !e.shotY())
                continue;
            const QPointF m = metresFromStored(*e.shotX(), *e.shotY());
            // The result indexes the counters directly, so each name zoneFromMeters returns has to
            // be in courtZones(), spelled the same way.
            const qsizetype z = zones.indexOf(zoneFromMeters(m.x(), m.y()));
            ++shots[z];
            goals[z] += a.kind == ActionKind::Goal;
            any = true;
        }
        if (!any)
            return;
        Table t;
        t.header = {QStringLiteral("Zone"), QStringLiteral("But/Tirs"), QStringLiteral("%")};
        for (qsizetype z = 0; z < zones.size(); ++z) {
            // Zones without shots keep their row, so the tables of both teams list the same zones
            // in the same order whenever they are shown.
            if (shots[z] == 0)
                t.rows << QStringList{zones[z], kDash, kDash};
            else
                t.rows << QStringList{zones[z],
                                      QStringLiteral("%1/%2").arg(QString::number(goals[z]), QString::number(shots[z])),
                                      percentText(goals[z], shots[z])};
        }
        m_flow.table(title, t);
    }

    void goalkeeperTable(const QString &title, const QString &team, QList<int> goalkeepers)
    {
        if (goalkeepers.isEmpty())
            return;
        // Sorted first because std::unique only drops neighbours that are equal: 16, 1, 16 becomes
        // 1, 16, 16 and then 1, 16. The list is the method's own copy, so the inputs are not
        // touched.
        std::sort(goalkeepers.begin(), goalkeepers.end());
        goalkeepers.erase(std::unique(goalkeepers.begin(), goalkeepers.end()), goalkeepers.end());
        Table t;
        t.header = {QStringLiteral("Gardien"), QStringLiteral("Arr\u00eats"), QStringLiteral("Buts enc."),
                    QStringLiteral("%"), QStringLiteral("Zone \u00e0 travailler")};
        for (const int g : goalkeepers) {
            const GoalkeeperFigures f = goalkeeperFigures(m_tally, team, g);
            // The percentage and the zone are optional; a goalkeeper without one of them gets a
            // dash in that column.
            t.rows << QStringList{QStringLiteral("#%1").arg(g), QString::number(f.saves), QString::number(f.conceded),
                                  f.percentage ? QString::number(*f.percentage) + QLatin1Char('%') : kDash,
                                  f.zone.value_or(kDash)};
        }
        m_flow.table(title, t);
    }

    void playerTable(const QString &title, const QString &team, QList<int> roster)
    {
        // Unlike the other tables, an empty one is announced: the team's name and a short notice
        // take its place.
        if (roster.isEmpty()) {
            m_flow.heading(title, 12);
            m_flow.gap(4);
            m_flow.text(QStringLiteral("Aucun joueur."), regular(10, kMutedGrey));
            return;
        }
        std::sort(roster.begin(), roster.end());
        Table t;
        t.header = {QStringLiteral("#"),           QStringLiteral("Buts"),   QStringLiteral("Tirs"),
                    QStringLiteral("Eff."),        QStringLiteral("Pertes"), QStringLiteral("Interc."),
                    QStringLiteral("Arr\u00eats"), QStringLiteral("Fautes")};
        for (const int n : roster) {
            const ActionCounts &c = m_tally.player(team, n);
            const int goals = c.goals, losses = c.turnovers, interceptions = c.interceptions, saves = c.saves,
                      fouls = c.fouls;
            const int shots = c.shots();
            // The cells follow the eight headings above by position; a new column has to be added
            // in both places.
            t.rows << QStringList{QStringLiteral("#%1").arg(n), QString::number(goals),
                                  QString::number(shots),       shots == 0 ? kDash : percentText(goals, shots),
                                  QString::number(losses),      QString::number(interceptions),
                                  QString::number(saves),       QString::number(fouls)};
        }
        m_flow.table(title, t);
    }

    // References to what the caller owns: the inputs, the flow and its fonts must outlive the
    // builder. Only the tally is its own.
    const PdfReportInputs &m_in;
    const QList<MatchEvent> &m_events;
    const ActionTally m_tally;
    Flow &m_flow;
    const Fonts &m_fonts;
    double m_w;
};

} // namespace

// Lays the report out, draws it into memory, then edits the finished bytes. Returns either the
// complete document or nothing, with the reason in `error`.
std::optional<QByteArray> pdfReport(const PdfReportInputs &in, QString *error)
{
    // `error` may be null for callers that do not need the reason.
    const auto fail = [error](const QString &why) -> std::optional<QByteArray> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    // Qt's font database needs a QGuiApplication. With a bare QCoreApplication, or none at all,
    // the cast gives null and the report is refused before any font is touched.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return fail(QStringLiteral("aucune application graphique pour les polices"));

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner block destroys the painter and the writer, in that order, before the buffer is
        // read, so nothing is still writing to it.
        QPdfWriter writer(&buffer);
        writer.setCreator(QStringLiteral("Velorix"));
        writer.setTitle(QStringLiteral("Feuille de match"));
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(28, 28, 28, 28),
                                         QPageLayout::Point));
        // The page without its margins, in points, the unit of the whole layout. A4 is 595 by 842,
        // so 539 by 786 remain.
        const QRectF area = writer.pageLayout().paintRect(QPageLayout::Point);
        // Measures on the writer itself, so it comes after the page setup. Flow keeps a reference
        // to it, so it must be declared first and live until the drawing is done.
        const Fonts fonts(&writer, reportFamily());
        Flow flow(fonts, area.width(), area.height());
        // The builder is a temporary and is destroyed at the end of this line; from here on the
        // flow holds everything the pages need.
        ReportBuilder(in, flow).build();

        QPainter painter;
        if (!painter.begin(&writer))
            return fail(QStringLiteral("le document PDF ne peut pas \u00eatre commenc\u00e9"));
        painter.setRenderHint(QPainter::Antialiasing);
        const bool placed = flow.render(writer, painter);
        // end() stands first so that it runs even when render has failed; it finishes the
        // document, and its own failure counts as well.
        if (!painter.end() || !placed)
            return fail(QStringLiteral("le document PDF ne peut pas \u00eatre termin\u00e9"));
    }
    // The two steps below change these bytes in place, and both must succeed for the document to
    // be returned.
    QByteArray pdf = buffer.data();
    // The same moment as the date printed under the title, instead of the clock time at which the
    // file was written.
    if (!stampCreationDate(pdf, in.now))
        return fail(QStringLiteral("date de cr\u00e9ation introuvable dans le document"));
    if (!orderEmbeddedFonts(pdf))
        return fail(QStringLiteral("polices du document introuvables"));
    return pdf;
}

// Lengths of the two bars in percent of the larger count: 10 and 5 give 100 and 50.
std::pair<int, int> compareBarShares(int home, int away)
{
    const int larger = std::max(home, away);
    // Nothing counted on either side: both bars show a sliver, and there is no division by zero.
    if (larger < 1)
        return {1, 1};
    // At least 1, so that a count of 0 or a very small share still shows some colour.
    const auto share = [larger](int value) { return std::clamp(efficiencyPercent(value, larger), 1, 100); };
    return {share(home), share(away)};
}

// A scorer's bar in percent of the best scorer's: 2 goals against a top of 4 give 50. The floor of
// 5 keeps the shortest bars visible, so 1 against 40 also gives 5.
int scorerBarShare(int goals, int topGoals)
{
    if (topGoals < 1)
        return 5;
    return std::clamp(efficiencyPercent(goals, topGoals), 5, 100);
}

QString pdfReportFileName(const QDateTime &now)
{
    QString stamp = now.toString(Qt::ISODateWithMs);
    // A colon is not allowed in Windows file names.
    stamp.replace(QLatin1Char(':'), QLatin1Char('-'));
    // Cuts the milliseconds and whatever follows them, such as a time zone suffix: T18:30:05.250Z
    // ends up as T18-30-05.
    if (const qsizetype dot = stamp.indexOf(QLatin1Char('.')); dot >= 0)
        stamp.truncate(dot);
    return QStringLiteral("Rapport_Match_") + stamp + QStringLiteral(".pdf");
}

} // namespace velorix
