// The yardstick of a program's start: an empty Qt Widgets window that shows
// a title, and nothing else.

#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Ventana vacía: lista"));
    window.resize(600, 460);
    window.show();
    return app.exec();
}
