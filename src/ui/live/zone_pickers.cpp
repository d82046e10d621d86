// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/live/zone_pickers.h"

#include "ui/live/live_style.h"
#include "ui/theme/plain_text.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace velorix {

using namespace live_style;

namespace {
// Lets the user pick where something happened, in modal dialogs that share one frame: title, hint,
// a body, a line naming the zone and a row of buttons. ZonePickerDialog builds the frame, and each
// derived dialog fills the body with a court picture or a goal grid. A tap or click updates the
// zone line and enables the validate button; the result member is only written when a button that
// accepts is pressed. Leaving through the skip button therefore leaves the result unset, whatever
// was tapped before.
constexpr QRgb kPickerBlue = 0xFF2E7DD7;
constexpr QRgb kNoneGrey = 0xFF9DB3D4;
constexpr QRgb kCellFill = 0xFF19376D;

// Only the filled style has a disabled look, because the filled validate buttons are the ones that
// start disabled.
QString buttonStyle(bool filled)
{
    if (filled)
        return QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 18px;"
                              " padding: 8px 18px; font-weight: 700; }"
                              "QPushButton:disabled { background: %2; color: %3; }")
            .arg(css(kPickerBlue), css(kField), css(kMuted));
    return QStringLiteral("QPushButton { background: transparent; color: %1; border: 1px solid %2;"
                          " border-radius: 18px; padding: 8px 14px; font-weight: 600; }")
        .arg(css(kText), css(kMuted));
}
} // namespace

CourtPicture::CourtPicture(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("courtPicture"));
    setCursor(Qt::CrossCursor);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Tells layouts to ask for a height that suits the width, so the court can keep its
    // proportions.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void CourtPicture::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath rounded;
    rounded.addRoundedRect(QRectF(rect()), 12, 12);
    // Clips the court and the tap marker alike to the rounded corners.
    p.setClipPath(rounded);
    paintCourt(p, size());
    if (m_tap) {
        // The tap is kept in stored coordinates, not pixels, and converted for the current size at
        // each paint. The marker thus stays on the same spot of the court when the widget is
        // resized.
        const QPointF at = pictureFromMetres(metresFromStored(m_tap->stored.x(), m_tap->stored.y()), size());
        // fromRgba() keeps the alpha byte, which the QColor constructor for QRgb ignores. 0x59 is
        // 89 of 255, about 35 % opaque, so the court shows through the marker.
        p.setBrush(QColor::fromRgba(0x59FFC107));
        p.setPen(QPen(argb(kAmber), 2));
        p.drawEllipse(at, 9, 9);
    }
}

// Each press replaces the previous tap. m_tap is set before the signal goes out, so a slot may
// already read tap().
void CourtPicture::mousePressEvent(QMouseEvent *event)
{
    m_tap = courtTap(event->position(), size());
    update();
    emit tapped(*m_tap);
}

// Sets up the parts all the dialogs share. The zone line is created but not placed: each derived
// constructor adds it to body() beneath its own picture, so it always follows what the user taps.
ZonePickerDialog::ZonePickerDialog(const QString &title, const QString &hint, int width, QWidget *parent)
    : ThemedDialog(parent)
{
    setWindowTitle(title);
    card()->setFixedWidth(width);
    auto *root = new QVBoxLayout(card());
    root->setContentsMargins(16, 18, 16, 16);
    root->setSpacing(12);
    root->addWidget(centredDialogTitle(title, 17));
    auto *hintLabel = new PlainLabel(hint);
    hintLabel->setAlignment(Qt::AlignCenter);
    hintLabel->setStyleSheet(QStringLiteral("color: %1; font-size: 13px;").arg(css(kMuted)));
    root->addWidget(hintLabel);
    // Empty for now. Its place between the hint and the buttons is fixed here, so derived dialogs
    // can fill it in later.
    m_body = new QVBoxLayout;
    m_body->setSpacing(12);
    root->addLayout(m_body);
    m_zoneLine = new PlainLabel;
    m_zoneLine->setObjectName(QStringLiteral("zoneLine"));
    m_zoneLine->setAlignment(Qt::AlignCenter);
    m_buttons = new QWidget;
    auto *row = new QHBoxLayout(m_buttons);
    row->setContentsMargins(0, 0, 0, 0);
    // The stretch comes first, so the buttons added later line up on the right, in the order of
    // the addButton() calls.
    row->addStretch(1);
    root->addWidget(m_buttons);
}

// Without a zone, the "none" text shows in plain grey; with one, its name shows in bold amber.
// Callers that pass a zone can leave "none" empty.
void ZonePickerDialog::showZone(const std::optional<QString> &zone, const QString &none)
{
    m_zoneLine->setText(zone ? QStringLiteral("Zone : ") + *zone : none);
    m_zoneLine->setStyleSheet(
        QStringLiteral("color: %1; font-size: 15px; font-weight: %2;")
            .arg(css(zone ? kAmber : kNoneGrey), zone ? QStringLiteral("700") : QStringLiteral("400")));
}

