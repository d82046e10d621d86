// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/library/library_dialogs.h"

#include "ui/theme/app_theme.h"
#include "ui/theme/choice_dialog.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace velorix {

// Asks two short questions in a modal ChoiceDialog and turns its result into a plain value. Both
// functions put the cancelling button first and the confirming one second, and take result 1 as
// the confirmation and everything else as a refusal, so the order of the buttons must not change.
std::optional<QString> askMatchLabel(QWidget *parent, const QString &current)
{
    ChoiceDialog d(parent, QStringLiteral("Nommer ce match"), QString(),
                   {{.text = QStringLiteral("Annuler"), .objectName = QStringLiteral("cancelButton")},
                    {.text = QStringLiteral("Enregistrer"), .objectName = QStringLiteral("saveButton")}});
    auto *field = new QLineEdit(current);
    field->setObjectName(QStringLiteral("labelField"));
    field->setPlaceholderText(QStringLiteral("Ex : Orvane \u2013 La Ferri\u00e8re, J5"));
    d.contentLayout()->addWidget(field);
    // Enter in the field gives the same result as the second button.
    QObject::connect(field, &QLineEdit::returnPressed, &d, [&d] { d.done(1); });
    field->setFocus();
    if (d.exec() != 1)
        return std::nullopt;
    // The field is still alive here, as the dialog holding it lives until the return.
    return field->text().trimmed();
}

bool confirmDeleteMatch(QWidget *parent, const QString &question)
{
    ChoiceDialog d(parent, QStringLiteral("Supprimer ce match ?"), question,
                   {{.text = QStringLiteral("Annuler"), .objectName = QStringLiteral("cancelButton")},
                    {.text = QStringLiteral("Supprimer"),
                     .color = AppTheme::kAway,
                     .objectName = QStringLiteral("deleteButton")}});
    return d.exec() == 1;
}

} // namespace velorix
