// The program on the data of a ten-year workshop (a data folder written by bench_dataset),
// each figure beside its bare reference in the same run; the counter "ratio" is the
// program's time over the reference's:
//  - one keystroke in the prefix search of the customers, vehicles and parts screens (the
//    screen's own path: the list's first page filled and the first record found shown)
//    beside the same indexed SELECTs run bare;
//  - a delivery note of 100 lines opened, and saved after 10 of its lines changed, beside the
//    bare reads and writes of the same rows;
//  - the exit backup of the folder beside a plain copy of the same files.
// (The start to the login window is bench_start's.)
//
//   VELMOR_TALLER=/path/to/folder bench_workshop
//
// The benchmarks add one delivery note of 100 lines to the folder (the first run; later runs
// find it by its observation) and write the backups into a temporary folder.
#include "catalogue/frmrepuestos.h"
#include "core/clock.h"
#include "core/globals.h"
#include "core/installation.h"
#include "core/maintenance.h"
#include "core/store.h"
#include "records/frmclientes.h"
#include "records/frmvehiculos.h"
#include "sales/estimate.h"
#include "sales/estimateviews.h"
#include "sales/salesdocument.h"
#include "sales/salesviews.h"
#include "ui/messages.h"
#include "ui/platform.h"
#include "ui/recordlistmodel.h"
#include "ui/screenregistry.h"

#include "support.h"

#include <QApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

using namespace velmor;
using velmor::bench::bareRun;
using velmor::bench::folder;
using velmor::bench::haveWorkshop;
using velmor::bench::seconds;

