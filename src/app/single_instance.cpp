// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/single_instance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTimer>

namespace velorix {

namespace {
constexpr int kConnectMs = 1000;
// The running window answers from its event loop, which a modal dialog keeps turning; a window
// busy for longer than this is taken as gone.
constexpr int kAnswerMs = 5000;
const QByteArray kOpen = "open ";
const QByteArray kShow = "show";
const QByteArray kTaken = "ok\n";
} // namespace

SingleInstance::SingleInstance(const QString &dataFolder, QObject *parent) : QObject(parent)
{
    // The runtime folder is the user's own (Qt makes it 0700 when it has to create it); without
    // one there is no handing over, and every `velorix` opens its own window.
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty())
        return;
    const QByteArray key = QCryptographicHash::hash(QDir::cleanPath(dataFolder).toUtf8(), QCryptographicHash::Sha1);
    m_socketPath =
        QDir(runtime).filePath(QStringLiteral("velorix-%1.sock").arg(QString::fromLatin1(key.toHex().left(16))));
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server.nextPendingConnection())
            serve(socket);
    });
}

bool SingleInstance::handOver(const std::optional<QString> &file)
{
    if (m_socketPath.isEmpty())
        return false;
    QLocalSocket socket;
    socket.connectToServer(m_socketPath);
    if (!socket.waitForConnected(kConnectMs))
        return false;
    const QByteArray request =
        (file ? kOpen + QFileInfo(*file).absoluteFilePath().toUtf8() : kShow) + QByteArrayLiteral("\n");
    socket.write(request);
    if (!socket.waitForBytesWritten(kAnswerMs))
        return false;
    QByteArray answer;
    while (answer.size() < kTaken.size() && socket.waitForReadyRead(kAnswerMs))
        answer += socket.readAll();
    return answer == kTaken;
}

bool SingleInstance::listen()
{
    if (m_socketPath.isEmpty())
        return false;
    if (m_server.listen(m_socketPath))
        return true;
    // A window that was killed leaves its socket behind; nobody answered on it (handOver).
    if (m_server.serverError() == QAbstractSocket::AddressInUseError) {
        QLocalServer::removeServer(m_socketPath);
        return m_server.listen(m_socketPath);
    }
    return false;
}

void SingleInstance::serve(QLocalSocket *socket)
{
    socket->setParent(this);
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    // A client that says nothing is not waited for.
    QTimer::singleShot(kAnswerMs, socket, [socket] { socket->abort(); });
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
        if (!socket->canReadLine()) {
            if (socket->bytesAvailable() > kMaxRequestBytes)
                socket->abort();
            return;
        }
        QByteArray line = socket->readLine(kMaxRequestBytes + 1);
        if (!line.endsWith('\n')) {
            socket->abort();
            return;
        }
        line.chop(1);
        const bool show = line == kShow;
        const QString path = line.startsWith(kOpen) ? QString::fromUtf8(line.mid(kOpen.size())) : QString();
        if (!show && !QDir::isAbsolutePath(path)) {
            socket->abort();
            return;
        }
        // Answered first: what the window does with it (a dialog) must not keep the sender waiting.
        socket->write(kTaken);
        socket->disconnectFromServer();
        if (show)
            emit showRequested();
        else
            emit fileReceived(path);
    });
}

} // namespace velorix
