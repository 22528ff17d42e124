// The searches of the document screens (estimates, delivery notes and tickets, purchase orders,
// customer and supplier invoices) on the data of a ten-year workshop (a data folder written by
// bench_dataset), each beside its bare reference in the same run:
//  - BM_Keystroke: one keystroke in a search box, the screen's own path (the text changes, the
//    search that waits for the typing to pause runs, the list's first page is read and the
//    first document found is shown) beside the bare indexed SELECT of the same page (LIMIT
//    101) and the bare reads of the first document's header and lines;
//  - BM_EmptiedBox: the last letter rubbed out of the search box, so that the list holds every
//    document of the working year, beside the same; its counters `kept_MB` and `peak_MB` are
//    what the process holds after it, and at most while it runs, beyond what it held before.
// The counter "ratio" is the screen's time over the bare reference's.
//
//   VELMOR_TALLER=/path/to/folder bench_documents
//   VELMOR_TALLER=... VELMOR_CASO=albaranes bench_documents   # the cases whose name holds it
//
// The benchmarks only read. The working year is 2026, the last one of the data set.
#include "core/document/documentkind.h"
#include "core/globals.h"
#include "core/store.h"
#include "invoicing/customerinvoice.h"
#include "invoicing/frmfacturar.h"
#include "purchasing/frmfacturarp.h"
#include "purchasing/frmpedido.h"
#include "purchasing/purchaseorder.h"
#include "purchasing/supplierinvoice.h"
#include "sales/estimate.h"
#include "sales/frmpresupuesto.h"
#include "sales/frmventa.h"
#include "sales/salesdocument.h"
#include "ui/documentform.h"
#include "ui/messages.h"
#include "ui/screenregistry.h"

#include "support.h"
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <QLineEdit>
#include <QSqlRecord>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <functional>
#include <malloc.h>
#include <memory>

using namespace velmor;
using namespace velmor::bench;

