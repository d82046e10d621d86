// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/storage/library_entry.h"

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <optional>

namespace velorix {

// What one card of "Mes matchs" shows of a library entry.
struct SavedMatchCard {
    std::optional<QString> id; // the identifier when it names a library file; none: no rename, no delete
    QString label;             // trimmed; empty when the entry has none
    QString title;             // the label, else "{home} – {away}"
    QString homeName;
    QString awayName;
    QString score;   // "{home} - {away}"
    QString date;    // the entry's date, formatted
    QString actions; // "1 action", "2 actions"
    bool hasVideo = false;

    bool operator==(const SavedMatchCard &) const = default;
};

// The saved matches screen's state: the library entries as listed (newest first) and the
// cards made from them, in the same order, one row per card. It reads the entries only; every
// file operation belongs to the library.
class SavedMatchesModel final : public QAbstractListModel {
    Q_OBJECT
public:
    // Qt::DisplayRole is the card's title; Qt::AccessibleTextRole the whole card as one text.
    enum Role {
        LabelRole = Qt::UserRole + 1,
        HomeNameRole,
        AwayNameRole,
        ScoreRole,
        DateRole,
        ActionsRole,
        HasVideoRole, // bool
    };

    explicit SavedMatchesModel(SavedDateFormatter formatDate = velorix::formatSavedDate, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    // Replaces every row (a model reset).
    void setEntries(QList<LibraryEntry> entries);
    const QList<LibraryEntry> &entries() const { return m_entries; }
    const QList<SavedMatchCard> &cards() const { return m_cards; }
    bool isEmpty() const { return m_entries.isEmpty(); }

    SavedMatchCard cardOf(const LibraryEntry &entry) const;
    QString formatSavedDate(const QString &stored) const { return m_formatDate(stored); }
    const SavedDateFormatter &dateFormatter() const { return m_formatDate; }

    // The stored name, trimmed and upper-cased, or `fallback` when that is empty.
    static QString teamName(const std::optional<QString> &stored, const QString &fallback);
    // The label, trimmed, or the two team names joined by an en dash.
    static QString title(const LibraryEntry &entry);
    // The entry's identifier when it is a plain library name. An entry put in the folder by
    // hand may have none, or one that names a file elsewhere: such an entry is neither renamed
    // nor deleted from the screen.
    static std::optional<QString> savedMatchId(const LibraryEntry &entry);
    // A local file, or a YouTube link in YouTube mode; whether the file is still there is not
    // looked at.
    static bool hasVideo(const LibraryEntry &entry);
    // "« {title} » sera définitivement supprimé de tes matchs."
    static QString deleteQuestion(const LibraryEntry &entry);

private:
    SavedDateFormatter m_formatDate;
    QList<LibraryEntry> m_entries;
    QList<SavedMatchCard> m_cards;
};

// "{n} action", with an "s" from 2 on.
QString actionCountText(int n);

} // namespace velorix
