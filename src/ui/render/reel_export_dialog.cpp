// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/render/reel_export_dialog.h"

#include "ui/theme/app_theme.h"
#include "ui/theme/plain_text.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace velorix {

namespace {
// Builds the form that asks for a reel's target file, quality and overlays, and hands the answers
// back as one value. The constructor fills the content area that ChoiceDialog provides and presets
// every field, so the form can be confirmed untouched. askReelExport() runs it modally and reads
// choice() only after the export button.
PlainLabel *fieldLabel(const QString &text)
{
    auto *label = new PlainLabel(text);
    label->setObjectName(QStringLiteral("fieldLabel"));
    return label;
}
} // namespace

// The button order matters: askReelExport() compares the result of exec() with kExportButton,
// which is 1, so "Exporter" has to stay second in the list.
ReelExportDialog::ReelExportDialog(QWidget *parent, const QString &defaultPath)
    : ChoiceDialog(
          parent, QStringLiteral("Exporter en vid\u00e9o"), QString(),
          {{QStringLiteral("Annuler")},
           {QStringLiteral("Exporter"), AppTheme::kPrimary, true, 0xFFFFFFFF, QStringLiteral("exportButton")}}),
      m_choose([](QWidget *p, const QString &current) {
          return QFileDialog::getSaveFileName(p, QStringLiteral("Exporter en vid\u00e9o"), current,
                                              QStringLiteral("Vid\u00e9o MP4 (*.mp4)"));
      })
{
    setObjectName(QStringLiteral("reelExportDialog"));
    // setStyleSheet() replaces the whole sheet, so the new rules are appended to the one already
    // set.
    setStyleSheet(styleSheet() + QStringLiteral("QCheckBox, QRadioButton { color: %1; font-size: 15px; }"
                                                "QLineEdit { font-size: 14px; padding: 6px; }")
                                     .arg(AppTheme::css(AppTheme::kText)));
    QVBoxLayout *content = contentLayout();

    content->addWidget(fieldLabel(QStringLiteral("Fichier")));
    auto *fileRow = new QHBoxLayout;
    m_path = new QLineEdit(defaultPath);
    m_path->setObjectName(QStringLiteral("reelPath"));
    auto *browse = new QPushButton(QStringLiteral("Choisir\u2026"));
    browse->setObjectName(QStringLiteral("chooseReelPath"));
    browse->setStyleSheet(buttonStyle({}));
    connect(browse, &QPushButton::clicked, this, [this] {
        // m_choose is read at each click, so a chooser set after construction is the one used.
        const QString picked = m_choose(this, m_path->text());
        // A cancelled chooser leaves the path already typed as it was.
        if (!picked.isEmpty())
            m_path->setText(picked);
    });
    fileRow->addWidget(m_path, 1);
    fileRow->addWidget(browse);
    content->addLayout(fileRow);

    content->addWidget(fieldLabel(QStringLiteral("Qualit\u00e9")));
    auto *qualityRow = new QHBoxLayout;
    m_quality = new QButtonGroup(this);
    const QList<std::pair<QString, ReelQuality>> qualities = {{QStringLiteral("720p"), ReelQuality::P720},
                                                              {QStringLiteral("1080p"), ReelQuality::P1080},
                                                              {QStringLiteral("Source"), ReelQuality::Source}};
    for (const auto &[text, quality] : qualities) {
        auto *button = new QRadioButton(text);
        // The enum value doubles as the button id, which choice() casts back to ReelQuality. It
        // must not be -1, for which QButtonGroup picks an id of its own.
        m_quality->addButton(button, int(quality));
        qualityRow->addWidget(button);
    }
    // With one button checked from the start, the exclusive group keeps one checked, so
    // checkedId() does not return -1 in choice().
    m_quality->button(int(ReelQuality::P720))->setChecked(true);
    qualityRow->addStretch(1);
    content->addLayout(qualityRow);

    m_drawings = new QCheckBox(QStringLiteral("Inclure les dessins"));
    m_drawings->setChecked(true);
    m_captions = new QCheckBox(QStringLiteral("Inclure les l\u00e9gendes"));
    m_captions->setChecked(true);
    content->addWidget(m_drawings);
    content->addWidget(m_captions);
    card()->setMinimumWidth(520);
}

ReelExportChoice ReelExportDialog::choice() const
{
    // Spaces around the path are dropped; a field holding only spaces gives an empty path.
    return {m_path->text().trimmed(), ReelQuality(m_quality->checkedId()), m_drawings->isChecked(),
            m_captions->isChecked()};
}

std::optional<ReelExportChoice> QtReelExportDialogs::askReelExport(const QString &defaultPath)
{
    ReelExportDialog dialog(m_parent, defaultPath);
    // Any other way of closing the dialog counts as a cancel and gives no choice.
    if (dialog.exec() != ReelExportDialog::kExportButton)
        return std::nullopt;
    return dialog.choice();
}

} // namespace velorix
