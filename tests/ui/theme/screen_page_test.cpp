// SPDX-License-Identifier: GPL-3.0-or-later
// Pages opened over the window: they cover it, follow its size and close by the back arrow
// or Escape, giving the focus back.

#include "ui/theme/screen_page.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace velorix;

namespace {

TEST(ScreenPage, CoversTheWindowAndClosesByBackOrEscape)
{
    QWidget window;
    window.resize(900, 600);
    auto *field = new QLineEdit(&window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    field->setFocus();

    for (const bool byEscape : {false, true}) {
        QPointer<ScreenPage> page = new ScreenPage(QStringLiteral("Carte de tirs"));
        page->column()->addWidget(new QLabel(QStringLiteral("contenu")));
        QSignalSpy closed(page.data(), &ScreenPage::closed);
        ScreenPage::open(field, page);
        EXPECT_EQ(page->geometry(), window.rect());
        EXPECT_TRUE(page->hasFocus());
        window.resize(1000, 700);
        EXPECT_EQ(page->geometry(), window.rect());

        if (byEscape)
            QTest::keyClick(page, Qt::Key_Escape);
        else
            QTest::mouseClick(page->findChild<QToolButton *>(QStringLiteral("pageBack")), Qt::LeftButton);
        EXPECT_EQ(closed.count(), 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(page.isNull()) << "a closed page deletes itself";
        EXPECT_TRUE(field->hasFocus());
        window.resize(900, 600);
    }
}

} // namespace
