// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/model/match_state.h"
#include "core/render/render_engine.h"

#include <QStringList>
#include <QTextStream>
#include <optional>

namespace velorix {

// What "render" is asked for: which playlist of the match, with the analysis screen's filters.
struct ReelRequest {
    enum class Kind { Highlights, Sequences, Player, Recap };
    Kind kind = Kind::Highlights;
    int player = 0;
    std::optional<QString> team; // HOME or AWAY
    // A kind of action as "season --action" names it ("but", "tir"…), counted as the statistics
    // count it; any other text: the text a title starts with, as the analysis screen's chip.
    std::optional<QString> action;
    std::optional<QString> label; // a sequence label
    std::optional<QString> zone;  // a court zone the shot was taken from
};

// The playlist's name and clips, as the app's "Exporter en vidéo" would take them; or, in
// `refusal`, why there is nothing to render.
struct ReelSelection {
    QString label;
    QList<ReelClip> clips;
    QString refusal;
};
ReelSelection selectReel(const QByteArray &matchBytes, const ReelRequest &request);

// "render MATCH --video FILE --playlist highlights|sequences|player:N|recap [--team HOME|AWAY]
// [--player N] [--zone ZONE] [--action KIND] [--label LABEL] -o OUT.mp4": the reel written by
// `engine`, its progress on `err`. 0 done, 1 refused or failed, 2 usage.
int runRender(const QStringList &args, QTextStream &out, QTextStream &err, RenderEngine *engine);

} // namespace velorix