namespace {

std::unique_ptr<Store>& workshop() {
    static std::unique_ptr<Store> s;
    if (!s) {
        s = Store::open(folder());
        Store::setCurrent(s.get());
        Installation::load(folder());
    }
    Store::setCurrent(s.get());
    return s;
}

void readAll(QSqlQuery& q) {
    const int columns = q.record().count();
    while (q.next())
        for (int c = 0; c < columns; ++c)
            benchmark::DoNotOptimize(q.value(c));
}

// Runs a SELECT bare; gives its first column's first value.
qint64 bare(QSqlDatabase db, const QString& sql, const QVariantMap& params) {
    return bareRun(db, sql, params).first;
}

// A record screen searching on its first key, and the SQL of what one keystroke shows: the
// list's first page (the code and the shown columns, on the key's index) and the whole row
// of the first record found, for the boxes.
struct SearchCase {
    const char* name;
    std::function<std::unique_ptr<MasterForm>()> make;
    QString before, typed;
    QString listSql, recordSql;
};

const std::vector<SearchCase>& searchCases() {
    static const std::vector<SearchCase> cases = {
        {"clientes", [] { return std::make_unique<FrmClientes>(nullptr); }, "MA", "MAR",
         "SELECT t.cod_cliente AS cod_cliente, t.nombre AS nombre, t.apellido1 AS apellido1, "
         "t.apellido2 AS apellido2, t.dni AS dni FROM cliente t WHERE t.deleted = 0 AND "
         "(t.nombre >= :p AND t.nombre < :p_end) ORDER BY t.nombre, t.apellido1, t.apellido2, "
         "t.cod_cliente LIMIT 101 OFFSET 0",
         "SELECT t.* FROM cliente t WHERE t.deleted = 0 AND (t.cod_cliente = :code)"},
        {"vehiculos", [] { return std::make_unique<FrmVehiculos>(nullptr); }, "12", "123",
         "SELECT t.cod_vehiculo AS cod_vehiculo, t.matricula AS matricula, m.marca AS marca, "
         "m.modelo AS modelo, m.año AS año, m.motor AS motor FROM vehiculo t LEFT JOIN modelo m "
         "ON m.cod_modelo = t.cod_modelo_a AND m.deleted = 0 WHERE t.deleted = 0 AND "
         "(t.matricula >= :p AND t.matricula < :p_end) ORDER BY t.matricula, t.cod_vehiculo "
         "LIMIT 101 OFFSET 0",
         "SELECT t.*, m.marca, m.modelo, m.motor, m.año FROM vehiculo t LEFT JOIN modelo m ON "
         "m.cod_modelo = t.cod_modelo_a AND m.deleted = 0 WHERE t.deleted = 0 AND "
         "(t.cod_vehiculo = :code)"},
        {"repuestos", [] { return std::make_unique<FrmRepuestos>(nullptr); }, "SE", "SEA",
         "SELECT t.cod_producto AS cod_producto, t.cod_fisico AS cod_fisico, "
         "COALESCE(tp.tipo, '') AS tipo, COALESCE(c.descrip, '') AS descrip, t.venta AS venta, "
         "COALESCE(m.marca, '') AS marca, COALESCE(m.modelo, '') AS modelo_b, "
         "COALESCE(m.motor, '') AS motor, COALESCE(m.año, '') AS año FROM producto t "
         "LEFT JOIN tipop tp ON tp.ctipop = t.cod_tip AND tp.deleted = 0 "
         "LEFT JOIN ctipop c ON c.num = t.cod_cor AND c.deleted = 0 "
         "LEFT JOIN modelo m ON m.cod_modelo = t.cod_mod AND m.deleted = 0 WHERE t.deleted = 0 "
         "AND (t.cod_fisico >= :p AND t.cod_fisico < :p_end) ORDER BY t.cod_fisico, "
         "t.cod_producto LIMIT 101 OFFSET 0",
         "SELECT t.*, COALESCE(tp.tipo, '') AS tipo, COALESCE(c.descrip, '') AS descrip, "
         "COALESCE(m.marca, '') AS marca, COALESCE(m.modelo, '') AS modelo, "
         "COALESCE(m.motor, '') AS motor, COALESCE(m.año, '') AS año, "
         "COALESCE(m.modelo, '') AS modelo_b FROM producto t "
         "LEFT JOIN tipop tp ON tp.ctipop = t.cod_tip AND tp.deleted = 0 "
         "LEFT JOIN ctipop c ON c.num = t.cod_cor AND c.deleted = 0 "
         "LEFT JOIN modelo m ON m.cod_modelo = t.cod_mod AND m.deleted = 0 "
         "WHERE t.deleted = 0 AND (t.cod_producto = :code) ORDER BY t.cod_fisico, "
         "t.cod_producto"},
    };
    return cases;
}

void BM_Keystroke(benchmark::State& state) {
    const SearchCase& c = searchCases()[size_t(state.range(0))];
    state.SetLabel(c.name);
    QSqlDatabase db = workshop()->db();
    auto form = c.make();
    form->buscarPressed();
    form->chooseKey(0);
    auto* box = form->findChild<QLineEdit*>("txtBuscar");
    double screen = 0, reference = 0;
    for (auto _ : state) {
        box->setText(c.before);
        form->flushSearch();
        QElapsedTimer t;
        t.start();
        box->setText(c.typed); // the keystroke
        form->flushSearch();
        const double s = seconds(t);
        t.restart();
        const qint64 first = bare(db, c.listSql, prefixParams("p", c.typed));
        bare(db, c.recordSql, {{"code", first}});
        const double b = seconds(t);
        state.SetIterationTime(s);
        screen += s;
        reference += b;
    }
    state.counters["shown"] = double(form->rowsShown().size());
    state.counters["bare_ms"] = 1000 * reference / double(state.iterations());
    state.counters["ratio"] = screen / reference;
}
BENCHMARK(BM_Keystroke)->DenseRange(0, 2)->UseManualTime()->Unit(benchmark::kMillisecond);

// The delivery note of 100 part lines the document benchmarks work on.
qint64 hundredLineNote() {
    static qint64 code = 0;
    if (code) return code;
    QSqlDatabase db = workshop()->db();
    const char* mark = "NOTA DE 100 LINEAS PARA LAS PRUEBAS DE RENDIMIENTO";
    code =
        scalar(db, "SELECT cod_alb FROM albaran WHERE observ = :o AND deleted = 0", {{"o", mark}})
            .toLongLong();
    if (code) return code;
    Document d = SalesDocument::fresh(db, workshop()->libres(), 1, Clock::today());
    SalesDocument::takeVehicle(d, SalesViews::vehicle(db, 2));
    d.header["observ"] = mark;
    const Rows products =
        rows(db, "SELECT cod_producto FROM producto WHERE existn = 0 AND deleted = 0 "
                 "ORDER BY cod_producto LIMIT 100");
    for (const Row& p : products) {
        const qint64 c = p.value("cod_producto").toLongLong();
        Line l = Estimate::partFromProduct(EstimateViews::product(db, c), c);
        l.fields["fecha"] = d.header.value("fecha");
        l.fields["codveh"] = d.header.value("codveh");
        d.of(SalesDocument::parts) << l;
    }
    code = SalesDocument::save(db, d);
    return code;
}

// The bare reads of a note: its header and its lines of both kinds, every column.
void bareRead(QSqlDatabase db, qint64 code) {
    for (const char* sql :
         {"SELECT * FROM albaran WHERE cod_alb = :c", "SELECT * FROM repuestosa WHERE codalb = :c",
          "SELECT * FROM manoobraa WHERE codalb = :c"}) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.prepare(sql);
        q.bindValue(":c", code);
        q.exec();
        readAll(q);
    }
}

void BM_NoteOpen(benchmark::State& state) {
    QSqlDatabase db = workshop()->db();
    const qint64 code = hundredLineNote();
    double opened = 0, reference = 0;
    qsizetype lines = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        const Document d = SalesDocument::load(db, code);
        const double s = seconds(t);
        lines = d.of(SalesDocument::parts).size();
        t.restart();
        bareRead(db, code);
        reference += seconds(t);
        opened += s;
        state.SetIterationTime(s);
    }
    state.counters["lines"] = double(lines);
    state.counters["bare_ms"] = 1000 * reference / double(state.iterations());
    state.counters["ratio"] = opened / reference;
}
BENCHMARK(BM_NoteOpen)->UseManualTime()->Unit(benchmark::kMillisecond);

