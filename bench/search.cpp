// The search of a record screen on a large table. A keystroke in the customer search runs the
// screen's own path (the search text changes, the pending search runs, the list is filled and
// the first customer found is shown in the boxes) and, beside it, the same indexed SELECT of
// what the list shows run bare; the counter "ratio" is the screen's time over the bare one.
// Also the bank search of two letters and the one-record read by code.
#include "core/globals.h"
#include "core/store.h"
#include "records/frmclientes.h"
#include "shell/frmbancos.h"
#include "ui/messages.h"
#include "ui/recordlistmodel.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

using namespace velmor;

namespace {

// A data folder with `customers` customers whose names spread over common first names, so
// that "MAR" finds about one customer in five.
struct Customers {
    QTemporaryDir dir;
    std::unique_ptr<Store> store;
    std::unique_ptr<FrmClientes> form;
    explicit Customers(int customers) {
        store = Store::open(dir.path());
        Store::setCurrent(store.get());
        const QStringList names = {"MARIA",   "MARTA", "MARCOS", "MANUEL",   "JOSE",   "JUAN",
                                   "ANA",     "LUIS",  "CARMEN", "PEDRO",    "ISABEL", "ELENA",
                                   "ANTONIO", "LAURA", "DAVID",  "FRANCISCO"};
        const QStringList surnames = {"GARCIA", "LOPEZ", "PEREZ", "SANCHEZ",
                                      "MARTIN", "GOMEZ", "RUIZ",  "DIAZ"};
        WriteTxn t(store->db());
        QSqlQuery q(store->db());
        q.prepare("INSERT INTO cliente (cod_cliente, nombre, apellido1, apellido2, dni, telefono, "
                  "fecha_alta) VALUES (?, ?, ?, ?, ?, ?, '2024-01-15')");
        for (int i = 1; i <= customers; ++i) {
            q.addBindValue(i);
            q.addBindValue(QStringLiteral("%1 %2").arg(names[i % names.size()]).arg(i));
            q.addBindValue(surnames[i % surnames.size()]);
            q.addBindValue(surnames[(i / 8) % surnames.size()]);
            q.addBindValue(QStringLiteral("%1X").arg(10000000 + i));
            q.addBindValue(QString::number(600000000 + i));
            q.exec();
        }
        t.commit();
        form = std::make_unique<FrmClientes>(nullptr);
        form->buscarPressed();
        form->chooseKey(0); // NOMBRE
    }
    ~Customers() {
        form.reset();
        Store::setCurrent(nullptr);
    }
};

// One data folder at a time: the larger ones are big.
std::map<int, std::unique_ptr<Customers>> made;

Customers& customers(int n) {
    if (!made.count(n)) {
        made.clear();
        made[n] = std::make_unique<Customers>(n);
    }
    Store::setCurrent(made[n]->store.get());
    return *made[n];
}

// The list's query of the customer search, run bare: the code and the four columns shown, of
// the first page of the customers whose name begins with `prefix`, on the name's index.
// Returns the first customer's code.
qint64 bareSelect(QSqlDatabase db, const QString& prefix) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare("SELECT t.cod_cliente AS cod_cliente, t.nombre AS nombre, t.apellido1 AS "
              "apellido1, t.apellido2 AS apellido2, t.dni AS dni FROM cliente t "
              "WHERE t.deleted = 0 AND (t.nombre >= :p AND t.nombre < :pe) "
              "ORDER BY t.nombre, t.apellido1, t.apellido2, t.cod_cliente "
              "LIMIT :n OFFSET 0");
    const QVariantMap bounds = prefixParams("p", prefix);
    q.bindValue(":p", bounds.value("p"));
    q.bindValue(":pe", bounds.value("p_end"));
    q.bindValue(":n", RecordListModel::pageSize + 1);
    q.exec();
    qint64 first = 0;
    while (q.next()) {
        if (first == 0) first = q.value(0).toLongLong();
        for (int c = 0; c < 5; ++c)
            benchmark::DoNotOptimize(q.value(c));
    }
    return first;
}

// The boxes' query, run bare: the whole row of the first customer found.
void bareRecord(QSqlDatabase db, qint64 code) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare("SELECT t.* FROM cliente t WHERE t.deleted = 0 AND (t.cod_cliente = :c)");
    q.bindValue(":c", code);
    q.exec();
    while (q.next())
        for (int c = 0; c < q.record().count(); ++c)
            benchmark::DoNotOptimize(q.value(c));
}

