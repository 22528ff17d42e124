#include "purchasing/supplierinvoice.h"

#include "core/document/documentstore.h"
#include "core/format.h"
#include "purchasing/purchaseorder.h"
#include "purchasing/supplierpayments.h"

#include <QSet>

namespace velmor {

const char* const SupplierInvoice::noSupplierText =
    "Seleccione un Proveedor para la realización de la Factura";
const char* const SupplierInvoice::formerText =
    "Escoga un Proveedor distinto al que tenía la factura o cancele los cambios y modifique los "
    "albaranes";
const char* const SupplierInvoice::noSupplierSaveText = "Introduzca algún proveedor en la factura";
const char* const SupplierInvoice::noNumberText = "Introduzca el número de la factura";
const char* const SupplierInvoice::noNotesText = "Introduzca algún albarán en la factura";
const char* const SupplierInvoice::takenText =
    "El Albarán %1 ya ha sido facturado en otro puesto: no se ha guardado nada";
const char* const SupplierInvoice::arrivalText =
    "Los Albaranes de la Factura de estado Pendiente han pasado a estado Llegado, sumando el "
    "Stock de los Repuestos/Productos al Inventario";

namespace {

const InvoiceNotes& links() {
    static const InvoiceNotes n{SupplierInvoice::notes, "codped", "descuento"};
    return n;
}

// valbfacp: the supplier's delivery notes not invoiced and held by no live link.
const QString candidateSql = QStringLiteral(
    "SELECT cod_pedido, albaran, fecha, subtotal, descuento, base, iva, total, cod_pro "
    "FROM pedido p WHERE p.deleted = 0 AND p.cod_pro = :c AND p.albaran <> 0 "
    "AND p.estado = 'N' AND NOT EXISTS (SELECT 1 FROM facturaap l WHERE l.codped = p.cod_pedido "
    "AND l.deleted = 0 AND l.borrar = 1)");

QSet<qint64> storedOrders(QSqlDatabase db, qint64 invoice) {
    QSet<qint64> out;
    for (const Row& r : rows(db,
                             "SELECT codped FROM facturaap WHERE codfa = :c AND deleted = 0 "
                             "AND borrar = 1",
                             {{"c", invoice}}))
        out.insert(r.value("codped").toLongLong());
    return out;
}

// Releases an order unless a live active link of some invoice still holds it.
void release(QSqlDatabase db, qint64 order) {
    run(db,
        "UPDATE pedido SET estado = 'N', codfact = '0', fechfact = '' "
        "WHERE cod_pedido = :p AND deleted = 0 AND NOT EXISTS (SELECT 1 FROM facturaap "
        "WHERE codped = :p AND deleted = 0 AND borrar = 1)",
        {{"p", order}});
}

QString number(const QVariant& v) { return v.toString().trimmed().toUpper().left(17); }

// Refuses the save when an order of a live link is no longer free for invoice `code`: gone,
// of another supplier, held by a live link of another invoice (the order screen's one-step
// invoicing included) or invoiced while it was not yet held by this invoice.
void checkFree(QSqlDatabase db, const Document& w, qint64 code, const QSet<qint64>& before) {
    const qint64 supplier = w.header.value("codprov").toLongLong();
    const QVector<Line> ls = w.of(SupplierInvoice::notes);
    for (int i : links().attached(w)) {
        const Line& l = ls[i];
        if (!l.active) continue;
        const qint64 order = l.value("codped").toLongLong();
        const Row o = first(db,
                            "SELECT cod_pro, estado FROM pedido WHERE cod_pedido = :p "
                            "AND deleted = 0",
                            {{"p", order}});
        const bool held = scalar(db,
                                 "SELECT COUNT(*) FROM facturaap WHERE codped = :p AND codfa <> :c "
                                 "AND deleted = 0 AND borrar = 1",
                                 {{"p", order}, {"c", code}})
                              .toLongLong() > 0;
        const bool free = !o.isEmpty() && !held && o.value("cod_pro").toLongLong() == supplier &&
                          (before.contains(order) || o.value("estado").toString() == "N");
        if (!free)
            throw StoreError(
                QString::fromUtf8(SupplierInvoice::takenText).arg(l.value("albaran").toString()));
    }
}

} // namespace

const DocumentKind& SupplierInvoice::kind() {
    static const DocumentKind k = [] {
        DocumentKind d;
        d.name = "facturap";
        d.table = "facturap";
        d.code = "cod_fac";
        d.columns = {"numfact", "fecha", "codprov",  "codusu",    "fpago",
                     "observ",  "notas", "subtotal", "descuento", "base",
                     "iv",      "iva",   "total",    "pagado",    "estado"};
        d.lines = {
            {notes,
             "facturaap",
             "cod_faa",
             "codfa",
             "borrar",
             LineKind::Amount::None,
             {"codped", "albaran", "fecha", "subtotal", "des", "base", "iva", "total", "codprov"},
             {}},
            SupplierPayments::lineKind()};
        d.totals = [](const Document& doc) {
            Row t = links().totalsFields(doc);
            t.insert("estado",
                     SupplierPayments::state(Decimal::fromStored(t.value("total").toLongLong(), 2),
                                             SupplierPayments::paid(doc)));
            return t;
        };
        return d;
    }();
    return k;
}

Document SupplierInvoice::fresh(QSqlDatabase libres, qint64 user, const QDate& today) {
    Document d;
    d.header = {{"cod_fac", 0},
                {"numfact", QString()},
                {"fecha", fmt::isoDate(today)},
                {"codprov", 0},
                {"codusu", user},
                {"fpago", "CONTADO"},
                {"observ", QString()},
                {"notas", QString()},
                {"iv", scalar(libres, "SELECT iva FROM empresa LIMIT 1").toLongLong()},
                {"pagado", 0},
                {"subtotal", 0},
                {"descuento", 0},
                {"base", 0},
                {"iva", 0},
                {"total", 0},
                {"estado", "PENDIENTE"}};
    d.of(notes);
    d.of(payments);
    return d;
}

Document SupplierInvoice::load(QSqlDatabase db, qint64 code) {
    return DocumentStore::load(db, kind(), code);
}

Rows SupplierInvoice::candidates(QSqlDatabase db, qint64 supplier, const Search& s) {
    if (supplier == 0) throw StoreError(noSupplierText);
    QVariantMap p{{"c", supplier}};
    const QString sql = candidateSql + InvoiceNotes::condition(s, "p.fecha", "p.albaran", p);
    return rows(db, sql + " ORDER BY p.fecha, p.albaran, p.cod_pedido", p);
}

bool SupplierInvoice::attach(Document& d, const Row& c) {
    Line l;
    l.fields = {{"codped", c.value("cod_pedido")}, {"albaran", c.value("albaran")},
                {"fecha", c.value("fecha")},       {"subtotal", c.value("subtotal")},
                {"des", c.value("descuento")},     {"base", c.value("base")},
                {"iva", c.value("iva")},           {"total", c.value("total")},
                {"codprov", c.value("cod_pro")}};
    return links().attach(d, l);
}

void SupplierInvoice::toggle(Document& d, int index) { links().toggle(d, index); }

QVector<int> SupplierInvoice::attached(const Document& d) { return links().attached(d); }

void SupplierInvoice::recompute(Document& d) { links().recompute(d); }

DocumentTotals SupplierInvoice::totals(const Document& d) { return links().totals(d); }

qint64 SupplierInvoice::unpaid(const Document& d) {
    return d.header.value("total").toLongLong() - d.header.value("pagado").toLongLong();
}

SupplierInvoice::SupplierChoice SupplierInvoice::takeSupplier(Document& d, const Row& s,
                                                              qint64 former, bool picked) {
    const qint64 chosen = s.value("co_proveedor").toLongLong();
    if (chosen == d.header.value("codprov").toLongLong()) {
        if (picked && chosen != 0) d.header.insert("fpago", s.value("fpago"));
        return SupplierChoice::Unchanged;
    }
    links().dropAll(d);
    SupplierPayments::dropAll(d);
    if (former != 0 && chosen == former) {
        d.header.insert("codprov", 0);
        return SupplierChoice::SameAsFormer;
    }
    d.header.insert("codprov", chosen);
    d.header.insert("fpago", s.value("fpago"));
    return SupplierChoice::Changed;
}

std::optional<SupplierInvoice::Refusal> SupplierInvoice::refusal(const Document& d) {
    if (d.header.value("codprov").toLongLong() == 0)
        return Refusal{noSupplierSaveText, Refusal::Focus::Supplier};
    if (number(d.header.value("numfact")).isEmpty())
        return Refusal{noNumberText, Refusal::Focus::Number};
    if (links().totals(d).subtotal.isZero()) return Refusal{noNotesText, Refusal::Focus::Notes};
    return std::nullopt;
}

qint64 SupplierInvoice::save(QSqlDatabase db, Document& d, Arrivals* arrivals) {
    if (auto r = refusal(d)) throw StoreError(r->text);
    QSet<qint64> before;
    Arrivals received;
    DocumentStore::SaveSteps steps;
    steps.numbered = [&](WriteTxn&, Document& w, bool isNew) {
        w.header.insert("numfact", number(w.header.value("numfact")));
        const qint64 code = w.header.value("cod_fac").toLongLong();
        if (!isNew) {
            const Row stored =
                first(db, "SELECT numfact FROM facturap WHERE cod_fac = :c AND deleted = 0",
                      {{"c", code}});
            if (stored.isEmpty()) throw StoreError(deletedElsewhereText);
            w.header.insert("numfact", stored.value("numfact")); // the number is typed once
            before = storedOrders(db, code);
        }
        checkFree(db, w, code, before);
    };
    steps.marks = [&](WriteTxn& txn, const Document& w) {
        const QSet<qint64> live = links().live(w);
        for (qint64 order : live)
            run(db,
                "UPDATE pedido SET estado = 'C', codfact = :n, fechfact = :f "
                "WHERE cod_pedido = :p AND deleted = 0",
                {{"n", w.header.value("numfact")}, {"f", w.header.value("fecha")}, {"p", order}});
        for (qint64 order : before)
            if (!live.contains(order)) release(db, order);
        // The orders not received yet arrive now, each once, whoever saves first.
        for (qint64 order : live) {
            const PurchaseOrder::Arrival a = PurchaseOrder::arrive(txn, order);
            if (a.arrived) ++received.orders;
            received.stockMoved = received.stockMoved || a.stockMoved;
        }
    };
    const qint64 code = DocumentStore::save(db, kind(), d, steps);
    if (arrivals) *arrivals = received;
    return code;
}

void SupplierInvoice::remove(QSqlDatabase db, qint64 code) {
    DocumentStore::remove(db, kind(), code, [&](WriteTxn&) {
        const QSet<qint64> held = storedOrders(db, code);
        run(db, "UPDATE facturaap SET deleted = 1 WHERE codfa = :c AND deleted = 0", {{"c", code}});
        for (qint64 order : held)
            release(db, order);
    });
}

} // namespace velmor
