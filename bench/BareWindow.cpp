// A bare Qt Widgets window of the gate's size and nothing else: the baseline that
// bench/real-program.sh starts and measures beside the game, in the same run.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare window"));
    window.resize(472, 334);
    window.show();
    return app.exec();
}
