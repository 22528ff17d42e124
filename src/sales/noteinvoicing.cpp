#include "sales/noteinvoicing.h"

#include "core/format.h"
#include "core/series.h"
#include "sales/salesviews.h"

namespace velmor {

const char* const NoteInvoicing::notPendingText =
    "El Albarán ya no está pendiente de facturar (se ha facturado en otro puesto): no se ha "
    "facturado nada";

NoteInvoicing::Invoiced NoteInvoicing::invoice(QSqlDatabase db, qint64 note, const QDate& today) {
    WriteTxn txn(db);
    const Row n = SalesViews::note(db, note);
    if (n.isEmpty() || n.value("tiket").toLongLong() != 0 || n.value("codveh").toLongLong() == 1 ||
        n.value("estado") != "PENDIENTE" || n.value("codfact").toLongLong() != 0 ||
        holding(db, note) != 0)
        throw StoreError(notPendingText);
    Invoiced out;
    out.serie = n.value("serie").toString().trimmed();
    out.number = Series::take(db, Series::Kind::Invoice, out.serie);
    out.code = nextCode(db, "factura", "cod_fac");
    insertRow(db, "factura",
              {{"cod_fac", out.code},
               {"numfact", out.number},
               {"serie", out.serie},
               {"fecha", fmt::isoDate(today)},
               {"observ", n.value("observ")},
               {"subtotal", n.value("subtotal")},
               {"descuento_a", n.value("descn")},
               {"base", n.value("base")},
               {"iv", n.value("iv")},
               {"iva", n.value("iva")},
               {"total", n.value("total")},
               {"fpago", n.value("fpago")},
               {"estado", "PENDIENTE"},
               {"codveh", n.value("codveh")},
               {"codcli", n.value("codcli")},
               {"codusu", n.value("codusu")}});
    Row link{{"codalb", n.value("cod_alb")}, {"albaran", n.value("albaran")},
             {"fecha", n.value("fecha")},    {"subtotal", n.value("subtotal")},
             {"des", n.value("descn")},      {"base", n.value("base")},
             {"iva", n.value("iva")},        {"total", n.value("total")},
             {"codcli", n.value("codcli")},  {"codveh", n.value("codveh")}};
    link.insert("codfa", out.code);
    link.insert("borrar", 1);
    insertRow(db, "facturaa", link);
    const int marked = SalesViews::markInvoiced(db, note, out.number, today);
    if (marked != 1) throw StoreError(notPendingText);
    txn.commit();
    return out;
}

qint64 NoteInvoicing::holding(QSqlDatabase db, qint64 note) {
    return SalesViews::holdingInvoice(db, note);
}

Row NoteInvoicing::invoiceOf(QSqlDatabase db, qint64 note) {
    const qint64 code = holding(db, note);
    if (code == 0) return {};
    return SalesViews::invoice(db, code);
}

} // namespace velmor
