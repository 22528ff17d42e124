/*
 * Carries a purchase order from its first entry to its supplier invoice, moving stock on the way.
 * kind() describes the tables and the stale-copy check to DocumentStore, which does the general
 * loading, saving and deleting; save() and remove() add the steps peculiar to an order. Both
 * save() and invoice() bring goods in through arrive(), where a change of the stored state decides
 * whether quantities are added, and remove() takes them out again. A document holds the row it was
 * read from beside its working header, and comparing the two shows what a save is changing.
 * Amounts are stored as integers with two implied decimals.
 */
#include "purchasing/purchaseorder.h"

#include "core/document/documentstore.h"
#include "core/document/partline.h"
#include "core/document/stockledger.h"
#include "core/format.h"
#include "purchasing/purchaseorderviews.h"

namespace velmor {

const char* const PurchaseOrder::noSupplierText = "Introduzca algún proveedor en el pedido";
const char* const PurchaseOrder::noPartsText = "Introduzca algún repuesto en el pedido";
const char* const PurchaseOrder::invoicedText =
    "El Pedido seleccionado ya ha sido facturado en otro puesto: no se ha guardado nada";
const char* const PurchaseOrder::receivedElsewhereText =
    "El Pedido ha sido recibido en otro puesto";
const char* const PurchaseOrder::invoicedElsewhereText =
    "El Pedido ha sido facturado en otro puesto";
const char* const PurchaseOrder::notFoundText = "Seleccione el Pedido que desee eleminar";
const char* const PurchaseOrder::noNoteText =
    "Para facturar el Albarán seleccionado debe Introducir el Número de Albarán";
const char* const PurchaseOrder::stockAddedText =
    "El Stock de los Repuestos se ha sumado Correctamente al Inventario";
const char* const PurchaseOrder::stockTakenText =
    "El Stock de los Repuestos se ha restado Correctamente al Inventario";
const char* const PurchaseOrder::unknownPartText =
    "El Repuesto seleccionado no se encuentra dado de alta en el Inventario";

namespace {

// A header of an order received (llegado "A").
bool isReceived(const Row& h) { return h.value(OrderCols::llegado).toString() == "A"; }

// The cost is taken from costo1 in its stored form, without conversion. The caller passes the
// product code because a part that is not stock-managed must enter with 0 instead of its own. The
// recompute comes last, once the price is in the line.
Line fromProduct(const Row& p, qint64 codprod) {
    Line l = PartLine::newLine(PartLine::describing(p),
                               {{OrderLineCols::precio, p.value("costo1").toLongLong()},
                                {OrderLineCols::codprod, codprod}});
    DocumentStore::recompute(*PurchaseOrder::kind().line(PurchaseOrder::parts), l);
    return l;
}

} // namespace

// Built on the first call and shared from then on, so nothing that depends on one particular order
// or database may be put in it.
const DocumentKind& PurchaseOrder::kind() {
    static const DocumentKind k = [] {
        using H = OrderCols;
        using L = OrderLineCols;
        DocumentKind d;
        d.name = "pedido";
        d.table = "pedido";
        d.code = H::cod_pedido;
        // llegado, estado, codfact and fechfact are written only by the arrival and the
        // invoicing, never by a save of the screen's copy.
        d.columns = {H::albaran, H::fecha,    H::cod_pro,   H::cod_usu, H::fpago, H::mensaje,
                     H::iv,      H::subtotal, H::descuento, H::base,    H::iva,   H::total};
        d.lines = {{parts,
                    "conceptosp",
                    L::cod_con,
                    L::codpedido,
                    L::borrar,
                    LineKind::Amount::Part,
                    {L::fisico, L::tipo, L::corta, L::venta, L::marca, L::modelo, L::motor, L::anio,
                     L::precio, L::cantidad, L::descuento, L::pretotal, L::codprod},
                    {}}};
        d.totals = [](const Document& doc) { return totalsFields(totals(doc)); };
        // An invoiced order is held by its invoice and never changed again. A received one
        // has moved the stock of its lines: a copy read before its arrival would change
        // them; one read as received changes its delivery-note number alone.
        d.guard = [](WriteTxn&, const Row& stored, const Document& copy) {
            // Tested before the arrival, so an order both received and invoiced elsewhere is
            // reported as invoiced.
            if (stored.value(OrderCols::estado).toString() == "C")
                return QString::fromUtf8(invoicedElsewhereText);
            // Stored "A" against a copy read as "N" is refused; stored "A" against a copy read as
            // "A" goes on, and save() then limits what it may change.
            if (isReceived(stored) && !isReceived(copy.read))
                return QString::fromUtf8(receivedElsewhereText);
            // An empty text means there is no objection to the save.
            return QString();
        };
        return d;
    }();
    return k;
}

// The zeros mean "not filled in yet" to the rest of the class: refusal() rejects cod_pro 0, while
// invoice() and layout() take albaran 0 as an order without a delivery note.
Document PurchaseOrder::fresh(QSqlDatabase libres, qint64 user, const QDate& today) {
    return DocumentStore::fresh(libres, kind(),
                                {{OrderCols::cod_pedido, 0},
                                 {OrderCols::albaran, 0},
                                 {OrderCols::fecha, fmt::isoDate(today)},
                                 {OrderCols::cod_pro, 0},
                                 {OrderCols::cod_usu, user},
                                 {OrderCols::fpago, "CONTADO"},
                                 {OrderCols::mensaje, QString()},
                                 {OrderCols::llegado, "N"},
                                 {OrderCols::estado, "N"},
                                 {OrderCols::codfact, "0"},
                                 {OrderCols::fechfact, QString()}});
}

Document PurchaseOrder::load(QSqlDatabase db, qint64 code) {
    return DocumentStore::load(db, kind(), code);
}

// Looks at the working header, which may already say "A" before anything is stored. Whether the
// order was received when it was read is a different question, answered by `read`, and save()
// needs both answers.
bool PurchaseOrder::received(const Document& d) { return isReceived(d.header); }

bool PurchaseOrder::invoiced(const Document& d) {
    return d.header.value(OrderCols::estado).toString() == "C";
}

// The rate comes from the order itself, so a later change of the company's VAT leaves existing
// orders alone. It has two implied decimals: an iv of 2100 is 21.00 per cent.
DocumentTotals PurchaseOrder::totals(const Document& d) {
    return DocumentTotals::sales(
        PartLine::of(d, parts, false), {},
        Decimal::fromStored(d.header.value(OrderCols::iv).toLongLong(), 2));
}

// Goes back from decimals to stored integers: a total of 121.00 is written as 12100.
Row PurchaseOrder::totalsFields(const DocumentTotals& t) {
    return {{OrderCols::subtotal, t.subtotal.toStored(2)},
            {OrderCols::descuento, t.discount.toStored(2)},
            {OrderCols::base, t.base.toStored(2)},
            {OrderCols::iva, t.vat.toStored(2)},
            {OrderCols::total, t.total.toStored(2)}};
}

std::optional<PurchaseOrder::Refusal> PurchaseOrder::refusal(const Document& d) {
    if (d.header.value(OrderCols::cod_pro).toLongLong() == 0)
        return Refusal{noSupplierText, Refusal::Page::Proveedor};
    // The test is on the amount and not on the number of lines, so an order whose lines are all
    // worth 0 is refused just like one without lines.
    if (totals(d).subtotal.isZero()) return Refusal{noPartsText, Refusal::Page::Repuestos};
    return std::nullopt;
}

PurchaseOrder::Saved PurchaseOrder::save(QSqlDatabase db, Document& d) {
    // Checked before DocumentStore::save() is called, so a refused order leaves both the store and
    // `d` as they were.
    if (auto r = refusal(d)) throw StoreError(r->text);
    Saved saved;
    DocumentStore::SaveSteps steps;
    // Read as received, as the guard of its kind has found it stored: its lines and amounts
    // moved the stock and stay as stored; only the delivery-note number may still change.
    steps.guard = [&](WriteTxn&, const Row&, Document& work) {
        // Tests the row that was read, not the working header: an order going from "N" to "A" in
        // this very save must keep the lines and amounts just edited.
        if (!isReceived(work.read)) return;
        // Set aside first, because the load on the next line replaces the whole working document,
        // the typed number included.
        const QVariant albaran = work.header.value(OrderCols::albaran);
        work = DocumentStore::load(db, kind(), work.code(kind().code));
        work.header.insert(OrderCols::albaran, albaran);
    };
    // The arrival, when this save receives it: the order marked received and its lines' stock
    // added, once, whoever saves first.
    steps.stock = [&](WriteTxn& txn, const Document& work) {
        // True only for the save that turns the order to "A". arrive() reads the lines back from
        // the store, so this step relies on the order and its lines being written already under
        // their final number.
        if (received(work) && !isReceived(work.read)) {
            const Arrival a = arrive(txn, work.code(kind().code));
            saved.arrived = a.arrived;
            saved.stockMoved = a.stockMoved;
        }
        return QSet<qint64>();
    };
    saved.code = DocumentStore::save(db, kind(), d, steps);
    return saved;
}

// markReceived() tells whether it changed the stored order; when it did not, both flags stay false
// and no stock is touched. For a line of 5 units the first call adds 5 and a second call adds
// nothing.
PurchaseOrder::Arrival PurchaseOrder::arrive(WriteTxn& txn, qint64 code) {
    Arrival a;
    if (!PurchaseOrderViews::markReceived(txn.db(), code)) return a;
    a.arrived = true;
    // Quantities come from the stored lines, the same source remove() uses, so what goes in here
    // matches what is taken out there. An order can arrive with stockMoved still false, when no
    // line's move reports a change.
    for (const Row& l : PurchaseOrderViews::orderLines(txn.db(), code))
        if (StockLedger::move(txn, l.value(OrderLineCols::codprod).toLongLong(),
                              l.value(OrderLineCols::cantidad).toLongLong()))
            a.stockMoved = true;
    return a;
}

bool PurchaseOrder::remove(QSqlDatabase db, qint64 code) {
    bool moved = false;
    DocumentStore::remove(db, kind(), code, [&](WriteTxn& txn) {
        // Read again at the moment of deletion, so the decision rests on the stored state and not
        // on what a screen last showed.
        const Row stored = PurchaseOrderViews::orderState(db, code);
        if (stored.isEmpty()) throw StoreError(notFoundText);
        if (stored.value(OrderCols::estado).toString() == "C") throw StoreError(invoicedText);
        // A pending order has added nothing to stock, so there is nothing to take back; returning
        // without an exception lets the deletion go on.
        if (stored.value(OrderCols::llegado).toString() != "A") return;
        // Needs the lines still in the table, so it has to come before their deletion. A line of 4
        // units moves its product by -4, the mirror of arrive().
        for (const Row& l : PurchaseOrderViews::orderLines(db, code))
            if (StockLedger::move(txn, l.value(OrderLineCols::codprod).toLongLong(),
                                  -l.value(OrderLineCols::cantidad).toLongLong()))
                moved = true;
    });
    return moved;
}

PurchaseOrder::Invoiced PurchaseOrder::invoice(QSqlDatabase db, qint64 code, const QString& number,
                                               const QDate& today) {
    // Trimmed before it is cut, so outer blanks do not use up the 17 characters: " a-15 " becomes
    // "A-15". A number made only of blanks ends up empty and is refused before the transaction
    // begins.
    const QString numfact = number.trimmed().toUpper().left(17);
    if (numfact.isEmpty()) throw StoreError("Introduzca el Número de Factura");
    WriteTxn txn(db);
    // The invoice is made from the order as stored, so changes still unsaved on a screen do not
    // reach it.
    const Row o = PurchaseOrderViews::order(db, code);
    if (o.isEmpty()) throw StoreError(deletedElsewhereText);
    if (o.value(OrderCols::estado).toString() == "C") throw StoreError(invoicedText);
    if (o.value(OrderCols::albaran).toLongLong() == 0) throw StoreError(noNoteText);
    Invoiced out;
    // Taken inside the transaction that inserts the invoice, so that the number and the row using
    // it belong together.
    out.invoice = nextCode(db, "facturap", SupplierInvoiceCols::cod_fac);
    // Amounts are copied as stored integers, neither recomputed nor converted, so invoice and
    // order agree to the last cent.
    insertRow(db, "facturap",
              {{SupplierInvoiceCols::cod_fac, out.invoice},
               {SupplierInvoiceCols::numfact, numfact},
               {SupplierInvoiceCols::fecha, fmt::isoDate(today)},
               {SupplierInvoiceCols::observ, o.value(OrderCols::mensaje)},
               {SupplierInvoiceCols::subtotal, o.value(OrderCols::subtotal)},
               {SupplierInvoiceCols::descuento, o.value(OrderCols::descuento)},
               {SupplierInvoiceCols::base, o.value(OrderCols::base)},
               {SupplierInvoiceCols::iv, o.value(OrderCols::iv)},
               {SupplierInvoiceCols::iva, o.value(OrderCols::iva)},
               {SupplierInvoiceCols::total, o.value(OrderCols::total)},
               {SupplierInvoiceCols::fpago, o.value(OrderCols::fpago)},
               {SupplierInvoiceCols::estado, "PENDIENTE"},
               {SupplierInvoiceCols::codprov, o.value(OrderCols::cod_pro)},
               {SupplierInvoiceCols::codusu, o.value(OrderCols::cod_usu)}});
    // Ties invoice and order together, with the new invoice code in codfa and the order's in
    // codped, so it must follow the numbering above. Its amounts repeat those of the invoice
    // because this order is the only one on it.
    insertRow(db, "facturaap",
              {{SupplierNoteCols::codfa, out.invoice},
               {SupplierNoteCols::albaran, o.value(OrderCols::albaran)},
               {SupplierNoteCols::fecha, o.value(OrderCols::fecha)},
               {SupplierNoteCols::subtotal, o.value(OrderCols::subtotal)},
               {SupplierNoteCols::des, o.value(OrderCols::descuento)},
               {SupplierNoteCols::base, o.value(OrderCols::base)},
               {SupplierNoteCols::iva, o.value(OrderCols::iva)},
               {SupplierNoteCols::total, o.value(OrderCols::total)},
               {SupplierNoteCols::codprov, o.value(OrderCols::cod_pro)},
               {SupplierNoteCols::codped, code},
               {SupplierNoteCols::borrar, 1}});
    PurchaseOrderViews::markInvoiced(db, code, numfact, today);
    // An order received earlier passes through unchanged: arrive() finds nothing to mark and
    // stockMoved stays false.
    out.stockMoved = arrive(txn, code).stockMoved;
    txn.commit();
    return out;
}

std::optional<Line> PurchaseOrder::pickedPart(const Row& p) {
    if (p.isEmpty()) return std::nullopt;
    // The flag works in reverse: existn 0 means stock-managed. A missing value also counts as
    // managed, because toInt() gives 0 for it.
    const bool managed = p.value("existn").toInt() == 0;
    const qint64 maxima = p.value("maxima").toLongLong();
    // With a maximum of 10, a part with 9 in stock is accepted and one with 10 is not. Only the
    // present stock counts here, not the quantity about to be ordered.
    if (managed && maxima != 0 && p.value("actual").toLongLong() >= maxima) return std::nullopt;
    return fromProduct(p, managed ? p.value("cod_producto").toLongLong() : 0);
}

// Unlike pickedPart(), this looks at neither existn nor the maximum, so a part already at its
// maximum can still be added by scanning.
std::optional<Line> PurchaseOrder::scannedPart(const Row& p) {
    if (p.isEmpty()) return std::nullopt;
    return fromProduct(p, p.value("cod_producto").toLongLong());
}

// Price and amount are both set to 0 here, so no recompute is needed for them to agree.
Line PurchaseOrder::generic() {
    return PartLine::newLine(
        PartLine::generic(),
        {{OrderLineCols::precio, 0}, {OrderLineCols::pretotal, 0}, {OrderLineCols::codprod, 0}});
}

// PurchaseOrderPrint::job() compares the returned name to decide whether to add the account
// values, so a layout renamed here must be renamed there too.
QString PurchaseOrder::layout(const Document& d) {
    return d.header.value(OrderCols::albaran).toLongLong() == 0 ? QStringLiteral("lpedido")
                                                                : QStringLiteral("lpedidoa");
}

} // namespace velmor
