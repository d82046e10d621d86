// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The screens of velorix-tour: each screen and dialog of the application opened offscreen on
// the demo match and grabbed. The tour writes them as pictures; a test walks the same screens.

#include "core/model/match_state.h"
#include "ui/live/main_screen.h"

#include <QPixmap>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QDialog;
class QWidget;

namespace velorix {

struct TourShot {
    QString name; // file name without ".png"
    std::function<QPixmap()> take;
};

// What a caller may change in the tour: the demo match once filled (other team names, say),
// and a look at each screen once it is shown, just before it is grabbed.
struct TourHooks {
    std::function<void(MatchState &)> dressMatch;
    std::function<void(QWidget &)> inspect;
};
void setTourHooks(TourHooks hooks);

// The screens the dialogs open over (the setup screen and the live screen on the demo match):
// they show through the dimmed backdrop. Made after the hooks are set.
struct TourHosts {
    TourHosts();
    ~TourHosts();
    std::unique_ptr<MainScreen> setup;
    std::unique_ptr<MainScreen> live;
};

std::vector<TourShot> tourShots(const TourHosts &hosts);
// The live screen's video area; the shots of a playing video only with `clip`.
std::vector<TourShot> tourVideoShots(const QString &clip);
// A two-minute test picture made with ffmpeg in `folder`, so the player shots show a real frame;
// empty when ffmpeg is not there.
QString makeTourClip(const QString &folder);

// Opens a modal dialog through `open`, grabs it once shown (after the inspect hook) and closes
// it with -1.
QPixmap grabTourModal(const std::function<void()> &open);
// Opens a modal dialog through `open` and, once it shows, hands it to `answer`, which closes it;
// false when no dialog showed.
bool answerTourModal(const std::function<void()> &open, const std::function<void(QDialog &)> &answer);

} // namespace velorix
