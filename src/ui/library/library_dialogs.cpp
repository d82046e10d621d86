#include "ui/library/library_dialogs.h"

#include "ui/theme/app_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace velorix {

LibraryDialog::LibraryDialog(QWidget *parent, const QString &title, const QString &text, const QList<Button> &buttons)
    : ThemedDialog(parent)
{
    using T = AppTheme;
    setDismissible(true);
    setWindowTitle(title);
    setStyleSheet(QStringLiteral("QLabel#dialogTitle { color: %1; font-size: 20px; font-weight: 700; }"
                                 "QLabel#dialogText { color: %1; font-size: 15px; }")
                      .arg(T::css(T::kText)));
    card()->setMinimumWidth(420);
    card()->setMaximumWidth(560);
    auto *root = new QVBoxLayout(card());
    root->setContentsMargins(24, 22, 24, 16);
    root->setSpacing(14);
    auto *titleLabel = new QLabel(title);
    titleLabel->setObjectName(QStringLiteral("dialogTitle"));
    titleLabel->setWordWrap(true);
    root->addWidget(titleLabel);
    m_content = new QVBoxLayout;
    m_content->setSpacing(10);
    if (!text.isEmpty()) {
        auto *body = new QLabel(text);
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
        button->setStyleSheet(QStringLiteral("QPushButton { background: transparent; color: %1; border: none;"
                                             " padding: 8px 14px; font-weight: 600; }"
                                             "QPushButton:hover { background: rgba(255,255,255,0.06); }")
                                  .arg(T::css(buttons[i].color)));
        button->setCursor(Qt::PointingHandCursor);
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, i] { done(i); });
        row->addWidget(button);
    }
    root->addLayout(row);
}

void LibraryDialog::setVisible(bool visible)
{
    if (visible) {
        // As tall as the wrapped text needs at the width the card gets.
        ensurePolished();
        QLayout *root = card()->layout();
        const int width = std::clamp(root->sizeHint().width(), card()->minimumWidth(), card()->maximumWidth());
        card()->setFixedSize(width, root->totalHeightForWidth(width));
    }
    ThemedDialog::setVisible(visible);
}

std::optional<QString> askMatchLabel(QWidget *parent, const QString &current)
{
    LibraryDialog d(parent, QStringLiteral("Nommer ce match"), QString(),
                    {{QStringLiteral("Annuler"), AppTheme::kBlue, QStringLiteral("cancelButton")},
                     {QStringLiteral("Enregistrer"), AppTheme::kBlue, QStringLiteral("saveButton")}});
    auto *field = new QLineEdit(current);
    field->setObjectName(QStringLiteral("labelField"));
    field->setPlaceholderText(QStringLiteral("Ex : Orvane \u2013 La Ferri\u00e8re, J5"));
    d.contentLayout()->addWidget(field);
    QObject::connect(field, &QLineEdit::returnPressed, &d, [&d] { d.done(1); });
    field->setFocus();
    if (d.exec() != 1)
        return std::nullopt;
    return field->text().trimmed();
}

bool confirmDeleteMatch(QWidget *parent, const QString &question)
{
    LibraryDialog d(parent, QStringLiteral("Supprimer ce match ?"), question,
                    {{QStringLiteral("Annuler"), AppTheme::kBlue, QStringLiteral("cancelButton")},
                     {QStringLiteral("Supprimer"), AppTheme::kAway, QStringLiteral("deleteButton")}});
    return d.exec() == 1;
}

} // namespace velorix
