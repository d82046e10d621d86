// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <variant>

namespace velorix {

// The segments of the associate-video dialog, numbered as the dialog hands them on.
enum class VideoSourceMode { File = 0, Live = 1, Youtube = 2 };

inline const QString kChooseVideoFileMessage = QStringLiteral("Choisis un fichier vidéo.");
inline const QString kEnterVideoLinkMessage = QStringLiteral("Renseigne le lien / l'URL.");

// The offset field read as whole seconds: an optional sign and decimal digits, around which
// spaces are ignored. Anything else, an empty field, or a number beyond what the match's
// offset holds reads as 0.
int parseVideoOffsetSeconds(const QString &text);

// What "Associer" decides: the offset in seconds when the dialog may close, or the message
// shown while it stays open (a file mode without a file, a link mode without a link, an RTMP
// or RTSP address the player cannot open).
std::variant<int, QString> checkAssociateVideo(VideoSourceMode mode, bool fileChosen, const QString &link,
                                               const QString &offsetText);

} // namespace velorix
