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

QVariantMap cleared(qint64 year, const QString& state) {
    QVariantMap p{{"desde", QStringLiteral("%1-01-01").arg(year, 4, 10, QChar('0'))},
                  {"hasta", QStringLiteral("%1-01-01").arg(year + 1, 4, 10, QChar('0'))},
                  {"PEST", state.trimmed().isEmpty() ? QVariant() : QVariant(state)},
                  {"PDCOD", 0},
                  {"PDALB", QVariant()},
                  {"PDFEC", QVariant()}};
    for (const char* n : {"PDNOM", "PDNIF", "PDTEL"})
        p.insert(patternParams(n, QStringLiteral(" ")));
    return p;
}

} // namespace

Rows PurchaseOrderViews::search(QSqlDatabase db, qint64 year, const QString& state, Key key,
                                const QString& text) {
    QVariantMap p = cleared(year, state);
    const QString t = text.trimmed();
    switch (key) {
    case Key::Numero: p["PDCOD"] = numberParam(t); break;
    case Key::Albaran: {
        // 0 is the number of every order without a delivery note: it finds nothing.
        const qint64 n = numberParam(t);
        p["PDALB"] = n == 0 ? QVariant() : QVariant(n);
        break;
    }
    case Key::Fecha: p["PDFEC"] = dateParam(t); break;
    case Key::Nombre: p.insert(patternParams("PDNOM", t + "%")); break;
    case Key::Nif: p.insert(patternParams("PDNIF", t + "%")); break;
    case Key::Telefono: p.insert(patternParams("PDTEL", t + "%")); break;
    }
    return vpedido.rows(db, p);
}

Rows PurchaseOrderViews::one(QSqlDatabase db, qint64 year, const QString& state, qint64 code) {
    QVariantMap p = cleared(year, state);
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
