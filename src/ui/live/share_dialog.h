// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/ports/file_ports.h"
#include "ui/theme/choice_dialog.h"

#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <functional>

class QLabel;

namespace velorix {

// The desktop's share sheet. A desktop has no system sheet to hand files to, so this one
// shows what is to be sent (each file's name and size, under the subject and the text) and
// lets the user put the files where they pass them on from: "Enregistrer dans…" copies them
// into a folder of their choice, "Ouvrir le dossier" shows the folder that holds them.
class ShareDialog final : public ChoiceDialog {
    Q_OBJECT
public:
    ShareDialog(QWidget *parent, const QStringList &paths, const QString &subject, const std::optional<QString> &text);

    // The folder chooser and the file manager, replaceable for tests. The chooser returns an
    // empty text when cancelled.
    using FolderChooser = std::function<QString(QWidget *parent)>;
    using UrlOpener = std::function<bool(const QUrl &)>;
    void setFolderChooser(FolderChooser chooser) { m_chooseFolder = std::move(chooser); }
    void setUrlOpener(UrlOpener opener) { m_openUrl = std::move(opener); }

    // Copies each file into `folder` under its own name, or "name (2).ext", "name (3).ext"...
    // when that name is taken there: nothing the user already has is written over. Returns
    // the paths written; stops at the first failure, with its reason in *error.
    static QStringList copyInto(const QStringList &paths, const QString &folder, QString *error = nullptr);
    // "850 o", "12,4 Ko", "3,1 Mo", "1,2 Go".
    static QString sizeText(qint64 bytes);

    QString status() const;

    void done(int result) override;

private:
    void saveInto();
    void openFolder();

    QStringList m_paths;
    QLabel *m_status = nullptr;
    FolderChooser m_chooseFolder;
    UrlOpener m_openUrl;
};

// The SharePort of the desktop: a ShareDialog over the live screen.
class QtShareSheet final : public SharePort {
public:
    explicit QtShareSheet(QWidget *parent) : m_parent(parent) {}
    void shareFiles(const QStringList &paths, const QString &subject, const std::optional<QString> &text,
                    const QRectF &anchor) override;

private:
    QPointer<QWidget> m_parent;
};

} // namespace velorix
