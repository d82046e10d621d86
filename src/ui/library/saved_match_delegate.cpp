// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/library/saved_match_delegate.h"

#include "core/storage/saved_matches_model.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/material_icons.h"
#include "ui/theme/plain_text.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

namespace velorix {

namespace {

using T = AppTheme;

// Paints each saved match as a rounded card in a list and shows a tooltip for texts that were cut.
// textsOf() is the one place where texts are measured and placed: paint() draws its rectangles and
// helpEvent() tests the pointer against the same ones, so the two cannot drift apart. sizeHint()
// adds up the same heights separately and must change along with textsOf(). The fonts and their
// heights are worked out once, in the constructor.
constexpr int kPadding = 16;
constexpr int kRadius = 14;
constexpr int kLabelSpacing = 6;  // under the label
constexpr int kTeamsSpacing = 10; // under the teams
constexpr int kMetaHeight = 20;   // the "more" icon's height
constexpr int kMetaIcon = 14;
constexpr int kMoreIcon = 20;
constexpr int kScoreMargin = 10; // either side of the score
constexpr int kMetaGap = 22;     // before the next icon of the meta line

const QColor kScoreColor = T::color(0xFFF2F5FA);

// A width below zero, as on a very narrow card, counts as zero.
QString elided(const QFont &font, const QString &text, int width)
{
    return QFontMetrics(font).elidedText(text, Qt::ElideRight, std::max(0, width));
}

} // namespace

// The heights are measured from the font members, so the class must declare the fonts before them:
// members are initialised in declaration order. The teams' line is as high as the taller of the
// team and score fonts.
SavedMatchDelegate::SavedMatchDelegate(QObject *parent)
    : QStyledItemDelegate(parent), m_labelFont(T::textFont(15, QFont::Bold)), m_teamFont(T::textFont(15, QFont::Bold)),
      m_scoreFont(T::numberStyle(kScoreColor, 18).font), m_metaFont(T::textFont(12)),
      m_labelHeight(QFontMetrics(m_labelFont).height()),
      m_teamsHeight(std::max(QFontMetrics(m_teamFont).height(), QFontMetrics(m_scoreFont).height()))
{
}

// The strip of kGap left at the bottom of the row is the space between two cards.
QRect SavedMatchDelegate::cardRect(const QRect &rowRect)
{
    return rowRect.adjusted(0, 0, 0, -kGap);
}

// Without a label the row is the teams' height plus 62 (16 + 10 + 20 + 16) plus kGap; a label adds
// its own height and 6.
QSize SavedMatchDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &index) const
{
    const bool label = !index.data(SavedMatchesModel::LabelRole).toString().isEmpty();
    const int height = kPadding + (label ? m_labelHeight + kLabelSpacing : 0) + m_teamsHeight + kTeamsSpacing +
                       kMetaHeight + kPadding + kGap;
    return {0, height}; // as wide as the list
}

SavedMatchDelegate::CardTexts SavedMatchDelegate::textsOf(const QRect &rowRect, const QModelIndex &index) const
{
    CardTexts t;
    const QRect content = cardRect(rowRect).adjusted(kPadding, kPadding, -kPadding, -kPadding);
    int y = content.top();

    t.label.full = index.data(SavedMatchesModel::LabelRole).toString();
    // Without a label its rectangle stays null, which paint() tests, and the teams move up.
    if (!t.label.full.isEmpty()) {
        t.label.rect = QRect(content.left(), y, content.width(), m_labelHeight);
        t.label.shown = elided(m_labelFont, t.label.full, content.width());
        y += m_labelHeight + kLabelSpacing;
    }

    // The score in the middle, each team on its half of what is left.
    t.score.full = t.score.shown = index.data(SavedMatchesModel::ScoreRole).toString();
    // With 300 of content and a score 60 wide, the score gets 80 and each team 110.
    const int scoreWidth =
        std::min(content.width(), QFontMetrics(m_scoreFont).horizontalAdvance(t.score.full) + 2 * kScoreMargin);
    const int side = (content.width() - scoreWidth) / 2;
    t.home.rect = QRect(content.left(), y, side, m_teamsHeight);
    t.score.rect = QRect(content.left() + side, y, scoreWidth, m_teamsHeight);
    // QRect::right() is the last pixel inside, hence the + 1. Measured from the right, the away
    // team stays flush with the edge even when the halving drops a pixel.
    t.away.rect = QRect(content.right() + 1 - side, y, side, m_teamsHeight);
    t.home.full = index.data(SavedMatchesModel::HomeNameRole).toString();
    t.away.full = index.data(SavedMatchesModel::AwayNameRole).toString();
    t.home.shown = elided(m_teamFont, t.home.full, side);
    t.away.shown = elided(m_teamFont, t.away.full, side);
    y += m_teamsHeight + kTeamsSpacing;

    // Date and actions after their icons, up to the "more" icon at the end.
    const QFontMetrics meta(m_metaFont);
    // Stops 4 short of the "more" icon.
    const int end = content.right() + 1 - kMoreIcon - 4;
    int x = content.left() + kMetaIcon + 4;
    t.date.full = index.data(SavedMatchesModel::DateRole).toString();
    t.date.shown = elided(m_metaFont, t.date.full, end - x);
    // Only as wide as the text shown, because the next icon is placed from its right edge.
    t.date.rect = QRect(x, y, std::max(0, std::min(meta.horizontalAdvance(t.date.shown), end - x)), kMetaHeight);
    // A long date can push this past the end; the actions then get no text and a width of zero.
    x = t.date.rect.right() + 1 + kMetaGap + kMetaIcon + 4;
    t.actions.full = index.data(SavedMatchesModel::ActionsRole).toString();
    t.actions.shown = elided(m_metaFont, t.actions.full, end - x);
    t.actions.rect = QRect(x, y, std::max(0, std::min(meta.horizontalAdvance(t.actions.shown), end - x)), kMetaHeight);
    return t;
}

