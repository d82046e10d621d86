#include "ui/theme/themed_dialog.h"

#include <QPainter>
#include <QStyleOption>

namespace velorix {

ThemedDialog::ThemedDialog(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    // The corners outside the radius must stay see-through.
    setAttribute(Qt::WA_TranslucentBackground);
    setModal(true);
}

void ThemedDialog::paintEvent(QPaintEvent *)
{
    // The style sheet's QDialog rule (background and radius) painted as a styled widget.
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

} // namespace velorix
