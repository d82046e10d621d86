#pragma once

class QWidget;

namespace velorix {

// Creates the live match screen shown after the splash screen. Defined with the screen.
QWidget *makeMainScreen(QWidget *parent);

} // namespace velorix
