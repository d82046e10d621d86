#include "core/export/pdf_report.h"

#include "core/court/court.h"
#include "core/model/action_catalogue.h"
#include "core/model/periods.h"
#include "core/stats/percent.h"
#include "core/stats/team_stats.h"

#include <QBuffer>
#include <QDebug>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHashFunctions>
#include <QPainter>
#include <QPdfWriter>
#include <QScopeGuard>
#include <QTextLayout>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <functional>
#include <map>
#include <vector>

// Q_INIT_RESOURCE must be used outside any namespace. Without it the linker drops the
// resources of this static library, since nothing else refers to them.
static void initReportFonts()
{
    Q_INIT_RESOURCE(report_fonts);
}

namespace velorix {

namespace {

constexpr QRgb kHomeColor = 0xFF2ECC71;
constexpr QRgb kAwayColor = 0xFFE74C3C;
constexpr QRgb kLightGrey = 0xFFE0E0E0; // empty part of a bar, header row of the tables
constexpr QRgb kBoxGrey = 0xFFEEEEEE;   // behind the written report
constexpr QRgb kLabelGrey = 0xFF616161; // date line, bar labels
constexpr QRgb kMutedGrey = 0xFF757575; // "Aucun but", "Aucun joueur.", the closing count
constexpr QRgb kDividerGrey = 0xFF9E9E9E;
constexpr QRgb kBlack = 0xFF000000;

const QString kDash = QStringLiteral("\u2014");

// ---------------------------------------------------------------------------------------------
// Fonts

// Nimbus Sans has Helvetica's metrics. It is loaded from the copy built into the program
// rather than asked for as "Helvetica", which each machine's font configuration maps to
// whatever it has, so that the pages are laid out the same everywhere. Without it (a broken
// build), Qt's own match for Helvetica.
QString reportFamily()
{
    static const QString family = [] {
        initReportFonts();
        // Of two fonts with the same family and style, the one registered last is drawn. The
        // system's own Nimbus Sans (Type 1 and OpenType files) is registered when the font
        // database is first filled, which would come after our copy if the report were the
        // first to need fonts (the command line): fill it first, so ours always comes last.
        QFontDatabase::families();
        const QString wanted = QStringLiteral("Nimbus Sans");
        bool loaded = true;
        for (const char *file : {":/report-fonts/NimbusSans-Regular.otf", ":/report-fonts/NimbusSans-Bold.otf"}) {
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

struct Style {
    double size = 10;
    bool bold = false;
    QRgb color = kBlack;
};

Style regular(double size, QRgb color = kBlack)
{
    return {size, false, color};
}
Style bold(double size, QRgb color = kBlack)
{
    return {size, true, color};
}

// Fonts and their metrics on the PDF device. The layout works in points; the device counts
// in its own units (k per point), fine enough that glyph advances are not rounded.
class Fonts {
public:
    Fonts(QPaintDevice *device, const QString &family)
        : m_device(device), m_family(family), m_k(device->logicalDpiY() / 72.0)
    {
    }

    double k() const { return m_k; }

    const QFont &font(const Style &s) const { return entry(s).font; }

    double width(const Style &s, const QString &text) const { return entry(s).metrics.horizontalAdvance(text) / m_k; }

    double lineHeight(const Style &s) const { return entry(s).metrics.height() / m_k; }

    // From the top of a line to the top of the next one.
    double linePitch(const Style &s) const { return lineHeight(s) + entry(s).metrics.leading() / m_k; }

    // `text` broken into lines within `width` points: at word boundaries, and inside a word
    // only where the word alone is wider than the line (a long name without spaces), so that
    // no text runs past the margins. Line feeds break lines. At least one line.
    QStringList lines(const Style &s, const QString &text, double width) const
    {
        QString flat = text;
        flat.replace(QLatin1Char('\n'), QChar::LineSeparator);
        QTextLayout layout(flat, font(s), m_device);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        QStringList result;
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width * m_k);
            QString piece = flat.mid(line.textStart(), line.textLength());
            while (!piece.isEmpty() && (piece.back().isSpace() || piece.back() == QChar::LineSeparator))
                piece.chop(1);
            result << piece;
        }
        layout.endLayout();
        if (result.isEmpty())
            result << QString();
        return result;
    }

    double height(const Style &s, const QString &text, double width) const
    {
        return linesHeight(s, int(lines(s, text, width).size()));
    }

    double linesHeight(const Style &s, int count) const
    {
        return lineHeight(s) + std::max(0, count - 1) * linePitch(s);
    }

    // `text` cut with an ellipsis to fit `width` points.
    QString elided(const Style &s, const QString &text, double width) const
    {
        return entry(s).metrics.elidedText(text, Qt::ElideRight, width * m_k);
    }

private:
    struct Entry {
        QFont font;
        QFontMetricsF metrics;
    };
    const Entry &entry(const Style &s) const
    {
        const auto key = std::make_pair(qRound(s.size * 100), s.bold);
        auto it = m_cache.find(key);
        if (it == m_cache.end()) {
            QFont f(m_family);
            f.setPointSizeF(s.size);
            f.setBold(s.bold);
            // One glyph per character at its plain advance, as with the standard PDF fonts:
            // no ligatures, which also keeps the text searchable and extractable.
            f.setKerning(false);
            f.setStyleStrategy(QFont::PreferNoShaping);
            it = m_cache.emplace(key, Entry{f, QFontMetricsF(f, m_device)}).first;
        }
        return it->second;
    }

    QPaintDevice *m_device;
    QString m_family;
    double m_k;
    mutable std::map<std::pair<int, bool>, Entry> m_cache;
};

// Drawing in points from the top-left corner of the text area.
class Canvas {
public:
    Canvas(QPainter &p, const Fonts &fonts) : m_painter(p), m_fonts(fonts), m_k(fonts.k()) {}

    const Fonts &fonts() const { return m_fonts; }

    void fill(const QRectF &r, QRgb color)
    {
        if (r.width() > 0 && r.height() > 0)
            m_painter.fillRect(dev(r), QColor::fromRgba(color));
    }

    void roundedFill(const QRectF &r, double radius, QRgb color)
    {
        m_painter.setPen(Qt::NoPen);
        m_painter.setBrush(QColor::fromRgba(color));
        m_painter.drawRoundedRect(dev(r), radius * m_k, radius * m_k);
        m_painter.setBrush(Qt::NoBrush);
    }

    void line(const QPointF &a, const QPointF &b, double width, QRgb color)
    {
        QPen pen(QColor::fromRgba(color), width * m_k);
        pen.setCapStyle(Qt::SquareCap);
        m_painter.setPen(pen);
        m_painter.drawLine(QPointF(a.x() * m_k, a.y() * m_k), QPointF(b.x() * m_k, b.y() * m_k));
    }

    // `text` broken into lines within the rectangle's width, placed in it as `flags` say.
    void text(const QRectF &r, const QString &text, const Style &s, int flags = Qt::AlignLeft | Qt::AlignTop)
    {
        const QStringList lines = m_fonts.lines(s, text, r.width());
        const double pitch = m_fonts.linePitch(s), lineHeight = m_fonts.lineHeight(s);
        const double total = m_fonts.linesHeight(s, int(lines.size()));
        double y = r.y();
        if (flags & Qt::AlignVCenter)
            y += (r.height() - total) / 2;
        else if (flags & Qt::AlignBottom)
            y += r.height() - total;
        m_painter.setFont(m_fonts.font(s));
        m_painter.setPen(QColor::fromRgba(s.color));
        for (const QString &line : lines) {
            m_painter.drawText(dev(QRectF(r.x(), y, r.width(), lineHeight)),
                               (flags & Qt::AlignHorizontal_Mask) | Qt::AlignTop | Qt::TextSingleLine, line);
            y += pitch;
        }
    }

private:
    QRectF dev(const QRectF &r) const { return {r.x() * m_k, r.y() * m_k, r.width() * m_k, r.height() * m_k}; }

    QPainter &m_painter;
    const Fonts &m_fonts;
    double m_k;
};

// ---------------------------------------------------------------------------------------------
// The flow: blocks measured first, then placed on pages.

using Paint = std::function<void(Canvas &, double y)>;

struct Item {
    double height = 0;
    Paint paint;
    bool gap = false;          // a vertical space, dropped at the top of a page
    bool keepWithNext = false; // headings and table titles go to the next page with what follows
    int header = -1;           // a table row: the header row repeated above it when it opens a page
};

// One piece of a column in a two-column row: laid out at (x, y) within a width.
struct Piece {
    double height = 0;
    std::function<void(Canvas &, double x, double y, double width)> paint;
    bool gap = false;
    bool keepWithNext = false; // a title's lines go to the next page with the first line under it
};

struct Table {
    QStringList header;
    QList<QStringList> rows;
    bool firstColumnLeft = false;
};

class Flow {
public:
    Flow(const Fonts &fonts, double width, double pageHeight) : m_fonts(fonts), m_width(width), m_pageHeight(pageHeight)
    {
    }

    double width() const { return m_width; }
    const Fonts &fonts() const { return m_fonts; }

    int add(Item item)
    {
        m_items.push_back(std::move(item));
        return int(m_items.size()) - 1;
    }

    void gap(double h) { add({h, {}, true}); }

    // One item per line, so that a text longer than a page goes on over the next one.
    void text(const QString &t, const Style &s, bool keepWithNext = false, int flags = Qt::AlignLeft)
    {
        const double w = m_width;
        const QStringList lines = m_fonts.lines(s, t, w);
        const double lineHeight = m_fonts.lineHeight(s), pitch = m_fonts.linePitch(s);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QString line = lines[i];
            add({i + 1 < lines.size() ? pitch : lineHeight,
                 [=](Canvas &c, double y) { c.text(QRectF(0, y, w, lineHeight), line, s, flags); }, false,
                 keepWithNext});
        }
    }

    void heading(const QString &t, double size) { text(t, bold(size), true); }

    void divider()
    {
        const double w = m_width;
        add({1, [=](Canvas &c, double y) { c.line(QPointF(0, y + 0.5), QPointF(w, y + 0.5), 0.5, kDividerGrey); },
             false, true});
    }

    // Two columns side by side, `between` points apart; their pieces are paired by index
    // into rows, so that a page break falls between two lines of both columns.
    void columns(const QList<Piece> &left, const QList<Piece> &right, double between)
    {
        const double cw = (m_width - between) / 2;
        const qsizetype n = std::max(left.size(), right.size());
        for (qsizetype i = 0; i < n; ++i) {
            const Piece l = i < left.size() ? left[i] : Piece{};
            const Piece r = i < right.size() ? right[i] : Piece{};
            const double h = std::max(l.height, r.height);
            const bool bothGaps = (l.gap || !l.paint) && (r.gap || !r.paint);
            add({h,
                 [=](Canvas &c, double y) {
                     if (l.paint)
                         l.paint(c, 0, y, cw);
                     if (r.paint)
                         r.paint(c, cw + between, y, cw);
                 },
                 bothGaps, l.keepWithNext || r.keepWithNext});
        }
    }

    // A grid spanning the width: 1-point black lines around and between all cells, columns
    // sized to their content and widened in proportion to fill the width (narrowed the same
    // way, their text wrapped, when the content is wider than the page).
    void table(const QString &title, const Table &t)
    {
        heading(title, 12);
        gap(4);
        const Style headerStyle = bold(9), bodyStyle = regular(9);
        const qsizetype n = t.header.size();
        QList<double> natural(n, 0.0);
        for (qsizetype col = 0; col < n; ++col) {
            natural[col] = m_fonts.width(headerStyle, t.header[col]);
            for (const QStringList &row : t.rows)
                natural[col] = std::max(natural[col], m_fonts.width(bodyStyle, row.value(col)));
            natural[col] += 8 + 1; // inner margins, one line
        }
        const double available = m_width - 1; // the outer lines sit half outside the columns
        double sum = 0;
        for (const double w : natural)
            sum += w;
        QList<double> widths(n), xs(n);
        double x = 0.5;
        for (qsizetype col = 0; col < n; ++col) {
            widths[col] = sum <= available ? natural[col] + (available - sum) * natural[col] / sum
                                           : available * natural[col] / sum;
            xs[col] = x;
            x += widths[col];
        }
        auto rowItem = [=, this](const QStringList &cells, const Style &style, bool isHeader) {
            double textHeight = 0;
            for (qsizetype col = 0; col < n; ++col)
                textHeight = std::max(textHeight, m_fonts.height(style, cells.value(col), widths[col] - 9));
            const double h = textHeight + 6 + 1;
            return Item{h, [=](Canvas &c, double y) {
                            if (isHeader)
                                c.fill(QRectF(0.5, y, available, h), kLightGrey);
                            for (qsizetype col = 0; col < n; ++col) {
                                const int align = (col == 0 && t.firstColumnLeft) ? Qt::AlignLeft : Qt::AlignHCenter;
                                c.text(QRectF(xs[col] + 4.5, y + 3.5, widths[col] - 9, h - 7), cells.value(col), style,
                                       align | Qt::AlignVCenter);
                            }
                            c.line(QPointF(0.5, y), QPointF(0.5 + available, y), 1, kBlack);
                            c.line(QPointF(0.5, y + h), QPointF(0.5 + available, y + h), 1, kBlack);
                            for (qsizetype col = 0; col <= n; ++col) {
                                const double lx = col < n ? xs[col] : 0.5 + available;
                                c.line(QPointF(lx, y), QPointF(lx, y + h), 1, kBlack);
                            }
                        }};
        };
        Item header = rowItem(t.header, headerStyle, true);
        header.keepWithNext = true;
        const int headerIndex = add(header);
        for (const QStringList &row : t.rows) {
            Item item = rowItem(row, bodyStyle, false);
            item.header = headerIndex;
            add(item);
        }
    }

    // Places the items on pages, starting a page whenever the next item and whatever must
    // stay with it do not fit under what is already there.
    bool render(QPdfWriter &writer, QPainter &painter)
    {
        Canvas canvas(painter, m_fonts);
        double y = 0;
        bool freshPage = true;
        for (std::size_t i = 0; i < m_items.size(); ++i) {
            const Item &it = m_items[i];
            if (it.gap) {
                if (freshPage)
                    continue;
                if (y + it.height > m_pageHeight) {
                    if (!writer.newPage())
                        return false;
                    y = 0;
                    freshPage = true;
                    continue;
                }
                y += it.height;
                continue;
            }
            // What must stay together moves to a new page only when it fits on one; else
            // this item alone does, and the rest follows across the break.
            const double kept = keptHeight(i);
            const double needed = kept <= m_pageHeight + 1e-6 ? kept : it.height;
            if (!freshPage && y + needed > m_pageHeight + 1e-6) {
                if (!writer.newPage())
                    return false;
                y = 0;
                freshPage = true;
            }
            if (freshPage && it.header >= 0) {
                const Item &header = m_items[std::size_t(it.header)];
                header.paint(canvas, y);
                y += header.height;
            }
            it.paint(canvas, y);
            y += it.height;
            freshPage = false;
        }
        return true;
    }

private:
    // The item's height and, while items ask to stay with the next one, theirs.
    double keptHeight(std::size_t i) const
    {
        double h = m_items[i].height;
        while (m_items[i].keepWithNext || m_items[i].gap) {
            if (++i >= m_items.size())
                break;
            h += m_items[i].height;
        }
        return h;
    }

    const Fonts &m_fonts;
    double m_width;
    double m_pageHeight;
    std::vector<Item> m_items;
};

// ---------------------------------------------------------------------------------------------
// The report's content

QString percentText(int goals, int shots)
{
    return QString::number(efficiencyPercent(goals, shots)) + QLatin1Char('%');
}

class ReportBuilder {
public:
    ReportBuilder(const PdfReportInputs &in, Flow &flow)
        : m_in(in), m_events(in.match.events), m_flow(flow), m_fonts(flow.fonts()), m_w(flow.width())
    {
    }

