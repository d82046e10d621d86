// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/theme/themed_dialog.h"

#include <QList>
#include <optional>

class QVBoxLayout;

namespace velorix {

// A modal message dialog: title, text, a row of buttons. exec() returns the index of the
// pressed button, or -1 when dismissed (only possible when dismissible).
class ChoiceDialog : public ThemedDialog {
    Q_OBJECT
public:
    struct Button {
        QString text;
        std::optional<quint32> color; // text colour, or fill colour when filled
        bool filled = false;
        quint32 filledText = 0xFFFFFFFF;
        QString objectName;     // for tests and styling; none by default
        bool isDefault = false; // pressed by Enter, and focused as the dialog opens
    };

    ChoiceDialog(QWidget *parent, const QString &title, const QString &text, const QList<Button> &buttons,
                 bool dismissible = true);
    QVBoxLayout *contentLayout() const { return m_content; }
    // The style of one button, for buttons a caller adds to the content.
    static QString buttonStyle(const Button &b);
    void reject() override;
    void setVisible(bool visible) override;
    // As tall as the content needs; again after the content changed while shown.
    void fitToContent();

private:
    QVBoxLayout *m_content;
};

} // namespace velorix
