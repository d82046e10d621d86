// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/theme/choice_dialog.h"

#include "ui/theme/app_theme.h"
#include "ui/theme/plain_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace velorix {

// Builds a card from a title, an optional text and a list of buttons, and turns each click into
// the dialog's result: the button's index in that list. The constructor leaves m_content open
// between the text and the button row, so a caller can add widgets before showing the dialog.
// Showing passes through setVisible, which fixes the card's size first; content changed after that
// needs another fitToContent call.
QString ChoiceDialog::buttonStyle(const Button &b)
{
    if (b.filled)
        return QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 18px;"
                              " padding: 8px 18px; font-weight: 600; }")
            .arg(AppTheme::css(b.color.value_or(AppTheme::kPrimary)), AppTheme::css(b.filledText));
    return QStringLiteral("QPushButton { background: transparent; color: %1; border: none; padding: 8px 14px;"
                          " font-weight: 600; } QPushButton:hover { background: rgba(255,255,255,0.06); }")
        .arg(AppTheme::css(b.color.value_or(AppTheme::kBlue)));
}

ChoiceDialog::ChoiceDialog(QWidget *parent, const QString &title, const QString &text, const QList<Button> &buttons,
                           bool dismissible)
    : ThemedDialog(parent)
{
    setDismissible(dismissible);
    setWindowTitle(title);
    setStyleSheet(QStringLiteral("QLabel#dialogTitle { color: %1; font-size: 20px; font-weight: 700; }"
                                 "QLabel#dialogText { color: %1; font-size: 15px; }"
                                 "QLabel#fieldLabel { color: %2; font-size: 13px; }")
                      .arg(AppTheme::css(AppTheme::kText), AppTheme::css(AppTheme::kMuted)));
    card()->setMinimumWidth(420);
    card()->setMaximumWidth(560);
    auto *root = new QVBoxLayout(card());
    root->setContentsMargins(24, 22, 24, 16);
    root->setSpacing(14);
    auto *titleLabel = new PlainLabel(title);
    titleLabel->setObjectName(QStringLiteral("dialogTitle"));
    titleLabel->setWordWrap(true);
    root->addWidget(titleLabel);
    // Created even when the text is empty, so contentLayout() can be filled either way.
    m_content = new QVBoxLayout;
    m_content->setSpacing(10);
    if (!text.isEmpty()) {
        auto *body = new PlainLabel(text);
        body->setObjectName(QStringLiteral("dialogText"));
        body->setWordWrap(true);
        m_content->addWidget(body);
    }
    root->addLayout(m_content);
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    for (int i = 0; i < buttons.size(); ++i) {
        auto *button = new QPushButton(buttons[i].text);
        button->setObjectName(buttons[i].objectName);
        button->setStyleSheet(buttonStyle(buttons[i]));
        button->setCursor(Qt::PointingHandCursor);
        // Push buttons in a dialog are auto-default otherwise, and Enter could then press one that
        // was not marked isDefault.
        button->setAutoDefault(false);
        if (buttons[i].isDefault) {
            button->setDefault(true);
            button->setFocus();
        }
        // The index is captured by value because the loop variable is gone when the click comes;
        // the third button ends with done(2).
        connect(button, &QPushButton::clicked, this, [this, i] { done(i); });
        row->addWidget(button);
    }
    root->addLayout(row);
}

void ChoiceDialog::setVisible(bool visible)
{
    // Sized before it is placed, with whatever the caller added to the content.
    if (visible)
        fitToContent();
    ThemedDialog::setVisible(visible);
}

void ChoiceDialog::fitToContent()
{
    // As tall as its content: wrapped text needs the height of the width it is given, which
    // the layout's size hint alone does not give (it would cut the text's last lines).
    ensurePolished();
    QLayout *root = card()->layout();
    // A hint of 300 gives 420 and one of 700 gives 560. setFixedSize then makes both limits equal
    // to the chosen width, so later calls keep that width and only the height follows the content.
    const int width = std::clamp(root->sizeHint().width(), card()->minimumWidth(), card()->maximumWidth());
    card()->setFixedSize(width, root->totalHeightForWidth(width));
}

void ChoiceDialog::reject()
{
    // Escape arrives here too. The result is -1 because QDialog's own rejected code, 0, would read
    // as the first button.
    if (isDismissible())
        done(-1);
}

} // namespace velorix