// The save of the note opened and 10 of its lines changed in quantity (1 to 2 and back), beside the
// bare writes of what changed, in one transaction: the 10 lines (with the quantity they now
// hold taken from stock), the stock of their 10 products and the header's totals.
void BM_NoteSave(benchmark::State& state) {
    QSqlDatabase db = workshop()->db();
    const qint64 code = hundredLineNote();
    double saved = 0, reference = 0;
    qint64 round = 0;
    for (auto _ : state) {
        // Opened, 10 lines changed, saved: as at the screen.
        Document d = SalesDocument::load(db, code);
        const qint64 quantity = 1 + (++round % 2);
        for (int i = 0; i < 10; ++i)
            d.of(SalesDocument::parts)[i * 10].fields["cantidad"] = quantity;
        QElapsedTimer t;
        t.start();
        SalesDocument::save(db, d);
        const double s = seconds(t);
        const QVector<Line> lines = d.of(SalesDocument::parts);
        t.restart();
        {
            WriteTxn txn(db);
            QSqlQuery line(db), stock(db), header(db);
            line.prepare("UPDATE repuestosa SET cantidad = :q, pretotal = :p, coste = :c, "
                         "nuevo = 1, cantida = :q WHERE cod_rep = :id");
            stock.prepare("UPDATE producto SET actual = actual - :d WHERE cod_producto = :p");
            for (int i = 0; i < 10; ++i) {
                const Line& l = lines[i * 10];
                line.bindValue(":q", quantity);
                line.bindValue(":p", l.value("pretotal"));
                line.bindValue(":c", l.value("coste"));
                line.bindValue(":id", l.id);
                line.exec();
                stock.bindValue(":d", quantity == 2 ? 1 : -1);
                stock.bindValue(":p", l.value("codpro"));
                stock.exec();
            }
            header.prepare("UPDATE albaran SET subtotal = :s, base = :b, iva = :i, total = :t, "
                           "coste = :c WHERE cod_alb = :a");
            for (const char* f : {"subtotal", "base", "iva", "total", "coste"})
                header.bindValue(QString(":") + f[0], d.header.value(f));
            header.bindValue(":a", code);
            header.exec();
            txn.commit();
        }
        reference += seconds(t);
        saved += s;
        state.SetIterationTime(s);
    }
    state.counters["bare_ms"] = 1000 * reference / double(state.iterations());
    state.counters["ratio"] = saved / reference;
}
BENCHMARK(BM_NoteSave)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// A plain copy of the files the backup writes: both databases, the logo and the pictures.
void plainCopy(const QString& from, const QString& to) {
    for (const char* sub : {"BD", "Tablas Libres", "Logo", "Imagenes"}) {
        QDirIterator it(QDir(from).filePath(sub), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString f = it.next();
            const QString target = QDir(to).filePath(QDir(from).relativeFilePath(f));
            QDir().mkpath(QFileInfo(target).path());
            QFile::copy(f, target);
        }
    }
}

void BM_Backup(benchmark::State& state) {
    workshop()->close(); // the exit backup runs once the program has let go of the files
    double backup = 0, reference = 0;
    qint64 bytes = 0;
    bool backupFirst = false;
    for (auto _ : state) {
        QTemporaryDir dest(QDir(folder()).filePath("../copias-XXXXXX"));
        double p = 0, b = 0;
        // One after the other, each first in turn.
        auto copy = [&] {
            QElapsedTimer t;
            t.start();
            plainCopy(folder(), dest.filePath("plana"));
            p = seconds(t);
        };
        auto back = [&] {
            QElapsedTimer t;
            t.start();
            const auto r = Maintenance::backup(folder(), dest.path(), QDate(2026, 12, 27));
            b = seconds(t);
            if (!r.ok) state.SkipWithError(r.error.toUtf8().constData());
            bytes = QFileInfo(QDir(r.dayFolder).filePath("BD/basedatos.db")).size();
        };
        if (backupFirst) {
            back();
            copy();
        } else {
            copy();
            back();
        }
        backupFirst = !backupFirst;
        state.SetIterationTime(b);
        backup += b;
        reference += p;
    }
    state.counters["copy_s"] = reference / double(state.iterations());
    state.counters["db_MB"] = double(bytes) / 1e6;
    state.counters["ratio"] = backup / reference;
}
BENCHMARK(BM_Backup)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(6);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Msg::Script quiet;
    if (!haveWorkshop()) return 2;
    Screens::registerAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    workshop().reset();
    Store::setCurrent(nullptr);
    return 0;
}
