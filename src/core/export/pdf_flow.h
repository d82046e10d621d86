// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QList>
#include <QRectF>
#include <QRgb>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <utility>
#include <vector>

class QPainter;
class QPaintDevice;
class QPdfWriter;

// The page flow of the printed report: blocks measured first, then placed on pages, in points
// from the top-left corner of the text area. It knows text, lines, fills and tables, nothing
// of a match.
namespace velorix::pdf {

inline constexpr QRgb kBlack = 0xFF000000;
inline constexpr QRgb kLightGrey = 0xFFE0E0E0; // empty part of a bar, header row of the tables
inline constexpr QRgb kDividerGrey = 0xFF9E9E9E;

struct Style {
    double size = 10;
    bool bold = false;
    QRgb color = kBlack;
};

inline Style regular(double size, QRgb color = kBlack)
{
    return {size, false, color};
}
inline Style bold(double size, QRgb color = kBlack)
{
    return {size, true, color};
}

// Fonts and their metrics on the PDF device. The layout works in points; the device counts
// in its own units (k per point), fine enough that glyph advances are not rounded.
class Fonts {
public:
    Fonts(QPaintDevice *device, const QString &family);

    double k() const { return m_k; }

    const QFont &font(const Style &s) const { return entry(s).font; }

    double width(const Style &s, const QString &text) const { return entry(s).metrics.horizontalAdvance(text) / m_k; }

    double lineHeight(const Style &s) const { return entry(s).metrics.height() / m_k; }

    // From the top of a line to the top of the next one.
    double linePitch(const Style &s) const { return lineHeight(s) + entry(s).metrics.leading() / m_k; }

    // `text` broken into lines within `width` points: at word boundaries, and inside a word
    // only where the word alone is wider than the line (a long name without spaces), so that
    // no text runs past the margins. Line feeds break lines. At least one line.
    QStringList lines(const Style &s, const QString &text, double width) const;

    double height(const Style &s, const QString &text, double width) const
    {
        return linesHeight(s, int(lines(s, text, width).size()));
    }

    double linesHeight(const Style &s, int count) const;

    // `text` cut with an ellipsis to fit `width` points.
    QString elided(const Style &s, const QString &text, double width) const;

private:
    struct Entry {
        QFont font;
        QFontMetricsF metrics;
    };
    const Entry &entry(const Style &s) const;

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

    void fill(const QRectF &r, QRgb color);
    void roundedFill(const QRectF &r, double radius, QRgb color);
    void line(const QPointF &a, const QPointF &b, double width, QRgb color);
    // `text` broken into lines within the rectangle's width, placed in it as `flags` say.
    void text(const QRectF &r, const QString &text, const Style &s, int flags = Qt::AlignLeft | Qt::AlignTop);

private:
    QRectF dev(const QRectF &r) const { return {r.x() * m_k, r.y() * m_k, r.width() * m_k, r.height() * m_k}; }

    QPainter &m_painter;
    const Fonts &m_fonts;
    double m_k;
};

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
    void text(const QString &t, const Style &s, bool keepWithNext = false, int flags = Qt::AlignLeft);

    void heading(const QString &t, double size) { text(t, bold(size), true); }

    void divider();

    // Two columns side by side, `between` points apart; their pieces are paired by index
    // into rows, so that a page break falls between two lines of both columns.
    void columns(const QList<Piece> &left, const QList<Piece> &right, double between);

    // A grid spanning the width: 1-point black lines around and between all cells, columns
    // sized to their content and widened in proportion to fill the width (narrowed the same
    // way, their text wrapped, when the content is wider than the page).
    void table(const QString &title, const Table &t);

    // Places the items on pages, starting a page whenever the next item and whatever must
    // stay with it do not fit under what is already there.
    bool render(QPdfWriter &writer, QPainter &painter);

private:
    // The item's height and, while items ask to stay with the next one, theirs.
    double keptHeight(std::size_t i) const;

    const Fonts &m_fonts;
    double m_width;
    double m_pageHeight;
    std::vector<Item> m_items;
};

} // namespace velorix::pdf
