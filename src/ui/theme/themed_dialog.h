#pragma once

#include <QDialog>

namespace velorix {

// A modal dialog drawn as a rounded card of the theme instead of a decorated window, like
// the dialogs of the tablet version. Escape closes it (QDialog's reject).
class ThemedDialog : public QDialog {
    Q_OBJECT
public:
    explicit ThemedDialog(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace velorix
