// The baseline of the start-up benchmark: a bare Qt Widgets program showing one window of the
// application's start size, built with the same flags.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.resize(1228, 768);
    window.show();
    return QApplication::exec();
}
