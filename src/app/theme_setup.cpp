#include "app/theme_setup.h"

#include "app/app_theme.h"

#include <QApplication>
#include <QStyleFactory>

namespace velorix {

void applyAppTheme()
{
    const QString sheet = AppTheme::styleSheet();
    if (qApp->styleSheet() == sheet)
        return; // re-applying would re-polish every widget for nothing
    // Fusion draws what the sheet leaves alone the same way on every desktop.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(AppTheme::palette());
    QApplication::setFont(AppTheme::textFont(14));
    qApp->setStyleSheet(sheet);
}

} // namespace velorix
