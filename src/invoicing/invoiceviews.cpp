/*
 * Keeps the SQL of the customer invoice screen as file-level constants and wraps it in static
 * functions that bind the named parameters and return rows, a first row or a key. The list search
 * goes through a YearSearch whose criteria are chosen by position; the other reads use a fixed
 * View. Deletion is a mark, so the queries filter on deleted = 0, and links from invoice to note
 * must also have borrar = 1 to count as active. No connection is held: the caller passes the
 * database each time.
 */
#include "invoicing/invoiceviews.h"

#include "core/document/documentcolumns.h"
#include "core/searchviews.h"

namespace velmor {

namespace {

// vfactura: the invoices of the working year, each criterion a SELECT of its own.
YearSearch vfactura() {
    using R = YearCriterion::Reads;
    // The customer criteria bring their own source, which starts at cliente and therefore yields
    // only invoices that have a customer row. The general LEFT JOIN also keeps invoices whose
    // customer row is missing.
    const QString fromCustomer = "cliente c CROSS JOIN factura f ON f.codcli = c.cod_cliente";
    return {"factura f",
            "f.cod_fac",
            "f.*, c.nombre, c.dni, c.telefono",
            "LEFT JOIN cliente c ON c.cod_cliente = f.codcli",
            "f.fecha",
            "f.deleted = 0",
            "f.serie, f.numfact, f.cod_fac",
            // In the order of InvoiceViews::Key, then the invoice's code.
            {{"FANUM", R::Number, "f.numfact"},
             {"FAFEC", R::Date, "f.fecha"},
             {"FANOM", R::Prefix, "c.nombre", fromCustomer},
             {"FADNI", R::Prefix, "c.dni", fromCustomer},
             {"FATEL", R::Prefix, "c.telefono", fromCustomer},
             {"FACOD", R::Number, "f.cod_fac"}}};
}

const YearSearch invoices = vfactura();
// Position of FACOD in the criteria above. The five Key values take 0 to 4, so a new Key with its
// criterion placed before FACOD moves this index too.
constexpr int byCode = 5;

// The invoice of a number and series in the year.
const View vfacturan{"vfacturan",
                     "SELECT f.cod_fac FROM factura f WHERE f.deleted = 0 AND f.serie = :FASERV "
                     "AND f.numfact = :FANUMV AND f.fecha >= :desde AND f.fecha < :hasta "
                     "ORDER BY f.serie, f.numfact, f.cod_fac"};

const View vclientef{"vclientef",
                     "SELECT cod_cliente, nombre, apellido1, apellido2, dni, telefono, fax, "
                     "fpago, serie FROM cliente WHERE deleted = 0 AND cod_cliente = :CCODI"};

// The ordering decides between customers sharing a DNI: the lowest code comes first and is the one
// customerByDni() returns.
const View vclientefd{"vclientefd", "SELECT cod_cliente FROM cliente WHERE deleted = 0 "
                                    "AND dni = :CDNI ORDER BY cod_cliente"};

} // namespace

Query InvoiceViews::searchQuery(qint64 year, Key key, const QString& text) {
    // The enum value is the position of the criterion in vfactura(), so Key and that list must
    // keep the same order.
    return invoices.query(year, int(key), text);
}

Rows InvoiceViews::search(QSqlDatabase db, qint64 year, Key key, const QString& text) {
    return searchQuery(year, key, text).rows(db);
}

Rows InvoiceViews::one(QSqlDatabase db, qint64 year, qint64 code) {
    // The year still applies, so the code of an invoice dated in another year finds nothing.
    return invoices.query(year, byCode, QString::number(code)).rows(db);
}

// The end of the range is exclusive: 2024 searches from 2024-01-01 up to but not including
// 2025-01-01. Padding the year to four digits keeps the dates in ISO form. If nothing matches, the
// empty row's missing value converts to 0.
qint64 InvoiceViews::byNumber(QSqlDatabase db, qint64 year, const QString& serie, qint64 number) {
    return vfacturan
        .first(db, {{"FASERV", serie},
                    {"FANUMV", number},
                    {"desde", QStringLiteral("%1-01-01").arg(year, 4, 10, QChar('0'))},
                    {"hasta", QStringLiteral("%1-01-01").arg(year + 1, 4, 10, QChar('0'))}})
        .value(InvoiceCols::cod_fac)
        .toLongLong();
}

Row InvoiceViews::customer(QSqlDatabase db, qint64 code) {
    // Code 0 stands for no customer and is answered without a query.
    if (code == 0) return {};
    return vclientef.first(db, {{"CCODI", code}});
}

qint64 InvoiceViews::customerByDni(QSqlDatabase db, const QString& dni) {
    const QString d = dni.trimmed();
    // A blank DNI must not reach the query, where it could match a customer stored without one.
    if (d.isEmpty()) return 0;
    return vclientefd.first(db, {{"CDNI", d}}).value("cod_cliente").toLongLong();
}

namespace {

// Each filter from desde to estado is switched off by binding null: with only serie bound, all
// dates, customers and states of that series are listed. A null grupo is different, as it makes
// the whole condition fail and returns no rows. The hasta bound is inclusive, unlike the one in
// byNumber(), and the state is compared without its outer spaces.
const View vcontrolf{
    "vcontrolf",
    "SELECT f.cod_fac, f.numfact, f.serie, f.fecha, f.codcli, c.nombre, c.dni, "
    "c.telefono, f.base, f.iva, f.total, f.estado FROM factura f "
    "LEFT JOIN cliente c ON c.cod_cliente = f.codcli "
    "WHERE f.deleted = 0 AND :grupo IS NOT NULL "
    "AND (:desde IS NULL OR f.fecha >= :desde) AND (:hasta IS NULL OR f.fecha <= :hasta) "
    "AND (:parte IS NULL OR f.codcli = :parte) "
    "AND (:serie IS NULL OR f.serie = :serie) "
    "AND (:estado IS NULL OR TRIM(f.estado) = :estado) "
    "ORDER BY f.fecha, f.serie, f.numfact, f.cod_fac"};

// A note number overrides the dates: nn = 120 finds note 120 whatever its date, while nn = 0
// applies nf and nt, either of which may be null for an open end. The NOT EXISTS test also leaves
// out a note that still looks pending but is already held by an active link.
const View valbfac{
    "valbfac",
    "SELECT cod_alb, albaran, serie, fecha, subtotal, descn, base, iva, total, codcli, codveh "
    "FROM albaran a WHERE a.deleted = 0 AND a.codcli = :c AND a.tiket = 0 AND a.codveh <> 1 "
    "AND a.estado = 'PENDIENTE' AND a.codfact = 0 AND NOT EXISTS (SELECT 1 FROM facturaa f "
    "WHERE f.codalb = a.cod_alb AND f.deleted = 0 AND f.borrar = 1) "
    "AND (:nn = 0 OR a.albaran = :nn) AND (:nn <> 0 OR ((:nf IS NULL OR a.fecha >= :nf) "
    "AND (:nt IS NULL OR a.fecha <= :nt))) ORDER BY a.fecha, a.albaran"};

// A note is free for the invoice when it is live, of the invoice's customer, no ticket, held
// by no live link of another invoice and, unless the invoice held it before (:before 1),
// still pending.
const InvoiceNoteViews notes{
    {"vfacalbh", "SELECT codalb FROM facturaa WHERE codfa = :c AND deleted = 0 AND borrar = 1"},
    {"valbfacl",
     "SELECT COUNT(*) AS free FROM albaran n WHERE n.cod_alb = :p AND n.deleted = 0 "
     "AND n.codcli = :party AND n.tiket = 0 "
     "AND (:before = 1 OR (n.codfact = 0 AND n.estado = 'PENDIENTE')) AND NOT EXISTS "
     "(SELECT 1 FROM facturaa l WHERE l.codalb = :p AND l.codfa <> :c AND l.deleted = 0 "
     "AND l.borrar = 1)"},
    "UPDATE albaran SET serie = :serie, fechfact = :fecha, codfact = :numfact, "
    "estado = 'COBRADO' WHERE cod_alb = :p AND deleted = 0",
    "UPDATE facturaa SET deleted = 1 WHERE codfa = :c AND deleted = 0",
    "UPDATE albaran SET fechfact = '', codfact = 0, estado = 'PENDIENTE' "
    "WHERE cod_alb = :p AND deleted = 0 AND NOT EXISTS "
    "(SELECT 1 FROM facturaa WHERE codalb = :p AND deleted = 0 AND borrar = 1)"};

const View vfacturai{"vfacturai", "SELECT * FROM factura WHERE deleted = 0 AND cod_fac = :FAICOD"};
// Ordering by the link's key gives links() and firstLink() the same sequence, which also sets the
// order of the notes on the printed invoice.
const View vfacalbi{"vfacalbi", "SELECT * FROM facturaa WHERE deleted = 0 AND borrar = 1 "
                                "AND codfa = :FAFAC ORDER BY cod_fa"};
// The LEFT JOIN keeps a vehicle whose model row is missing; its marca, modelo and motor then come
// back null.
const View vvehiculof{"vvehiculof", "SELECT v.*, m.marca, m.modelo, m.motor FROM vehiculo v "
                                    "LEFT JOIN modelo m ON m.cod_modelo = v.cod_modelo_a "
                                    "WHERE v.deleted = 0 AND v.cod_vehiculo = :VCOD"};
const View vpagosf{"vpagosf", "SELECT * FROM pago WHERE deleted = 0 AND codpag = :COPAGO"};
// Read both when the print rows are written and when they are split again, where only the number
// of rows counts.
const View vrepuestoai{"vrepuestoai", "SELECT * FROM repuestosa WHERE deleted = 0 "
                                      "AND codalb = :MRALB ORDER BY cod_rep"};
const View vmanoobraai{"vmanoobraai", "SELECT * FROM manoobraa WHERE deleted = 0 "
                                      "AND codalb = :MAALB ORDER BY cod_mano"};

} // namespace

// Returned unbound: whoever runs it supplies grupo, the dates, parte, serie and estado.
const View& InvoiceViews::controlList() { return vcontrolf; }

Rows InvoiceViews::candidates(QSqlDatabase db, qint64 customer, const InvoiceNotes::Search& s) {
    QVariantMap p = InvoiceNotes::searchParams(s);
    // Completes the search's own parameters with the customer, which the view expects under the
    // name c.
    p.insert("c", customer);
    return valbfac.rows(db, p);
}

// The last statement returns a note to PENDIENTE only if no active link holds it any more. The
// invoice's links must therefore be marked deleted before its notes are released; in the other
// order the update would match nothing and the note would stay COBRADO.
const InvoiceNoteViews& InvoiceViews::noteLinks() { return notes; }

Row InvoiceViews::invoice(QSqlDatabase db, qint64 code) {
    // An invoice marked as deleted gives an empty row, which InvoicePrint::invoice() turns into
    // its notFoundText error.
    return vfacturai.first(db, {{"FAICOD", code}});
}

Rows InvoiceViews::links(QSqlDatabase db, qint64 code) {
    return vfacalbi.rows(db, {{"FAFAC", code}});
}

Row InvoiceViews::firstLink(QSqlDatabase db, qint64 code) {
    return vfacalbi.first(db, {{"FAFAC", code}});
}

Row InvoiceViews::vehicle(QSqlDatabase db, qint64 code) {
    return vvehiculof.first(db, {{"VCOD", code}});
}

Row InvoiceViews::collection(QSqlDatabase db, qint64 payment) {
    return vpagosf.first(db, {{"COPAGO", payment}});
}

Rows InvoiceViews::noteParts(QSqlDatabase db, qint64 note) {
    return vrepuestoai.rows(db, {{"MRALB", note}});
}

Rows InvoiceViews::noteLabour(QSqlDatabase db, qint64 note) {
    return vmanoobraai.rows(db, {{"MAALB", note}});
}

} // namespace velmor
