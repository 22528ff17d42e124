#include "invoicing/customerinvoice.h"

#include "core/decimal.h"
#include "core/document/documentstore.h"
#include "core/format.h"
#include "core/series.h"

#include <QSet>

namespace velmor {

const char* const CustomerInvoice::noCustomerText =
    "Seleccione un Cliente para la realización de la Factura";
const char* const CustomerInvoice::formerText =
    "Escoga un Cliente distinto al que tenía la factura o cancele los cambios y modifique los "
    "albaranes";
const char* const CustomerInvoice::noCustomerSaveText = "Introduzca algún cliente en la factura";
const char* const CustomerInvoice::takenText =
    "El Albarán %1 ya ha sido facturado en otro puesto: no se ha guardado nada";

namespace {

const QString candidateSql = QStringLiteral(
    "SELECT cod_alb, albaran, serie, fecha, subtotal, descn, base, iva, total, codcli, codveh "
    "FROM albaran a WHERE a.deleted = 0 AND a.codcli = :c AND a.tiket = 0 AND a.codveh <> 1 "
    "AND a.estado = 'PENDIENTE' AND a.codfact = 0 AND NOT EXISTS (SELECT 1 FROM facturaa f "
    "WHERE f.codalb = a.cod_alb AND f.deleted = 0 AND f.borrar = 1) ");

QSet<qint64> storedNotes(QSqlDatabase db, qint64 code) {
    QSet<qint64> out;
    for (const Row& r : rows(db,
                             "SELECT codalb FROM facturaa WHERE codfa = :c AND deleted = 0 "
                             "AND borrar = 1",
                             {{"c", code}}))
        out.insert(r.value("codalb").toLongLong());
    return out;
}

// Releases a note unless a live active link of some invoice still holds it.
void release(QSqlDatabase db, qint64 note) {
    run(db,
        "UPDATE albaran SET fechfact = '', codfact = 0, estado = 'PENDIENTE' "
        "WHERE cod_alb = :a AND deleted = 0 AND NOT EXISTS (SELECT 1 FROM facturaa "
        "WHERE codalb = :a AND deleted = 0 AND borrar = 1)",
        {{"a", note}});
}

Row linkFrom(const Row& c) {
    return {{"codalb", c.value("cod_alb")}, {"albaran", c.value("albaran")},
            {"fecha", c.value("fecha")},    {"subtotal", c.value("subtotal")},
            {"des", c.value("descn")},      {"base", c.value("base")},
            {"iva", c.value("iva")},        {"total", c.value("total")},
            {"codcli", c.value("codcli")},  {"codveh", c.value("codveh")}};
}

const InvoiceNotes& links() {
    static const InvoiceNotes n{CustomerInvoice::notes, "codalb", "descuento_a"};
    return n;
}

qint64 paidCents(const Document& d) {
    qint64 sum = 0;
    for (const Line& l : d.of(CustomerInvoice::payments))
        if (l.active) sum += l.value("precio").toLongLong();
    return sum;
}

qint64 preview(QSqlDatabase db, const QString& letter) {
    try {
        return Series::peek(db, Series::Kind::Invoice, letter);
    } catch (const StoreError&) {
        return 0;
    }
}

} // namespace

const DocumentKind& CustomerInvoice::kind() {
    static const DocumentKind k = [] {
        DocumentKind d;
        d.name = "factura";
        d.table = "factura";
        d.code = "cod_fac";
        d.columns = {"numfact",     "serie",  "fecha", "codcli", "codusu", "codveh",
                     "fpago",       "observ", "notas", "iv",     "pagado", "subtotal",
                     "descuento_a", "base",   "iva",   "total",  "estado"};
        d.lines = {{notes,
                    "facturaa",
                    "cod_fa",
                    "codfa",
                    "borrar",
                    LineKind::Amount::None,
                    {"codalb", "albaran", "fecha", "subtotal", "des", "base", "iva", "total",
                     "codcli", "codveh"},
                    {}},
                   {payments,
                    "pago",
                    "codpag",
                    "codfa",
                    "borrar",
                    LineKind::Amount::None,
                    {"fecha", "nombre", "precio"},
                    {}}};
        d.totals = [](const Document& doc) {
            Row t = links().totalsFields(doc);
            const qint64 paid = paidCents(doc);
            t.insert("pagado", paid);
            // Amounts in cents: paid means total − pagado is exactly 0.
            t.insert("estado", t.value("total").toLongLong() - paid == 0 ? "COBRADO" : "PENDIENTE");
            return t;
        };
        return d;
    }();
    return k;
}

Document CustomerInvoice::fresh(QSqlDatabase db, QSqlDatabase libres, qint64 user,
                                const QDate& today) {
    Document d;
    d.header = {{"cod_fac", 0},
                {"numfact", preview(db, "A")},
                {"serie", "A"},
                {"fecha", fmt::isoDate(today)},
                {"codcli", 0},
                {"codusu", user},
                {"codveh", 0},
                {"fpago", "CONTADO"},
                {"observ", ""},
                {"notas", ""},
                {"iv", scalar(libres, "SELECT iva FROM empresa LIMIT 1").toLongLong()},
                {"pagado", 0},
                {"subtotal", 0},
                {"descuento_a", 0},
                {"base", 0},
                {"iva", 0},
                {"total", 0},
                {"estado", "PENDIENTE"}};
    d.of(notes);
    d.of(payments);
    return d;
}

Document CustomerInvoice::load(QSqlDatabase db, qint64 code) {
    return DocumentStore::load(db, kind(), code);
}

Rows CustomerInvoice::candidates(QSqlDatabase db, qint64 customer, const Search& s) {
    if (customer == 0) throw StoreError(noCustomerText);
    QVariantMap p{{"c", customer}};
    const QString sql = candidateSql + InvoiceNotes::condition(s, "a.fecha", "a.albaran", p);
    return rows(db, sql + " ORDER BY a.fecha, a.albaran", p);
}

QVector<int> CustomerInvoice::attached(const Document& d) { return links().attached(d); }

QVector<int> CustomerInvoice::listed(const Document& d, const QString& lineKind) {
    QVector<int> out;
    const QVector<Line> ls = d.of(lineKind);
    for (int i = 0; i < ls.size(); ++i)
        if (!ls[i].fields.value(dropped).toBool()) out << i;
    return out;
}

bool CustomerInvoice::attach(Document& d, const Row& candidate) {
    Line l;
    l.fields = linkFrom(candidate);
    return links().attach(d, l);
}

void CustomerInvoice::toggle(Document& d, int index) { links().toggle(d, index); }

DocumentTotals CustomerInvoice::totals(const Document& d) { return links().totals(d); }

void CustomerInvoice::recompute(Document& d) {
    links().recompute(d);
    d.header.insert("pagado", paidCents(d));
}

CustomerInvoice::CustomerChoice CustomerInvoice::takeCustomer(Document& d, QSqlDatabase db,
                                                              const Row& c, qint64 former) {
    const qint64 chosen = c.value("cod_cliente").toLongLong();
    if (chosen == d.header.value("codcli").toLongLong()) return CustomerChoice::Unchanged;
    links().dropAll(d);
    QVector<Line>& paid = d.of(payments);
    QVector<Line> kept;
    for (Line l : paid) {
        if (l.id == 0) continue; // added in this edit: discarded
        l.active = false;
        l.fields.insert(dropped, true);
        kept << l;
    }
    paid = kept;
    recompute(d);
    if (former != 0 && chosen == former) {
        d.header.insert("codcli", 0);
        return CustomerChoice::SameAsFormer;
    }
    d.header.insert("codcli", chosen);
    d.header.insert("fpago", c.value("fpago"));
    if (isNew(d)) {
        const QString letter = c.value("serie").toString().trimmed();
        if (Series::letters().contains(letter)) takeSeries(d, db, letter);
    }
    return CustomerChoice::Changed;
}

void CustomerInvoice::takeSeries(Document& d, QSqlDatabase db, const QString& letter) {
    if (!isNew(d)) return;
    d.header.insert("serie", letter);
    d.header.insert("numfact", preview(db, letter));
}

qint64 CustomerInvoice::save(QSqlDatabase db, Document& d) {
    if (d.header.value("codcli").toLongLong() == 0) throw StoreError(noCustomerSaveText);
    QSet<qint64> before;
    DocumentStore::SaveSteps steps;
    steps.numbered = [&](WriteTxn&, Document& w, bool isNew) {
        const qint64 code = w.header.value("cod_fac").toLongLong();
        if (isNew) {
            w.header.insert("numfact", Series::take(db, Series::Kind::Invoice,
                                                    w.header.value("serie").toString()));
        } else {
            const Row stored = first(db,
                                     "SELECT serie, numfact FROM factura WHERE cod_fac = :c "
                                     "AND deleted = 0",
                                     {{"c", code}});
            if (stored.isEmpty()) throw StoreError(deletedElsewhereText);
            w.header.insert("serie", stored.value("serie"));
            w.header.insert("numfact", stored.value("numfact"));
            before = storedNotes(db, code);
        }
        const qint64 customer = w.header.value("codcli").toLongLong();
        for (const Line& l : w.of(notes)) {
            if (!l.active) continue;
            const qint64 note = l.value("codalb").toLongLong();
            const Row n = first(db,
                                "SELECT codcli, tiket, codveh, codfact, estado FROM albaran "
                                "WHERE cod_alb = :a AND deleted = 0",
                                {{"a", note}});
            const bool held =
                scalar(db,
                       "SELECT COUNT(*) FROM facturaa WHERE codalb = :a AND codfa <> :c "
                       "AND deleted = 0 AND borrar = 1",
                       {{"a", note}, {"c", code}})
                    .toLongLong() > 0;
            const bool free = !n.isEmpty() && !held && n.value("codcli").toLongLong() == customer &&
                              n.value("tiket").toLongLong() == 0 &&
                              (before.contains(note) || (n.value("codfact").toLongLong() == 0 &&
                                                         n.value("estado") == "PENDIENTE"));
            if (!free)
                throw StoreError(QString::fromUtf8(takenText).arg(l.value("albaran").toString()));
        }
    };
    steps.marks = [&](WriteTxn&, const Document& w) {
        QSet<qint64> live;
        for (const Line& l : w.of(notes)) {
            if (!l.active) continue;
            const qint64 note = l.value("codalb").toLongLong();
            live.insert(note);
            run(db,
                "UPDATE albaran SET serie = :s, fechfact = :f, codfact = :n, estado = 'COBRADO' "
                "WHERE cod_alb = :a AND deleted = 0",
                {{"s", w.header.value("serie")},
                 {"f", w.header.value("fecha")},
                 {"n", w.header.value("numfact")},
                 {"a", note}});
        }
        for (qint64 note : before)
            if (!live.contains(note)) release(db, note);
    };
    return DocumentStore::save(db, kind(), d, steps);
}

bool CustomerInvoice::remove(QSqlDatabase db, qint64 code) {
    QSet<qint64> held;
    bool live = false;
    DocumentStore::remove(db, kind(), code, [&](WriteTxn&) {
        live = scalar(db, "SELECT COUNT(*) FROM factura WHERE cod_fac = :c AND deleted = 0",
                      {{"c", code}})
                   .toLongLong() > 0;
        if (!live) return;
        held = storedNotes(db, code);
        run(db, "UPDATE pago SET deleted = 1 WHERE codfa = :c AND deleted = 0", {{"c", code}});
        run(db, "UPDATE facturaa SET deleted = 1 WHERE codfa = :c AND deleted = 0", {{"c", code}});
        for (qint64 note : held)
            release(db, note);
    });
    return live;
}

} // namespace velmor
