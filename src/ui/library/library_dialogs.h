#pragma once

#include "ui/theme/themed_dialog.h"

#include <QList>
#include <optional>

class QLineEdit;
class QVBoxLayout;

namespace velorix {

// The two questions of "Mes matchs": a title, a text or a field, and a row of buttons.
// exec() returns the index of the pressed button, or -1 when dismissed.
class LibraryDialog final : public ThemedDialog {
    Q_OBJECT
public:
    struct Button {
        QString text;
        QRgb color;
        QString objectName;
    };
    LibraryDialog(QWidget *parent, const QString &title, const QString &text, const QList<Button> &buttons);
    QVBoxLayout *contentLayout() const { return m_content; }
    void reject() override { done(-1); }
    void setVisible(bool visible) override;

private:
    QVBoxLayout *m_content;
};

// "Nommer ce match": the field's text, trimmed, for "Enregistrer" (also when empty); nothing for
// "Annuler" or a dismissal.
std::optional<QString> askMatchLabel(QWidget *parent, const QString &current);

// "Supprimer ce match ?" with `question` under it; true only for "Supprimer".
bool confirmDeleteMatch(QWidget *parent, const QString &question);

} // namespace velorix
