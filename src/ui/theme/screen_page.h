// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QWidget>

class QVBoxLayout;

namespace velorix {

// A screen opened over the window's content, as a page of the app's navigation: a title bar
// with a back arrow and the title, then one scrolling column. The back arrow and Escape close
// it, and a closed page deletes itself. Pages may be opened from pages.
class ScreenPage : public QWidget {
    Q_OBJECT
public:
    explicit ScreenPage(const QString &title, QWidget *parent = nullptr);

    // The scrolling column that the screen fills, 720 pixels wide at most, centred.
    QVBoxLayout *column() const { return m_column; }

    // Shows `page` over the whole window of `from`, following its size, with the focus; the
    // focus goes back where it was when the page closes.
    static void open(QWidget *from, ScreenPage *page);

signals:
    void closed();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QVBoxLayout *m_column;
    QPointer<QWidget> m_returnFocus; // where the focus was when the page opened
};

} // namespace velorix