void SavedMatchDelegate::paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    const QRect card = cardRect(option.rect);
    QPainterPath shape;
    // Inset by half a pixel so that the one-pixel outline falls on whole pixels.
    shape.addRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
    p->fillPath(shape, T::color(T::kSurface));
    const bool pressed = index.row() == m_pressedRow;
    if (pressed || (option.state & QStyle::State_MouseOver))
        p->fillPath(shape, QColor(255, 255, 255, pressed ? 20 : 8));
    // Reached with the keyboard: ringed in the focus colour of the text fields.
    const bool focused = (option.state & QStyle::State_HasFocus) != 0;
    p->setPen(QPen(T::color(focused ? T::kPrimary : T::kField), focused ? 2 : 1));
    p->drawPath(shape);

    const CardTexts t = textsOf(option.rect, index);
    const auto draw = [p](const Text &text, const QFont &font, QRgb color, Qt::Alignment alignment) {
        p->setFont(font);
        p->setPen(T::color(color));
        p->drawText(text.rect, alignment | Qt::AlignVCenter | Qt::TextSingleLine, text.shown);
    };
    if (!t.label.rect.isNull())
        draw(t.label, m_labelFont, T::kAmber, Qt::AlignLeft);
    draw(t.home, m_teamFont, T::kHome, Qt::AlignLeft);
    draw(t.away, m_teamFont, T::kAway, Qt::AlignRight);
    p->setFont(m_scoreFont);
    p->setPen(kScoreColor);
    p->drawText(t.score.rect, Qt::AlignCenter | Qt::TextSingleLine, t.score.shown);

    const auto icon = [p](const QString &name, int left, int top, int size, QRgb color) {
        const QRect r(left, top + (kMetaHeight - size) / 2, size, size);
        MaterialIcons::draw(*p, r, name, T::color(color), size);
        return r;
    };
    const int metaTop = t.date.rect.top();
    icon(QStringLiteral("schedule"), t.date.rect.left() - 4 - kMetaIcon, metaTop, kMetaIcon, T::kMuted);
    draw(t.date, m_metaFont, T::kMuted, Qt::AlignLeft);
    const int moreLeft = card.right() + 1 - kPadding - kMoreIcon;
    // No icon when the date has pushed the actions beyond the "more" icon.
    if (t.actions.rect.left() <= moreLeft)
        icon(QStringLiteral("list"), t.actions.rect.left() - 4 - kMetaIcon, metaTop, kMetaIcon, T::kMuted);
    draw(t.actions, m_metaFont, T::kMuted, Qt::AlignLeft);
    // The video icon is dropped when it would run into the "more" icon.
    if (index.data(SavedMatchesModel::HasVideoRole).toBool() &&
        t.actions.rect.right() + kMetaGap + kMetaIcon < moreLeft)
        icon(QStringLiteral("videocam"), t.actions.rect.right() + 1 + kMetaGap, metaTop, kMetaIcon, T::kBlue);
    icon(QStringLiteral("more_vert"), moreLeft, metaTop, kMoreIcon, T::kMuted);
    p->restore();
}

bool SavedMatchDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                                   const QModelIndex &index)
{
    if (event->type() == QEvent::ToolTip && index.isValid()) {
        const CardTexts t = textsOf(option.rect, index);
        // The score is left out, as it is never shortened.
        for (const Text *text : {&t.label, &t.home, &t.away, &t.date, &t.actions}) {
            if (text->rect.contains(event->pos()) && text->shown != text->full) {
                // The rectangle makes the tip vanish once the pointer leaves that text.
                QToolTip::showText(event->globalPos(), plainToolTip(text->full), view->viewport(), text->rect);
                return true;
            }
        }
    }
    QToolTip::hideText();
    // A tooltip request counts as handled even when nothing was cut, so no other tip is shown for
    // it.
    return event->type() == QEvent::ToolTip;
}

} // namespace velorix
