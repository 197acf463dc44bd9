#include "Graphik.h"

#include "ui_Graphik.h"

TGraphForm *GraphForm = nullptr;

TGraphForm::TGraphForm(QWidget *parent) : QWidget(parent), ui(new Ui::TGraphForm)
{
    ui->setupUi(this);
    setAttribute(Qt::WA_QuitOnClose, false);
    move(192, 114);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(11);
    setFont(f);
}

TGraphForm::~TGraphForm()
{
    delete ui;
}

void TGraphForm::EmptyGraph() {}

void TGraphForm::Plot(const std::vector<std::int32_t> &) {}

void TGraphForm::ShowWindow()
{
    show();
    raise();
}
