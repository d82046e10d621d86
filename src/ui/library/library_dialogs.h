// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>

class QWidget;

namespace velorix {

// "Nommer ce match": the field's text, trimmed, for "Enregistrer" (also when empty); nothing for
// "Annuler" or a dismissal.
std::optional<QString> askMatchLabel(QWidget *parent, const QString &current);

// "Supprimer ce match ?" with `question` under it; true only for "Supprimer".
bool confirmDeleteMatch(QWidget *parent, const QString &question);

} // namespace velorix