namespace {

constexpr qint64 year = 2026;

// Runs a SELECT bare; gives its first column's first value.
qint64 bare(QSqlDatabase db, const QString& sql, const QVariantMap& params) {
    return bareRun(db, sql, params).first;
}

// The bare reads of a document: its header and the lines of each of its kinds, every column.
void bareDocument(QSqlDatabase db, const DocumentKind& kind, qint64 code) {
    if (code == 0) return;
    bare(db, QStringLiteral("SELECT * FROM %1 WHERE %2 = :c").arg(kind.table, kind.code),
         {{"c", code}});
    for (const LineKind& l : kind.lines)
        bare(db, QStringLiteral("SELECT * FROM %1 WHERE %2 = :c").arg(l.table, l.link),
             {{"c", code}});
}

// The bounds of a prefix, as the screens bind them.
QVariantMap prefix(const QString& typed) {
    QString end = typed;
    end[end.size() - 1] = QChar(end.back().unicode() + 1);
    return {{"p", typed}, {"p_end", end}};
}

// The shape of a document list's page, as bare SQL: the keys of the page found from the table
// of the criterion's column (in the list's order, LIMIT 101), then those documents joined with
// what the list shows.
struct Doc {
    QString table, key, columns, joins, where, orderBy;
    QString page(const QString& from, const QString& condition) const {
        const QString keys = "SELECT " + key + " AS clave FROM " + (from.isEmpty() ? table : from) +
                             " WHERE " + where + condition + " ORDER BY " + orderBy +
                             " LIMIT 101 OFFSET 0";
        return "SELECT " + columns + " FROM (" + keys + ") k CROSS JOIN " + table + " ON " + key +
               " = k.clave " + joins + " ORDER BY " + orderBy;
    }
};

const Doc estimates{"presupuesto p",
                    "p.cod_presu",
                    "p.*, v.matricula, c.nombre, c.apellido1, c.dni, m.marca, m.modelo, m.motor, "
                    "m.año",
                    "LEFT JOIN vehiculo v ON v.cod_vehiculo = p.codveh "
                    "LEFT JOIN cliente c ON c.cod_cliente = p.cod_cliente "
                    "LEFT JOIN modelo m ON m.cod_modelo = v.cod_modelo_a",
                    "p.deleted = 0 AND p.fecha >= '2026-01-01' AND p.fecha < '2027-01-01'",
                    "p.cod_presu"};
const QString noteColumns =
    "a.*, CASE WHEN a.codveh = 1 THEN a.tiket ELSE a.albaran END AS numero, v.matricula, "
    "c.nombre, c.dni, c.telefono, m.marca, m.modelo";
const QString noteJoins = "LEFT JOIN cliente c ON c.cod_cliente = a.codcli "
                          "LEFT JOIN vehiculo v ON v.cod_vehiculo = a.codveh "
                          "LEFT JOIN modelo m ON m.cod_modelo = v.cod_modelo_a";
const Doc notes{"albaran a",
                "a.cod_alb",
                noteColumns,
                noteJoins,
                "a.deleted = 0 AND a.fecha >= '2026-01-01' AND a.fecha < '2027-01-01' AND "
                "+a.codveh <> 1",
                "a.cod_alb"};
const Doc tickets{"albaran a",
                  "a.cod_alb",
                  noteColumns,
                  noteJoins,
                  "a.deleted = 0 AND a.fecha >= '2026-01-01' AND a.fecha < '2027-01-01' AND "
                  "+a.codveh = 1",
                  "a.cod_alb"};
const Doc orders{"pedido p",
                 "p.cod_pedido",
                 "p.*, s.nombre, s.nif, s.telefono1",
                 "LEFT JOIN proveedor s ON s.co_proveedor = p.cod_pro",
                 "p.deleted = 0 AND p.fecha >= '2026-01-01' AND p.fecha < '2027-01-01'",
                 "p.cod_pedido"};
const Doc invoices{"factura f",
                   "f.cod_fac",
                   "f.*, c.nombre, c.dni, c.telefono",
                   "LEFT JOIN cliente c ON c.cod_cliente = f.codcli",
                   "f.deleted = 0 AND f.fecha >= '2026-01-01' AND f.fecha < '2027-01-01'",
                   "f.serie, f.numfact, f.cod_fac"};
const Doc supplierInvoices{"facturap f",
                           "f.cod_fac",
                           "f.*, s.nombre, s.nif, s.telefono1",
                           "LEFT JOIN proveedor s ON s.co_proveedor = f.codprov",
                           "f.deleted = 0 AND f.fecha >= '2026-01-01' AND f.fecha < '2027-01-01'",
                           "f.fecha, f.cod_fac"};

const QString prefixOf = QStringLiteral(" AND %1 >= :p AND %1 < :p_end");

// A search of a document screen: the screen, the state (or kind) chosen, the key, the text
// before the keystroke and after it, and the bare SELECT of the list's page after it.
struct Case {
    const char* name;
    std::function<std::unique_ptr<DocumentForm>()> make;
    int state; // -1: the screen has no state filter
    int key;
    QString before, typed;
    QString pageSql;
    QVariantMap params;
    const DocumentKind& (*kind)();
    bool dateBox = false; // the text is typed into the date box
    // A number of the data set's working year: the typed text, instead of `typed`.
    QString numberSql = {};
};

template <class F> std::function<std::unique_ptr<DocumentForm>()> screen() {
    return [] { return std::make_unique<F>(nullptr); };
}

const QString fromCustomerNote = "cliente c CROSS JOIN albaran a ON a.codcli = c.cod_cliente";

const std::vector<Case>& cases() {
    using A = Case;
    static const std::vector<Case> all = {
        A{"presupuestos NOMBRE RA>RAU", screen<FrmPresupuesto>(), 0, 2, "RA", "RAU",
          estimates.page("cliente c CROSS JOIN presupuesto p ON p.cod_cliente = c.cod_cliente",
                         prefixOf.arg("c.nombre")),
          prefix("RAU"), &Estimate::kind},
        A{"presupuestos MATRICULA 01>012", screen<FrmPresupuesto>(), 0, 4, "01", "012",
          estimates.page("vehiculo v CROSS JOIN presupuesto p ON p.codveh = v.cod_vehiculo",
                         prefixOf.arg("v.matricula")),
          prefix("012"), &Estimate::kind},
        A{"albaranes NOMBRE RA>RAU", screen<FrmVenta>(), 0, 2, "RA", "RAU",
          notes.page(fromCustomerNote, prefixOf.arg("c.nombre")), prefix("RAU"),
          &SalesDocument::kind},
        A{"albaranes MATRICULA 01>012", screen<FrmVenta>(), 0, 5, "01", "012",
          notes.page("vehiculo v CROSS JOIN albaran a ON a.codveh = v.cod_vehiculo",
                     prefixOf.arg("v.matricula")),
          prefix("012"), &SalesDocument::kind},
        A{"albaranes MARCA SE>SEA", screen<FrmVenta>(), 0, 6, "SE", "SEA",
          notes.page("modelo m CROSS JOIN vehiculo v ON v.cod_modelo_a = m.cod_modelo "
                     "CROSS JOIN albaran a ON a.codveh = v.cod_vehiculo",
                     prefixOf.arg("m.marca")),
          prefix("SEA"), &SalesDocument::kind},
        A{"albaranes FECHA 15/06/202>15/06/2026",
          screen<FrmVenta>(),
          0,
          1,
          "15/06/202",
          "15/06/2026",
          notes.page({}, " AND a.fecha = :d"),
          {{"d", "2026-06-15"}},
          &SalesDocument::kind,
          true},
        A{"albaranes NUMERO (one of June)",
          screen<FrmVenta>(),
          0,
          0,
          "",
          "",
          notes.page({}, " AND a.albaran = :n"),
          {},
          &SalesDocument::kind,
          false,
          "SELECT albaran FROM albaran WHERE deleted = 0 AND codveh <> 1 AND fecha >= "
          "'2026-06-15' ORDER BY fecha, cod_alb LIMIT 1"},
        A{"tickets NUMERO (one of June)",
          screen<FrmVenta>(),
          1,
          0,
          "",
          "",
          tickets.page({}, " AND a.tiket = :n"),
          {},
          &SalesDocument::kind,
          false,
          "SELECT tiket FROM albaran WHERE deleted = 0 AND codveh = 1 AND fecha >= '2026-06-15' "
          "ORDER BY fecha, cod_alb LIMIT 1"},
        A{"pedidos NIF B4>B41", screen<FrmPedido>(), 0, 4, "B4", "B41",
          orders.page("proveedor s CROSS JOIN pedido p ON p.cod_pro = s.co_proveedor",
                      prefixOf.arg("s.nif")),
          prefix("B41"), &PurchaseOrder::kind},
        A{"facturas NOMBRE R>RU", screen<FrmFacturar>(), -1, 2, "R", "RU",
          invoices.page("cliente c CROSS JOIN factura f ON f.codcli = c.cod_cliente",
                        prefixOf.arg("c.nombre")),
          prefix("RU"), &CustomerInvoice::kind},
        A{"facturas proveedor NOMBRE RECAMBIOS G>RECAMBIOS GI", screen<FrmFacturarp>(), -1, 2,
          "RECAMBIOS G", "RECAMBIOS GI",
          supplierInvoices.page("proveedor s CROSS JOIN facturap f ON f.codprov = s.co_proveedor",
                                prefixOf.arg("s.nombre")),
          prefix("RECAMBIOS GI"), &SupplierInvoice::kind},
    };
    return all;
}

// The emptied box of each screen: its first text key, every document of the year.
const std::vector<Case>& emptied() {
    using A = Case;
    static const std::vector<Case> all = {
        A{"presupuestos",
          screen<FrmPresupuesto>(),
          0,
          2,
          "R",
          "",
          estimates.page({}, {}),
          {},
          &Estimate::kind},
        A{"albaranes",
          screen<FrmVenta>(),
          0,
          2,
          "R",
          "",
          notes.page({}, {}),
          {},
          &SalesDocument::kind},
        A{"pedidos",
          screen<FrmPedido>(),
          0,
          3,
          "R",
          "",
          orders.page({}, {}),
          {},
          &PurchaseOrder::kind},
        A{"facturas",
          screen<FrmFacturar>(),
          -1,
          2,
          "R",
          "",
          invoices.page({}, {}),
          {},
          &CustomerInvoice::kind},
        A{"facturas proveedor",
          screen<FrmFacturarp>(),
          -1,
          2,
          "R",
          "",
          supplierInvoices.page({}, {}),
          {},
          &SupplierInvoice::kind},
    };
    return all;
}

// A document screen with its search controls up: "Buscar", the state, the key; a date key's
// picker is left at once.
std::unique_ptr<DocumentForm> searching(const Case& c) {
    auto form = c.make();
    form->buscarPressed();
    if (c.state >= 0) {
        auto* states = form->findChild<QComboBox*>("cboEstado");
        states->setCurrentIndex(c.state);
        emit states->activated(c.state);
    }
    auto* keys = form->findChild<QComboBox*>("cboBuscar");
    if (c.dateBox)
        QTimer::singleShot(0, [] {
            if (QWidget* w = QApplication::activeModalWidget()) w->close();
        });
    keys->setCurrentIndex(c.key);
    emit keys->activated(c.key);
    return form;
}

// The text of the search box (or of the date box) changed, and the pause after the typing.
void typeInto(DocumentForm* form, const Case& c, const QString& text) {
    form->findChild<QLineEdit*>(c.dateBox ? "txtFecha" : "txtBuscar")->setText(text);
    // A screen that searches at every change has searched already.
    if (form->metaObject()->indexOfMethod("flushSearch()") >= 0)
        QMetaObject::invokeMethod(form, "flushSearch");
}

void run(benchmark::State& state, Case c) {
    state.SetLabel(c.name);
    QSqlDatabase db = workshop().db();
    if (!c.numberSql.isEmpty()) {
        c.typed = scalar(db, c.numberSql).toString();
        c.before = c.typed.chopped(1);
        c.params = {{"n", c.typed.toLongLong()}};
    }
    G().setNum("EJER", year);
    auto form = searching(c);
    double screen = 0, reference = 0, kept = 0, peak = 0;
    bool first = true;
    for (auto _ : state) {
        typeInto(form.get(), c, c.before);
        malloc_trim(0);
        const double held = statusMB("VmRSS:");
        resetPeak();
        QElapsedTimer t;
        t.start();
        typeInto(form.get(), c, c.typed); // the keystroke
        const double s = seconds(t);
        if (first) {
            kept = statusMB("VmRSS:") - held;
            peak = statusMB("VmHWM:") - held;
            first = false;
        }
        t.restart();
        const qint64 code = bare(db, c.pageSql, c.params);
        bareDocument(db, c.kind(), code);
        const double b = seconds(t);
        state.SetIterationTime(s);
        screen += s;
        reference += b;
    }
    state.counters["shown"] = double(form->rowsShown().size());
    ratioCounters(state, screen, reference, kept, peak);
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Msg::Script quiet;
    if (!haveWorkshop()) return 2;
    workshop();
    G().resetAll();
    Screens::registerAll();
    // VELMOR_CASO: only the cases whose name holds that text.
    const QString only = qEnvironmentVariable("VELMOR_CASO");
    for (const Case& c : cases())
        if (QString(c.name).contains(only))
            benchmark::RegisterBenchmark("BM_Keystroke", [&c](benchmark::State& s) { run(s, c); })
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
    for (const Case& c : emptied())
        if (QString(c.name).contains(only))
            benchmark::RegisterBenchmark("BM_EmptiedBox", [&c](benchmark::State& s) { run(s, c); })
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Store::setCurrent(nullptr);
    return 0;
}
