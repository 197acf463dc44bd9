/*
 * Builds a separate window with its own position and font, and brings it to the front each time it
 * is shown.
 */
#include "Table.h"

#include "ui_Table.h"

TTableForm *TableForm = nullptr;

TTableForm::TTableForm(QWidget *parent) : QWidget(parent), ui(new Ui::TTableForm)
{
    ui->setupUi(this);
    // Once the other windows are closed, a table left open does not keep the program running.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    move(208, 54);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(11);
    setFont(f);
}

TTableForm::~TTableForm()
{
    delete ui;
}

void TTableForm::FillPowerSeries(std::int32_t, std::int32_t) {}

void TTableForm::ShowWindow()
{
    show();
    raise();
}
