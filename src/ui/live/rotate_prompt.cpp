// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/live/rotate_prompt.h"

#include "ui/live/live_style.h"
#include "ui/theme/material_icons.h"
#include "ui/theme/plain_text.h"

#include <QLabel>
#include <QVBoxLayout>

namespace velorix {

using namespace live_style;

// Fills the widget with one centred column, an icon above three lines of text, asking the user to
// turn the phone. Everything is built in the constructor, and there is no state to refresh.
RotatePrompt::RotatePrompt(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("rotatePrompt"));
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(32, 32, 32, 32);
    v->setSpacing(12);
    // This stretch and the one after the loop share the spare height equally, which keeps the
    // block in the middle.
    v->addStretch(1);
    auto *icon = new PlainLabel;
    icon->setPixmap(MaterialIcons::icon(QStringLiteral("screen_rotation"), argb(kAmber), 64).pixmap(64, 64));
    icon->setAlignment(Qt::AlignCenter);
    v->addWidget(icon);
    for (auto [text, name] :
         {std::pair{QStringLiteral("Tourne ton t\u00e9l\u00e9phone"), QStringLiteral("rotateTitle")},
          std::pair{QStringLiteral("La saisie en direct a besoin du mode paysage sur t\u00e9l\u00e9phone."),
                    QStringLiteral("rotateText")},
          std::pair{QStringLiteral("Velorix est pens\u00e9 avant tout pour une tablette (iPad) ou un "
                                   "ordinateur : l'\u00e9cran y est plus confortable pour suivre un match."),
                    QStringLiteral("rotateNote")}}) {
        auto *l = label(text, name);
        l->setAlignment(Qt::AlignCenter);
        // Without wrapping, the longest sentence would set the minimum width, too wide for an
        // upright phone.
        l->setWordWrap(true);
        v->addWidget(l);
    }
    v->addStretch(1);
}

} // namespace velorix
