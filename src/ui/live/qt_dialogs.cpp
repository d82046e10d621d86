// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/live/qt_dialogs.h"

#include "core/model/match_state.h"
#include "core/model/video_files.h"
#include "ui/live/associate_video_dialog.h"
#include "ui/live/live_style.h"
#include "ui/live/tagging_dialogs.h"
#include "ui/live/zone_pickers.h"
#include "ui/theme/plain_text.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

namespace velorix {

using namespace live_style;

namespace {
// Puts the questions of a match's flow to the coach as modal dialogs and turns each result into a
// plain answer for the caller. Simple questions go through ask(), whose callers read the number
// from exec() as the position of the pressed button in the list they passed, counted from 0;
// reordering buttons therefore means changing the comparison or switch that follows. Questions
// with a field add widgets to a ChoiceDialog, while players, zones and choice sets have dialog
// classes of their own. A method returns once its dialog has closed. Besides the parent, the one
// thing kept between calls is the path given to chooseOutside().
int ask(QWidget *parent, const QString &title, const QString &text, const QList<ChoiceDialog::Button> &buttons,
        bool dismissible = true)
{
    ChoiceDialog d(parent, title, text, buttons, dismissible);
    return d.exec();
}
} // namespace

// True for the second button (position 1), which stops the recording and keeps the video; "Rester"
// is position 0. The last argument turns off ask()'s dismissible parameter, which is true by
// default.
bool QtDialogs::askStopRecordingToLeave()
{
    return ask(m_parent, QStringLiteral("Un enregistrement est en cours."), QString(),
               {{QStringLiteral("Rester")}, {QStringLiteral("Arr\u00eater et garder la vid\u00e9o"), kPrimary, true}},
               false) == 1;
}

// canAttach decides both how many buttons there are and which is the default. With false, the list
// is "Supprimer" (0) and "Garder dans le dossier" (1), and the second is the default. With true,
// "Rattacher au match" is added as 2 and takes the default over, so exactly one button carries
// isDefault in both cases.
OrphanRecordingAnswer QtDialogs::askOrphanRecording(const QString &description, bool canAttach)
{
    QList<ChoiceDialog::Button> buttons = {{QStringLiteral("Supprimer"), kOrange},
                                           {.text = QStringLiteral("Garder dans le dossier"), .isDefault = !canAttach}};
    // Appending at the end leaves positions 0 and 1 as they were, so one switch serves both the
    // short and the long list.
    if (canAttach)
        buttons.append(
            {.text = QStringLiteral("Rattacher au match"), .color = kPrimary, .filled = true, .isDefault = true});
    // Closed without an answer: kept, and asked about again at the next start.
    switch (ask(m_parent, QStringLiteral("Une vid\u00e9o de match non rattach\u00e9e a \u00e9t\u00e9 trouv\u00e9e"),
                description, buttons)) {
    case 0:
        return OrphanRecordingAnswer::Delete;
    case 2:
        return OrphanRecordingAnswer::Attach;
    // "Garder dans le dossier", position 1, has no case of its own. It shares this branch with any
    // number not listed above, so an unexpected result keeps the recording.
    default:
        return OrphanRecordingAnswer::Keep;
    }
}

// Result 1 creates a separate match and 2 overwrites the existing one; 0 and every other number
// cancel. Overwriting thus depends on one exact value, which must move with its button if the list
// is reordered.
DuplicateAnswer QtDialogs::askDuplicate(const QString &home, const QString &away)
{
    // Both names go into a single arg() call, which fills the two markers in one pass. With
    // chained calls, a home team named "A%2" would have its own "%2" replaced by the away team's
    // name.
    const QString text =
        QStringLiteral("Un match \"%1\" vs \"%2\" existe d\u00e9j\u00e0 dans ta biblioth\u00e8que.\n\n"
                       "Veux-tu \u00e9craser ce match existant avec cette nouvelle saisie (par exemple "
                       "pour une analyse \u00e0 froid plus pr\u00e9cise), ou cr\u00e9er un match s\u00e9par\u00e9 ?")
            .arg(home, away);
    // The safe choice is the one Enter takes and the eye goes to; overwriting is never a default.
    switch (
        ask(m_parent, QStringLiteral("Match d\u00e9j\u00e0 existant"), text,
            {{QStringLiteral("Annuler")},
             {.text = QStringLiteral("Cr\u00e9er un nouveau"), .color = kPrimary, .filled = true, .isDefault = true},
             {QStringLiteral("\u00c9craser ce match"), kOrange}})) {
    case 1:
        return DuplicateAnswer::CreateNew;
    case 2:
        return DuplicateAnswer::Overwrite;
    default:
        return DuplicateAnswer::Cancel;
    }
}

// True means the interrupted match is to be resumed, which is position 1. "Ignorer", at position
// 0, gives false, and so does any other number.
bool QtDialogs::askRecover(const QString &text)
{
    // A stray key press keeps the match: Enter and Space take "Reprendre ce match".
    return ask(m_parent, QStringLiteral("Match interrompu d\u00e9tect\u00e9"), text,
               {{QStringLiteral("Ignorer (nouveau match)")},
                {.text = QStringLiteral("Reprendre ce match"), .color = kPrimary, .filled = true, .isDefault = true}},
               false) == 1;
}

// The three answers follow the button order: 0 deletes, 1 keeps the match aside, 2 resumes it.
// Keep is reached through the default branch, so that a number without a button leaves the match
// where it is.
SetAsideAnswer QtDialogs::askSetAside(const QString &text)
{
    switch (ask(m_parent, QStringLiteral("Match mis de c\u00f4t\u00e9"), text,
                {{QStringLiteral("Supprimer"), kOrange},
                 {QStringLiteral("Garder de c\u00f4t\u00e9")},
                 {.text = QStringLiteral("Reprendre"), .color = kPrimary, .filled = true, .isDefault = true}},
                false)) {
    case 0:
        return SetAsideAnswer::Delete;
    case 2:
        return SetAsideAnswer::Resume;
    default:
        return SetAsideAnswer::Keep;
    }
}

// Compares with 0, unlike most yes/no questions here, because "Remplacer" is the first button. The
// highlighted default is "Garder les deux" at position 1, which gives false, so Enter on the
// default does not replace the match.
bool QtDialogs::askReplaceImported()
{
    return ask(m_parent, QStringLiteral("Match d\u00e9j\u00e0 import\u00e9"),
               QStringLiteral("Ce match est d\u00e9j\u00e0 dans Mes matchs."),
               {{QStringLiteral("Remplacer"), kOrange},
                {.text = QStringLiteral("Garder les deux"), .color = kPrimary, .filled = true, .isDefault = true}},
               false) == 0;
}

// Nothing is stored here: the method reports the answer and the caller does the saving. Any result
// but 1 counts as using the name for this match alone.
bool QtDialogs::askRememberName(const QString &upperName)
{
    return ask(m_parent, QStringLiteral("M\u00e9moriser le nom ?"),
               QStringLiteral(
                   "Veux-tu enregistrer \u00ab %1 \u00bb comme nom de ton \u00e9quipe pour les prochains matchs ?")
                   .arg(upperName),
               {{QStringLiteral("Non, juste ce match")}, {QStringLiteral("Oui, m\u00e9moriser")}}) == 1;
}

void QtDialogs::showVideoAttachHint()
{
    // The sources the association offers on this machine.
    const QString sources =
        kYoutubeSupported ? QStringLiteral("fichier, YouTube ou direct") : QStringLiteral("fichier ou direct");
    // There is a single button and nothing to decide, so the number returned by ask() is dropped.
    ask(m_parent, QStringLiteral("Astuce : associer une vid\u00e9o"),
        QStringLiteral("Le t\u00e9l\u00e9chargement/l'association d'une vid\u00e9o (%1) se fait une fois le match "
                       "d\u00e9marr\u00e9, via l'ic\u00f4ne \U0001F3A5 en haut de l'\u00e9cran de match \u2014 elle "
                       "n'appara\u00eet pas encore sur cet \u00e9cran de configuration.")
            .arg(sources),
        {{QStringLiteral("Compris")}});
}

// True for position 1, "Terminer le match". The text comes from the caller and is shown as the
// body; the title and buttons are fixed here.
bool QtDialogs::confirmEndMatch(const QString &text)
{
    return ask(m_parent, QStringLiteral("Fin du match ?"), text,
               {{QStringLiteral("Annuler")}, {QStringLiteral("Terminer le match"), kAwayRed}}) == 1;
}

// The name filter is built from videoFilePatterns(), so the extensions offered are changed there
// and not in this method.
std::optional<QString> QtDialogs::pickVideoFile()
{
    const QString path = QFileDialog::getOpenFileName(m_parent, QStringLiteral("Choisir la vidéo du match"), QString(),
                                                      QStringLiteral("Vidéos (%1)").arg(videoFilePatterns()));
    // The file dialog returns an empty string when it is cancelled. Turning that into nullopt lets
    // callers test for a choice without knowing this convention.
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

std::optional<QString> QtDialogs::pickJsonFile()
{
    // std::exchange hands the stored path over and empties the member in the same step, so one
    // chooseOutside() answers one call. Without the reset, every later import would get the same
    // file again and the picker would not open.
    if (m_chosenOutside)
        return std::exchange(m_chosenOutside, std::nullopt);
    // Both cases of the extension: a file received as "MATCH.JSON" must be listed too.
    const QString path = QFileDialog::getOpenFileName(m_parent, QStringLiteral("Choisir le fichier re\u00e7u"),
                                                      QString(), QStringLiteral("Fichiers JSON (*.json *.JSON)"));
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

std::optional<AssociateVideoForm>
QtDialogs::askAssociateVideo(const AssociateVideoForm &initial,
                             const std::function<std::optional<QString>(const AssociateVideoForm &)> &check)
{
    // The caller's form is const and serves as the starting content. Edits live in the dialog and
    // reach the caller through the returned copy.
    AssociateVideoDialog d(m_parent, initial, check, *this);
    // Result 1 is the accepted form; any other result gives nullopt and the edits disappear with
    // the dialog.
    if (d.exec() != 1)
        return std::nullopt;
    return d.form();
}

// Tells two outcomes apart: nullopt when the coach declines to name the match, and a string when
// "Enregistrer" or Enter is used. That string can be empty, for instance when the field holds
// nothing but spaces, because trimming comes after the choice.
std::optional<QString> QtDialogs::askMatchName()
{
    ChoiceDialog d(
        m_parent, QStringLiteral("Match sauvegard\u00e9"),
        QStringLiteral(
            "Ce match a \u00e9t\u00e9 ajout\u00e9 \u00e0 \u00ab Mes matchs \u00bb. Tu peux lui donner un nom "
            "pour le retrouver facilement (facultatif)."),
        {{QStringLiteral("Sans nom")}, {QStringLiteral("Enregistrer")}});
    auto *field = new QLineEdit;
    field->setPlaceholderText(QStringLiteral("Ex : Orvane \u2013 La Ferri\u00e8re, J5"));
    d.contentLayout()->addWidget(field);
    // Enter in the field closes with 1, the number that stands for "Enregistrer", so both routes
    // pass the same test after exec(). If the button moved to another position, this number would
    // have to follow.
    QObject::connect(field, &QLineEdit::returnPressed, &d, [&d] { d.done(1); });
    // Focus is requested after the field has joined the dialog's layout, since it is the window
    // holding the field that remembers which widget gets the focus once shown.
    field->setFocus();
    if (d.exec() != 1)
        return std::nullopt;
    // The field belongs to the dialog, which is a local object and still exists after exec()
    // returns, so its text can be read here.
    return field->text().trimmed();
}

// CSV is 0 and PDF is 1. "Passer" is 2 and falls into the default branch with every other number,
// so no file format is picked without its own button.
ExportChoice QtDialogs::askExport()
{
    switch (
        ask(m_parent, QStringLiteral("Exporter le match ?"),
            QStringLiteral(
                "Tu peux enregistrer un r\u00e9capitulatif avant de continuer. Tu peux aussi passer cette \u00e9tape."),
            {{QStringLiteral("CSV")}, {QStringLiteral("PDF")}, {QStringLiteral("Passer")}})) {
    case 0:
        return ExportChoice::Csv;
    case 1:
        return ExportChoice::Pdf;
    default:
        return ExportChoice::Skip;
    }
}

// Only position 0 leads to the analysis; position 1 and any other number mean a new match.
NextStep QtDialogs::askNextStep()
{
    return ask(m_parent, QStringLiteral("Et maintenant ?"),
               QStringLiteral(
                   "Tu peux analyser ce match tout de suite (vid\u00e9o + actions), ou repartir sur un nouveau match."),
               {{QStringLiteral("Analyser le match")}, {QStringLiteral("Nouveau match"), kHomeGreen}}) == 0
               ? NextStep::Analyse
               : NextStep::NewMatch;
}

// Asks, but does not leave the match: true, for position 1, lets the caller go back to the home
// screen.
bool QtDialogs::confirmReturnHome()
{
    return ask(m_parent, QStringLiteral("Revenir \u00e0 l'accueil ?"),
               QStringLiteral(
                   "Le chronom\u00e8tre du match est encore en cours. Le match est sauvegard\u00e9 automatiquement : "
                   "tu pourras le reprendre depuis \u00ab Mes matchs \u00bb."),
               {{QStringLiteral("Annuler")}, {QStringLiteral("Revenir \u00e0 l'accueil"), kPrimary}}) == 1;
}

// The action that loses data is at position 1 and must be chosen explicitly; every other result
// means staying.
bool QtDialogs::confirmQuitUnsaved(const QString &text)
{
    return ask(m_parent, QStringLiteral("Quitter sans sauvegarde ?"), text,
               {{QStringLiteral("Rester")}, {QStringLiteral("Quitter quand m\u00eame"), kOrange}}) == 1;
}

// The clearing itself is left to the caller, which acts on true. The text promises that recorded
// matches are untouched, so it has to stay in line with what the caller erases.
bool QtDialogs::confirmClearTeams()
{
    return ask(m_parent, QStringLiteral("Tout effacer ?"),
               QStringLiteral(
                   "Les noms des deux \u00e9quipes et les num\u00e9ros de joueurs saisis sur cet \u00e9cran seront "
                   "effac\u00e9s. Tes matchs d\u00e9j\u00e0 enregistr\u00e9s dans \"Mes matchs\" ne sont pas "
                   "concern\u00e9s."),
               {{QStringLiteral("Annuler")}, {QStringLiteral("Tout effacer"), kOrange}}) == 1;
}

// Has no return value because the work happens inside the dialog: commit receives the typed text
// and the goalkeeper box, and answers nullopt when the player was taken or a reason when not. A
// refusal leaves the dialog open for another try, and "Annuler" closes it without calling commit.
void QtDialogs::showAddPlayerDialog(const QString &title, quint32 teamColor,
                                    const std::function<std::optional<QString>(const QString &, bool)> &commit)
{
    // The button list is empty because "Ajouter" must be able to leave the dialog open. The method
    // adds its own row of buttons further down and wires them by hand.
    ChoiceDialog d(m_parent, title, QString(), {});
    // The title label is found by its object name, so this line depends on ChoiceDialog creating a
    // QLabel named "dialogTitle".
    d.findChild<QLabel *>(QStringLiteral("dialogTitle"))
        ->setStyleSheet(QStringLiteral("color: %1;").arg(css(teamColor)));
    auto *caption = new PlainLabel(QStringLiteral("Num\u00e9ro du joueur"));
    caption->setObjectName(QStringLiteral("fieldLabel"));
    auto *field = new QLineEdit;
    field->setObjectName(QStringLiteral("playerNumberField"));
    // This hint selects a suitable on-screen keyboard but does not filter what is typed. commit
    // therefore receives raw text and has to deal with an empty or non-numeric entry.
    field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    auto *goalie = new QCheckBox(QStringLiteral("Gardien"));
    goalie->setObjectName(QStringLiteral("goalieBox"));
    goalie->setStyleSheet(QStringLiteral("QCheckBox:checked { color: %1; }").arg(css(kAmber)));
    // Why "Ajouter" did not close the dialog, under the field where the coach is looking.
    auto *refusal = new PlainLabel;
    refusal->setObjectName(QStringLiteral("addPlayerRefusal"));
    refusal->setWordWrap(true);
    refusal->setStyleSheet(QStringLiteral("color: %1; font-size: 14px; font-weight: 600;").arg(css(kAwayRed)));
    refusal->hide();
    d.contentLayout()->addWidget(caption);
    d.contentLayout()->addWidget(field);
    d.contentLayout()->addWidget(goalie);
    d.contentLayout()->addWidget(refusal);

    auto *row = new QHBoxLayout;
    row->addStretch(1);
    auto *cancel = new QPushButton(QStringLiteral("Annuler"));
    cancel->setObjectName(QStringLiteral("cancelAddPlayerButton"));
    cancel->setStyleSheet(ChoiceDialog::buttonStyle({QString()}));
    // Push buttons in a QDialog are auto-default unless told otherwise, and one that has the focus
    // takes over as the default button.
    cancel->setAutoDefault(false);
    auto *add = new QPushButton(QStringLiteral("Ajouter"));
    add->setObjectName(QStringLiteral("addPlayerButton"));
    add->setStyleSheet(ChoiceDialog::buttonStyle({QString(), teamColor, true}));
    // Enter, from the field or from the goalkeeper box, presses "Ajouter" (QDialog's default
    // button), never "Annuler".
    add->setDefault(true);
    row->addWidget(cancel);
    row->addWidget(add);
    d.contentLayout()->addLayout(row);

    QObject::connect(cancel, &QPushButton::clicked, &d, &QDialog::reject);
    // Capturing by reference works because exec() below keeps this function running for as long as
    // the button can be clicked, so commit and the local pointers still exist.
    QObject::connect(add, &QPushButton::clicked, &d, [&] {
        const std::optional<QString> why = commit(field->text(), goalie->isChecked());
        if (!why) {
            d.accept();
            return;
        }
        refusal->setText(*why);
        refusal->show();
        // Called after the refusal has its text and is visible, so that the new size takes the
        // extra lines into account.
        d.fitToContent();
        field->setFocus();
        // With the refused entry selected, the next key typed replaces it: after a refused "12",
        // typing 7 leaves "7" and not "127".
        field->selectAll();
    });
    field->setFocus();
    d.exec();
}

std::optional<int> QtDialogs::askPlayer(const QString &title, const QList<int> &roster, const QList<int> &goalkeepers,
                                        bool passivePlay)
{
    PlayerPickerDialog picker(title, roster, goalkeepers, passivePlay, m_parent);
    // The number returned by exec() is ignored. The answer is what the picker recorded, read from
    // the object after its event loop has ended.
    picker.exec();
    return picker.chosen();
}

std::optional<ShotLocation> QtDialogs::askShotLocation(const QString &kind, int player)
{
    // kind and player are passed on as context for the dialog; the answer is a location, or
    // nullopt when the dialog holds none.
    ShotCourtDialog dialog(kind, player, m_parent);
    dialog.exec();
    return dialog.location();
}

std::optional<QString> QtDialogs::askGoalZone(const QString &kind, int player)
{
    GoalZoneDialog dialog(kind, player, m_parent);
    dialog.exec();
    return dialog.zone();
}

std::optional<QString> QtDialogs::askTurnoverZone(int player)
{
    TurnoverZoneDialog dialog(player, m_parent);
    dialog.exec();
    return dialog.zone();
}

QString QtDialogs::askChoice(const ChoiceSet &choices)
{
    // The return type is a plain string, so there is no separate value for a dialog closed without
    // a choice: the caller gets whatever value() holds at that point.
    ChoiceSetDialog dialog(choices, m_parent);
    dialog.exec();
    return dialog.value();
}

// Returns the label as typed, without trimming, together with one colour of the palette. nullopt
// means the dialog ended with something other than 1, that is without "Ajouter" or Enter in the
// field.
std::optional<TaggingDialogs::NewCustomAction> QtDialogs::askNewCustomAction(const QList<quint32> &palette)
{
    ChoiceDialog d(m_parent, QStringLiteral("Nouvelle action personnalisée"), QString(),
                   {{QStringLiteral("Annuler")}, {QStringLiteral("Ajouter"), kPrimary, true}});
    auto *field = new QLineEdit;
    field->setObjectName(QStringLiteral("customActionLabel"));
    field->setPlaceholderText(QStringLiteral("Ex : Exclusion 2 min, Tir sur poteau…"));
    auto *caption = new PlainLabel(QStringLiteral("Couleur"));
    caption->setObjectName(QStringLiteral("fieldLabel"));
    auto *discs = new QHBoxLayout;
    discs->setSpacing(10);
    // A QButtonGroup is exclusive by default, so checking one disc unchecks the previous one.
    auto *group = new QButtonGroup(&d);
    for (int i = 0; i < palette.size(); ++i) {
        auto *disc = new QPushButton;
        disc->setObjectName(QStringLiteral("colorDisc"));
        disc->setCheckable(true);
        // The side of 32 and the radius of 16 in the style below go together: half the side is
        // what makes the square button a disc.
        disc->setFixedSize(32, 32);
        disc->setCursor(Qt::PointingHandCursor);
        disc->setAutoDefault(false);
        disc->setStyleSheet(QStringLiteral("QPushButton { background: %1; border: none; border-radius: 16px; }"
                                           "QPushButton:checked { border: 3px solid white; }")
                                .arg(css(palette[i])));
        // The disc's id is its index in the palette, which is how the checked disc is turned back
        // into a colour at the end. With the third disc checked, checkedId() is 2 and
        // palette.value(2) is its colour.
        group->addButton(disc, i);
        discs->addWidget(disc);
    }
    discs->addStretch(1);
    // Starts with the first colour chosen, so an answer has a colour even if no disc is touched.
    // button(0) is null for an empty palette, hence the test.
    if (QAbstractButton *first = group->button(0))
        first->setChecked(true);
    d.contentLayout()->addWidget(field);
    d.contentLayout()->addWidget(caption);
    d.contentLayout()->addLayout(discs);
    QObject::connect(field, &QLineEdit::returnPressed, &d, [&d] { d.done(1); });
    field->setFocus();
    if (d.exec() != 1)
        return std::nullopt;
    // With an empty palette checkedId() is -1, and value() then returns 0 where operator[] would
    // be out of range.
    return NewCustomAction{field->text(), palette.value(group->checkedId())};
}

// True for position 1, "Supprimer"; the deletion is the caller's to carry out.
bool QtDialogs::confirmDeleteCustomAction(const QString &text)
{
    return ask(m_parent, QStringLiteral("Supprimer cette action ?"), text,
               {{QStringLiteral("Annuler")}, {QStringLiteral("Supprimer"), kAwayRed}}) == 1;
}

bool QtDialogs::askImportReceived(const QString &fileName, bool customActions)
{
    // The flag changes the wording and not the meaning of the answer: in both versions position 1
    // is the import and any other result declines it.
    if (customActions)
        return ask(m_parent, QStringLiteral("Actions personnalis\u00e9es re\u00e7ues"),
                   QStringLiteral("Ajouter les actions de \u00ab %1 \u00bb aux tiennes ?").arg(fileName),
                   {{QStringLiteral("Annuler")}, {QStringLiteral("Importer ces actions"), kPrimary, true}}) == 1;
    return ask(m_parent, QStringLiteral("Match re\u00e7u"),
               QStringLiteral("Ajouter \u00ab %1 \u00bb \u00e0 Mes matchs ?").arg(fileName),
               {{QStringLiteral("Annuler")}, {QStringLiteral("Importer ce match"), kPrimary, true}}) == 1;
}

} // namespace velorix
