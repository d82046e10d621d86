#pragma once

#include "core/match/ports.h"
#include "core/match/sync_part.h"
#include "ui/theme/themed_dialog.h"

#include <QList>
#include <QPointer>
#include <QWidget>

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
    };

    ChoiceDialog(QWidget *parent, const QString &title, const QString &text, const QList<Button> &buttons,
                 bool dismissible = true);
    QVBoxLayout *contentLayout() const { return m_content; }
    void reject() override;
    void setVisible(bool visible) override;

protected:
    // As tall as the content needs; again after the content changed while shown.
    void fitToContent();

private:
    QVBoxLayout *m_content;
};

// The flows' dialogs as modal Qt dialogs over the live screen.
class QtDialogs final : public LaunchDialogs,
                        public EndDialogs,
                        public SetupDialogs,
                        public TaggingDialogs,
                        public FilePicker,
                        public AssociateVideoDialogs {
public:
    explicit QtDialogs(QWidget *parent) : m_parent(parent) {}

    DuplicateAnswer askDuplicate(const QString &home, const QString &away) override;
    bool askRecover(const QString &text) override;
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

    bool confirmClearTeams() override;
    void showAddPlayerDialog(const QString &title, quint32 teamColor,
                             const std::function<bool(const QString &, bool)> &commit) override;

    std::optional<int> askPlayer(const QString &title, const QList<int> &roster, const QList<int> &goalkeepers,
                                 bool passivePlay) override;
    std::optional<ShotLocation> askShotLocation(const QString &kind, int player) override;
    std::optional<QString> askGoalZone(const QString &kind, int player) override;
    std::optional<QString> askTurnoverZone(int player) override;
    QString askChoice(const ChoiceSet &choices) override;
    std::optional<NewCustomAction> askNewCustomAction(const QList<quint32> &palette) override;
    bool confirmDeleteCustomAction(const QString &text) override;

private:
    QPointer<QWidget> m_parent;
};

} // namespace velorix
