// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/export/pdf_flow.h"

#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>
#include <algorithm>

namespace velorix::pdf {

// Lays out text, columns and tables as a queue of items measured in points, then draws them page
// by page into a PDF. Fonts wraps and measures text with the output device's metrics; Flow's
// methods add items, each a height and mostly a paint callback; render walks the queue, chooses
// the page breaks and runs the callbacks on a Canvas, which multiplies points by m_k to get device
// units. Drawing waits for render, so an item's height must be right when it is added. Measuring
// and drawing share one Fonts, which keeps them in agreement.
Fonts::Fonts(QPaintDevice *device, const QString &family)
    : m_device(device), m_family(family), m_k(device->logicalDpiY() / 72.0)
{
}

QStringList Fonts::lines(const Style &s, const QString &text, double width) const
{
    QString flat = text;
    // QTextLayout breaks lines at the line separator, not at a line feed. Replacing one character
    // by one keeps the positions used by mid() below valid.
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
        // Trailing white space and the separator are removed so that they do not shift a centred
        // or right-aligned line.
        while (!piece.isEmpty() && (piece.back().isSpace() || piece.back() == QChar::LineSeparator))
            piece.chop(1);
        result << piece;
    }
    layout.endLayout();
    // Even a text without lines counts as one empty line, so it still takes up height.
    if (result.isEmpty())
        result << QString();
    return result;
}

double Fonts::linesHeight(const Style &s, int count) const
{
    // The pitch separates line tops and the last line takes its full height: three lines make two
    // pitches plus one line height.
    return lineHeight(s) + std::max(0, count - 1) * linePitch(s);
}

QString Fonts::elided(const Style &s, const QString &text, double width) const
{
    return entry(s).metrics.elidedText(text, Qt::ElideRight, width * m_k);
}

const Fonts::Entry &Fonts::entry(const Style &s) const
{
    // The size is keyed in hundredths of a point, 9.0 as 900, so tiny floating-point differences
    // share an entry. Colour is left out, as it changes no metrics.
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

void Canvas::fill(const QRectF &r, QRgb color)
{
    if (r.width() > 0 && r.height() > 0)
        m_painter.fillRect(dev(r), QColor::fromRgba(color));
}

void Canvas::roundedFill(const QRectF &r, double radius, QRgb color)
{
    m_painter.setPen(Qt::NoPen);
    m_painter.setBrush(QColor::fromRgba(color));
    m_painter.drawRoundedRect(dev(r), radius * m_k, radius * m_k);
    m_painter.setBrush(Qt::NoBrush);
}

void Canvas::line(const QPointF &a, const QPointF &b, double width, QRgb color)
{
    QPen pen(QColor::fromRgba(color), width * m_k);
    // A square cap extends the line by half its width at both ends, which fills the corners where
    // table lines meet.
    pen.setCapStyle(Qt::SquareCap);
    m_painter.setPen(pen);
    m_painter.drawLine(QPointF(a.x() * m_k, a.y() * m_k), QPointF(b.x() * m_k, b.y() * m_k));
}

void Canvas::text(const QRectF &r, const QString &text, const Style &s, int flags)
{
    // The text is wrapped again here, so a height measured beforehand holds only if it was
    // measured at this rectangle's width.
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
        // Wrapping and vertical placement are already done, so only the horizontal flags are
        // passed on, and the text is drawn as a single line.
        m_painter.drawText(dev(QRectF(r.x(), y, r.width(), lineHeight)),
                           (flags & Qt::AlignHorizontal_Mask) | Qt::AlignTop | Qt::TextSingleLine, line);
        y += pitch;
    }
}

void Flow::text(const QString &t, const Style &s, bool keepWithNext, int flags)
{
    const double w = m_width;
    const QStringList lines = m_fonts.lines(s, t, w);
    const double lineHeight = m_fonts.lineHeight(s), pitch = m_fonts.linePitch(s);
    // One item per line lets a page break fall between lines. The last takes the line height and
    // the others the pitch, which adds up to linesHeight. keepWithNext goes on every line, tying
    // the whole paragraph to what follows.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines[i];
        add({i + 1 < lines.size() ? pitch : lineHeight,
             [=](Canvas &c, double y) { c.text(QRectF(0, y, w, lineHeight), line, s, flags); }, false, keepWithNext});
    }
}

void Flow::divider()
{
    const double w = m_width;
    // The line runs through the middle of a 1 pt item, which is kept with the next so that it does
    // not end a page alone.
    add({1, [=](Canvas &c, double y) { c.line(QPointF(0, y + 0.5), QPointF(w, y + 0.5), 0.5, kDividerGrey); }, false,
         true});
}

