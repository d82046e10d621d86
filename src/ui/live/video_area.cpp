#include "ui/live/video_area.h"

#include "core/match/main_screen_state.h"
#include "ui/live/live_style.h"
#include "ui/theme/material_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace velorix {

using namespace live_style;

namespace {
enum Page { kRunningPage, kLiveStoppedPage, kFileStoppedPage };
}

VideoArea::VideoArea(MainScreenState *state, QWidget *parent) : QWidget(parent), m_state(state)
{
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    v->addWidget(buildWarningStrip());

    m_pages = new QStackedWidget;
    m_pages->setObjectName(QStringLiteral("videoArea"));
    m_pages->setAttribute(Qt::WA_StyledBackground);
    auto *running = new QWidget;
    auto *rv = new QVBoxLayout(running);
    rv->addStretch(1);
    m_noVideoClock = label(QStringLiteral("00:00"), QStringLiteral("bigClock"));
    applyNumberStyle(m_noVideoClock, kText, 64, 2.0);
    m_noVideoClock->setAlignment(Qt::AlignCenter);
    rv->addWidget(m_noVideoClock);
    auto *mode =
        label(QStringLiteral("Mode sans vid\u00e9o \u2014 chronom\u00e8tre actif"), QStringLiteral("mutedText"));
    mode->setAlignment(Qt::AlignCenter);
    rv->addWidget(mode);
    rv->addStretch(1);
    m_pages->insertWidget(kRunningPage, running);
    m_pages->insertWidget(kLiveStoppedPage, buildStoppedPage(true));
    m_pages->insertWidget(kFileStoppedPage, buildStoppedPage(false));
    v->addWidget(m_pages, 1);
}

QWidget *VideoArea::buildWarningStrip()
{
    m_warningStrip = new QWidget;
    m_warningStrip->setObjectName(QStringLiteral("videoWarning"));
    m_warningStrip->setAttribute(Qt::WA_StyledBackground);
    auto *wh = new QHBoxLayout(m_warningStrip);
    wh->setContentsMargins(12, 6, 6, 6);
    auto *warnIcon = new QLabel;
    warnIcon->setPixmap(MaterialIcons::icon(QStringLiteral("warning"), argb(kAmber), 20).pixmap(20, 20));
    m_warningText = label(QString(), QStringLiteral("videoWarningText"));
    m_warningText->setWordWrap(true);
    auto *dismiss = new QToolButton;
    dismiss->setIcon(MaterialIcons::icon(QStringLiteral("close"), argb(kText), 18));
    dismiss->setToolTip(QStringLiteral("Masquer"));
    dismiss->setAutoRaise(true);
    connect(dismiss, &QToolButton::clicked, this, [this] { m_state->video().dismissVideoWarning(); });
    wh->addWidget(warnIcon);
    wh->addWidget(m_warningText, 1);
    wh->addWidget(dismiss);
    return m_warningStrip;
}

QWidget *VideoArea::buildStoppedPage(bool live)
{
    auto *w = new QWidget;
    auto *sv = new QVBoxLayout(w);
    sv->addStretch(1);
    if (live) {
        m_streamAddress = label(QString(), QStringLiteral("mutedText"));
        m_streamAddress->setAlignment(Qt::AlignCenter);
        m_streamAddress->setWordWrap(true);
        sv->addWidget(m_streamAddress);
    } else {
        auto *icon = new QLabel;
        icon->setPixmap(MaterialIcons::icon(QStringLiteral("videocam_off"), argb(kMuted), 48).pixmap(48, 48));
        icon->setAlignment(Qt::AlignCenter);
        sv->addWidget(icon);
    }
    auto *go = textButton(QStringLiteral("Continuer sans vid\u00e9o"), QStringLiteral("continueWithoutVideo"));
    connect(go, &QPushButton::clicked, this, [this] { m_state->clock()._toggleTimer(); });
    sv->addWidget(go, 0, Qt::AlignHCenter);
    sv->addStretch(1);
    return w;
}

void VideoArea::render()
{
    const MatchState &s = m_state->state();
    m_warningStrip->setVisible(s.videoWarning.has_value());
    m_warningText->setText(s.videoWarning.value_or(QString()));
    if (s.clockRunning) {
        m_noVideoClock->setText(DisplayPart::_formatDuration(s.matchClockMs));
        m_pages->setCurrentIndex(kRunningPage);
    } else if (s.isLiveMode) {
        const QString url = s.streamUrlField.trimmed();
        m_streamAddress->setText(url.isEmpty() ? QStringLiteral("Aucune URL configur\u00e9e") : url);
        m_pages->setCurrentIndex(kLiveStoppedPage);
    } else {
        m_pages->setCurrentIndex(kFileStoppedPage);
    }
}

} // namespace velorix
