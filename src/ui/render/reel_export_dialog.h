// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/render/reel_export.h"
#include "ui/theme/choice_dialog.h"

#include <functional>

class QButtonGroup;
class QCheckBox;
class QLineEdit;

namespace velorix {

// "Exporter en vidéo": the file, the quality and what is drawn over the picture.
class ReelExportDialog final : public ChoiceDialog {
    Q_OBJECT
public:
    // What exec() returns for "Exporter" ("Annuler" is 0).
    static constexpr int kExportButton = 1;

    ReelExportDialog(QWidget *parent, const QString &defaultPath);

    ReelExportChoice choice() const;
    QLineEdit *pathField() const { return m_path; }
    QButtonGroup *qualities() const { return m_quality; }
    QCheckBox *drawingsBox() const { return m_drawings; }
    QCheckBox *captionsBox() const { return m_captions; }

    // The file chooser, replaceable for tests; an empty text when cancelled.
    using FileChooser = std::function<QString(QWidget *parent, const QString &current)>;
    void setFileChooser(FileChooser chooser) { m_choose = std::move(chooser); }

private:
    QLineEdit *m_path;
    QButtonGroup *m_quality;
    QCheckBox *m_drawings;
    QCheckBox *m_captions;
    FileChooser m_choose;
};

class QtReelExportDialogs final : public ReelExportDialogs {
public:
    explicit QtReelExportDialogs(QWidget *parent) : m_parent(parent) {}
    std::optional<ReelExportChoice> askReelExport(const QString &defaultPath) override;

private:
    QWidget *m_parent;
};

} // namespace velorix
