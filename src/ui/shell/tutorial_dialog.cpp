// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shell/tutorial_dialog.h"

#include "core/model/match_state.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/material_icons.h"
#include "ui/theme/plain_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

namespace velorix {

namespace {

// Presents a guided tour as a dialog whose pages share one set of widgets. The constructor builds
// the widgets, has holdSizeAcrossSteps() run through all the steps to find the largest sizes, then
// returns to the first one. From there the buttons call showStep() with a neighbour of m_step, and
// showStep() refills the counter, icon, texts and buttons from the kSteps table. The setup step
// also takes in the list of video sources, which is computed once, at construction.
struct TutorialStep {
    // Icon name passed to MaterialIcons. showStep() reads it as Latin-1, unlike the two texts
    // below, which are read as UTF-8.
    const char *icon;
    const char *title;
    // Plain text: showStep() escapes it before display, so a tag written here would appear
    // literally on the page.
    const char *text;
};

// The order is the order of the tour, and the position matters: showStep() fills in %1 for index 1
// only, so a step inserted before the setup step means changing that test. The array size comes
// from kStepCount; with fewer entries than that, the remaining steps would hold null strings and
// show as blank pages.
const std::array<TutorialStep, TutorialDialog::kStepCount> kSteps{{
    {"sports_handball", "Bienvenue dans Velorix",
     "Velorix t'aide à suivre un match de handball en direct : buts, tirs, pertes de balle, arrêts, fautes... et "
     "à en tirer des statistiques et une vidéo exploitable. Ce petit tour fait le tour des grandes étapes, écran "
     "par écran."},
    {"settings", "Configurer le match",
     // %1: the sources this machine offers (tutorialVideoSources).
     "Avant de lancer, choisis la source vidéo (%1), les effectifs des deux équipes "
     "et la durée d'une période. Tu peux aussi basculer sur 3 tiers-temps au lieu des 2 mi-temps classiques "
     "(format jeunes)."},
    {"touch_app", "Saisir les actions en direct",
     "Pendant le match, tape le bouton de l'action (But, Tir raté, Perte de balle, Arrêt, Interception, Faute) "
     "puis le numéro du joueur concerné. Pour une perte de balle collective (jeu passif), un bouton dédié évite "
     "d'avoir à désigner un joueur précis."},
    {"gps_fixed", "Terrain de tir",
     "Sur un but ou un tir raté, tape l'endroit du tir sur le demi-terrain affiché : la zone est déduite "
     "automatiquement. Par défaut, le tir compte en Attaque placée — touche Contre-attaque seulement si c'est le "
     "cas."},
    {"timer", "Mi-temps / tiers-temps",
     "Le bouton en haut déclenche la pause (mi-temps, ou fin de tiers-temps selon le format choisi) et propose un "
     "topo audio des stats de la période qui vient de se terminer."},
    {"bar_chart", "Bilan du match",
     "À tout moment, consulte le résumé complet : stats d'équipe par période, détail par gardien (arrêts, buts "
     "encaissés, zone à travailler) et détail par joueur."},
    {"insert_chart", "Statistiques visuelles & carte de tirs",
     "Des graphiques (buteurs, efficacité par zone, timeline) et une carte de tirs filtrable par équipe ou par "
     "joueur pour visualiser où ça marque et où ça rate."},
    {"folder", "Mes matchs",
     "Chaque match peut être sauvegardé dans la bibliothèque pour être repris ou consulté plus tard, sans rien "
     "perdre en cas de fermeture accidentelle de l'appli."},
    {"leaderboard", "Statistiques de saison",
     "Cumule les stats sur plusieurs matchs : par joueur, ou vue Équipe (victoires/nuls/défaites, buts, filtre "
     "par adversaire)."},
    {"movie_filter", "Analyse vidéo",
     "Si une vidéo est chargée, retrouve chaque action reliée à son instant exact, filtre par type d'action ou "
     "par joueur, et génère les temps forts automatiquement. Une action mal placée (deux actions trop "
     "rapprochées) se recale avec l'icône 📅."},
    {"bookmark", "Séquences de jeu",
     "Isole une défense à retenir, une combinaison d'attaque : marque un début et une fin dans la vidéo, "
     "étiquette la séquence (Défense, Attaque, Transition, ou libre), puis retrouve-la triée par étiquette. "
     "L'icône crayon renomme une étiquette entière ou une seule séquence, pour distinguer par exemple deux "
     "« Défense »."},
    {"gesture", "Dessin sur vidéo",
     "Trace une flèche ou un trait libre sur l'image pour montrer un déplacement ou un schéma — pendant la "
     "lecture, ou au marquage d'une séquence pour que le dessin suive tout le clip à la relecture."},
    {"picture_as_pdf", "Export",
     "Génère un rapport PDF complet (toutes les stats du match) ou exporte le détail brut en CSV, à partager ou "
     "archiver."},
}};

// Serves both as the fixed width of the title and text labels and as the width at which their
// heights are measured. The two uses must agree, or the measured heights would not match the real
// wrapping.
constexpr int kContentWidth = 380;

// Changes one colour role in a copy of the widget's palette, so the other roles keep their values.
void setForeground(QWidget *w, QRgb argb)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, AppTheme::color(argb));
    w->setPalette(pal);
}

} // namespace

