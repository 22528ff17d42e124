/*
 * Reads orders, suppliers, users and products for the purchase order screen, and makes the two
 * guarded updates that mark an order received or invoiced. The SQL sits in constants built once,
 * and the methods bind values to it or pass the call on to MasterViews. Searches go through one
 * YearSearch whose criteria are picked by position, so that list and the Key enum must stay in
 * step: Key::Fecha is 2 and picks PDFEC.
 */
#include "purchasing/purchaseorderviews.h"

#include "core/format.h"
#include "core/masterviews.h"
#include "core/searchviews.h"

namespace velmor {

namespace {

// vpedido: the orders of the working year in the state chosen, each criterion a SELECT of
// its own.
YearSearch vpedido() {
    using R = YearCriterion::Reads;
    // The supplier criteria start from proveedor, so an order with no matching supplier row cannot
    // be found by name, NIF or telephone, though the LEFT JOIN below keeps it in a search by
    // number.
    const QString fromSupplier = "proveedor s CROSS JOIN pedido p ON p.cod_pro = s.co_proveedor";
    return {"pedido p",
            "p.cod_pedido",
            "p.*, s.nombre, s.nif, s.telefono1",
            "LEFT JOIN proveedor s ON s.co_proveedor = p.cod_pro",
            "p.fecha",
            "p.deleted = 0 AND (:PEST = '%%' OR p.llegado = :PEST)",
            "p.cod_pedido",
            // In the order of PurchaseOrderViews::Key; 0 is the delivery-note number of every
            // order without one: it finds nothing.
            {{"PDCOD", R::Number, "p.cod_pedido"},
             {"PDALB", R::NonZeroNumber, "p.albaran"},
             {"PDFEC", R::Date, "p.fecha"},
             {"PDNOM", R::Prefix, "s.nombre", fromSupplier},
             {"PDNIF", R::Prefix, "s.nif", fromSupplier},
             {"PDTEL", R::Prefix, "s.telefono1", fromSupplier}}};
}

const YearSearch orders = vpedido();

// The deleted test on tipoprov belongs to the join: in the WHERE clause it would lose suppliers
// whose type is missing or deleted, which now come back with an empty tipo.
const View vproveedor{"vproveedorp",
                      "SELECT p.*, COALESCE(t.tipo, '') AS tipo FROM proveedor p "
                      "LEFT JOIN tipoprov t ON t.cod_tippro = p.cod_tipo AND t.deleted = 0 "
                      "WHERE p.deleted = 0 AND p.co_proveedor = :PRCOD"};

// A blank state binds NULL, and since a comparison with NULL is not true in SQL, the search then
// finds no order; "%%" switches the state test off.
QVariantMap stateParam(const QString& state) {
    return {{"PEST", state.trimmed().isEmpty() ? QVariant() : QVariant(state)}};
}

} // namespace

Query PurchaseOrderViews::searchQuery(qint64 year, const QString& state, Key key,
                                      const QString& text) {
    return orders.query(year, int(key), text, stateParam(state));
}

Rows PurchaseOrderViews::search(QSqlDatabase db, qint64 year, const QString& state, Key key,
                                const QString& text) {
    return searchQuery(year, state, key, text).rows(db);
}

Rows PurchaseOrderViews::one(QSqlDatabase db, qint64 year, const QString& state, qint64 code) {
    return orders.query(year, int(Key::Numero), QString::number(code), stateParam(state)).rows(db);
}

Row PurchaseOrderViews::supplier(QSqlDatabase db, qint64 code) {
    if (code == 0) return {};
    return vproveedor.first(db, {{"PRCOD", code}});
}

qint64 PurchaseOrderViews::supplierByNif(QSqlDatabase db, const QString& nif) {
    const QList<qint64> found = MasterViews::suppliersByNif(db, nif);
    return found.isEmpty() ? 0 : found.first();
}

Row PurchaseOrderViews::user(QSqlDatabase db, qint64 code) { return MasterViews::user(db, code); }

Row PurchaseOrderViews::product(QSqlDatabase db, qint64 code) {
    return MasterViews::product(db, code);
}

namespace {

// A NULL date bound or supplier leaves that test open, but a NULL grupo empties the list, although
// grupo filters nothing else. A struck link (borrar 0) does not keep an order out.
const View vcontrolap{
    "vcontrolap",
    "SELECT p.cod_pedido, p.albaran, p.fecha, p.cod_pro, s.nombre, s.nif, s.telefono1, p.base, "
    "p.iva, p.total FROM pedido p LEFT JOIN proveedor s ON s.co_proveedor = p.cod_pro "
    "WHERE p.deleted = 0 AND p.albaran <> 0 AND p.estado = 'N' "
    "AND NOT EXISTS (SELECT 1 FROM facturaap l WHERE l.codped = p.cod_pedido "
    "AND l.deleted = 0 AND l.borrar = 1) "
    "AND :grupo IS NOT NULL "
    "AND (:desde IS NULL OR p.fecha >= :desde) AND (:hasta IS NULL OR p.fecha <= :hasta) "
    "AND (:parte IS NULL OR p.cod_pro = :parte) "
    "ORDER BY p.fecha, p.albaran, p.cod_pedido"};

const View vpedidoc{"vpedidoc", "SELECT * FROM pedido WHERE cod_pedido = :c AND deleted = 0"};
const View vpedidoe{"vpedidoe", "SELECT llegado, estado, albaran FROM pedido "
                                "WHERE cod_pedido = :c AND deleted = 0"};
const View vconceptosp{"vconceptosp",
                       "SELECT codprod, cantidad FROM conceptosp "
                       "WHERE codpedido = :c AND deleted = 0 AND borrar = 1 ORDER BY cod_con"};

} // namespace

const View& PurchaseOrderViews::pendingNotes() { return vcontrolap; }

Row PurchaseOrderViews::order(QSqlDatabase db, qint64 code) {
    return vpedidoc.first(db, {{"c", code}});
}

Row PurchaseOrderViews::orderState(QSqlDatabase db, qint64 code) {
    return vpedidoe.first(db, {{"c", code}});
}

Rows PurchaseOrderViews::orderLines(QSqlDatabase db, qint64 code) {
    return vconceptosp.rows(db, {{"c", code}});
}

// The test on llegado makes this work once: the first call changes one row and returns true, a
// repeat changes none and returns false, so a caller can tie one-off work to the result.
bool PurchaseOrderViews::markReceived(QSqlDatabase db, qint64 code) {
    return execute(db,
                   "UPDATE pedido SET llegado = 'A' "
                   "WHERE cod_pedido = :c AND llegado = 'N' AND deleted = 0",
                   {{"c", code}}) == 1;
}

// An order already at estado 'C' keeps its codfact and date, and the caller is not told that
// nothing changed.
void PurchaseOrderViews::markInvoiced(QSqlDatabase db, qint64 code, const QString& numfact,
                                      const QDate& date) {
    execute(db,
            "UPDATE pedido SET estado = 'C', codfact = :n, fechfact = :f "
            "WHERE cod_pedido = :c AND estado = 'N' AND deleted = 0",
            {{"n", numfact}, {"f", fmt::isoDate(date)}, {"c", code}});
}

} // namespace velmor
