// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shell/splash_screen.h"

#include "ui/theme/app_theme.h"
#include "ui/theme/material_icons.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVariantAnimation>
#include <algorithm>

namespace velorix {

namespace {

// Draws an animated start page from a single 0..1 progress value and tells its owner when to move
// on. The animation writes m_progress and asks for a repaint; paintEvent() turns that value into a
// SplashFrame and works out each position afresh from the widget's size. The skip button and the
// auto-advance timer both lead to goToApp(), which lets a single request through.
constexpr int kEmblemSize = 180;
constexpr int kBarsBottomInset = 18;
constexpr int kBarWidth = 16;
constexpr int kBarMargin = 4;
constexpr qreal kBarRadius = 5;
constexpr int kBallDiameter = 96;
constexpr int kBallIconSize = 64;
constexpr int kGapAfterEmblem = 28;
constexpr int kGapAfterName = 10;
constexpr int kSkipRight = 24;
constexpr int kSkipBottom = 30;

const QString kName = QStringLiteral("Velorix");
// Counts characters from the start of kName, so it has to change together with that string:
// paintEvent() cuts both coloured halves with it.
constexpr int kNameHeadLength = 4; // "Velo" in white, "rix" in amber

QFont nameFont()
{
    return AppTheme::textFont(40, QFont::Bold);
}

// Used both to measure and to draw the tagline, so the extra letter spacing is included when the
// text is centred.
QFont taglineFont()
{
    QFont f = AppTheme::textFont(15);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
    return f;
}

const QString kTagline = QStringLiteral("Le handball, décrypté.");

} // namespace

SplashScreen::SplashScreen(QWidget *parent, std::chrono::milliseconds autoAdvance) : QWidget(parent)
{
    m_skip = new QPushButton(QStringLiteral("Passer  ›"), this);
    m_skip->setProperty("variant", "text");
    m_skip->setProperty("tone", "muted");
    m_skip->setFont(AppTheme::textFont(14));
    m_skip->setCursor(Qt::PointingHandCursor);
    connect(m_skip, &QPushButton::clicked, this, &SplashScreen::goToApp);

    // Easing stays at Qt's linear default, because splashFrameAt() applies a separate curve to
    // each element. Progress 0.5 therefore means 1250 ms of the 2500 ms.
    m_controller = new QVariantAnimation(this);
    m_controller->setStartValue(0.0);
    m_controller->setEndValue(1.0);
    m_controller->setDuration(int(kSplashAnimationDuration.count()));
    connect(m_controller, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_progress = value.toDouble();
        update();
    });
    m_controller->start();

    // Not cancelled by a skip: goToApp ignores it once the move is made.
    m_autoAdvance = new QTimer(this);
    m_autoAdvance->setSingleShot(true);
    connect(m_autoAdvance, &QTimer::timeout, this, &SplashScreen::goToApp);
    // With the default values the animation ends at 2500 ms and this fires at 3200 ms, which
    // leaves the finished picture up for 700 ms.
    m_autoAdvance->start(autoAdvance);
}

// Stops the animation before writing m_progress, otherwise its next tick would overwrite the
// value. The auto-advance timer is left running.
void SplashScreen::freezeAt(double progress)
{
    m_controller->stop();
    m_progress = std::clamp(progress, 0.0, 1.0);
    update();
}

void SplashScreen::goToApp()
{
    if (m_navigated)
        return;
    // A request made while hidden is dropped without setting m_navigated, so a later click on the
    // button can still get through.
    if (!isVisible())
        return;
    // Set before the signal, so that a click or timeout handled while the receivers run finds the
    // move already made.
    m_navigated = true;
    emit goToAppRequested();
}

void SplashScreen::resizeEvent(QResizeEvent *)
{
    placeSkipButton();
}

// The button is in no layout, so it is pinned here to the bottom right corner on each resize. In a
// 1280 x 800 widget, an 80 x 30 button lands at x = 1280 - 24 - 80 = 1176 and y = 800 - 30 - 30 =
// 740.
void SplashScreen::placeSkipButton()
{
    const QSize hint = m_skip->sizeHint();
    m_skip->setGeometry(width() - kSkipRight - hint.width(), height() - kSkipBottom - hint.height(), hint.width(),
                        hint.height());
}

