// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/export/csv_export.h"

#include "core/model/event_display.h"
#include "core/model/periods.h"
#include "core/storage/atomic_file.h"
#include "core/storage/stored_time.h"

#include <QFileInfo>

namespace velorix {

namespace {

// White space as regular expressions name it with \s: the ASCII controls \t \n \v \f \r, the
// byte-order mark, the line and paragraph separators and every space separator.
bool isRegexSpace(char16_t c)
{
    switch (c) {
    case u'\t':
    case u'\n':
    case u'\v':
    case u'\f':
    case u'\r':
    case u' ':
    case 0x00A0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
    case 0xFEFF:
        return true;
    default:
        // The range ends before U+200B, the zero-width space, which therefore does not count as
        // white space and is dropped from titles.
        return c >= 0x2000 && c <= 0x200A;
    }
}

bool keptInActionName(char16_t c)
{
    if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'))
        return true;
    if (c == u'(' || c == u')' || c == u'-')
        return true;
    static constexpr char16_t kAccents[] = u"\u00e9\u00e8\u00ea\u00e0\u00e2\u00f9\u00fb\u00ee\u00ef\u00f4\u00e7";
    // The array also holds the literal's terminating zero; without the test on `a`, a null
    // character in a title would match it and be kept.
    for (char16_t a : kAccents)
        if (a != 0 && a == c)
            return true;
    return isRegexSpace(c);
}

} // namespace

QString cleanActionName(const QString &title)
{
    QString kept;
    kept.reserve(title.size());
    for (const QChar c : title)
        if (keptInActionName(c.unicode()))
            kept.append(c);
    // Trimming has to follow the filtering, because a dropped character can leave a space at an
    // end: an emoji followed by " But" first becomes " But", then "But".
    qsizetype start = 0;
    qsizetype end = kept.size();
    while (start < end && isRegexSpace(kept.at(start).unicode()))
        ++start;
    // The bound is `start`, so a title made only of white space stops here with start equal to end
    // and gives an empty string.
    while (end > start && isRegexSpace(kept.at(end - 1).unicode()))
        --end;
    return kept.mid(start, end - start);
}

QString csvField(const QString &text)
{
    const bool needsQuotes = text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('"')) ||
                             text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
    if (!needsQuotes)
        return text;
    QString quoted = text;
    // Inner quotes are doubled before the outer pair is added, or the outer pair would be doubled
    // as well: A "B" becomes "A ""B""".
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString toCsvRow(const MatchEvent &e, const QString &team)
{
    const QString player = e.playerNumber() == 0 ? QStringLiteral("Banc") : QString::number(e.playerNumber());
    // The cleaned title has lost its commas and quotes but may still hold a line break, which
    // counts as white space, so it goes through csvField too. The player is digits or "Banc" and
    // needs no quoting.
    return formatDuration(e.timestampMs()) + QLatin1Char(',') + csvField(team) + QLatin1Char(',') + player +
           QLatin1Char(',') + csvField(cleanActionName(e.actionTitle()));
}

QByteArray matchCsv(const QList<MatchEvent> &events, const QString &homeNameField, const QString &awayNameField)
{
    QString text = kCsvHeader + QLatin1Char('\n');
    for (const MatchEvent &e : events)
        text += toCsvRow(e, displayTeam(e.team(), homeNameField, awayNameField)) + QLatin1Char('\n');
    return text.toUtf8();
}

QString csvFileName(const QDateTime &now)
{
    QString stamp = isoLocalDateTime(now);
    stamp.replace(QLatin1Char(':'), QLatin1Char('-'));
    // Cutting at the dot drops the fraction and whatever follows it; a stamp without a dot is kept
    // whole.
    if (const qsizetype dot = stamp.indexOf(QLatin1Char('.')); dot >= 0)
        stamp.truncate(dot);
    return QStringLiteral("Stats_Match_") + stamp + QStringLiteral(".csv");
}

QStringList exportFolderCandidates(const QProcessEnvironment &env, const QString &appDataDir)
{
    QStringList out;
    std::optional<QString> base;
    // Being set is what counts: once HOME exists in the environment USERPROFILE is not consulted,
    // even if neither of HOME's two folders exists.
    if (env.contains(QStringLiteral("HOME")))
        base = env.value(QStringLiteral("HOME"));
    else if (env.contains(QStringLiteral("USERPROFILE")))
        base = env.value(QStringLiteral("USERPROFILE"));
    if (base) {
        out << *base + QStringLiteral("/Desktop");
        out << *base + QStringLiteral("/Documents");
    }
    out << appDataDir;
    return out;
}

bool isExistingFolder(const QString &path)
{
    return QFileInfo(path).isDir();
}

std::optional<QString> exportFolder(const QProcessEnvironment &env, const QString &appDataDir,
                                    const FolderCheck &isFolder)
{
    // Tests for existence only, not for whether the folder takes a file; writeExportFile also
    // moves on when a write fails.
    for (const QString &folder : exportFolderCandidates(env, appDataDir))
        if (isFolder(folder))
            return folder;
    return std::nullopt;
}

std::optional<QString> writeExportFile(const QStringList &candidates, const QString &fileName, const QByteArray &bytes,
                                       const FolderCheck &isFolder)
{
    for (const QString &folder : candidates) {
        if (!isFolder(folder))
            continue;
        const QString path = folder + QLatin1Char('/') + fileName;
        // The loop ends at the first successful write, so the file lands in one folder, and the
        // path returned is where it really went.
        if (writeFileAtomically(path, bytes))
            return path;
    }
    return std::nullopt;
}

} // namespace velorix
