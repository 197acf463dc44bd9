#include "widgets/cornerbuttons.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QTabWidget>

namespace orvel::ui {

void addCornerButton(QTabWidget *pages, QAbstractButton *button)
{
    QWidget *strip = pages->cornerWidget(Qt::TopRightCorner);
    if (!strip) {
        strip = new QWidget(pages);
        strip->setObjectName(QStringLiteral("cornerButtons"));
        auto *row = new QHBoxLayout(strip);
        row->setContentsMargins(0, 0, 2, 0);
        row->setSpacing(2);
        pages->setCornerWidget(strip, Qt::TopRightCorner);
    }
    button->setParent(strip);
    strip->layout()->addWidget(button);
    strip->adjustSize();
    strip->show();
}

} // namespace orvel::ui
