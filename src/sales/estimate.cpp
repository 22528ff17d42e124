/*
 * Describes the estimate's tables to DocumentStore and puts the estimate's own rules around it.
 * kind() is the shared description: load(), save() and remove() hand it to the store, and the line
 * builders look up their line kind in it when amounts have to be worked out. A document starts in
 * fresh(), gains lines from the builders, which take no connection, and ends in save(), which asks
 * refusal() first and then lets the store call back the totals, the guard and the acceptance.
 */
#include "sales/estimate.h"

#include "core/document/documentstore.h"
#include "core/document/labourline.h"
#include "core/document/partline.h"
#include "core/format.h"

namespace velmor {

const char* const Estimate::noVehicleText =
    "Introduzca algún vehículo en el Presupuesto / Orden de Trabajo";
const char* const Estimate::noLinesText =
    "Introduzca alguna mano de obra o repuesto en el Presupuesto / Orden de Trabajo";
const char* const Estimate::acceptedElsewhereText =
    "El Presupuesto / Orden de Trabajo ha sido aceptado en otro puesto";
// Ends in an equals sign because scannedPart() appends the stock that is left.
const char* const Estimate::minimumStockText =
    "El Repuesto de Inventario seleccionado se encuentra en Existencias Mínimas =";
const char* const Estimate::soldOutText =
    "El Repuesto de Inventario seleccionado se encuentra en Existencias Agotadas";
const char* const Estimate::unknownPartText =
    "El Repuesto seleccionado no se encuentra dado de alta en el Inventario";

// Built on the first call and shared from then on, so its lambdas must keep nothing of any one
// document. The builders below dereference what line() finds without a test: a line kind renamed
// or dropped here has to change there too.
const DocumentKind& Estimate::kind() {
    static const DocumentKind k = [] {
        using H = EstimateCols;
        using P = EstimatePartCols;
        using M = EstimateLabourCols;
        using S = EstimateStaffCols;
        DocumentKind d;
        d.name = "presupuesto";
        d.table = "presupuesto";
        d.code = H::cod_presu;
        d.columns = {H::fecha, H::hora,     H::codveh, H::cod_cliente, H::codusu,     H::estado,
                     H::iv,    H::repuesto, H::mano,   H::subtotal,    H::descclie,   H::base,
                     H::iva,   H::total,    H::coste,  H::descu,       H::observacion};
        // Each entry gives the name, the table, the line's key, the column with the estimate's
        // code, the strike column and how the amount is worked out. Staff lines have no amount and
        // stay out of totals().
        d.lines = {
            {parts,
             "repuestosp",
             P::cod_rep,
             P::codpresup,
             P::borrar,
             LineKind::Amount::Part,
             {P::fisico, P::tipo, P::corta, P::venta, P::marca, P::modelo, P::motor, P::anio,
              P::cost, P::precio, P::cantidad, P::descuento, P::coste, P::pretotal, P::codpro},
             {}},
            {labour,
             "manoobrap",
             M::cod_mano,
             M::codpresu,
             M::borrar,
             LineKind::Amount::Labour,
             {M::tipo, M::descripcio, M::precio, M::horas, M::minutos, M::total},
             {}},
            {staff,
             "personalp",
             S::cod_personal,
             S::codpre,
             S::borrar,
             LineKind::Amount::None,
             {S::nombre, S::apellido1, S::apellido2, S::dni, S::movil},
             {}},
        };
        d.totals = [](const Document& doc) { return totals(doc).estimateFields(); };
        // A copy read before the estimate was accepted elsewhere would undo the acceptance
        // (and could accept it a second time).
        d.guard = [](WriteTxn&, const Row& stored, const Document& copy) {
            // Only a copy read before the acceptance is refused. One that was itself read as "A"
            // gets the null text, no objection, so an accepted estimate can be saved again.
            return accepted(stored) && !accepted(copy.read)
                       ? QString::fromUtf8(acceptedElsewhereText)
                       : QString();
        };
        return d;
    }();
    return k;
}

// AP in the format is what puts hh on the 12-hour clock, and left(6) then cuts the marker off:
// 14:30 gives " 02:30 PM" and keeps " 02:30"; 00:05 keeps " 12:05".
QString Estimate::hora(const QDateTime& now) { return now.toString(" hh:mm AP").left(6); }

// The code stays 0 until the estimate is saved. The customer code 0 is what refusal() rejects, so
// a new estimate cannot be stored before it has a customer.
Document Estimate::fresh(QSqlDatabase libres, qint64 user, const QDateTime& now) {
    return DocumentStore::fresh(libres, kind(),
                                {{EstimateCols::cod_presu, 0},
                                 {EstimateCols::fecha, fmt::isoDate(now.date())},
                                 {EstimateCols::hora, hora(now)},
                                 {EstimateCols::codveh, 0},
                                 {EstimateCols::cod_cliente, 0},
                                 {EstimateCols::codusu, user},
                                 {EstimateCols::estado, "N"},
                                 {EstimateCols::observacion, QString()}});
}

DocumentTotals Estimate::totals(const Document& d) {
    return DocumentTotals::sales(
        PartLine::of(d, parts, true), LabourLine::of(d, labour),
        Decimal::fromStored(d.header.value(EstimateCols::iv).toLongLong(), 2));
}

std::optional<Estimate::Refusal> Estimate::refusal(const Document& d) {
    if (d.header.value(EstimateCols::cod_cliente).toLongLong() == 0)
        return Refusal{noVehicleText, Refusal::Page::Principal};
    // Tests the amount, not the number of lines: an estimate with only staff, or only lines still
    // at price 0 as freeLabour() and paintLine() make them, is refused.
    if (totals(d).subtotal.isZero()) return Refusal{noLinesText, Refusal::Page::Detalles};
    return std::nullopt;
}

bool Estimate::accepted(const Document& d) { return accepted(d.header); }

// A header without the field reads as blank and counts as not accepted.
bool Estimate::accepted(const Row& header) {
    return header.value(EstimateCols::estado).toString() == "A";
}

qint64 Estimate::save(QSqlDatabase db, Document& d, const Acceptance& acceptance) {
    if (auto r = refusal(d)) throw StoreError(r->text);
    // The acceptance runs on the change to "A" from the state the copy was read in, which
    // the guard has found still stored.
    const bool wasAccepted = accepted(d.read);
    DocumentStore::SaveSteps steps;
    // Compares with the state taken before the call, since a successful save replaces `d`. Read as
    // "N" and saved as "A" runs the acceptance; read as "A" and saved as "A" does not, so no
    // second delivery note is written.
    steps.marks = [&](WriteTxn& txn, const Document& saved) {
        if (accepted(saved) && !wasAccepted && acceptance) acceptance(txn, saved);
    };
    return DocumentStore::save(db, kind(), d, steps);
}

Document Estimate::load(QSqlDatabase db, qint64 code) {
    return DocumentStore::load(db, kind(), code);
}

void Estimate::remove(QSqlDatabase db, qint64 code) { DocumentStore::remove(db, kind(), code); }

Line Estimate::partFromProduct(const Row& p, qint64 codpro) {
    using P = EstimatePartCols;
    Line l =
        PartLine::newLine(PartLine::describing(p), {{P::cost, p.value("costototal2").toLongLong()},
                                                    {P::precio, p.value("pfinal").toLongLong()},
                                                    {P::codpro, codpro}});
    // Derives the line's amounts from its fields, so it must come after the prices are in.
    DocumentStore::recompute(*kind().line(parts), l);
    return l;
}

std::optional<Line> Estimate::pickedPart(const Row& p) {
    if (p.isEmpty()) return std::nullopt;
    // An existn of 0, or none at all, means stock-managed. With a stock of 0 such a product gives
    // nothing, while one with existn 1 gives a line whatever its stock, under product code 0.
    const bool managed = p.value("existn").toInt() == 0;
    if (managed && p.value("actual").toLongLong() <= 0) return std::nullopt;
    return partFromProduct(p, managed ? p.value("cod_producto").toLongLong() : 0);
}

Estimate::Scan Estimate::scannedPart(const Row& p) {
    Scan s;
    if (p.isEmpty()) {
        s.warning = unknownPartText;
        s.timeoutMs = 3000;
        s.information = true;
        return s;
    }
    const bool managed = p.value("existn").toInt() == 0;
    const qint64 actual = p.value("actual").toLongLong();
    // The stock must be above 0 here, or a sold-out product would get the minimum warning and
    // still be added. With a minimum of 5, a stock of 3 gives the line and a warning ending in
    // "=3", 6 gives the line alone, and 0 gives the sold-out warning without a line.
    if (managed && actual > 0 && actual <= p.value("minima").toLongLong()) {
        s.warning = QString::fromUtf8(minimumStockText) + QString::number(actual);
        s.timeoutMs = 2500;
    } else if (managed && actual == 0) {
        s.warning = soldOutText;
        s.timeoutMs = 2500;
        return s;
    }
    s.line = partFromProduct(p, p.value("cod_producto").toLongLong());
    return s;
}

// Sets the amounts to 0 itself, so it needs no recompute(); product code 0 ties the line to no
// product.
Line Estimate::freePart() {
    using P = EstimatePartCols;
    return PartLine::newLine(
        PartLine::generic(),
        {{P::cost, 0}, {P::precio, 0}, {P::coste, 0}, {P::pretotal, 0}, {P::codpro, 0}});
}

Line Estimate::labourFromJob(const Row& job) {
    using M = EstimateLabourCols;
    Line l;
    l.fields = {{M::tipo, job.value("tipo")},
                {M::descripcio, job.value("descripcio")},
                {M::precio, job.value("phora")},
                {M::horas, job.value("hora")},
                {M::minutos, job.value("minuto")}};
    // The total is not among the copied fields; it is worked out here from the job's price and
    // time.
    DocumentStore::recompute(*kind().line(labour), l);
    return l;
}

// The total can be given as 0 without recompute() because the price is 0.
Line Estimate::paintLine(const QString& job) {
    using M = EstimateLabourCols;
    Line l;
    l.fields = {{M::tipo, "CHAPA/PINTURA"},
                {M::descripcio, job.trimmed()},
                {M::precio, 0},
                {M::horas, 1},
                {M::minutos, 0},
                {M::total, 0}};
    return l;
}

Line Estimate::freeLabour() {
    using M = EstimateLabourCols;
    Line l;
    l.fields = {{M::tipo, "GENERAL"}, {M::descripcio, "GENERAL"},
                {M::precio, 0},       {M::horas, 1},
                {M::minutos, 0},      {M::total, 0}};
    return l;
}

Line Estimate::staffFromPerson(const Row& p) {
    Line l;
    using S = EstimateStaffCols;
    // Source and line use the same column names, so one list serves both; a field the person lacks
    // becomes an invalid QVariant.
    for (const QString& c : {S::nombre, S::apellido1, S::apellido2, S::dni, S::movil})
        l.fields.insert(c, p.value(c));
    return l;
}

} // namespace velmor
