/*
 * Reads supplier invoices and the links that tie them to purchase orders, through SQL held in
 * constants that are built once and shared. The yearly list and the read by code go through one
 * YearSearch, picked by the position of a criterion. The other reads bind named parameters to a
 * View. Throughout, a link row of facturaap is read as holding an order only while deleted = 0 and
 * borrar = 1, so a change to that rule has to reach every statement that repeats it.
 */
#include "purchasing/supplierinvoiceviews.h"

#include "core/format.h"
#include "core/searchviews.h"

namespace velmor {

namespace {

// vfacturap: the supplier invoices of the working year, each criterion a SELECT of its own.
YearSearch vfacturap() {
    using R = YearCriterion::Reads;
    // Source for the three criteria on supplier columns: it starts from proveedor and reaches the
    // invoices through codprov. An invoice whose supplier row is missing therefore cannot be found
    // by them, while the LEFT JOIN below keeps it in the list.
    const QString fromSupplier = "proveedor s CROSS JOIN facturap f ON f.codprov = s.co_proveedor";
    return {"facturap f",
            "f.cod_fac",
            "f.*, s.nombre, s.nif, s.telefono1",
            "LEFT JOIN proveedor s ON s.co_proveedor = f.codprov",
            "f.fecha",
            "f.deleted = 0",
            "f.fecha, f.cod_fac",
            // In the order of SupplierInvoiceViews::Key (the supplier's invoice number is a
            // text), then the invoice's code.
            {{"PFANUM", R::Prefix, "f.numfact"},
             {"PFAFEC", R::Date, "f.fecha"},
             {"PFANOM", R::Prefix, "s.nombre", fromSupplier},
             {"PFADNI", R::Prefix, "s.nif", fromSupplier},
             {"PFATEL", R::Prefix, "s.telefono1", fromSupplier},
             {"PFACOD", R::Number, "f.cod_fac"}}};
}

const YearSearch invoices = vfacturap();
// Zero-based position of PFACOD in the list above, one past Key::Telefono (4). A new Key placed
// before it moves this number too.
constexpr int byCode = 5;

// Both the link and its invoice must be live. The descending cod_fac puts the highest code first,
// which is the row that ofOrder takes.
const View vfacturaped{"vfacturaped",
                       "SELECT f.* FROM facturaap l JOIN facturap f ON f.cod_fac = l.codfa "
                       "WHERE l.codped = :PEDCOD AND l.deleted = 0 AND l.borrar = 1 "
                       "AND f.deleted = 0 ORDER BY f.cod_fac DESC"};

} // namespace

// The key's value is the index of its criterion: Key::Nombre is 2, which selects PFANOM.
Query SupplierInvoiceViews::searchQuery(qint64 year, Key key, const QString& text) {
    return invoices.query(year, int(key), text);
}

Rows SupplierInvoiceViews::search(QSqlDatabase db, qint64 year, Key key, const QString& text) {
    return searchQuery(year, key, text).rows(db);
}

// The code travels as text because query takes the typed text of any criterion; PFACOD reads it
// back as a number.
Rows SupplierInvoiceViews::one(QSqlDatabase db, qint64 year, qint64 code) {
    return invoices.query(year, byCode, QString::number(code)).rows(db);
}

Row SupplierInvoiceViews::ofOrder(QSqlDatabase db, qint64 order) {
    return vfacturaped.first(db, {{"PEDCOD", order}});
}

namespace {

// A NULL in :desde, :hasta, :parte or :estado switches that filter off, but a NULL :grupo empties
// the whole list. Both dates are inclusive. Only the stored estado is trimmed, so :estado must
// come without surrounding blanks.
const View vcontrolfp{
    "vcontrolfp",
    "SELECT f.cod_fac, f.numfact, f.fecha, f.codprov, p.nombre, p.nif, p.telefono1, "
    "f.base, f.iva, f.total, f.estado FROM facturap f "
    "LEFT JOIN proveedor p ON p.co_proveedor = f.codprov "
    "WHERE f.deleted = 0 AND :grupo IS NOT NULL "
    "AND (:desde IS NULL OR f.fecha >= :desde) AND (:hasta IS NULL OR f.fecha <= :hasta) "
    "AND (:parte IS NULL OR f.codprov = :parte) "
    "AND (:estado IS NULL OR TRIM(f.estado) = :estado) "
    "ORDER BY f.fecha, f.numfact, f.cod_fac"};

// A note number overrides the dates: with :nn = 125 only note 125 can come back, even when :nf and
// :nt exclude its date. With :nn = 0 the dates decide, and a NULL bound leaves that side open.
const View valbfacp{
    "valbfacp",
    "SELECT cod_pedido, albaran, fecha, subtotal, descuento, base, iva, total, cod_pro "
    "FROM pedido p WHERE p.deleted = 0 AND p.cod_pro = :c AND p.albaran <> 0 "
    "AND p.estado = 'N' AND NOT EXISTS (SELECT 1 FROM facturaap l WHERE l.codped = p.cod_pedido "
    "AND l.deleted = 0 AND l.borrar = 1) "
    "AND (:nn = 0 OR p.albaran = :nn) AND (:nn <> 0 OR ((:nf IS NULL OR p.fecha >= :nf) "
    "AND (:nt IS NULL OR p.fecha <= :nt))) ORDER BY p.fecha, p.albaran, p.cod_pedido"};

// An order is free for the invoice when it is live, of the invoice's supplier, held by no live
// link of another invoice and, unless the invoice held it before (:before 1), not invoiced.
const InvoiceNoteViews notes{
    {"vfacalbph", "SELECT codped FROM facturaap WHERE codfa = :c AND deleted = 0 AND borrar = 1"},
    {"valbfacpl",
     "SELECT COUNT(*) AS free FROM pedido n WHERE n.cod_pedido = :p AND n.deleted = 0 "
     "AND n.cod_pro = :party AND (:before = 1 OR n.estado = 'N') AND NOT EXISTS "
     "(SELECT 1 FROM facturaap l WHERE l.codped = :p AND l.codfa <> :c AND l.deleted = 0 "
     "AND l.borrar = 1)"},
    "UPDATE pedido SET estado = 'C', codfact = :numfact, fechfact = :fecha "
    "WHERE cod_pedido = :p AND deleted = 0",
    "UPDATE facturaap SET deleted = 1 WHERE codfa = :c AND deleted = 0",
    "UPDATE pedido SET estado = 'N', codfact = '0', fechfact = '' "
    "WHERE cod_pedido = :p AND deleted = 0 AND NOT EXISTS "
    "(SELECT 1 FROM facturaap WHERE codped = :p AND deleted = 0 AND borrar = 1)"};

const View vfacturaip{"vfacturaip",
                      "SELECT * FROM facturap WHERE deleted = 0 AND cod_fac = :PFAICOD"};
// The closing cod_faa keeps links of the same date and note number in a fixed order.
const View vfacalbp{"vfacalbp", "SELECT * FROM facturaap WHERE deleted = 0 AND borrar = 1 "
                                "AND codfa = :PFAFAC ORDER BY fecha, albaran, cod_faa"};
const View vpagofap{"vpagofap", "SELECT * FROM pagop WHERE deleted = 0 AND borrar = 1 "
                                "AND codfa = :PCODFAP ORDER BY fecha, cod_pag"};

} // namespace

const View& SupplierInvoiceViews::controlList() { return vcontrolfp; }

Rows SupplierInvoiceViews::candidates(QSqlDatabase db, qint64 supplier,
                                      const InvoiceNotes::Search& s) {
    QVariantMap p = InvoiceNotes::searchParams(s);
    // Here :c is the supplier, whereas in the statements of notes it is the invoice's code.
    p.insert("c", supplier);
    return valbfacp.rows(db, p);
}

const InvoiceNoteViews& SupplierInvoiceViews::noteLinks() { return notes; }

Row SupplierInvoiceViews::invoice(QSqlDatabase db, qint64 code) {
    return vfacturaip.first(db, {{"PFAICOD", code}});
}

Rows SupplierInvoiceViews::links(QSqlDatabase db, qint64 code) {
    return vfacalbp.rows(db, {{"PFAFAC", code}});
}

Rows SupplierInvoiceViews::payments(QSqlDatabase db, qint64 code) {
    return vpagofap.rows(db, {{"PCODFAP", code}});
}

} // namespace velmor
