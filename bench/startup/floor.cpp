// The floor of the program's own stack: an empty Qt Widgets window holding one
// chart view, started and stopped the same way as the program.
#include <QApplication>
#include <QChartView>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(new QChartView(&window));
    window.resize(650, 519);
    window.show();
    return QApplication::exec();
}
