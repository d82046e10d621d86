#pragma once

#include "core/match/ports.h"

#include <QLabel>
#include <QTimer>

namespace velorix {

// Floating transient message at the bottom of its parent widget.
class MessageBar final : public QLabel, public MessagePort {
    Q_OBJECT
public:
    explicit MessageBar(QWidget *parent);
    void showMessage(const QString &text, int durationMs, std::optional<quint32> color = {}) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place();
    QTimer m_hide;
};

} // namespace velorix
