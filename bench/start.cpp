// The start of the program up to its login window, beside a hello-world Qt window
// (bench_hola, linked with Qt Widgets alone), each a process of its own started afresh, one
// after the other and each first in turn, on an X display without a window manager (Xvfb):
//  - BM_StartProcess: from the process started to its window mapped on the display, as a
//    client of the display watching it sees it (the login window: the program's window that
//    is not its maximised frame);
//  - BM_StartInProcess: the same start timed by each process itself, from the moment it was
//    started to the first paint of that window (this benchmark's own executable runs the
//    program's start, as main() does, with `--programa`).
// The program runs in a temporary install folder: the layouts, pictures and help of the source
// tree, the fonts of the build tree and the data folders of VELMOR_TALLER (a folder written by
// bench_dataset). The counter "ratio" is the program's time over the hello-world window's.
//
//   Xvfb :105 -screen 0 1366x768x24 &
//   cd build/release && DISPLAY=:105 VELMOR_TALLER=/path/to/folder ./bench_start
#include "app/start.h"
#include "shell/frmcontrasena.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <ctime>
#include <functional>
#include <poll.h>
#include <xcb/xcb.h>

namespace {

QString folder() { return qEnvironmentVariable("VELMOR_TALLER"); }

qint64 monotonicNs() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// An install folder for the program: the source tree's layouts, pictures and help, the build
// tree's fonts, the data folders of the ten-year workshop.
struct Install {
    QTemporaryDir dir;
    Install() {
        const QDir source(VELMOR_SOURCE_DIR);
        for (const char* d : {"informes", "fotos e iconos", "ayuda"})
            QFile::link(source.filePath(d), dir.filePath(d));
        QFile::link(QDir(QCoreApplication::applicationDirPath()).filePath("fuentes"),
                    dir.filePath("fuentes"));
        for (const char* d : {"BD", "Tablas Libres", "Logo", "Imagenes"})
            if (QFileInfo::exists(QDir(folder()).filePath(d)))
                QFile::link(QDir(folder()).filePath(d), dir.filePath(d));
    }
};

Install& install() {
    static Install i;
    return i;
}

// A client of the display that sees the top-level windows mapped on it.
class Display {
public:
    Display() {
        int screen = 0;
        c_ = xcb_connect(nullptr, &screen);
        if (xcb_connection_has_error(c_)) return;
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c_));
        for (int i = 0; i < screen; ++i)
            xcb_screen_next(&it);
        root_ = it.data->root;
        const uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(c_, root_, XCB_CW_EVENT_MASK, &events);
        state_ = atom("_NET_WM_STATE");
        maximized_ = atom("_NET_WM_STATE_MAXIMIZED_VERT");
        xcb_flush(c_);
    }
    ~Display() {
        if (c_) xcb_disconnect(c_);
    }
    bool ok() const { return c_ && !xcb_connection_has_error(c_); }

    // Waits for a top-level window named `name` that is not maximised to be mapped; true
    // when it was within `timeoutMs`.
    bool waitForWindow(const QByteArray& name, int timeoutMs) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < timeoutMs) {
            while (xcb_generic_event_t* e = xcb_poll_for_event(c_)) {
                const bool mapped = (e->response_type & 0x7f) == XCB_MAP_NOTIFY;
                const xcb_window_t w =
                    mapped ? reinterpret_cast<xcb_map_notify_event_t*>(e)->window : 0;
                free(e);
                if (mapped && property(w, XCB_ATOM_WM_NAME) == name && !isMaximized(w)) return true;
            }
            pollfd p{xcb_get_file_descriptor(c_), POLLIN, 0};
            poll(&p, 1, 5);
        }
        return false;
    }

private:
    xcb_atom_t atom(const char* name) {
        auto* r = xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, uint16_t(qstrlen(name)), name),
                                        nullptr);
        const xcb_atom_t a = r ? r->atom : 0;
        free(r);
        return a;
    }
    QByteArray property(xcb_window_t w, xcb_atom_t p) {
        auto* r = xcb_get_property_reply(
            c_, xcb_get_property(c_, 0, w, p, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024), nullptr);
        QByteArray out;
        if (r)
            out = QByteArray(static_cast<const char*>(xcb_get_property_value(r)),
                             xcb_get_property_value_length(r));
        free(r);
        return out;
    }
    bool isMaximized(xcb_window_t w) {
        const QByteArray atoms = property(w, state_);
        for (int i = 0; i + 4 <= atoms.size(); i += 4)
            if (*reinterpret_cast<const xcb_atom_t*>(atoms.constData() + i) == maximized_)
                return true;
        return false;
    }

    xcb_connection_t* c_ = nullptr;
    xcb_window_t root_ = 0;
    xcb_atom_t state_ = 0, maximized_ = 0;
};

