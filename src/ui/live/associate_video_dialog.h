// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/ports/dialog_ports.h"
#include "ui/theme/choice_dialog.h"

#include <QString>
#include <functional>
#include <optional>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;

namespace velorix {

class FilePicker;

// "Associer une vidéo": the source (file or live stream), its file or address, and where the
// kick-off lies in the video. "Associer" closes it only once the check lets it.
class AssociateVideoDialog final : public ChoiceDialog {
    Q_OBJECT
public:
    using Check = std::function<std::optional<QString>(const AssociateVideoForm &)>;
    AssociateVideoDialog(QWidget *parent, const AssociateVideoForm &initial, Check check, FilePicker &files);

    const AssociateVideoForm &form() const { return m_form; }
    void done(int result) override;

private:
    void setMode(VideoSourceMode mode);
    void chooseFile();
    void refresh();

    AssociateVideoForm m_form;
    Check m_check;
    FilePicker &m_files;
    QButtonGroup *m_segments;
    QLineEdit *m_link;
    QPushButton *m_chooseFile;
    QLabel *m_fileName;
    QLineEdit *m_offset;
    QLabel *m_refusal;
};

} // namespace velorix