// Builds the list in a fixed order, then joins the last entry with "ou" and the others with
// commas. With both flags set, "Caméra" is taken off the end and the result is "Fichier, Live,
// YouTube ou Caméra"; with neither, it is "Fichier ou Live".
QString tutorialVideoSources(bool youtube, bool camera)
{
    QStringList sources = {QStringLiteral("Fichier"), QStringLiteral("Live")};
    if (youtube)
        sources << QStringLiteral("YouTube");
    if (camera)
        sources << QStringLiteral("Caméra");
    // The two sources that are present in every case mean that takeLast() never meets an empty
    // list and that at least one entry is left to join.
    const QString last = sources.takeLast();
    return sources.join(QStringLiteral(", ")) + QStringLiteral(" ou ") + last;
}

// m_videoSources is set in the initialiser list because the measuring pass below already shows the
// setup step, whose text, and so whose height, depends on it.
TutorialDialog::TutorialDialog(QWidget *parent, bool cameraOffered)
    : ThemedDialog(parent), m_videoSources(tutorialVideoSources(kYoutubeSupported, cameraOffered))
{
    card()->setProperty("surface", "field");
    setDismissible(true);
    setWindowTitle(QStringLiteral("Tutoriel"));

    auto *layout = new QVBoxLayout(card());
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(16);
    layout->setSizeConstraint(QLayout::SetFixedSize); // follows each step's text length

    auto *titleRow = new QHBoxLayout;
    m_counter = new PlainLabel(this);
    m_counter->setFont(AppTheme::textFont(13));
    setForeground(m_counter, AppTheme::kMuted);
    auto *skip = new QPushButton(QStringLiteral("Passer"), this);
    skip->setProperty("variant", "text");
    // Leaving early rejects the dialog, while finishing the last step accepts it.
    connect(skip, &QPushButton::clicked, this, &QDialog::reject);
    titleRow->addWidget(m_counter);
    titleRow->addStretch();
    titleRow->addWidget(skip);
    layout->addLayout(titleRow);

    auto *content = new QVBoxLayout;
    content->setSpacing(0);
    m_icon = new PlainLabel(this);
    m_icon->setAlignment(Qt::AlignCenter);
    m_title = new PlainLabel(this);
    m_title->setFont(AppTheme::textFont(18, QFont::Bold));
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setWordWrap(true);
    m_title->setFixedWidth(kContentWidth);
    // QLabel knows line height only through rich text; the steps' texts go in escaped.
    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("tutorialText"));
    m_text->setFont(AppTheme::textFont(14));
    m_text->setTextFormat(Qt::RichText);
    m_text->setWordWrap(true);
    // A fixed width makes the text wrap the same way on each page, leaving only the height to vary
    // from step to step.
    m_text->setFixedWidth(kContentWidth);
    setForeground(m_text, AppTheme::kMuted);
    content->addWidget(m_icon, 0, Qt::AlignHCenter);
    content->addSpacing(14);
    content->addWidget(m_title, 0, Qt::AlignHCenter);
    content->addSpacing(10);
    content->addWidget(m_text, 0, Qt::AlignHCenter);
    layout->addLayout(content);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    m_previous = new QPushButton(QStringLiteral("Précédent"), this);
    m_previous->setProperty("variant", "text");
    m_previous->setProperty("tone", "blue");
    connect(m_previous, &QPushButton::clicked, this, [this] { showStep(m_step - 1); });
    // Created without a label: showStep() sets it, since the wording changes on the last step.
    m_next = new QPushButton(this);
    m_next->setProperty("variant", "filled");
    m_next->setProperty("tone", "amber");
    // Lets the Enter key move the tour forward.
    m_next->setDefault(true);
    connect(m_next, &QPushButton::clicked, this, [this] {
        // m_step counts from 0: on the 13th page it is 12, and 12 + 1 >= 13 closes the dialog
        // instead of moving on.
        if (m_step + 1 >= kStepCount)
            accept();
        else
            showStep(m_step + 1);
    });
    buttons->addWidget(m_previous);
    buttons->addWidget(m_next);
    layout->addLayout(buttons);

    // Has to come after the widgets have their fonts and widths, because it measures them. It
    // leaves the last step showing, hence the return to step 0 right after it.
    holdSizeAcrossSteps();
    showStep(0);
}

