// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractButton>
#include <QPointer>
#include <QWidget>
#include <functional>

class QVariantAnimation;
class QVBoxLayout;

namespace velorix {

// One choice of an action sheet: a coloured icon, a title and an optional subtitle.
class SheetRow final : public QAbstractButton {
    Q_OBJECT
public:
    SheetRow(const QString &icon, QRgb iconColor, const QString &title, const QString &subtitle,
             std::optional<QRgb> titleColor, QWidget *parent = nullptr);
    const QString &title() const { return m_title; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_title;
};

// A sheet that slides up from the bottom of `host` over a dimmed backdrop: a header, then a
// column of choices that scrolls when the host is short. A tap on the backdrop or Escape
// closes it; a choice closes it first, then runs its action. It deletes itself once closed.
class ActionSheet final : public QWidget {
    Q_OBJECT
public:
    explicit ActionSheet(QWidget *host);

    void setHeader(const QString &text);
    SheetRow *addAction(const QString &icon, QRgb iconColor, const QString &title, const QString &subtitle,
                        std::function<void()> action, std::optional<QRgb> titleColor = {});
    void addDivider();

    void open();
    // Slides the sheet away; nothing happens when it is already going.
    void dismiss();
    // Fully up, its slide over.
    bool isFullyShown() const { return m_shown == 1.0 && !m_closing; }
    QWidget *panel() const { return m_panel; }

signals:
    void dismissed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void place();

    QWidget *m_panel;
    QVBoxLayout *m_rows;
    QVariantAnimation *m_slide;
    double m_shown = 0; // 0 hidden below the edge, 1 fully up
    bool m_closing = false;
};

} // namespace velorix