// state.range(0): customers; state.range(1): 1 types "MAR" (after "MA"), 0 empties the box
// (after "Z"), which lists every customer.
void BM_CustomerKeystroke(benchmark::State& state) {
    Customers& c = customers(int(state.range(0)));
    auto* box = c.form->findChild<QLineEdit*>("txtBuscar");
    const bool typing = state.range(1) == 1;
    const QString before = typing ? "MA" : "Z";
    const QString typed = typing ? "MAR" : "";
    double screen = 0, bare = 0, list = 0;
    for (auto _ : state) {
        box->setText(before);
        c.form->flushSearch();
        QElapsedTimer t;
        t.start();
        box->setText(typed); // the keystroke
        c.form->flushSearch();
        const double s = double(t.nsecsElapsed()) / 1e9;
        t.restart();
        const qint64 first = bareSelect(c.store->db(), typed);
        const double l = double(t.nsecsElapsed()) / 1e9;
        bareRecord(c.store->db(), first);
        const double b = double(t.nsecsElapsed()) / 1e9;
        state.SetIterationTime(s);
        screen += s;
        bare += b;
        list += l;
    }
    state.counters["shown"] = double(c.form->rowsShown().size());
    state.counters["bare_ms"] = 1000 * bare / double(state.iterations());
    // The screen over the bare SELECTs of what it shows (the list's page and the first
    // customer's row in the boxes), and over the list's SELECT alone.
    state.counters["ratio"] = bare > 0 ? screen / bare : 0;
    state.counters["ratio_list"] = list > 0 ? screen / list : 0;
}
BENCHMARK(BM_CustomerKeystroke)
    ->ArgsProduct({{2000, 20000, 500000}, {1, 0}})
    ->ArgNames({"customers", "typing"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

struct Banks {
    QTemporaryDir dir;
    std::unique_ptr<Store> store;
    std::unique_ptr<FrmBancos> form;
    Banks() {
        store = Store::open(dir.path());
        Store::setCurrent(store.get());
        WriteTxn t(store->db());
        QSqlQuery q(store->db());
        q.prepare("INSERT INTO banco (cod_banc, nombre, poblacion, telefono1) VALUES (?, ?, ?, ?)");
        for (int i = 1; i <= 100000; ++i) {
            // Names spread over two-letter prefixes AA..ZZ.
            const QString name = QString("%1%2 BANCO %3")
                                     .arg(QChar('A' + i % 26))
                                     .arg(QChar('A' + (i / 26) % 26))
                                     .arg(i);
            q.addBindValue(i);
            q.addBindValue(name);
            q.addBindValue("MADRID");
            q.addBindValue(QString::number(910000000 + i));
            q.exec();
        }
        t.commit();
        form = std::make_unique<FrmBancos>(nullptr);
    }
};

std::unique_ptr<Banks> madeBanks;

Banks& banks() {
    if (!madeBanks) madeBanks = std::make_unique<Banks>();
    Store::setCurrent(madeBanks->store.get());
    return *madeBanks;
}

void BM_PrefixSearchTwoLetters(benchmark::State& state) {
    auto& f = banks();
    f.form->buscarPressed();
    f.form->chooseKey(0);
    auto* box = f.form->findChild<QLineEdit*>("txtBuscar");
    bool flip = false;
    for (auto _ : state) {
        // Each keystroke re-runs the search; alternate two two-letter prefixes.
        box->setText(flip ? "GA" : "GB");
        f.form->flushSearch();
        flip = !flip;
        benchmark::DoNotOptimize(f.form->rowsShown().size());
    }
    state.counters["rows"] = double(f.form->rowsShown().size());
}
BENCHMARK(BM_PrefixSearchTwoLetters)->Unit(benchmark::kMillisecond);

void BM_OneRecordByCode(benchmark::State& state) {
    auto& f = banks();
    qint64 code = 1;
    for (auto _ : state) {
        f.form->query(MasterForm::Query::One, code);
        code = code % 100000 + 7919;
        benchmark::DoNotOptimize(f.form->record().size());
    }
}
BENCHMARK(BM_OneRecordByCode)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Msg::Script quiet;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The screens go before the application does.
    made.clear();
    madeBanks.reset();
    Store::setCurrent(nullptr);
    return 0;
}
