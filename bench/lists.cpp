// The control lists and the period screens on the data of a ten-year workshop (a data folder
// written by bench_dataset), each beside its bare reference in the same run:
//  - BM_ControlList: every document of the ten years in a control list (both date boxes
//    filled: 01/01/2017 to 31/12/2026), the screen's own path up to its list shown, beside the
//    bare SELECT of the list's first page (its view, LIMIT 101); `kept_MB` and `peak_MB` are
//    what the process holds after it, and at most while it runs, beyond what it held before;
//  - BM_DateBoxEntered: the cursor put into "Desde Fecha" of that list (what is shown stays
//    as it is), beside the same bare page;
//  - BM_Period: "ANUAL" on the profit and expense screens (the year of 23/12/2026), up to the
//    list and the three figures shown, beside the bare SELECT of the list's first page and the
//    bare SELECT of the year's sums;
//  - BM_Chart: "GRAFICA" of that year, up to the chart screen shown, beside the bare SELECT of
//    the twelve months' sums (one grouped SELECT) and the same chart screen made and shown.
// The counter "ratio" is the screen's time over the bare reference's.
//
//   VELMOR_TALLER=/path/to/folder bench_lists
//
// The benchmarks only read.
#include "core/clock.h"
#include "core/globals.h"
#include "core/store.h"
#include "invoicing/frmcontrol.h"
#include "invoicing/frmfacturas.h"
#include "invoicing/frmganancias.h"
#include "invoicing/frmgraficos.h"
#include "purchasing/frmcontrolap.h"
#include "purchasing/frmcontrolp.h"
#include "purchasing/frmfacturasp.h"
#include "purchasing/frmgraficosp.h"
#include "purchasing/frmperdidas.h"
#include "sales/frmcontrola.h"
#include "sales/frmtickets.h"
#include "ui/messages.h"
#include "ui/screenregistry.h"

#include "support.h"
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <functional>
#include <malloc.h>
#include <memory>

using namespace velmor;
using namespace velmor::bench;

