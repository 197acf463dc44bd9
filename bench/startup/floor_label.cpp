// The floor the program is held to: an empty Qt Widgets window of the main
// window's size with one label in the title page's face (Times New Roman,
// 20 pt, bold), Qt Charts linked and loaded as the program's are, started
// and stopped the same way as the program.
#include <QApplication>
#include <QChart>
#include <QFont>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    // A reference into Qt Charts, so that the linker keeps the library and
    // the loader maps it, as it does for the program.
    window.setProperty("chartClass", QString::fromLatin1(QChart::staticMetaObject.className()));
    auto *layout = new QVBoxLayout(&window);
    auto *label = new QLabel(QStringLiteral("Теоретико-числовые преобразования"), &window);
    QFont face(QStringLiteral("Times New Roman"));
    face.setPointSize(20);
    face.setBold(true);
    label->setFont(face);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
    window.resize(962, 728);
    window.show();
    return QApplication::exec();
}
