// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shell/received_files.h"

#include <QApplication>

namespace velorix {

ReceivedFiles::ReceivedFiles(std::function<void(QWidget *, const QString &)> offer, QObject *parent)
    : QObject(parent), m_offer(std::move(offer))
{
    m_timer.setInterval(kPollMs);
    connect(&m_timer, &QTimer::timeout, this, &ReceivedFiles::poll);
}

void ReceivedFiles::setScreen(QWidget *screen)
{
    m_screen = screen;
    m_shownFor.invalidate();
}

void ReceivedFiles::add(const QString &path)
{
    m_files.append(path);
    m_timer.start();
}

void ReceivedFiles::poll()
{
    if (m_files.isEmpty()) {
        m_timer.stop();
        return;
    }
    if (m_offering || !m_screen || !m_screen->isVisible()) {
        m_shownFor.invalidate();
        return;
    }
    if (!m_shownFor.isValid())
        m_shownFor.start();
    if (m_shownFor.elapsed() < kSettleMs || QApplication::activeModalWidget())
        return;
    // The offer runs a dialog of its own: the timer keeps ticking meanwhile, and must not
    // offer the next file over it.
    m_offering = true;
    const QString path = m_files.takeFirst();
    const QPointer<ReceivedFiles> self(this);
    m_offer(m_screen, path);
    if (self)
        m_offering = false;
}

} // namespace velorix