QPushButton *ZonePickerDialog::addButton(const QString &text, const QString &objectName, bool filled)
{
    auto *b = new QPushButton(text);
    b->setObjectName(objectName);
    b->setCursor(Qt::PointingHandCursor);
    b->setAutoDefault(false);
    b->setStyleSheet(buttonStyle(filled));
    // The cast holds because the constructor gave m_buttons a QHBoxLayout.
    static_cast<QHBoxLayout *>(m_buttons->layout())->addWidget(b);
    return b;
}

// Offers two ways out with a result: the penalty button, which needs no tap, and the validate
// button, which does. The title uses the arg() overload that replaces both markers in one pass,
// which takes strings only, hence the number conversion.
ShotCourtDialog::ShotCourtDialog(const QString &kind, int player, QWidget *parent)
    : ZonePickerDialog(QStringLiteral("Zone du %1 (Joueur #%2)").arg(kind, QString::number(player)),
                       QStringLiteral("Tape l'endroit du tir"), 360, parent)
{
    m_court = new CourtPicture;
    body()->addWidget(m_court);
    body()->addWidget(zoneLine());
    auto *phaseCaption = new PlainLabel(QStringLiteral("Phase de jeu (attaque plac\u00e9e par d\u00e9faut)"));
    phaseCaption->setAlignment(Qt::AlignCenter);
    phaseCaption->setStyleSheet(QStringLiteral("color: %1; font-size: 13px;").arg(css(kMuted)));
    body()->addWidget(phaseCaption);
    auto *chips = new QHBoxLayout;
    chips->addStretch(1);
    const auto chip = [&](const QString &text, const QString &code) {
        auto *b = new QPushButton(text);
        b->setObjectName(QStringLiteral("phaseChip"));
        b->setCheckable(true);
        b->setCursor(Qt::PointingHandCursor);
        b->setAutoDefault(false);
        b->setStyleSheet(QStringLiteral("QPushButton { background: transparent; color: %1; border: 1px solid %1;"
                                        " border-radius: 15px; padding: 6px 14px; font-weight: 700; }"
                                        "QPushButton:checked { background: %2; color: white; border-color: %2; }")
                             .arg(css(kMuted), css(kPickerBlue)));
        // Only clicked is connected, so the setChecked() calls in setPhase() do not bring it back
        // here. The code is captured by value, as it must outlive the helper call.
        connect(b, &QPushButton::clicked, this, [this, code] { setPhase(code); });
        chips->addWidget(b);
        return b;
    };
    m_counterAttack = chip(QStringLiteral("Contre-attaque"), kPhaseCounterAttack);
    m_setAttack = chip(QStringLiteral("Attaque plac\u00e9e"), kPhaseSetAttack);
    chips->addStretch(1);
    body()->addLayout(chips);
    // Needs both chips to exist, so it follows their creation. It also gives m_phase a value if
    // the user never touches the chips.
    setPhase(kPhaseSetAttack);
    showZone(std::nullopt, QStringLiteral("\u2014 choisis une zone \u2014"));

    QPushButton *penalty = addButton(QStringLiteral("\U0001F3AF Jet de 7m"), QStringLiteral("penaltyButton"), false);
    connect(penalty, &QPushButton::clicked, this, [this] {
        // A penalty has a fixed zone name and no coordinates, and a tap made before is ignored.
        // The chosen phase is still stored.
        m_location = ShotLocation{QStringLiteral("7m"), std::nullopt, std::nullopt, m_phase};
        accept();
    });
    QPushButton *validate = addButton(QStringLiteral("Valider"), QStringLiteral("validateButton"), true);
    validate->setEnabled(false);
    // The zone shows at each tap, but m_location waits for validation, so the user can tap again
    // to correct the spot.
    connect(m_court, &CourtPicture::tapped, this, [this, validate](const CourtTap &tap) {
        showZone(tap.zone, {});
        validate->setEnabled(true);
    });
    connect(validate, &QPushButton::clicked, this, [this] {
        // There is a tap to read here: the button stays disabled until the first tapped signal,
        // and the picture sets its tap before sending that.
        const CourtTap &tap = *m_court->tap();
        m_location = ShotLocation{tap.zone, tap.stored.x(), tap.stored.y(), m_phase};
        accept();
    });
}

// Keeps exactly one chip checked. Clicking the chip already checked makes Qt uncheck it first, and
// this checks it again. Any code other than kPhaseCounterAttack lights the set-attack chip.
void ShotCourtDialog::setPhase(const QString &code)
{
    m_phase = code;
    m_counterAttack->setChecked(code == kPhaseCounterAttack);
    m_setAttack->setChecked(code != kPhaseCounterAttack);
}

