// A bare Qt Widgets window and nothing else: the baseline that bench/real-program.sh starts and
// measures beside the game, in the same run. With no argument it has the gate's size and stands
// still. With `--repaint W H` it is as large as the screen lets it be, as the game window is, and
// repaints a W x H square 30 times a second as the square circles the window, as a hunt level
// repaints its scope. The painting is one solid fill, so what that costs is what any window pays to
// show 30 frames a second.
#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <cmath>
#include <cstdio>

namespace {

class Repainting : public QWidget {
  public:
    explicit Repainting(QSize square) : square_(square) {
        connect(&timer_, &QTimer::timeout, this, [this] {
            ++tick_;
            update(place(tick_ - 1) | place(tick_));
        });
        timer_.start(1000 / 30);
    }

  protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        for (const QRect& area : event->region()) painter.fillRect(area, Qt::white);
        painter.fillRect(place(tick_), QColor::fromHsv(tick_ * 7 % 360, 200, 200));
    }

  private:
    // Circling the window's middle as bench/real-program.sh moves the pointer.
    [[nodiscard]] QRect place(int tick) const {
        const double a = tick / 20.0;
        const QPoint centre(width() / 2 + static_cast<int>(std::lround(300 * std::cos(a))),
                            height() / 2 + static_cast<int>(std::lround(220 * std::sin(a))));
        return {centre - QPoint(square_.width() / 2, square_.height() / 2), square_};
    }

    QSize square_;
    QTimer timer_;
    int tick_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    auto usage = [&] {
        std::fprintf(stderr, "usage: %s [--repaint WIDTH HEIGHT]\n", argv[0]);
        return 2;
    };
    const QStringList args = QApplication::arguments();
    if (args.size() == 4 && args[1] == QLatin1String("--repaint")) {
        bool wide = false, high = false;
        const QSize square(args[2].toInt(&wide), args[3].toInt(&high));
        if (!wide || !high || square.isEmpty()) return usage();
        Repainting window(square);
        window.setWindowTitle(QStringLiteral("bare window repainting"));
        window.resize(QGuiApplication::primaryScreen()->availableSize());
        window.show();
        return app.exec();
    }
    if (args.size() != 1) return usage();
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare window"));
    window.resize(472, 334);
    window.show();
    return app.exec();
}
