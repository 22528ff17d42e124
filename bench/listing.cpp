// The customer listing on 2,000 customers: filling the listing (the view in the query state
// "all rows" and the layout filled with its rows) and paginating it (the page-count run).
#include "core/globals.h"
#include "core/store.h"
#include "records/frmlclientes.h"
#include "ui/printservice.h"
#include "ui/messages.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

using namespace velmor;

namespace {

constexpr int customers = 2000;

struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<Store> store;
    Fixture() {
        store = Store::open(dir.path());
        Store::setCurrent(store.get());
        G().resetAll();
        // The layouts of the source tree, beside this folder.
        Report::setDefaultFolder(QFileInfo(__FILE__).absoluteDir().filePath("../informes"));
        const char* names[] = {
            "ANTONIO",          "MARIA JOSE", "TRANSPORTES EBRO S.L.", "JOSE LUIS", "CARMEN",
            "FRANCISCO JAVIER", "LUCIA",      "AUTOCARES ARAGON S.A."};
        const char* surnames[] = {"GARCIA", "MARTINEZ", "", "LOPEZ", "SANCHEZ", "PEREZ"};
        WriteTxn t(store->db());
        QSqlQuery q(store->db());
        q.prepare("INSERT INTO cliente (cod_cliente, nombre, apellido1, apellido2, dni, "
                  "direccion, c_postal, poblacion, provincia, telefono, movil, email) "
                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        // Customer 1 comes with the database.
        for (int i = 2; i <= customers; ++i) {
            q.addBindValue(i);
            q.addBindValue(names[i % 8]);
            q.addBindValue(surnames[i % 6]);
            q.addBindValue(surnames[(i + 2) % 6]);
            q.addBindValue(QString("%1Z").arg(20000000 + i * 7919));
            q.addBindValue(QString("AVENIDA DE CATALUÑA, %1").arg(i));
            q.addBindValue("50014");
            q.addBindValue("ZARAGOZA");
            q.addBindValue("ZARAGOZA");
            q.addBindValue(QString::number(976000000 + i));
            q.addBindValue(QString::number(600000000 + i));
            q.addBindValue(QString("cliente%1@correo.es").arg(i));
            q.exec();
        }
        t.commit();
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

// The listing's rows read and the layout filled with them (the body's text rendered).
void BM_CustomerListingFill(benchmark::State& state) {
    fixture();
    for (auto _ : state) {
        PrintJob job = FrmLClientes::listing();
        job.pageCountRun = false;
        const Report r = PrintService::fill(job);
        benchmark::DoNotOptimize(r.bodyHtml().size());
    }
    state.counters["rows"] = customers;
}
BENCHMARK(BM_CustomerListingFill)->Unit(benchmark::kMillisecond);

// The page-count run of the filled listing: the layout paged on A4 landscape.
void BM_CustomerListingPagination(benchmark::State& state) {
    fixture();
    PrintJob job = FrmLClientes::listing();
    job.pageCountRun = false;
    const Report r = PrintService::fill(job);
    int pages = 0;
    for (auto _ : state) {
        pages = r.pageCount();
        benchmark::DoNotOptimize(pages);
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_CustomerListingPagination)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Msg::Script quiet;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