QString own(const char* name) {
    return QDir(QCoreApplication::applicationDirPath()).filePath(name);
}

// Starts a program in the install folder; `since` is given to it as VELMOR_DESDE.
void start(QProcess& p, const QString& program, const QStringList& args, qint64 since = 0) {
    p.setWorkingDirectory(install().dir.path());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "xcb");
    if (since) env.insert("VELMOR_DESDE", QString::number(since));
    p.setProcessEnvironment(env);
    p.setProgram(program);
    p.setArguments(args);
    p.start();
}

void end(QProcess& p) {
    p.kill();
    p.waitForFinished(5000);
}

// The milliseconds from the start of a program to its window mapped on the display.
double mapped(Display& display, const QString& program, const QByteArray& window) {
    QProcess p;
    QElapsedTimer t;
    t.start();
    start(p, program, {});
    const bool seen = display.waitForWindow(window, 10000);
    const double ms = double(t.nsecsElapsed()) / 1e6;
    end(p);
    return seen ? ms : -1;
}

// The milliseconds from the start of a program to its first paint, as the program tells.
double painted(const QString& program, const QStringList& args) {
    QProcess p;
    start(p, program, args, monotonicNs());
    const bool done = p.waitForFinished(10000);
    const double ms = done ? p.readAllStandardOutput().trimmed().toDouble() : -1;
    if (!done) end(p);
    return ms > 0 ? ms : -1;
}

// Each iteration starts the program and the hello-world window one after the other, each
// first in turn; the counter "ratio" is the program's time over the hello-world window's.
void alternate(benchmark::State& state, const std::function<double()>& ours,
               const std::function<double()>& hello, const char* notSeen) {
    double oursTotal = 0, helloTotal = 0;
    bool oursFirst = false;
    for (auto _ : state) {
        double o = 0, h = 0;
        if (oursFirst) o = ours();
        h = hello();
        if (!oursFirst) o = ours();
        oursFirst = !oursFirst;
        if (o < 0 || h < 0) return state.SkipWithError(notSeen);
        state.SetIterationTime(o / 1000);
        oursTotal += o;
        helloTotal += h;
    }
    const double n = double(state.iterations());
    state.counters["program_ms"] = oursTotal / n;
    state.counters["hello_ms"] = helloTotal / n;
    state.counters["ratio"] = oursTotal / helloTotal;
}

void BM_StartProcess(benchmark::State& state) {
    Display display;
    if (!display.ok()) return state.SkipWithError("no X display (DISPLAY)");
    alternate(
        state, [&] { return mapped(display, own("velmor"), "Velmor"); },
        [&] { return mapped(display, own("bench_hola"), "Hola"); }, "a window was not seen");
}
BENCHMARK(BM_StartProcess)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_StartInProcess(benchmark::State& state) {
    alternate(
        state, [] { return painted(own("bench_start"), {"--programa"}); },
        [] { return painted(own("bench_hola"), {}); }, "a program did not tell its time");
}
BENCHMARK(BM_StartInProcess)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// The child of BM_StartInProcess: the program's start as main() makes it, until the first
// paint of the login window.
class FirstPaint : public QObject {
protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint && qobject_cast<velmor::FrmContrasena*>(o)) {
            const double since = qEnvironmentVariable("VELMOR_DESDE").toDouble();
            std::printf("%.3f\n", (double(monotonicNs()) - since) / 1e6);
            std::fflush(stdout);
            std::_Exit(0);
        }
        return false;
    }
};

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && qstrcmp(argv[1], "--programa") == 0) {
        QApplication app(argc, argv);
        FirstPaint first;
        app.installEventFilter(&first);
        return velmor::runProgram(app);
    }
    QCoreApplication app(argc, argv);
    if (folder().isEmpty() || !QFileInfo::exists(QDir(folder()).filePath("BD/basedatos.db"))) {
        fprintf(stderr, "VELMOR_TALLER: la carpeta de datos escrita por bench_dataset.\n");
        return 2;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
