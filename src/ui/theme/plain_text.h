// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>

namespace velorix {

// Names, labels and notes come from typing or from received files: a label that showed them
// as rich text would follow an `<img src=…>` in a team name and read that file. Every label
// that can hold such text is a PlainLabel: its format is plain before it is given any text.
class PlainLabel : public QLabel {
    Q_OBJECT
public:
    explicit PlainLabel(QWidget *parent = nullptr);
    explicit PlainLabel(const QString &text, QWidget *parent = nullptr);
};

// A tooltip that shows `text` as written. Qt guesses whether a tooltip is rich text from its
// first tag, so plain text that starts like markup would be rendered; the text is escaped
// into a paragraph instead, which the guess always takes as rich. Empty stays empty (no tip).
QString plainToolTip(const QString &text);

// A button's text for `text` as written: a button takes "&" as the mark of its shortcut
// letter, so a team named "Orvane & Co" would lose it; doubled, it shows as one "&".
QString plainButtonText(const QString &text);

} // namespace velorix
