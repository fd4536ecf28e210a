// VRX: barcode symbols for print and packaging.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("VRX");
    QApplication::setApplicationVersion("4.8.0");
    QMainWindow window;
    window.setWindowTitle("Untitled");
    window.setCentralWidget(new QLabel("VRX"));
    window.resize(640, 420);
    window.show();
    return app.exec();
}
