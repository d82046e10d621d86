// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/model/player_errors.h"

#include <QStringList>

namespace velorix {

namespace {

bool mentions(const QString &detail, std::initializer_list<const char *> words)
{
    for (const char *word : words) {
        if (detail.contains(QLatin1String(word), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

} // namespace

QString playerErrorText(PlayerErrorKind kind, const QString &engineDetail, bool stream)
{
    const QString notVideo = stream ? QStringLiteral("le serveur du flux ne répond pas ou ne diffuse pas de vidéo")
                                    : QStringLiteral("ce fichier n'est pas une vidéo");
    const QString notFound =
        stream ? QStringLiteral("aucun flux à cette adresse") : QStringLiteral("fichier introuvable");
    // The most specific messages first: GStreamer says "Resource not found" for a missing file
    // as well as for a playlist the server does not have.
    if (mentions(engineDetail, {"no playable stream"}))
        return stream ? QStringLiteral("aucune piste lisible dans ce flux")
                      : QStringLiteral("aucune piste lisible dans ce fichier");
    if (mentions(engineDetail, {"could not determine type", "text file", "not a video", "unsupported format"}))
        return notVideo;
    if (kind == PlayerErrorKind::AccessDenied ||
        mentions(engineDetail, {"permission denied", "not authorized", "unauthorized", "forbidden"}))
        return QStringLiteral("accès refusé");
    if (mentions(engineDetail, {"not found", "no such file", "does not exist"}))
        return notFound;
    if (kind == PlayerErrorKind::Network ||
        mentions(engineDetail, {"could not resolve", "could not connect", "connection refused", "unreachable",
                                "network", "timed out"}))
        return QStringLiteral("réseau injoignable, vérifie le Wi-Fi et l'adresse du flux");
    if (kind == PlayerErrorKind::Format)
        return notVideo;
    if (kind == PlayerErrorKind::Resource)
        return notFound;
    return QStringLiteral("erreur de lecture");
}

} // namespace velorix
