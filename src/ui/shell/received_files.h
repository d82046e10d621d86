// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace velorix {

// Files handed to the window from outside (the command line, the file manager, a second
// `velorix`), offered one at a time once the main screen has settled: shown for a moment and
// no dialog open, so that an offer never comes over the splash screen nor over a question the
// coach has not answered yet (the recovery of an interrupted match comes first).
class ReceivedFiles final : public QObject {
    Q_OBJECT
public:
    static constexpr int kPollMs = 250;
    static constexpr qint64 kSettleMs = 1000;

    // `offer` is called with each file, in the order received, on the main screen.
    explicit ReceivedFiles(std::function<void(QWidget *screen, const QString &path)> offer, QObject *parent = nullptr);

    // The screen the files are offered on (none until it exists).
    void setScreen(QWidget *screen);
    void add(const QString &path);
    int pending() const { return int(m_files.size()); }

private:
    void poll();

    std::function<void(QWidget *, const QString &)> m_offer;
    QPointer<QWidget> m_screen;
    QElapsedTimer m_shownFor;
    QStringList m_files;
    QTimer m_timer;
    bool m_offering = false;
};

} // namespace velorix
