// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/match/custom_actions_part.h"

#include "core/model/action_catalogue.h"
#include "core/storage/atomic_file.h"
#include "core/storage/custom_actions_file.h"
#include "core/storage/snapshot_error.h"

#include <QDebug>
#include <QFileInfo>
#include <QPointer>
#include <algorithm>

namespace velorix {

// Keeps the match state's list of custom actions in step with its store file. Loading replaces the
// list in memory. Adding and deleting first ask through the dialogs, then edit the list, call the
// change callback and write the whole list back. Since the write comes last, a failed one leaves
// the edit in memory for the session. Without dialogs, adding and deleting do nothing.
const QList<quint32> &customActionPalette()
{
    static const QList<quint32> palette = {0xFF2E7DD7, 0xFFFFC107, 0xFF2ECC71, 0xFFE74C3C, 0xFF9B59B6, 0xFF607D8B};
    return palette;
}

CustomActionsPart::CustomActionsPart(MatchState &s, MessagePort &messages, TaggingDialogs *dialogs,
                                     AutosavePart &autosave, std::function<void()> changed)
    : m_match(s), m_messages(messages), m_dialogs(dialogs), m_autosave(autosave), m_changed(std::move(changed))
{
}

void CustomActionsPart::loadCustomActions()
{
    const QString path = m_autosave.appDataDir().customActionsFile();
    if (!QFileInfo::exists(path))
        return;
    try {
        // The assignment happens only once the read has returned, so an exception leaves the
        // current list and skips the callback.
        m_match.customActions = readCustomActions(path);
        m_changed();
    } catch (const SnapshotError &e) {
        qWarning().noquote() << QStringLiteral("Actions personnalisées illisibles (ignorées) : ") +
                                    QString::fromStdString(e.what());
        // Only a SnapshotError moves the file away; after any other exception it stays in place
        // and the next load tries it again.
        moveAsideDamaged(path);
    } catch (const std::exception &e) {
        qWarning().noquote() << QStringLiteral("Actions personnalisées illisibles (ignorées) : ") +
                                    QString::fromStdString(e.what());
    }
}

void CustomActionsPart::saveCustomActions()
{
    try {
        writeCustomActions(m_autosave.appDataDir().customActionsFile(), m_match.customActions);
    } catch (const std::exception &e) {
        qWarning().noquote() << QStringLiteral("Sauvegarde des actions personnalisées échouée : ") +
                                    QString::fromStdString(e.what());
    }
}

void CustomActionsPart::showAddCustomActionDialog()
{
    if (!m_dialogs)
        return;
    // This object may be destroyed while the dialog is open, so the guard is tested before any
    // member is used again.
    QPointer<CustomActionsPart> self(this);
    const auto answer = m_dialogs->askNewCustomAction(customActionPalette());
    if (!self || !answer)
        return;
    // Outer spaces are dropped before the checks and the id: " Tir " becomes "Tir", and a label of
    // spaces alone adds nothing.
    const QString label = answer->label.trimmed();
    if (label.isEmpty())
        return;
    // Case is ignored among custom labels: with "Tir" in the list, "tir" is refused.
    const bool taken =
        isBuiltInActionName(label) ||
        std::any_of(m_match.customActions.cbegin(), m_match.customActions.cend(),
                    [&label](const CustomActionMeta &a) { return a.label.toLower() == label.toLower(); });
    if (taken) {
        m_messages.showMessage(QStringLiteral("« %1 » existe déjà.").arg(label), 3000);
        return;
    }
    m_match.customActions.append({CustomActionMeta::idForLabel(label), label, answer->color});
    m_changed();
    saveCustomActions();
}

// Only the list of offered actions is edited; the events already recorded are not touched.
void CustomActionsPart::confirmDeleteCustomAction(const CustomActionMeta &action)
{
    if (!m_dialogs)
        return;
    QPointer<CustomActionsPart> self(this);
    const bool confirmed = m_dialogs->confirmDeleteCustomAction(
        QStringLiteral("« %1 » ne sera plus proposée pour taguer, mais les actions déjà enregistrées avec dans tes "
                       "matchs restent inchangées.")
            .arg(action.label));
    if (!self || !confirmed)
        return;
    m_match.customActions.removeIf([&](const CustomActionMeta &a) { return a.id == action.id; });
    m_changed();
    saveCustomActions();
}

} // namespace velorix