    void build()
    {
        const QString &home = m_in.match.homeName;
        const QString &away = m_in.match.awayName;
        const QList<QList<MatchEvent>> periods = splitIntoPeriods(m_events);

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
        const QString firstLabel = periodLongLabels(std::clamp(int(periods.size()), 1, 3)).first();
        m_flow.text(QStringLiteral("%1 : %2 - %3")
                        .arg(firstLabel, QString::number(goalsFor(kTeamHome, periods.first())),
                             QString::number(goalsFor(kTeamAway, periods.first()))),
                    regular(12));
        m_flow.gap(14);
        reportBox(generateTeamReport(kTeamHome, home, m_in.match.homeRoster, m_events));
        m_flow.gap(20);

        const auto homeScorers = scorersFor(kTeamHome);
        const auto awayScorers = scorersFor(kTeamAway);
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
        m_flow.columns(scorerBars(QStringLiteral("Buteurs ") + home, homeScorers, kHomeColor),
                       scorerBars(QStringLiteral("Buteurs ") + away, awayScorers, kAwayColor), 16);
        m_flow.gap(22);

        section(QStringLiteral("D\u00e9tail par mi-temps"));
        periodTable(home, kTeamHome, periods);
        m_flow.gap(14);
        periodTable(away, kTeamAway, periods);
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

    int countAct(const QString &team, const QString &prefix) const
    {
        int n = 0;
        for (const MatchEvent &e : m_events)
            n += e.team() == team && e.actionTitle().startsWith(prefix);
        return n;
    }

    static int goalsFor(const QString &team, const QList<MatchEvent> &events)
    {
        int n = 0;
        for (const MatchEvent &e : events)
            n += e.team() == team && isGoal(e.actionTitle());
        return n;
    }

    Scorers scorersFor(const QString &team) const
    {
        Scorers scorers;
        for (const MatchEvent &e : m_events) {
            if (e.team() != team || !isGoal(e.actionTitle()) || e.playerNumber() == 0)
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
        return scorers;
    }

    QList<std::pair<QString, QString>> cardsFor(const QString &team) const
    {
        QList<std::pair<QString, QString>> cards;
        for (const MatchEvent &e : m_events) {
            if (e.team() != team || !isCardOrExclusion(e.actionTitle()))
                continue;
            QString rest = e.actionTitle();
            rest.remove(rest.indexOf(titles::kFoul), titles::kFoul.size());
            cards.append(
                {e.playerNumber() == 0 ? QStringLiteral("-") : QString::number(e.playerNumber()), rest.trimmed()});
        }
        return cards;
    }

    // One piece per line of `t` within the column.
    QList<Piece> textPieces(const QString &t, const Style &s, double columnWidth, bool keepWithNext = false) const
    {
        QList<Piece> pieces;
        const QStringList lines = m_fonts.lines(s, t, columnWidth);
        const double lineHeight = m_fonts.lineHeight(s), pitch = m_fonts.linePitch(s);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QString line = lines[i];
            pieces << Piece{
                i + 1 < lines.size() ? pitch : lineHeight,
                [=](Canvas &c, double x, double y, double w) { c.text(QRectF(x, y, w, lineHeight), line, s); }, false,
                keepWithNext};
        }
        return pieces;
    }

    static Piece gapPiece(double h) { return {h, {}, true, true}; }

    QList<Piece> lineBlock(const QString &title, const QStringList &lines) const
    {
        const double cw = m_w / 2;
        QList<Piece> pieces = textPieces(title, bold(13), cw, true);
        pieces << gapPiece(4);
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
        const QStringList lines = m_fonts.lines(s, report, w - 20);
        const double lineHeight = m_fonts.lineHeight(s), pitch = m_fonts.linePitch(s);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QString line = lines[i];
            const bool first = i == 0, last = i + 1 == lines.size();
            const double top = first ? 10 : 0;
            const double h = top + (last ? lineHeight + 10 : pitch);
            m_flow.add({h, [=](Canvas &c, double y) {
                            const QRectF band(0, y, w, h);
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

    void legend(const QString &homeName, const QString &awayName)
    {
        const Style s = regular(9);
        const double h = std::max(9.0, m_fonts.lineHeight(s));
        // Both names on one line within the margins: when they do not fit, the shorter keeps
        // its width up to half the room, and the other is cut with an ellipsis to what is left.
        const double room = m_w - 2 * (9 + 4) - 14 - 2;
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
        homeWidth = m_fonts.width(s, home);
        awayWidth = m_fonts.width(s, away);
        m_flow.add({h,
                    [=](Canvas &c, double y) {
                        double x = 0;
                        c.fill(QRectF(x, y + (h - 9) / 2, 9, 9), kHomeColor);
                        x += 9 + 4;
                        c.text(QRectF(x, y, homeWidth + 1, h), home, s, Qt::AlignLeft | Qt::AlignVCenter);
                        x += homeWidth + 14;
                        c.fill(QRectF(x, y + (h - 9) / 2, 9, 9), kAwayColor);
                        x += 9 + 4;
                        c.text(QRectF(x, y, awayWidth + 1, h), away, s, Qt::AlignLeft | Qt::AlignVCenter);
                    },
                    false, true}); // stays with the first bar
    }

    void compareBar(const QString &label, int a, int b)
    {
        const auto [pa, pb] = compareBarShares(a, b); // named in the capture: clang 14 cannot capture a binding
        const Style labelStyle = regular(9, kLabelGrey);
        const Style homeValue = bold(10, kHomeColor), awayValue = bold(10, kAwayColor);
        const double labelHeight = m_fonts.height(labelStyle, label, m_w);
        const double rowHeight = std::max(10.0, m_fonts.lineHeight(homeValue));
        const double w = m_w;
        const double half = (w - 24 - 4 - 4 - 4 - 24) / 2;
        m_flow.add({4 + labelHeight + 2 + rowHeight + 4, [=, pa = pa, pb = pb](Canvas &c, double y) {
                        c.text(QRectF(0, y + 4, w, labelHeight), label, labelStyle, Qt::AlignHCenter);
                        const double ry = y + 4 + labelHeight + 2;
                        const double by = ry + (rowHeight - 10) / 2;
                        c.text(QRectF(0, ry, 24, rowHeight), QString::number(a), homeValue,
                               Qt::AlignRight | Qt::AlignVCenter);
                        // The home bar grows from the middle to the left, the away bar to the right.
                        const double homeX = 24 + 4;
                        const double homeGrey = half * (100 - pa) / 100.0;
                        c.fill(QRectF(homeX, by, homeGrey, 10), kLightGrey);
                        c.fill(QRectF(homeX + homeGrey, by, half - homeGrey, 10), kHomeColor);
                        const double awayX = homeX + half + 4;
                        const double awayBar = half * pb / 100.0;
                        c.fill(QRectF(awayX, by, awayBar, 10), kAwayColor);
                        c.fill(QRectF(awayX + awayBar, by, half - awayBar, 10), kLightGrey);
                        c.text(QRectF(awayX + half + 4, ry, 24, rowHeight), QString::number(b), awayValue,
                               Qt::AlignLeft | Qt::AlignVCenter);
                    }});
    }

    void comparisonBars()
    {
        const auto both = [this](const QString &label, const QString &prefix) {
            compareBar(label, countAct(kTeamHome, prefix), countAct(kTeamAway, prefix));
        };
        both(QStringLiteral("Buts"), titles::kGoal);
        compareBar(QStringLiteral("Tirs"),
                   countAct(kTeamHome, titles::kMissedShot) + countAct(kTeamHome, titles::kGoal),
                   countAct(kTeamAway, titles::kMissedShot) + countAct(kTeamAway, titles::kGoal));
        both(QStringLiteral("Pertes de balle"), titles::kTurnover);
        both(QStringLiteral("Interceptions"), titles::kInterception);
        both(QStringLiteral("Arr\u00eats gardien"), QStringLiteral("\U0001F6E1\uFE0F Arr\u00eat"));
        both(QStringLiteral("Fautes"), titles::kFoul);
        for (const CustomActionMeta &action : m_in.customActions) {
            const int a = countAct(kTeamHome, action.id), b = countAct(kTeamAway, action.id);
            if (a + b > 0)
                compareBar(action.label, a, b);
        }
    }

    QList<Piece> scorerBars(const QString &title, const Scorers &scorers, QRgb color) const
    {
        const double cw = (m_w - 16) / 2;
        QList<Piece> pieces = textPieces(title, bold(12), cw, true);
        pieces << gapPiece(4);
        if (scorers.isEmpty())
            pieces << textPieces(QStringLiteral("Aucun but"), regular(10, kMutedGrey), cw);
        const int top = scorers.isEmpty() ? 0 : scorers.first().second;
        const Style numberStyle = regular(9), goalsStyle = bold(9);
        const double rowHeight = std::max({9.0, m_fonts.lineHeight(numberStyle), m_fonts.lineHeight(goalsStyle)});
        for (const auto &[number, goals] : scorers) {
            const int p = scorerBarShare(goals, top);
            const QString numberText = QStringLiteral("#%1").arg(number);
            const QString goalsText = QString::number(goals);
            const double goalsWidth = m_fonts.width(goalsStyle, goalsText);
            pieces << Piece{2 + rowHeight + 2, [=](Canvas &c, double x, double y, double w) {
                                const double ry = y + 2;
                                c.text(QRectF(x, ry, 22, rowHeight), numberText, numberStyle,
                                       Qt::AlignLeft | Qt::AlignVCenter);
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

    void section(const QString &title)
    {
        m_flow.divider();
        m_flow.gap(8);
        m_flow.heading(title, 14);
        m_flow.gap(8);
    }

    void periodTable(const QString &title, const QString &team, const QList<QList<MatchEvent>> &periods)
    {
        QList<TeamCounts> counts;
        for (const QList<MatchEvent> &period : periods)
            counts << teamCounts(team, period, m_in.customActions);
        counts << teamCounts(team, m_events, m_in.customActions); // the whole match, last column

        Table t;
        t.firstColumnLeft = true;
        t.header << QString() << periodShortLabels(int(periods.size())) << QStringLiteral("Total");
        const auto row = [&](const QString &label, const std::function<QString(const TeamCounts &)> &cell) {
            QStringList r{label};
            for (const TeamCounts &c : counts)
                r << cell(c);
            t.rows << r;
        };
        const auto count = [](const QString &key) {
            return [key](const TeamCounts &c) { return QString::number(c.value(key)); };
        };
        row(QStringLiteral("Buts"), count(QStringLiteral("buts")));
        row(QStringLiteral("Tirs"), count(QStringLiteral("tirs")));
        row(QStringLiteral("Efficacit\u00e9"), [](const TeamCounts &c) {
            const int shots = c.value(QStringLiteral("tirs"));
            return shots < 1 ? kDash : percentText(c.value(QStringLiteral("buts")), shots);
        });
        row(QStringLiteral("Pertes de balle"), count(QStringLiteral("pertes")));
        row(QStringLiteral("Interceptions"), count(QStringLiteral("interceptions")));
        row(QStringLiteral("Arr\u00eats gardien"), count(QStringLiteral("arrets")));
        row(QStringLiteral("Fautes"), count(QStringLiteral("fautes")));
        for (const CustomActionMeta &action : m_in.customActions) {
            if (counts.last().value(action.id) > 0)
                row(action.label, count(action.id));
        }
        m_flow.table(title, t);
    }

    bool hasPhases() const
    {
        return std::any_of(m_events.begin(), m_events.end(), [](const MatchEvent &e) {
            return hasPhase(e.actionTitle(), phaseWord(kPhaseCounterAttack)) ||
                   hasPhase(e.actionTitle(), phaseWord(kPhaseSetAttack));
        });
    }

    bool hasShotPositions() const
    {
        return std::any_of(m_events.begin(), m_events.end(),
                           [](const MatchEvent &e) { return e.shotX() && e.shotY(); });
    }

    void phaseTable(const QString &title, const QString &team, const QString &opponent)
    {
        struct Tally {
            int goals = 0, shots = 0;
        };
        const QString phases[] = {phaseWord(kPhaseCounterAttack), phaseWord(kPhaseSetAttack)};
        Tally ours[2], theirs[2];
        bool any = false;
        for (const MatchEvent &e : m_events) {
            const QString &title = e.actionTitle();
            if (!isGoal(title) && !isMissedShot(title))
                continue;
            Tally *side = e.team() == team ? ours : e.team() == opponent ? theirs : nullptr;
            if (!side)
                continue;
            for (int p = 0; p < 2; ++p) {
                if (!hasPhase(title, phases[p]))
                    continue;
                any = true;
                ++side[p].shots;
                side[p].goals += isGoal(title);
            }
        }
        if (!any)
            return;
        const auto cell = [](const Tally &t) {
            return t.shots == 0
                       ? kDash
                       : QStringLiteral("%1/%2 (%3)")
                             .arg(QString::number(t.goals), QString::number(t.shots), percentText(t.goals, t.shots));
        };
        Table t;
        t.header = {QStringLiteral("Phase"), QStringLiteral("Buts marqu\u00e9s"),
                    QStringLiteral("Buts encaiss\u00e9s")};
        for (int p = 0; p < 2; ++p)
            t.rows << QStringList{phases[p], cell(ours[p]), cell(theirs[p])};
        m_flow.table(title, t);
    }

    void zoneTable(const QString &title, const QString &team)
    {
        const QStringList &zones = courtZones();
        QList<int> goals(zones.size(), 0), shots(zones.size(), 0);
        bool any = false;
        for (const MatchEvent &e : m_events) {
            const QString &t = e.actionTitle();
            if (e.team() != team || !(isGoal(t) || isMissedShot(t)) || !e.shotX() || !e.shotY())
                continue;
            const QPointF m = metresFromStored(*e.shotX(), *e.shotY());
            const qsizetype z = zones.indexOf(zoneFromMeters(m.x(), m.y()));
            ++shots[z];
            goals[z] += isGoal(t);
            any = true;
        }
        if (!any)
            return;
        Table t;
        t.header = {QStringLiteral("Zone"), QStringLiteral("But/Tirs"), QStringLiteral("%")};
        for (qsizetype z = 0; z < zones.size(); ++z) {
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
        std::sort(goalkeepers.begin(), goalkeepers.end());
        goalkeepers.erase(std::unique(goalkeepers.begin(), goalkeepers.end()), goalkeepers.end());
        Table t;
        t.header = {QStringLiteral("Gardien"), QStringLiteral("Arr\u00eats"), QStringLiteral("Buts enc."),
                    QStringLiteral("%"), QStringLiteral("Zone \u00e0 travailler")};
        for (const int g : goalkeepers) {
            const GoalkeeperFigures f = goalkeeperFigures(team, g, m_events);
            t.rows << QStringList{QStringLiteral("#%1").arg(g), QString::number(f.saves), QString::number(f.conceded),
                                  f.percentage ? QString::number(*f.percentage) + QLatin1Char('%') : kDash,
                                  f.zone.value_or(kDash)};
        }
        m_flow.table(title, t);
    }

    void playerTable(const QString &title, const QString &team, QList<int> roster)
    {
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
            int goals = 0, misses = 0, losses = 0, interceptions = 0, saves = 0, fouls = 0;
            for (const MatchEvent &e : m_events) {
                if (e.team() != team || e.playerNumber() != n)
                    continue;
                const QString &a = e.actionTitle();
                goals += isGoal(a);
                misses += isMissedShot(a);
                losses += isTurnover(a);
                interceptions += isInterception(a);
                saves += isSave(a);
                fouls += isFoul(a);
            }
            const int shots = goals + misses;
            t.rows << QStringList{QStringLiteral("#%1").arg(n), QString::number(goals),
                                  QString::number(shots),       shots == 0 ? kDash : percentText(goals, shots),
                                  QString::number(losses),      QString::number(interceptions),
                                  QString::number(saves),       QString::number(fouls)};
        }
        m_flow.table(title, t);
    }

    const PdfReportInputs &m_in;
    const QList<MatchEvent> &m_events;
    Flow &m_flow;
    const Fonts &m_fonts;
    double m_w;
};

// ---------------------------------------------------------------------------------------------
// The creation date

QByteArray pdfDate(const QDateTime &t)
{
    QByteArray s = "D:" + t.toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1();
    const int offset = t.offsetFromUtc();
    if (offset == 0)
        return s + 'Z';
    const int minutes = std::abs(offset) / 60;
    return s + (offset < 0 ? '-' : '+') + QString::asprintf("%02d'%02d'", minutes / 60, minutes % 60).toLatin1();
}

// QPdfWriter (Qt 6.4) stamps the file with the wall-clock time at which it is written, and
// nothing else that varies: no document ID, no XMP packet, subset font names without a random
// tag. Two exports of one match a second apart would differ by that stamp alone, so it is
// replaced by the report's own date-time, the one printed under the heading; when the new
// stamp's length differs (another UTC offset), every byte offset after it in the
// cross-reference table moves by the difference. False when the file's end is not laid out
// as expected.
bool restamp(QByteArray &pdf, const QDateTime &now)
{
    const QByteArray key = "/CreationDate (";
    const qsizetype at = pdf.indexOf(key);
    if (at < 0)
        return true;
    const qsizetype start = at + key.size();
    const qsizetype end = pdf.indexOf(')', start);
    if (end < 0)
        return false;
    const QByteArray stamp = pdfDate(now);
    const qsizetype delta = stamp.size() - (end - start);
    pdf.replace(start, end - start, stamp);
    if (delta == 0)
        return true;

    const qsizetype xref = pdf.lastIndexOf("\nxref\n");
    const qsizetype trailer = pdf.indexOf("trailer", xref);
    if (xref < 0 || trailer < 0)
        return false;
    qsizetype pos = xref + 6;
    while (pos < trailer) { // subsections: "first count\n", then count entries of 20 bytes
        const qsizetype eol = pdf.indexOf('\n', pos);
        const QList<QByteArray> head = pdf.mid(pos, eol - pos).trimmed().split(' ');
        bool ok = head.size() == 2;
        const int count = ok ? head[1].toInt(&ok) : 0;
        if (!ok || eol < 0)
            return false;
        pos = eol + 1;
        for (int i = 0; i < count; ++i, pos += 20) {
            if (pdf.at(pos + 17) != 'n')
                continue;
            const qint64 offset = pdf.mid(pos, 10).toLongLong(&ok);
            if (!ok)
                return false;
            if (offset > at)
                pdf.replace(pos, 10, QByteArray::number(offset + delta).rightJustified(10, '0'));
        }
    }
    const QByteArray startKey = "startxref\n";
    const qsizetype sx = pdf.indexOf(startKey, trailer);
    if (sx < 0)
        return false;
    const qsizetype numberStart = sx + startKey.size();
    qsizetype numberEnd = numberStart;
    while (numberEnd < pdf.size() && std::isdigit(static_cast<unsigned char>(pdf.at(numberEnd))))
        ++numberEnd;
    bool ok = false;
    const qint64 old = pdf.mid(numberStart, numberEnd - numberStart).toLongLong(&ok);
    if (!ok)
        return false;
    pdf.replace(numberStart, numberEnd - numberStart, QByteArray::number(old + delta));
    return true;
}

} // namespace

std::optional<QByteArray> pdfReport(const PdfReportInputs &in, QString *error)
{
    const auto fail = [error](const QString &why) -> std::optional<QByteArray> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return fail(QStringLiteral("aucune application graphique pour les polices"));

    // QPdfWriter lists the document's fonts in the order of a QHash, and a QHash's order
    // follows the seed that Qt draws at random for each process: two runs would write the same
    // fonts in another order. The seed is fixed while the document is written (only hashes
    // made meanwhile get it) and drawn at random again afterwards.
    QHashSeed::setDeterministicGlobalSeed();
    const auto reseed = qScopeGuard([] { QHashSeed::resetRandomGlobalSeed(); });

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setCreator(QStringLiteral("Velorix"));
        writer.setTitle(QStringLiteral("Feuille de match"));
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(28, 28, 28, 28),
                                         QPageLayout::Point));
        const QRectF area = writer.pageLayout().paintRect(QPageLayout::Point);
        const Fonts fonts(&writer, reportFamily());
        Flow flow(fonts, area.width(), area.height());
        ReportBuilder(in, flow).build();

        QPainter painter;
        if (!painter.begin(&writer))
            return fail(QStringLiteral("le document PDF ne peut pas \u00eatre commenc\u00e9"));
        painter.setRenderHint(QPainter::Antialiasing);
        const bool placed = flow.render(writer, painter);
        if (!painter.end() || !placed)
            return fail(QStringLiteral("le document PDF ne peut pas \u00eatre termin\u00e9"));
    }
    QByteArray pdf = buffer.data();
    if (!restamp(pdf, in.now))
        return fail(QStringLiteral("date de cr\u00e9ation introuvable dans le document"));
    return pdf;
}

std::pair<int, int> compareBarShares(int home, int away)
{
    const int larger = std::max(home, away);
    if (larger < 1)
        return {1, 1};
    const auto share = [larger](int value) { return std::clamp(efficiencyPercent(value, larger), 1, 100); };
    return {share(home), share(away)};
}

int scorerBarShare(int goals, int topGoals)
{
    if (topGoals < 1)
        return 5;
    return std::clamp(efficiencyPercent(goals, topGoals), 5, 100);
}

QString pdfReportFileName(const QDateTime &now)
{
    QString stamp = now.toString(Qt::ISODateWithMs);
    stamp.replace(QLatin1Char(':'), QLatin1Char('-'));
    if (const qsizetype dot = stamp.indexOf(QLatin1Char('.')); dot >= 0)
        stamp.truncate(dot);
    return QStringLiteral("Rapport_Match_") + stamp + QStringLiteral(".pdf");
}

} // namespace velorix
