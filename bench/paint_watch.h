// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the benchmarks that time a widget up to its paint share.

#include <QEvent>
#include <QEventLoop>
#include <QObject>
#include <QTimer>
#include <QWidget>

namespace velorix::bench {

// Counts the first paints of the widgets it watches and ends `loop` once all of them have
// painted: the paint comes with the window system's answer to the show (the expose), and the
// picture is handed to the window system in the same pass, before the loop returns.
class PaintWatch final : public QObject {
public:
    explicit PaintWatch(QEventLoop &loop) : m_loop(loop) {}
    void watch(QWidget *w)
    {
        w->installEventFilter(this);
        ++m_waiting;
    }
    // Runs the event loop until every watched widget has painted (2 s at most).
    void wait()
    {
        if (m_waiting > 0) {
            QTimer::singleShot(2000, &m_loop, &QEventLoop::quit);
            m_loop.exec();
        }
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            if (--m_waiting == 0)
                m_loop.quit();
        }
        return false;
    }

private:
    QEventLoop &m_loop;
    int m_waiting = 0;
};

} // namespace velorix::bench
