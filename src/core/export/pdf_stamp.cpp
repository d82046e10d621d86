// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/export/pdf_stamp.h"

#include <QList>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <functional>
#include <optional>

namespace velorix {

namespace {
// Where the number after the first "startxref" from `from` lies, and its value.
struct StartXref {
    qsizetype start = 0;
    qsizetype end = 0;
};
std::optional<StartXref> findStartXref(const QByteArray &pdf, qsizetype from)
{
    const QByteArray key = "startxref\n";
    const qsizetype at = pdf.indexOf(key, from);
    if (at < 0)
        return std::nullopt;
    StartXref x{at + key.size(), at + key.size()};
    while (x.end < pdf.size() && std::isdigit(static_cast<unsigned char>(pdf.at(x.end))))
        ++x.end;
    return x;
}

// The offset "startxref" gives, from `from` on; none when there is no readable one.
std::optional<qint64> startXref(const QByteArray &pdf, qsizetype from)
{
    const std::optional<StartXref> x = findStartXref(pdf, from);
    if (!x)
        return std::nullopt;
    bool ok = false;
    const qint64 value = pdf.mid(x->start, x->end - x->start).toLongLong(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

void setStartXref(QByteArray &pdf, qsizetype from, qint64 offset)
{
    if (const std::optional<StartXref> x = findStartXref(pdf, from))
        pdf.replace(x->start, x->end - x->start, QByteArray::number(offset));
}
} // namespace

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
bool stampCreationDate(QByteArray &pdf, const QDateTime &created)
{
    const QByteArray key = "/CreationDate (";
    const qsizetype at = pdf.indexOf(key);
    if (at < 0)
        return true;
    const qsizetype start = at + key.size();
    const qsizetype end = pdf.indexOf(')', start);
    if (end < 0)
        return false;
    const QByteArray stamp = pdfDate(created);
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
    const std::optional<qint64> old = startXref(pdf, trailer);
    if (!old)
        return false;
    setStartXref(pdf, trailer, *old + delta);
    return true;
}

namespace {

// The cross-reference table as the writer lays it out: "xref", one subsection from object 0,
// then entries of 20 bytes.
struct Xref {
    qsizetype at = 0;      // the "x" of "xref"
    qsizetype entries = 0; // the first entry
    int count = 0;
};

std::optional<Xref> readXref(const QByteArray &pdf)
{
    const qsizetype newline = pdf.lastIndexOf("\nxref\n");
    if (newline < 0)
        return std::nullopt;
    const qsizetype head = newline + 6;
    const qsizetype eol = pdf.indexOf('\n', head);
    if (eol < 0)
        return std::nullopt;
    const QList<QByteArray> words = pdf.mid(head, eol - head).trimmed().split(' ');
    bool ok = words.size() == 2 && words[0] == "0";
    const int count = ok ? words[1].toInt(&ok) : 0;
    if (!ok || count < 1 || eol + 1 + qsizetype(count) * 20 > pdf.size())
        return std::nullopt;
    return Xref{newline + 1, eol + 1, count};
}

// One object of the file: from its "n 0 obj" to the next object or the table.
struct Span {
    int number = 0;
    qsizetype start = 0;
    qsizetype end = 0;
};

// The part of an object that holds references: all of it but a stream's data.
qsizetype dictionaryEnd(const QByteArray &pdf, const Span &s)
{
    const qsizetype stream = pdf.indexOf("stream\n", s.start);
    return stream >= 0 && stream < s.end ? stream : s.end;
}

bool dictionaryHas(const QByteArray &pdf, const Span &s, const QByteArray &what)
{
    const qsizetype at = pdf.indexOf(what, s.start);
    return at >= 0 && at < dictionaryEnd(pdf, s);
}

// The subset tag the writer makes from a font descriptor's object number.
QByteArray subsetTag(int number)
{
    QByteArray tag;
    for (int i = 0; i < 5; ++i, number /= 26)
        tag += char('A' + number % 26);
    return tag;
}

// `s` written again under its new number, its references renumbered by `renumber` and a
// subset tag made from `oldDescriptor` made from `newDescriptor`.
QByteArray renumbered(const QByteArray &pdf, const Span &s, const std::function<int(int)> &renumber, int oldDescriptor,
                      int newDescriptor)
{
    const qsizetype split = dictionaryEnd(pdf, s);
    QByteArray dict = pdf.mid(s.start, split - s.start);
    // "n 0 obj" at the start, then every "n 0 R".
    const qsizetype space = dict.indexOf(' ');
    dict.replace(0, space, QByteArray::number(renumber(s.number)));
    for (qsizetype at = dict.indexOf(" 0 R"); at >= 0; at = dict.indexOf(" 0 R", at + 4)) {
        qsizetype first = at;
        while (first > 0 && std::isdigit(static_cast<unsigned char>(dict.at(first - 1))))
            --first;
        const qsizetype after = at + 4;
        if (first == at || (after < dict.size() && std::isalnum(static_cast<unsigned char>(dict.at(after)))))
            continue;
        const QByteArray number = QByteArray::number(renumber(dict.mid(first, at - first).toInt()));
        dict.replace(first, at - first, number);
        at = first + number.size();
    }
    dict.replace("/FontName /Q" + subsetTag(oldDescriptor) + '+', "/FontName /Q" + subsetTag(newDescriptor) + '+');
    return dict + pdf.mid(split, s.end - split);
}

// The fonts the writer embedded: each a descriptor and the objects numbered after it up to the
// next descriptor, and the Type0 font the pages name (numbered when the pages first used it).
struct EmbeddedFont {
    int descriptor = 0;
    int numbers = 0; // descriptor, descriptor + 1, ...
    int type0 = -1;
    QList<Span> spans; // in file order
    bool numbered(int n) const { return n >= descriptor && n < descriptor + numbers; }
};

} // namespace

bool orderEmbeddedFonts(QByteArray &pdf)
{
    const std::optional<Xref> xref = readXref(pdf);
    if (!xref)
        return false;
    QList<Span> spans;
    for (int i = 0; i < xref->count; ++i) {
        const qsizetype entry = xref->entries + qsizetype(i) * 20;
        if (pdf.at(entry + 17) != 'n')
            continue;
        bool ok = false;
        const qsizetype start = pdf.mid(entry, 10).toLongLong(&ok);
        if (!ok || start < 0 || start >= xref->at || !pdf.mid(start).startsWith(QByteArray::number(i) + " 0 obj"))
            return false;
        spans.append({i, start, 0});
    }
    std::sort(spans.begin(), spans.end(), [](const Span &a, const Span &b) { return a.start < b.start; });
    for (qsizetype i = 0; i < spans.size(); ++i)
        spans[i].end = i + 1 < spans.size() ? spans[i + 1].start : xref->at;

    QList<EmbeddedFont> fonts;
    for (const Span &s : spans) {
        if (dictionaryHas(pdf, s, "/Type /FontDescriptor"))
            fonts.append({s.number, 0, -1, {}});
    }
    if (fonts.size() < 2)
        return true; // one font or none: no order to fix
    std::sort(fonts.begin(), fonts.end(), [](const auto &a, const auto &b) { return a.descriptor < b.descriptor; });
    for (qsizetype i = 0; i < fonts.size(); ++i)
        fonts[i].numbers = (i + 1 < fonts.size() ? fonts[i + 1].descriptor : xref->count) - fonts[i].descriptor;

    // Every object of the fonts, and nothing else, lies in one stretch of the file.
    qsizetype first = -1, last = -1, members = 0;
    for (qsizetype i = 0; i < spans.size(); ++i) {
        const Span &s = spans[i];
        EmbeddedFont *owner = nullptr;
        for (EmbeddedFont &f : fonts) {
            if (f.numbered(s.number))
                owner = &f;
        }
        if (!owner && dictionaryHas(pdf, s, "/DescendantFonts [")) {
            const qsizetype at = pdf.indexOf("/DescendantFonts [", s.start) + 18;
            const int descendant = pdf.mid(at, pdf.indexOf(' ', at) - at).toInt();
            for (EmbeddedFont &f : fonts) {
                if (f.numbered(descendant)) {
                    if (f.type0 >= 0)
                        return false;
                    f.type0 = s.number;
                    owner = &f;
                }
            }
        }
        if (!owner)
            continue;
        owner->spans.append(s);
        first = first < 0 ? i : first;
        last = i;
        ++members;
    }
    if (members != last - first + 1)
        return false;
    for (const EmbeddedFont &f : fonts) {
        if (f.type0 < 0 || f.spans.size() != f.numbers + 1)
            return false;
    }

    // In the order of first use, numbered from the first descriptor on as the writer numbers.
    QList<EmbeddedFont> ordered = fonts;
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto &a, const auto &b) { return a.type0 < b.type0; });
    QList<int> newDescriptor;
    int next = fonts.first().descriptor;
    for (const EmbeddedFont &f : ordered) {
        newDescriptor.append(next);
        next += f.numbers;
    }
    const auto renumber = [&](int n) {
        for (qsizetype k = 0; k < ordered.size(); ++k) {
            if (ordered[k].numbered(n))
                return n - ordered[k].descriptor + newDescriptor[k];
        }
        return n;
    };
    const qsizetype regionStart = spans[first].start, regionEnd = spans[last].end;
    QByteArray region;
    QList<qsizetype> offsets(xref->count, -1); // the new offsets of the fonts' objects
    for (qsizetype k = 0; k < ordered.size(); ++k) {
        for (const Span &s : ordered[k].spans) {
            offsets[renumber(s.number)] = regionStart + region.size();
            region += renumbered(pdf, s, renumber, ordered[k].descriptor, newDescriptor[k]);
        }
    }
    const qsizetype delta = region.size() - (regionEnd - regionStart);
    for (const Span &s : spans) {
        if (offsets[s.number] < 0 && (s.start < regionStart || s.start >= regionEnd))
            offsets[s.number] = s.start < regionStart ? s.start : s.start + delta;
    }
    pdf.replace(regionStart, regionEnd - regionStart, region);

    const qsizetype entries = xref->entries + delta;
    for (const Span &s : spans) {
        const qsizetype entry = entries + qsizetype(s.number) * 20;
        pdf.replace(entry, 10, QByteArray::number(offsets[s.number]).rightJustified(10, '0'));
    }
    if (!startXref(pdf, entries))
        return false;
    setStartXref(pdf, entries, xref->at + delta);
    return true;
}

} // namespace velorix