void SplashScreen::paintEvent(QPaintEvent *)
{
    const SplashFrame f = frame();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    QLinearGradient background(rect().topLeft(), rect().bottomRight());
    background.setColorAt(0.0, AppTheme::color(AppTheme::kBackground));
    background.setColorAt(0.55, AppTheme::color(AppTheme::kField));
    background.setColorAt(1.0, AppTheme::color(AppTheme::kSplashGradientEnd));
    p.fillRect(rect(), background);

    // The column (emblem, name, tagline) is centred as a whole; the name's slide does not
    // move the tagline.
    const QFontMetricsF nameMetrics(nameFont());
    const QFontMetricsF taglineMetrics(taglineFont());
    const qreal columnHeight =
        kEmblemSize + kGapAfterEmblem + nameMetrics.height() + kGapAfterName + taglineMetrics.height();
    const qreal cx = width() / 2.0;
    // Goes negative when the widget is shorter than the column, which then overflows equally at
    // the top and the bottom.
    const qreal top = (height() - columnHeight) / 2.0;
    const QRectF emblem(cx - kEmblemSize / 2.0, top, kEmblemSize, kEmblemSize);

    // Bars, bottom-aligned, rising one after the other.
    const qreal slot = kBarWidth + 2 * kBarMargin;
    // Each slot is 16 + 2 * 4 = 24 wide, so four bars take 96: the first is painted from cx - 44
    // and the last ends at cx + 44.
    const qreal barsLeft = cx - slot * f.barHeight.size() / 2.0;
    const qreal barsBottom = emblem.bottom() - kBarsBottomInset;
    p.setPen(Qt::NoPen);
    for (size_t i = 0; i < f.barHeight.size(); ++i) {
        // Full heights are 26, 44, 62 and 80 from left to right; a factor of 0.5 makes the third
        // bar 31 high.
        const qreal h = (26 + 18 * int(i)) * f.barHeight[i];
        if (h <= 0)
            continue;
        const QRectF bar(barsLeft + slot * i + kBarMargin, barsBottom - h, kBarWidth, h);
        QLinearGradient fill(bar.bottomLeft(), bar.topLeft());
        fill.setColorAt(0.0, AppTheme::color(AppTheme::kBarBottom));
        fill.setColorAt(1.0, AppTheme::color(AppTheme::kAccent));
        p.setBrush(fill);
        // A bar that has just started is lower than two corner radii, so the radius shrinks with
        // it: 2 for a height of 4.
        const qreal r = std::min(kBarRadius, h / 2);
        p.drawRoundedRect(bar, r, r);
    }

    // The ball: a white disc holding the handball player, on top of the bars.
    if (f.ballOpacity > 0) {
        p.save();
        p.setOpacity(f.ballOpacity);
        // Moving the origin to the emblem's centre makes the ball and its icon grow around that
        // point instead of the widget's corner.
        p.translate(emblem.center());
        p.scale(f.ballScale, f.ballScale);
        p.setBrush(AppTheme::color(AppTheme::kWhite));
        p.drawEllipse(QPointF(0, 0), kBallDiameter / 2.0, kBallDiameter / 2.0);
        MaterialIcons::draw(p, QRectF(-kBallIconSize / 2.0, -kBallIconSize / 2.0, kBallIconSize, kBallIconSize),
                            QStringLiteral("sports_handball"), AppTheme::color(AppTheme::kBackground), kBallIconSize);
        p.restore();
    }

    // "Velo" + "rix", sliding up into place.
    const qreal nameTop = emblem.bottom() + kGapAfterEmblem;
    if (f.nameOpacity > 0) {
        p.save();
        p.setOpacity(f.nameOpacity);
        p.setFont(nameFont());
        const QString head = kName.left(kNameHeadLength);
        const QString tail = kName.mid(kNameHeadLength);
        const qreal x = cx - nameMetrics.horizontalAdvance(kName) / 2.0;
        // drawText() with a point expects the baseline, hence the ascent. The offset runs from 18
        // down to 0, so the name starts low and rises.
        const qreal baseline = nameTop + f.nameOffset + nameMetrics.ascent();
        p.setPen(AppTheme::color(AppTheme::kWhite));
        p.drawText(QPointF(x, baseline), head);
        p.setPen(AppTheme::color(AppTheme::kAccent));
        p.drawText(QPointF(x + nameMetrics.horizontalAdvance(head), baseline), tail);
        p.restore();
    }

    if (f.taglineOpacity > 0) {
        p.save();
        p.setOpacity(f.taglineOpacity);
        p.setFont(taglineFont());
        p.setPen(AppTheme::color(AppTheme::kMuted));
        const qreal taglineTop = nameTop + nameMetrics.height() + kGapAfterName;
        p.drawText(QPointF(cx - taglineMetrics.horizontalAdvance(kTagline) / 2.0, taglineTop + taglineMetrics.ascent()),
                   kTagline);
        p.restore();
    }
}

} // namespace velorix