namespace {

// Runs a SELECT bare; gives the rows read.
int bare(QSqlDatabase db, const QString& sql, const QVariantMap& params) {
    return bareRun(db, sql, params).rows;
}

// Closes the modal screen that opens next, once it is up.
void closeWhenUp() {
    QTimer::singleShot(0, [] {
        if (QWidget* w = QApplication::activeModalWidget()) w->close();
    });
}

struct ListCase {
    const char* name;
    std::function<std::unique_ptr<ControlList>()> make;
};

template <class F> std::function<std::unique_ptr<ControlList>()> list() {
    return [] { return std::make_unique<F>(nullptr); };
}

const std::vector<ListCase> lists = {
    {"albaranes pendientes", list<FrmControla>()},
    {"tickets", list<FrmTickets>()},
    {"cobros", list<FrmControl>()},
    {"facturas emitidas", list<FrmFacturas>()},
    {"pagos", list<FrmControlp>()},
    {"facturas recibidas", list<FrmFacturasp>()},
    {"compras pendientes", list<FrmControlap>()},
};

const QString from = "01/01/2017", to = "31/12/2026";

// The list's first page as bare SQL, for the filters of the case.
int barePage(const ControlList& l) {
    const QVariantMap p = ControlList::parameters(l.definition(), {from, to, 0, {}});
    return bare(workshop().db(), l.definition().view.sql + " LIMIT 101 OFFSET 0", p);
}

void BM_ControlList(benchmark::State& state, const ListCase& c) {
    state.SetLabel(c.name);
    auto l = c.make();
    auto* desde = l->findChild<QLineEdit*>("txtDesde");
    auto* hasta = l->findChild<QLineEdit*>("txtHasta");
    double screen = 0, reference = 0, kept = 0, peak = 0;
    bool first = true;
    for (auto _ : state) {
        hasta->clear();
        desde->setText(from);
        malloc_trim(0);
        const double held = statusMB("VmRSS:");
        resetPeak();
        QElapsedTimer t;
        t.start();
        hasta->setText(to); // the search of both dates
        const double s = seconds(t);
        if (first) {
            kept = statusMB("VmRSS:") - held;
            peak = statusMB("VmHWM:") - held;
            first = false;
        }
        t.restart();
        barePage(*l);
        const double b = seconds(t);
        state.SetIterationTime(s);
        screen += s;
        reference += b;
    }
    state.counters["shown"] = double(l->listed().size());
    ratioCounters(state, screen, reference, kept, peak);
}

void BM_DateBoxEntered(benchmark::State& state, const ListCase& c) {
    state.SetLabel(c.name);
    auto l = c.make();
    l->show();
    auto* desde = l->findChild<QLineEdit*>("txtDesde");
    auto* hasta = l->findChild<QLineEdit*>("txtHasta");
    desde->setText(from);
    hasta->setText(to);
    double screen = 0, reference = 0;
    for (auto _ : state) {
        hasta->setFocus();
        QApplication::processEvents();
        QElapsedTimer t;
        t.start();
        desde->setFocus(); // entered
        const double s = seconds(t);
        t.restart();
        barePage(*l);
        const double b = seconds(t);
        state.SetIterationTime(s);
        screen += s;
        reference += b;
    }
    state.counters["bare_ms"] = 1000 * reference / double(state.iterations());
    state.counters["ratio"] = screen / reference;
}

// The period screens: the year's documents as the screen lists them, its sums, its months.
struct PeriodCase {
    const char* name;
    std::function<std::unique_ptr<PeriodScreen>()> make;
    QString pageSql, sumsSql, monthsSql;
    std::function<void(QWidget*, const ChartSheet&)> chart;
    QStringList chartRows;
};

const QString yearFilter = " WHERE %1.deleted = 0 AND %1.fecha >= '2026-01-01' "
                           "AND %1.fecha <= '2026-12-31'";

const std::vector<PeriodCase>& periods() {
    static const std::vector<PeriodCase> all = {
        {"ganancias",
         [] { return std::make_unique<FrmGanancias>(nullptr); },
         "SELECT a.cod_alb, a.albaran, a.serie, a.codfact, a.tiket, a.fecha, a.fpago, a.estado, "
         "a.coste, a.total, COALESCE(c.nombre, '') AS nombre, COALESCE(c.dni, '') AS dni, "
         "COALESCE(c.telefono, '') AS telefono FROM albaran a "
         "LEFT JOIN cliente c ON c.cod_cliente = a.codcli" +
             yearFilter.arg("a") + " ORDER BY a.fecha, a.cod_alb LIMIT 101 OFFSET 0",
         "SELECT count(*), sum(a.total), sum(a.coste) FROM albaran a" + yearFilter.arg("a"),
         "SELECT substr(a.fecha, 1, 7) AS mes, sum(a.total), sum(a.coste) FROM albaran a" +
             yearFilter.arg("a") + " GROUP BY mes",
         [](QWidget* p, const ChartSheet& s) { FrmGraficos(p, s).exec(); },
         {"VENTAS", "COSTES"}},
        {"gastos",
         [] { return std::make_unique<FrmPerdidas>(nullptr); },
         "SELECT p.cod_pedido, p.codfact, p.albaran, p.fecha, p.fpago, p.base, p.iva, p.total, "
         "COALESCE(s.nombre, '') AS nombre, COALESCE(s.nif, '') AS nif, "
         "COALESCE(s.telefono1, '') AS telefono1 FROM pedido p "
         "LEFT JOIN proveedor s ON s.co_proveedor = p.cod_pro" +
             yearFilter.arg("p") + " ORDER BY p.fecha, p.cod_pedido LIMIT 101 OFFSET 0",
         "SELECT count(*), sum(p.base), sum(p.iva), sum(p.total) FROM pedido p" +
             yearFilter.arg("p"),
         "SELECT substr(p.fecha, 1, 7) AS mes, sum(p.total) FROM pedido p" + yearFilter.arg("p") +
             " GROUP BY mes",
         [](QWidget* p, const ChartSheet& s) { FrmGraficosP(p, s).exec(); },
         {"COSTES"}},
    };
    return all;
}

void BM_Period(benchmark::State& state, const PeriodCase& c) {
    state.SetLabel(c.name);
    QSqlDatabase db = workshop().db();
    auto screen = c.make();
    auto* anual = screen->findChild<QPushButton*>("cmdAnual");
    auto* diario = screen->findChild<QPushButton*>("cmdDiario");
    double ours = 0, reference = 0, kept = 0, peak = 0;
    bool first = true;
    for (auto _ : state) {
        diario->click();
        malloc_trim(0);
        const double held = statusMB("VmRSS:");
        resetPeak();
        QElapsedTimer t;
        t.start();
        anual->click();
        const double s = seconds(t);
        if (first) {
            kept = statusMB("VmRSS:") - held;
            peak = statusMB("VmHWM:") - held;
            first = false;
        }
        t.restart();
        bare(db, c.pageSql, {});
        bare(db, c.sumsSql, {});
        const double b = seconds(t);
        state.SetIterationTime(s);
        ours += s;
        reference += b;
    }
    ratioCounters(state, ours, reference, kept, peak);
}

void BM_Chart(benchmark::State& state, const PeriodCase& c) {
    state.SetLabel(c.name);
    QSqlDatabase db = workshop().db();
    auto screen = c.make();
    screen->findChild<QPushButton*>("cmdAnual")->click();
    const Period year = screen->period();
    double ours = 0, reference = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        closeWhenUp();
        t.start();
        screen->grafica();
        const double s = seconds(t);
        t.restart();
        // The months' sums, then the same chart made and shown.
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.exec(c.monthsSql);
        QList<QList<Decimal>> columns;
        for (int m = 0; m < 12; ++m)
            columns.append(QList<Decimal>(c.chartRows.size(), Decimal::fromStored(0, 2)));
        while (q.next()) {
            const int m = q.value(0).toString().mid(5, 2).toInt() - 1;
            for (int i = 0; i < c.chartRows.size(); ++i)
                columns[m][i] = Decimal::fromStored(q.value(i + 1).toLongLong(), 2);
        }
        closeWhenUp();
        c.chart(screen.get(), ChartSheet::forPeriod(year, c.chartRows, columns));
        const double b = seconds(t);
        state.SetIterationTime(s);
        ours += s;
        reference += b;
    }
    state.counters["bare_ms"] = 1000 * reference / double(state.iterations());
    state.counters["ratio"] = ours / reference;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Msg::Script quiet;
    if (!haveWorkshop()) return 2;
    workshop();
    G().resetAll();
    Clock::setToday(QDate(2026, 12, 23));
    Screens::registerAll();
    for (const ListCase& c : lists)
        benchmark::RegisterBenchmark("BM_ControlList",
                                     [&c](benchmark::State& s) { BM_ControlList(s, c); })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    for (const ListCase& c : lists)
        benchmark::RegisterBenchmark("BM_DateBoxEntered",
                                     [&c](benchmark::State& s) { BM_DateBoxEntered(s, c); })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    for (const PeriodCase& c : periods()) {
        benchmark::RegisterBenchmark("BM_Period", [&c](benchmark::State& s) { BM_Period(s, c); })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_Chart", [&c](benchmark::State& s) { BM_Chart(s, c); })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Store::setCurrent(nullptr);
    return 0;
}
