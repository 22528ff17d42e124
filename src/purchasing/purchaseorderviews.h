#pragma once

#include "core/store.h"
#include "core/view.h"

#include <QDate>
#include <QString>

namespace velmor {

// The views of the purchase order screen.
class PurchaseOrderViews {
public:
    // vpedido: the orders with their supplier's nombre, nif and telefono1, of the working year.
    enum class Key { Numero, Albaran, Fecha, Nombre, Nif, Telefono };
    // The search of the list: `state` "%%" every order, "A" received or "N" pending, blank
    // none; `text` the typed text (NUMERO, ALBARAN: read as a number, anything else is 0 and
    // finds nothing; FECHA: dd/mm/yyyy; the other keys: a prefix, exact and case-sensitive).
    static Query searchQuery(qint64 year, const QString& state, Key key, const QString& text);
    static Rows search(QSqlDatabase db, qint64 year, const QString& state, Key key,
                       const QString& text);
    // The one order of that number in the list (state as in search()).
    static Rows one(QSqlDatabase db, qint64 year, const QString& state, qint64 code);
    // vproveedor: the supplier of a code with its type's name (tipo); empty when none.
    static Row supplier(QSqlDatabase db, qint64 code);
    // vproveedorv: the first supplier of exactly that NIF; 0 when none.
    static qint64 supplierByNif(QSqlDatabase db, const QString& nif);
    // vusuarios: the author (cod_dep, nombre as stored, tipo = the user type's name).
    static Row user(QSqlDatabase db, qint64 code);
    // vrepuestos: the product of a code with its type, short description and model.
    static Row product(QSqlDatabase db, qint64 code);

    // The reads and writes of the order's rules and of the pending purchase notes list.

    // vcontrolap: the control list of the live orders with a supplier note number, not
    // invoiced and held by no live link of a supplier invoice (the supplier invoice's own
    // candidates), with their supplier.
    static const View& pendingNotes();
    // vpedidoc: the live order of a code, every column; empty when none.
    static Row order(QSqlDatabase db, qint64 code);
    // vpedidoe: its llegado, estado and albaran.
    static Row orderState(QSqlDatabase db, qint64 code);
    // vconceptosp: its live, active lines' codprod and cantidad, in the order written.
    static Rows orderLines(QSqlDatabase db, qint64 code);
    // The live order marked received (llegado 'A') when it was not; whether it was marked.
    static bool markReceived(QSqlDatabase db, qint64 code);
    // The live order not invoiced (estado 'N') marked invoiced by `numfact` on `date`.
    static void markInvoiced(QSqlDatabase db, qint64 code, const QString& numfact,
                             const QDate& date);
};

} // namespace velmor
