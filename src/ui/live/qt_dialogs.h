// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/ports/dialog_ports.h"
#include "core/ports/file_ports.h"
#include "ui/theme/choice_dialog.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class QVBoxLayout;

namespace velorix {

// The flows' dialogs as modal Qt dialogs over the live screen.
class QtDialogs final : public LaunchDialogs,
                        public EndDialogs,
                        public SetupDialogs,
                        public TaggingDialogs,
                        public FilePicker,
                        public AssociateVideoDialogs,
                        public RecordingLeaveDialogs,
                        public OrphanRecordingDialogs {
public:
    bool askStopRecordingToLeave() override;
    OrphanRecordingAnswer askOrphanRecording(const QString &description, bool canAttach) override;
    explicit QtDialogs(QWidget *parent) : m_parent(parent) {}

    DuplicateAnswer askDuplicate(const QString &home, const QString &away) override;
    bool askRecover(const QString &text) override;
    SetAsideAnswer askSetAside(const QString &text) override;
    bool askReplaceImported() override;
    bool askRememberName(const QString &upperName) override;
    void showVideoAttachHint() override;

    bool confirmEndMatch(const QString &text) override;
    std::optional<QString> askMatchName() override;
    std::optional<QString> pickVideoFile() override;
    std::optional<QString> pickJsonFile() override;
    std::optional<AssociateVideoForm>
    askAssociateVideo(const AssociateVideoForm &initial,
                      const std::function<std::optional<QString>(const AssociateVideoForm &)> &check) override;
    ExportChoice askExport() override;
    NextStep askNextStep() override;
    bool confirmReturnHome() override;
    bool confirmQuitUnsaved(const QString &text) override;

    bool confirmClearTeams() override;
    // Returns nothing itself: the entered text and a flag leave through commit, whose optional
    // text comes back to the dialog.
    void showAddPlayerDialog(const QString &title, quint32 teamColor,
                             const std::function<std::optional<QString>(const QString &, bool)> &commit) override;

    std::optional<int> askPlayer(const QString &title, const QList<int> &roster, const QList<int> &goalkeepers,
                                 bool passivePlay) override;
    std::optional<ShotLocation> askShotLocation(const QString &kind, int player) override;
    std::optional<QString> askGoalZone(const QString &kind, int player) override;
    std::optional<QString> askTurnoverZone(int player) override;
    QString askChoice(const ChoiceSet &choices) override;
    std::optional<NewCustomAction> askNewCustomAction(const QList<quint32> &palette) override;
    bool confirmDeleteCustomAction(const QString &text) override;

    // A file handed to the window from outside: true when the coach wants it imported, a
    // match into "Mes matchs" or custom actions into their own.
    bool askImportReceived(const QString &fileName, bool customActions);
    // The file the coach chose outside the app (in the file manager): the next pickJsonFile()
    // answers it without opening the picker, so that it is imported as a picked one would be.
    void chooseOutside(const QString &path) { m_chosenOutside = path; }

private:
    QPointer<QWidget> m_parent;
    std::optional<QString> m_chosenOutside;
};

} // namespace velorix