// Shows each step in turn and keeps the greatest title height, text height and button width, then
// applies them once the loop is over. The dialog is polished first, so that the style's effect on
// fonts and sizes is in place before anything is measured.
void TutorialDialog::holdSizeAcrossSteps()
{
    // One size for every step, that of the longest texts, so that the card stays centred
    // where it opened and its buttons do not move from one step to the next.
    ensurePolished();
    int titleHeight = 0;
    int textHeight = 0;
    int nextWidth = 0;
    for (int i = 0; i < kStepCount; ++i) {
        showStep(i);
        titleHeight = std::max(titleHeight, m_title->heightForWidth(kContentWidth));
        textHeight = std::max(textHeight, m_text->heightForWidth(kContentWidth));
        // The button has two possible labels, "Suivant" and "Terminer"; the wider one decides.
        nextWidth = std::max(nextWidth, m_next->sizeHint().width());
    }
    m_title->setFixedHeight(titleHeight);
    // With a shared height, centring vertically would start short texts lower than long ones.
    // Aligned to the top, a 100 px text in a 140 px label leaves its 40 spare pixels below.
    m_title->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_text->setFixedHeight(textHeight);
    m_text->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_next->setMinimumWidth(nextWidth);
    // "Précédent" keeps its place when hidden on the first step.
    QSizePolicy keep = m_previous->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    m_previous->setSizePolicy(keep);
}

// The one place that changes m_step, so the counter, the contents and the buttons stay in
// agreement. It is used for the measuring pass as well as for moving between pages.
void TutorialDialog::showStep(int index)
{
    // An index out of range stops at the nearest end: -1 gives 0 and 13 gives 12, so the table
    // lookup below stays within bounds.
    m_step = std::clamp(index, 0, kStepCount - 1);
    const TutorialStep &step = kSteps[size_t(m_step)];
    m_counter->setText(QStringLiteral("%1 / %2").arg(QString::number(m_step + 1), QString::number(kStepCount)));
    m_icon->setPixmap(MaterialIcons::pixmap(QString::fromLatin1(step.icon), AppTheme::color(AppTheme::kAccent), 44));
    m_title->setText(QString::fromUtf8(step.title));
    QString text = QString::fromUtf8(step.text);
    // Limited to the text that contains %1, because QString::arg() logs a warning when it finds no
    // place marker.
    if (m_step == 1)
        text = text.arg(m_videoSources);
    // Escaping comes after the sources have been inserted, so they are covered too, and before the
    // text enters the paragraph markup, whose own tags must stay active.
    m_text->setText(QStringLiteral("<p align=\"center\" style=\"line-height:140%\">%1</p>").arg(text.toHtmlEscaped()));
    m_previous->setVisible(m_step > 0);
    m_next->setText(m_step + 1 == kStepCount ? QStringLiteral("Terminer") : QStringLiteral("Suivant"));
}

// The dialog lives on the heap because open() returns while it is still showing. With
// WA_DeleteOnClose it deletes itself once closed, whichever button ended the tour.
void showTutorial(QWidget *parent, bool cameraOffered)
{
    auto *dialog = new TutorialDialog(parent, cameraOffered);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

} // namespace velorix
