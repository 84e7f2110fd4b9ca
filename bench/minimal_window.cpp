// The yardstick for the start-up figures: the least Qt Widgets program that shows a window.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle("minimal");
    window.resize(598, 351);
    window.show();
    return application.exec();
}
