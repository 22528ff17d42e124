// The reference of the start benchmarks: a hello-world Qt window and nothing else. With
// VELMOR_DESDE (a CLOCK_MONOTONIC time in nanoseconds, taken by whoever started it), it writes
// on its standard output the milliseconds from then to its first paint, and ends.
#include <QApplication>
#include <QLabel>
#include <QPaintEvent>
#include <cstdio>
#include <ctime>

namespace {

class Hola : public QLabel {
public:
    Hola() : QLabel("Hola") { setWindowTitle("Hola"); }

protected:
    void paintEvent(QPaintEvent* e) override {
        QLabel::paintEvent(e);
        if (painted_ || qEnvironmentVariableIsEmpty("VELMOR_DESDE")) return;
        painted_ = true;
        timespec now;
        clock_gettime(CLOCK_MONOTONIC, &now);
        const double ns = double(now.tv_sec) * 1e9 + double(now.tv_nsec);
        std::printf("%.3f\n", (ns - qEnvironmentVariable("VELMOR_DESDE").toDouble()) / 1e6);
        std::fflush(stdout);
        QCoreApplication::exit(0);
    }

private:
    bool painted_ = false;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Hola hola;
    hola.show();
    return app.exec();
}