void Flow::columns(const QList<Piece> &left, const QList<Piece> &right, double between)
{
    const double cw = (m_width - between) / 2;
    const qsizetype n = std::max(left.size(), right.size());
    for (qsizetype i = 0; i < n; ++i) {
        // Rows pair the pieces by index; an empty Piece stands in once the shorter side has run
        // out, and the longer one goes on alone.
        const Piece l = i < left.size() ? left[i] : Piece{};
        const Piece r = i < right.size() ? right[i] : Piece{};
        const double h = std::max(l.height, r.height);
        // render drops gaps at the top of a page, so the row is a gap only when neither side has
        // content; otherwise the content beside a gap would vanish with it.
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

void Flow::table(const QString &title, const Table &t)
{
    heading(title, 12);
    gap(4);
    const Style headerStyle = bold(9), bodyStyle = regular(9);
    const qsizetype n = t.header.size();
    QList<double> natural(n, 0.0);
    for (qsizetype col = 0; col < n; ++col) {
        natural[col] = m_fonts.width(headerStyle, t.header[col]);
        // value() gives an empty string for a row with fewer cells than the header, where
        // operator[] would be out of range.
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
        // Widths share the available space in proportion to the natural ones, whether they grow or
        // shrink. With 400 available, natural widths 50 and 150 become 100 and 300, and so do 200
        // and 600.
        widths[col] =
            sum <= available ? natural[col] + (available - sum) * natural[col] / sum : available * natural[col] / sum;
        xs[col] = x;
        x += widths[col];
    }
    auto rowItem = [=, this](const QStringList &cells, const Style &style, bool isHeader) {
        double textHeight = 0;
        for (qsizetype col = 0; col < n; ++col)
            textHeight = std::max(textHeight, m_fonts.height(style, cells.value(col), widths[col] - 9));
        // The 7 points are the 3.5 above and below the text in the cell rectangle, as the 9 taken
        // from the width are 4.5 on either side. Changing one means changing the other, or the
        // text wraps differently from how it was measured.
        const double h = textHeight + 6 + 1;
        // The callback captures copies, because it runs in render, after table() and its locals
        // are gone.
        return Item{h, [=](Canvas &c, double y) {
                        if (isHeader)
                            c.fill(QRectF(0.5, y, available, h), kLightGrey);
                        for (qsizetype col = 0; col < n; ++col) {
                            const int align = (col == 0 && t.firstColumnLeft) ? Qt::AlignLeft : Qt::AlignHCenter;
                            c.text(QRectF(xs[col] + 4.5, y + 3.5, widths[col] - 9, h - 7), cells.value(col), style,
                                   align | Qt::AlignVCenter);
                        }
                        // Rows draw both their top and bottom lines; neighbours overlap on the
                        // shared one, and a row at a page break still has its border closed.
                        c.line(QPointF(0.5, y), QPointF(0.5 + available, y), 1, kBlack);
                        c.line(QPointF(0.5, y + h), QPointF(0.5 + available, y + h), 1, kBlack);
                        for (qsizetype col = 0; col <= n; ++col) {
                            const double lx = col < n ? xs[col] : 0.5 + available;
                            c.line(QPointF(lx, y), QPointF(lx, y + h), 1, kBlack);
                        }
                    }};
    };
    Item header = rowItem(t.header, headerStyle, true);
    // Ties the header to the first data row, so it is not left at the foot of a page without data.
    header.keepWithNext = true;
    // Rows refer to the header by its index in the queue, which stays valid as items are added;
    // render uses it to repeat the header.
    const int headerIndex = add(header);
    for (const QStringList &row : t.rows) {
        Item item = rowItem(row, bodyStyle, false);
        item.header = headerIndex;
        add(item);
    }
}

bool Flow::render(QPdfWriter &writer, QPainter &painter)
{
    Canvas canvas(painter, m_fonts);
    double y = 0;
    bool freshPage = true;
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        const Item &it = m_items[i];
        if (it.gap) {
            if (freshPage)
                continue;
            // A gap that would cross the page end starts the new page and is then dropped, so the
            // next content begins at the very top.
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
        // The tolerance absorbs rounding in the summed heights, so content that exactly fills a
        // page is not pushed off it.
        const double needed = kept <= m_pageHeight + 1e-6 ? kept : it.height;
        // On a fresh page the item is drawn whatever its height; moving on again would only leave
        // an empty page.
        if (!freshPage && y + needed > m_pageHeight + 1e-6) {
            if (!writer.newPage())
                return false;
            y = 0;
            freshPage = true;
        }
        // Repeats the header above a row that opens a new page. The first row does not get it
        // twice, as drawing the header item itself has just cleared freshPage.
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

double Flow::keptHeight(std::size_t i) const
{
    // Adds up heights through kept items and gaps, up to and including the first ordinary item. A
    // kept heading of 15, a gap of 4, a header row of 18 and a first row of 18 make 55. At the end
    // of the queue the sum so far is returned.
    double h = m_items[i].height;
    while (m_items[i].keepWithNext || m_items[i].gap) {
        if (++i >= m_items.size())
            break;
        h += m_items[i].height;
    }
    return h;
}
} // namespace velorix::pdf
