// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/live/share_dialog.h"

#include "ui/live/live_style.h"
#include "ui/theme/material_icons.h"
#include "ui/theme/plain_text.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

namespace velorix {

using namespace live_style;

namespace {
// Lists files with their sizes in a dialog and lets the user copy them into a folder or open the
// folder that holds them. QtShareSheet::shareFiles() builds the dialog and runs it; a result then
// reaches the overridden done(), which handles saving and opening itself and passes other results
// to ChoiceDialog. Both actions report through m_status, which stays hidden until there is a
// message. The enum values follow the order of the choices listed in the constructor, so the two
// must change together.
enum Button { SaveInto = 0, OpenFolder = 1, Close = 2 };

// The first of "name.ext", "name (2).ext", "name (3).ext"... not taken in `folder`.
QString freeName(const QDir &folder, const QString &fileName)
{
    if (!QFileInfo::exists(folder.filePath(fileName)))
        return folder.filePath(fileName);
    const QFileInfo info(fileName);
    // Splits at the last dot: "a.b.mp4" gives "a.b" and ".mp4", so the second copy is "a.b
    // (2).mp4". A name without a suffix gets no stray dot.
    const QString base = info.completeBaseName();
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    for (int n = 2;; ++n) {
        // One arg() call fills all three markers in a single pass, so a "%1" inside the file's own
        // name is left as it is.
        const QString candidate = folder.filePath(QStringLiteral("%1 (%2)%3").arg(base, QString::number(n), suffix));
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
}

// The row is made without a parent; it gets one through the layout the constructor puts it in.
QWidget *fileRow(const QString &path)
{
    const QFileInfo info(path);
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("sharedFile"));
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(10);
    auto *icon = new PlainLabel;
    // Suffixes other than json, in whatever case, get the movie icon.
    const bool json = info.suffix().compare(QStringLiteral("json"), Qt::CaseInsensitive) == 0;
    icon->setPixmap(
        MaterialIcons::pixmap(json ? QStringLiteral("description") : QStringLiteral("movie"), argb(kAmber), 22));
    auto *name = new PlainLabel(info.fileName());
    name->setObjectName(QStringLiteral("sharedFileName"));
    name->setStyleSheet(QStringLiteral("color: %1; font-size: 15px; font-weight: 600;").arg(css(kText)));
    name->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // QFileInfo gives size 0 for a file that does not exist, which shows as "0 o".
    auto *size = new PlainLabel(ShareDialog::sizeText(info.size()));
    size->setObjectName(QStringLiteral("sharedFileSize"));
    size->setStyleSheet(QStringLiteral("color: %1; font-size: 13px;").arg(css(kMuted)));
    h->addWidget(icon);
    h->addWidget(name, 1);
    h->addWidget(size);
    return row;
}
} // namespace

// The base class takes a plain string, so an absent text is handed over as an empty one.
ShareDialog::ShareDialog(QWidget *parent, const QStringList &paths, const QString &subject,
                         const std::optional<QString> &text)
    : ChoiceDialog(parent, subject, text.value_or(QString()),
                   {{QStringLiteral("Enregistrer dans\u2026"), kPrimary, true},
                    {QStringLiteral("Ouvrir le dossier")},
                    {QStringLiteral("Fermer")}}),
      m_paths(paths), m_chooseFolder([](QWidget *p) {
          return QFileDialog::getExistingDirectory(p, QStringLiteral("Enregistrer dans\u2026"), QDir::homePath());
      }),
      m_openUrl([](const QUrl &url) { return QDesktopServices::openUrl(url); })
{
    setObjectName(QStringLiteral("shareDialog"));
    setDismissible(true);
    auto *files = new QVBoxLayout;
    files->setSpacing(6);
    for (const QString &path : paths)
        files->addWidget(fileRow(path));
    contentLayout()->addLayout(files);
    m_status = new PlainLabel;
    m_status->setObjectName(QStringLiteral("shareStatus"));
    m_status->setWordWrap(true);
    m_status->setStyleSheet(QStringLiteral("color: %1; font-size: 13px;").arg(css(kMuted)));
    m_status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_status->hide();
    contentLayout()->addWidget(m_status);
}

// Empty until an action reports something; opening the folder successfully leaves the last message
// in place.
QString ShareDialog::status() const
{
    return m_status->text();
}

QString ShareDialog::sizeText(qint64 bytes)
{
    const QLocale french(QLocale::French, QLocale::France);
    if (bytes < 1024)
        return QStringLiteral("%1 o").arg(bytes);
    const char *units[] = {"Ko", "Mo", "Go"};
    double value = double(bytes) / 1024;
    int unit = 0;
    // 12700 bytes give 12.4 after the first division and stay in Ko. The bound on `unit` keeps the
    // index inside the array, so larger sizes go on counting in Go.
    while (value >= 1024 && unit < 2) {
        value /= 1024;
        ++unit;
    }
    return french.toString(value, 'f', 1) + QLatin1Char(' ') + QLatin1String(units[unit]);
}

QStringList ShareDialog::copyInto(const QStringList &paths, const QString &folder, QString *error)
{
    QStringList written;
    const QDir dir(folder);
    for (const QString &path : paths) {
        // The free name is looked up just before each copy, so two paths with the same file name
        // get different targets: the second sees the copy of the first.
        const QString target = freeName(dir, QFileInfo(path).fileName());
        QFile source(path);
        if (!source.copy(target)) {
            if (error)
                *error = source.errorString();
            // Files copied before the failure stay in the folder and are still returned.
            break;
        }
        written << target;
    }
    return written;
}

void ShareDialog::done(int result)
{
    // The two actions keep the sheet open: the user may save and then open the folder.
    if (result == SaveInto) {
        saveInto();
        return;
    }
    if (result == OpenFolder) {
        openFolder();
        return;
    }
    ChoiceDialog::done(result);
}

void ShareDialog::saveInto()
{
    // The chooser can run its own event loop, during which this dialog may be destroyed. The
    // pointer is checked before any member is touched again.
    QPointer<ShareDialog> self(this);
    const QString folder = m_chooseFolder(this);
    if (!self || folder.isEmpty())
        return;
    QString error;
    const QStringList written = copyInto(m_paths, folder, &error);
    QStringList names;
    for (const QString &path : written)
        names << QFileInfo(path).fileName();
    QString text = written.isEmpty() ? QString()
                                     : QStringLiteral("\u2705 Enregistr\u00e9 dans %1 : %2")
                                           .arg(QDir::toNativeSeparators(folder), names.join(QStringLiteral(", ")));
    // A shorter list is the sign of failure. With three files and the second failing, the message
    // names the first as saved and gives the error on a second line.
    if (written.size() < m_paths.size())
        text += (text.isEmpty() ? QString() : QStringLiteral("\n")) +
                QStringLiteral("\u274C Copie impossible : %1").arg(error);
    m_status->setText(text);
    m_status->show();
    fitToContent();
}

void ShareDialog::openFolder()
{
    if (m_paths.isEmpty())
        return;
    // The folder of the first file stands for the whole list.
    const QString folder = QFileInfo(m_paths.first()).absolutePath();
    if (!m_openUrl(QUrl::fromLocalFile(folder))) {
        m_status->setText(
            QStringLiteral("\u274C Impossible d'ouvrir le dossier %1").arg(QDir::toNativeSeparators(folder)));
        m_status->show();
        fitToContent();
    }
}

void QtShareSheet::shareFiles(const QStringList &paths, const QString &subject, const std::optional<QString> &text,
                              const QRectF &)
{
    // A card in the middle of the window: no popover, so the anchor is not needed here.
    ShareDialog dialog(m_parent, paths, subject, text);
    // Returns once the dialog has ended. m_parent is a QPointer, so a parent destroyed earlier was
    // passed as null, not as a dangling pointer.
    dialog.exec();
}

} // namespace velorix
