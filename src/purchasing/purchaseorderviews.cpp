#include "purchasing/purchaseorderviews.h"

#include "core/format.h"
#include "core/masterviews.h"

namespace velmor {

namespace {

const View vpedido{"vpedido",
                   "SELECT p.*, s.nombre, s.nif, s.telefono1 FROM pedido p "
                   "LEFT JOIN proveedor s ON s.co_proveedor = p.cod_pro "
                   "WHERE p.deleted = 0 AND p.fecha >= :desde AND p.fecha < :hasta "
                   "AND (:PEST = '%%' OR p.llegado = :PEST) "
                   "AND (p.cod_pedido = :PDCOD OR p.albaran = :PDALB OR p.fecha = :PDFEC OR " +
                       patternOn("s.nombre", "PDNOM") + " OR " + patternOn("s.nif", "PDNIF") +
                       " OR " + patternOn("s.telefono1", "PDTEL") + ") ORDER BY p.cod_pedido"};

const View vproveedor{"vproveedorp",
                      "SELECT p.*, COALESCE(t.tipo, '') AS tipo FROM proveedor p "
                      "LEFT JOIN tipoprov t ON t.cod_tippro = p.cod_tipo AND t.deleted = 0 "
                      "WHERE p.deleted = 0 AND p.co_proveedor = :PRCOD"};

using R = YearCriterion::Reads;

// The search keys in the order of PurchaseOrderViews::Key; 0 is the delivery-note number of
// every order without one: it finds nothing.
const YearCriteria keys{{"PDCOD", R::Number}, {"PDALB", R::NonZeroNumber}, {"PDFEC", R::Date},
                        {"PDNOM", R::Prefix}, {"PDNIF", R::Prefix},        {"PDTEL", R::Prefix}};

QVariantMap stateParam(const QString& state) {
    return {{"PEST", state.trimmed().isEmpty() ? QVariant() : QVariant(state)}};
}

} // namespace

Rows PurchaseOrderViews::search(QSqlDatabase db, qint64 year, const QString& state, Key key,
                                const QString& text) {
    return vpedido.rows(db, yearSearchParams(year, keys, keys[int(key)], text, stateParam(state)));
}

Rows PurchaseOrderViews::one(QSqlDatabase db, qint64 year, const QString& state, qint64 code) {
    QVariantMap p = yearSearchParams(year, keys, stateParam(state));
    p["PDCOD"] = code;
    return vpedido.rows(db, p);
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

} // namespace velmor
