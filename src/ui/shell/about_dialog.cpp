// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shell/about_dialog.h"

#include "build_info.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/material_icons.h"
#include "ui/theme/plain_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace velorix {

// Builds the About dialog and the two texts it shows. The constructor stacks the labels and the
// close button in one column on the card of ThemedDialog, taking the version and licence from the
// two text functions. showAbout() creates the dialog on the heap and leaves it to delete itself
// when closed.
QString aboutVersionText()
{
    // Both values go into a single arg() call, so a "%2" inside the version would not be taken for
    // a placeholder.
    return QStringLiteral("Version %1 (%2)")
        .arg(QString::fromLatin1(VELORIX_VERSION), QString::fromLatin1(VELORIX_BUILD_NUMBER));
}

QString aboutLicenceText()
{
    return QStringLiteral("Velorix est un logiciel libre : tu peux le redistribuer et le modifier selon les termes de "
                          "la licence publique générale GNU (GPL), version 3 ou toute version ultérieure. Il est "
                          "fourni sans aucune garantie.");
}

AboutDialog::AboutDialog(QWidget *parent) : ThemedDialog(parent)
{
    setWindowTitle(QStringLiteral("À propos"));
    setDismissible(true);

    auto *layout = new QVBoxLayout(card());
    layout->setContentsMargins(24, 24, 24, 16);
    layout->setSpacing(0);
    // The card keeps the size its contents ask for and cannot be resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Our own markup (the two-colour product name): the one rich label of the dialog.
    auto *title = new QLabel(this);
    title->setObjectName(QStringLiteral("aboutTitle"));
    title->setTextFormat(Qt::RichText);
    title->setText(AppTheme::productNameHtml(AppTheme::kText));
    title->setFont(AppTheme::textFont(24, QFont::Bold));
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    layout->addSpacing(20);

    auto *icon = new PlainLabel(this);
    icon->setPixmap(MaterialIcons::pixmap(QStringLiteral("sports_handball"), AppTheme::color(AppTheme::kAccent), 48));
    icon->setAlignment(Qt::AlignCenter);
    layout->addWidget(icon);
    layout->addSpacing(12);

    auto *purpose = new PlainLabel(QStringLiteral("Statistiques et analyse vidéo de matchs de handball."), this);
    purpose->setFont(AppTheme::textFont(15));
    purpose->setAlignment(Qt::AlignCenter);
    layout->addWidget(purpose);
    layout->addSpacing(16);

    auto *version = new PlainLabel(aboutVersionText(), this);
    version->setFont(AppTheme::textFont(15));
    version->setAlignment(Qt::AlignCenter);
    // A copy of the label's palette with only the text colour changed; the licence label below
    // uses it too.
    QPalette muted = version->palette();
    muted.setColor(QPalette::WindowText, AppTheme::color(AppTheme::kMuted));
    version->setPalette(muted);
    layout->addWidget(version);
    layout->addSpacing(12);

    auto *licence = new PlainLabel(aboutLicenceText(), this);
    licence->setFont(AppTheme::textFont(13));
    licence->setAlignment(Qt::AlignCenter);
    licence->setWordWrap(true);
    // A wrapped label has no natural width of its own. Fixing it at 360 settles where the lines
    // break, and so the height that the layout reserves.
    licence->setFixedWidth(360);
    licence->setPalette(muted);
    layout->addWidget(licence, 0, Qt::AlignHCenter);
    layout->addSpacing(20);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *close = new QPushButton(QStringLiteral("Fermer"), this);
    close->setProperty("variant", "text");
    close->setProperty("tone", "blue");
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(close);
    layout->addLayout(buttons);
}

void showAbout(QWidget *parent)
{
    auto *dialog = new AboutDialog(parent);
    // open() returns while the dialog is still on screen and no one keeps the pointer. Without
    // this attribute, each closed dialog would stay in memory until its parent is destroyed.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

} // namespace velorix
