// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/match/autosave_part.h"
#include "core/model/match_state.h"
#include "core/ports/dialog_ports.h"
#include "core/ports/screen_ports.h"

#include <QObject>
#include <functional>

namespace velorix {

// The colours offered for a new custom action, the first chosen at first.
const QList<quint32> &customActionPalette();

// The user's own actions: kept in their own file, for every match of the installation.
class CustomActionsPart final : public QObject {
    Q_OBJECT
public:
    CustomActionsPart(MatchState &s, MessagePort &messages, TaggingDialogs *dialogs, AutosavePart &autosave,
                      std::function<void()> changed);

    // Replaces the list by the store file's; a file that cannot be read leaves the list as it
    // is, and one that cannot be decoded is set aside so that the next save does not destroy it.
    void loadCustomActions();
    // Writes the list over the store file; a failure goes to the debug log only.
    void saveCustomActions();
    void showAddCustomActionDialog();
    void confirmDeleteCustomAction(const CustomActionMeta &action);

private:
    MatchState &m_match;
    MessagePort &m_messages;
    TaggingDialogs *m_dialogs;
    AutosavePart &m_autosave;
    std::function<void()> m_changed;
};

} // namespace velorix