// Same flow as the shot dialog, without a phase. Skipping rejects the dialog and leaves m_zone
// untouched.
TurnoverZoneDialog::TurnoverZoneDialog(int player, QWidget *parent)
    : ZonePickerDialog(QStringLiteral("Zone de la perte de balle (Joueur #%1)").arg(player),
                       QStringLiteral("Tape l'endroit du terrain"), 360, parent)
{
    auto *court = new CourtPicture;
    body()->addWidget(court);
    body()->addWidget(zoneLine());
    showZone(std::nullopt, QStringLiteral("\u2014 choisis une zone \u2014"));
    connect(addButton(QStringLiteral("Passer"), QStringLiteral("skipButton"), false), &QPushButton::clicked, this,
            [this] { done(QDialog::Rejected); });
    QPushButton *validate = addButton(QStringLiteral("Valider"), QStringLiteral("validateButton"), true);
    validate->setEnabled(false);
    connect(court, &CourtPicture::tapped, this, [this, validate](const CourtTap &tap) {
        showZone(tap.zone, {});
        validate->setEnabled(true);
    });
    connect(validate, &QPushButton::clicked, this, [this, court] {
        m_zone = court->tap()->zone; // a turnover keeps its zone only, no position
        accept();
    });
}

// Uses a grid of checkable cells in place of the court. The choice is first held in m_selected and
// copied to m_zone only on validation, so skipping after a click still gives no zone.
GoalZoneDialog::GoalZoneDialog(const QString &kind, int player, QWidget *parent)
    : ZonePickerDialog(QStringLiteral("Zone de la cage (%1 \u00b7 Joueur #%2)").arg(kind, QString::number(player)),
                       QStringLiteral("Tape l'endroit dans le but (optionnel)"), 320, parent)
{
    // The goal mouth: 3 × 3 cells in a grey frame, 1.6 times as wide as high.
    auto *frame = new QFrame;
    frame->setObjectName(QStringLiteral("goalMouth"));
    // 288 is the card's width less the side margins: 320 - 16 - 16. With 180 for the height, 288 /
    // 180 gives the ratio of 1.6.
    frame->setFixedSize(288, 180);
    frame->setStyleSheet(QStringLiteral("QFrame#goalMouth { border: 3px solid %1; border-radius: 8px;"
                                        " background: transparent; }")
                             .arg(css(kNoneGrey)));
    auto *grid = new QGridLayout(frame);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->setSpacing(4);
    QList<QPushButton *> cells;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const QString zone = cageZoneName(row, column);
            auto *cell = new QPushButton;
            cell->setObjectName(QStringLiteral("cageCell"));
            // The tooltip also serves as the cell's data: the click handler reads the zone back
            // from it, so it must stay the exact zone name.
            cell->setToolTip(zone);
            cell->setCheckable(true);
            cell->setAutoDefault(false);
            cell->setCursor(Qt::PointingHandCursor);
            // Push buttons keep a fixed height by default; expanding both ways lets the nine cells
            // share the frame evenly.
            cell->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
            cell->setStyleSheet(QStringLiteral("QPushButton { background: %1; border: none; border-radius: 4px; }"
                                               "QPushButton:checked { background: %2; }")
                                    .arg(css(kCellFill), css(kAmber)));
            grid->addWidget(cell, row, column);
            cells.append(cell);
        }
    }
    body()->addWidget(frame, 0, Qt::AlignHCenter);
    body()->addWidget(zoneLine());
    showZone(std::nullopt, QStringLiteral("\u2014 aucune zone \u2014"));
    connect(addButton(QStringLiteral("Passer"), QStringLiteral("skipButton"), false), &QPushButton::clicked, this,
            [this] { done(QDialog::Rejected); });
    QPushButton *validate = addButton(QStringLiteral("Valider"), QStringLiteral("validateButton"), true);
    validate->setEnabled(false);
    for (QPushButton *cell : cells) {
        // The list is copied into each handler, since the local one is gone once the constructor
        // returns.
        connect(cell, &QPushButton::clicked, this, [this, cell, cells, validate] {
            // Makes the choice exclusive. A second click on the chosen cell would uncheck it, but
            // the loop checks it again, so a choice can be changed but not cleared.
            for (QPushButton *other : cells)
                other->setChecked(other == cell);
            m_selected = cell->toolTip();
            showZone(m_selected, {});
            validate->setEnabled(true);
        });
    }
    // Enabled only after a cell was clicked, so m_selected holds a zone by then.
    connect(validate, &QPushButton::clicked, this, [this] {
        m_zone = m_selected;
        accept();
    });
}

} // namespace velorix
