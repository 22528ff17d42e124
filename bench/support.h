#pragma once
// What the benchmarks on a data folder of bench_dataset share.
#include "core/store.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariantMap>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace velmor::bench {

// The data folder: VELMOR_TALLER.
inline QString folder() { return qEnvironmentVariable("VELMOR_TALLER"); }

// The store of that folder, opened once and made the current one.
inline Store& workshop() {
    static std::unique_ptr<Store> s;
    if (!s) s = Store::open(folder());
    Store::setCurrent(s.get());
    return *s;
}

// Whether the data folder holds a database of bench_dataset; says what is missing when not.
inline bool haveWorkshop() {
    if (!folder().isEmpty() && QFileInfo::exists(QDir(folder()).filePath("BD/basedatos.db")))
        return true;
    fprintf(stderr, "VELMOR_TALLER: la carpeta de datos escrita por bench_dataset.\n");
    return false;
}

inline double seconds(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e9; }

// Resident and peak memory of the process, in MB ("VmRSS:", "VmHWM:"); resetPeak() starts a
// new peak.
inline double statusMB(const char* field) {
    QFile f("/proc/self/status");
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& l : f.readAll().split('\n'))
        if (l.startsWith(field))
            return l.mid(qstrlen(field)).trimmed().split(' ')[0].toDouble() / 1024;
    return 0;
}
inline void resetPeak() {
    QFile f("/proc/self/clear_refs");
    if (f.open(QIODevice::WriteOnly)) f.write("5");
}

// The figures of a screen timed beside its bare reference over the run's iterations: the bare
// time of one, the ratio, and what the process holds after it and at its peak.
inline void ratioCounters(benchmark::State& state, double ours, double reference, double kept,
                          double peak) {
    state.counters["bare_ms"] = 1000 * reference / double(state.iterations());
    state.counters["ratio"] = ours / reference;
    state.counters["kept_MB"] = kept;
    state.counters["peak_MB"] = peak;
}

// A SELECT run bare: prepared, the parameters it names bound, every value read.
struct BareRun {
    qint64 first = 0; // its first column's first value
    int rows = 0;
};
inline BareRun bareRun(QSqlDatabase db, const QString& sql, const QVariantMap& params) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(sql);
    for (auto it = params.begin(); it != params.end(); ++it)
        if (sql.contains(":" + it.key())) q.bindValue(":" + it.key(), it.value());
    q.exec();
    BareRun run;
    const int columns = q.record().count();
    while (q.next()) {
        if (run.rows++ == 0) run.first = q.value(0).toLongLong();
        for (int c = 0; c < columns; ++c)
            benchmark::DoNotOptimize(q.value(c));
    }
    return run;
}

} // namespace velmor::bench
