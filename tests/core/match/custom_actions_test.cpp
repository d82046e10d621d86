// SPDX-License-Identifier: GPL-3.0-or-later
// The user's own actions: added, refused, deleted, kept in their store file.

#include "core/match/custom_actions_part.h"
#include "core/storage/custom_actions_file.h"
#include "live_flow_fixture.h"
#include "support/file_helpers.h"

#include <QDir>
#include <QFile>

namespace velorix::testing {
namespace {

// Adding goes through the same dialog call as in the app, with the fake's answer prepared
// beforehand. Tests then compare three places: the list in the state, the store file, and the
// questions and messages shown.
class CustomActions : public LiveFlow {
protected:
    CustomActionsPart &part() { return rig.state->customActions(); }
    // The live list, open to changes: clearing it empties the memory and leaves the store file as
    // it is.
    QList<CustomActionMeta> &list() { return rig.s().customActions; }
    QString storeFile() const { return rig.state->autosave().appDataDir().customActionsFile(); }
    void add(const QString &typed, quint32 color = 0xFF2E7DD7)
    {
        // The answer must be in place before the call, which reads it at once: the list is already
        // up to date when add returns.
        rig.dialogs.newCustomActionAnswer = TaggingDialogs::NewCustomAction{typed, color};
        part().showAddCustomActionDialog();
    }
};

TEST_F(CustomActions, AddedTrimmedOnceWhateverTheCaseAndStored)
{
    add(QStringLiteral("  Tir sur poteau "), 0xFF9B59B6);
    ASSERT_EQ(list().size(), 1);
    EXPECT_EQ(list()[0].id, QStringLiteral("\U0001F3F7\uFE0F Tir sur poteau"));
    EXPECT_EQ(list()[0].label, QStringLiteral("Tir sur poteau"));
    EXPECT_EQ(list()[0].colorValue, 0xFF9B59B6u);
    EXPECT_EQ(rig.dialogs.asked.last(), QStringLiteral("newCustomAction:6"));

    add(QStringLiteral("TIR SUR POTEAU"));
    ASSERT_EQ(rig.messages.shown.size(), 1u);
    EXPECT_EQ(rig.messages.shown[0].text, QStringLiteral("\u00ab TIR SUR POTEAU \u00bb existe d\u00e9j\u00e0."));
    // The app's own actions' names are taken too.
    add(QStringLiteral(" but "));
    add(QStringLiteral("Temps mort"));
    EXPECT_EQ(rig.messages.texts().mid(1),
              (QStringList{QStringLiteral("\u00ab but \u00bb existe d\u00e9j\u00e0."),
                           QStringLiteral("\u00ab Temps mort \u00bb existe d\u00e9j\u00e0.")}));
    rig.messages.shown.resize(1);
    add(QStringLiteral("   ")); // blank: nothing, silently
    rig.dialogs.newCustomActionAnswer.reset();
    part().showAddCustomActionDialog(); // "Annuler"
    EXPECT_EQ(list().size(), 1);
    EXPECT_EQ(rig.messages.shown.size(), 1u);
    EXPECT_EQ(readCustomActions(storeFile()), list());
}

TEST_F(CustomActions, DeletedOnlyWhenConfirmedAndBackWithTheSameId)
{
    add(QStringLiteral("Tir"));
    add(QStringLiteral("Tir sur poteau"), 0xFFE74C3C);
    const CustomActionMeta tir = list()[0];

    rig.dialogs.deleteCustomActionAnswer = false;
    part().confirmDeleteCustomAction(tir);
    EXPECT_EQ(list().size(), 2);
    EXPECT_EQ(rig.dialogs.asked.last(),
              QStringLiteral("deleteCustomAction:\u00ab Tir \u00bb ne sera plus propos\u00e9e pour taguer, mais les "
                             "actions d\u00e9j\u00e0 enregistr\u00e9es avec dans tes matchs restent inchang\u00e9es."));

    // While "Tir" comes first, an event of "Tir sur poteau" is shown as "Tir": titles are
    // matched by their beginning, in list order.
    const MatchEvent poteau({.team = kTeamHome, .playerNumber = 9, .actionTitle = list()[1].id});
    EXPECT_EQ(rig.state->display().eventColor(poteau), tir.colorValue);

    rig.dialogs.deleteCustomActionAnswer = true;
    part().confirmDeleteCustomAction(tir);
    ASSERT_EQ(list().size(), 1);
    EXPECT_EQ(rig.state->display().eventColor(poteau), 0xFFE74C3Cu);
    EXPECT_EQ(readCustomActions(storeFile()).size(), 1);

    add(QStringLiteral("Tir"));
    EXPECT_EQ(list().last().id, tir.id);
}

TEST_F(CustomActions, TheStoreFileIsAllOrNothingAndNeverDestroyed)
{
    // A good file is loaded at start-up.
    writeCustomActions(storeFile(), {{CustomActionMeta::idForLabel(QStringLiteral("Passe d\u00e9cisive")),
                                      QStringLiteral("Passe d\u00e9cisive"), 0xFF2ECC71}});
    rig.state->startup();
    ASSERT_EQ(list().size(), 1);

    // One malformed element: nothing loaded, and the file kept aside for the user.
    const QByteArray bad = R"([{"id":"🏷️ A","label":"A","colorValue":4281236951},{"id":"🏷️ B","label":"B"}])";
    // Replaces the good store file. The first element of the new content is complete, but the
    // second has no colorValue, and that one gap must reject both.
    QFile f(storeFile());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bad);
    // Closed before loading, or the bytes could still sit in the buffer of f.
    f.close();
    // Drops the action loaded at start-up, so that an empty list afterwards means the load brought
    // nothing in.
    list().clear();
    part().loadCustomActions();
    EXPECT_TRUE(list().isEmpty());
    const QStringList aside = QDir(rig.state->autosave().appDataDir().path())
                                  .entryList({QStringLiteral("custom_actions.damaged-*.json")}, QDir::Files);
    ASSERT_EQ(aside.size(), 1);
    // Adding writes the store file anew. Had the damaged one not been moved away, this is where
    // its content would be lost.
    add(QStringLiteral("C"));
    EXPECT_EQ(readWholeFile(rig.state->autosave().appDataDir().filePath(aside[0])), bad);
    EXPECT_EQ(readCustomActions(storeFile()).size(), 1);
}

} // namespace
} // namespace velorix::testing
