// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/ports/screen_ports.h"

#include <QFrame>
#include <QPointer>
#include <QTimer>
#include <functional>

class QLabel;
class QPushButton;
class QToolButton;

namespace velorix {

// Floating transient message at the bottom of its parent widget. A message with an action
// shows its button and a close button, and stays until one of them is pressed; it sits at the
// bottom of the action area when one is set and shown, so a lasting message never hides what
// is beside it.
class MessageBar final : public QFrame, public MessagePort {
    Q_OBJECT
public:
    explicit MessageBar(QWidget *parent);
    void showMessage(const QString &text, int durationMs, std::optional<quint32> color = {}) override;
    void showCentredMessage(const QString &text, int durationMs, std::optional<quint32> color = {}) override;
    void showActionMessage(const QString &text, quint32 color, const QString &actionLabel,
                           std::function<void()> action) override;

    QString text() const;
    // A widget inside the parent, kept watched; may be null.
    void setActionArea(QWidget *area);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void present(const QString &text, quint32 color);
    void place();
    QLabel *m_text;
    QPushButton *m_action;
    QToolButton *m_close;
    std::function<void()> m_onAction;
    QPointer<QWidget> m_actionArea;
    QTimer m_hide;
};

// The messages of the live screen, shown where the coach is looking: on the page open over it
// ("Mes matchs", the season, the statistics...) when there is one, in a bar of that page's own
// that goes with it, else on the live screen's bar.
class PageAwareMessages final : public MessagePort {
public:
    explicit PageAwareMessages(MessageBar &screenBar) : m_screenBar(screenBar) {}
    void showMessage(const QString &text, int durationMs, std::optional<quint32> color = {}) override;
    void showCentredMessage(const QString &text, int durationMs, std::optional<quint32> color = {}) override;
    void showActionMessage(const QString &text, quint32 color, const QString &actionLabel,
                           std::function<void()> action) override;

    // The bar the next message goes to.
    MessageBar &currentBar();

private:
    MessageBar &m_screenBar;
};

} // namespace velorix
