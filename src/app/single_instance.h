// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>
#include <optional>

namespace velorix {

// One window per user and data folder. The first `velorix` listens on a local socket in the
// user's own runtime folder (mode 0700, only its user may connect); a later `velorix` or
// `velorix FILE` hands its request to it and ends, so that two windows never write the same
// autosave. The request is one line: "open" and the file's absolute path, or "show".
class SingleInstance final : public QObject {
    Q_OBJECT
public:
    // The longest request read: a path (PATH_MAX) and its verb. Anything longer is dropped.
    static constexpr qsizetype kMaxRequestBytes = 4200;

    // `dataFolder` tells the windows apart: one per data folder (tests run their own).
    explicit SingleInstance(const QString &dataFolder, QObject *parent = nullptr);

    // Gives `file` (or, without one, the wish to see the window) to a window already running
    // and returns true once that window has taken it. False when none answers: this process
    // opens the window and calls listen().
    bool handOver(const std::optional<QString> &file);
    // Starts answering later processes; false (and nothing else changes) when the socket
    // cannot be made: the window still opens, on its own.
    bool listen();

    QString socketPath() const { return m_socketPath; }

signals:
    void fileReceived(const QString &path);
    void showRequested();

private:
    void serve(class QLocalSocket *socket);

    QString m_socketPath;
    QLocalServer m_server;
};

} // namespace velorix
