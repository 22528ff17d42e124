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
const char* const Estimate::minimumStockText =
    "El Repuesto de Inventario seleccionado se encuentra en Existencias Mínimas =";
const char* const Estimate::soldOutText =
    "El Repuesto de Inventario seleccionado se encuentra en Existencias Agotadas";
const char* const Estimate::unknownPartText =
    "El Repuesto seleccionado no se encuentra dado de alta en el Inventario";

const DocumentKind& Estimate::kind() {
    static const DocumentKind k = [] {
        DocumentKind d;
        d.name = "presupuesto";
        d.table = "presupuesto";
        d.code = "cod_presu";
        d.columns = {"fecha", "hora",     "codveh", "cod_cliente", "codusu",     "estado",
                     "iv",    "repuesto", "mano",   "subtotal",    "descclie",   "base",
                     "iva",   "total",    "coste",  "descu",       "observacion"};
        d.lines = {
            {parts,
             "repuestosp",
             "cod_rep",
             "codpresup",
             "borrar",
             LineKind::Amount::Part,
             {"fisico", "tipo", "corta", "venta", "marca", "modelo", "motor", "año", "cost",
              "precio", "cantidad", "descuento", "coste", "pretotal", "codpro"},
             {}},
            {labour,
             "manoobrap",
             "cod_mano",
             "codpresu",
             "borrar",
             LineKind::Amount::Labour,
             {"tipo", "descripcio", "precio", "horas", "minutos", "total"},
             {}},
            {staff,
             "personalp",
             "cod_personal",
             "codpre",
             "borrar",
             LineKind::Amount::None,
             {"nombre", "apellido1", "apellido2", "dni", "movil"},
             {}},
        };
        d.totals = [](const Document& doc) { return totals(doc).estimateFields(); };
        // A copy read before the estimate was accepted elsewhere would undo the acceptance
        // (and could accept it a second time).
        d.guard = [](WriteTxn&, const Row& stored, const Document& copy) {
            return stored.value("estado").toString() == "A" &&
                           copy.read.value("estado").toString() != "A"
                       ? QString::fromUtf8(acceptedElsewhereText)
                       : QString();
        };
        return d;
    }();
    return k;
}

QString Estimate::hora(const QDateTime& now) { return now.toString(" hh:mm AP").left(6); }

Document Estimate::fresh(QSqlDatabase libres, qint64 user, const QDateTime& now) {
    return DocumentStore::fresh(libres, kind(),
                                {{"cod_presu", 0},
                                 {"fecha", fmt::isoDate(now.date())},
                                 {"hora", hora(now)},
                                 {"codveh", 0},
                                 {"cod_cliente", 0},
                                 {"codusu", user},
                                 {"estado", "N"},
                                 {"observacion", QString()}});
}

DocumentTotals Estimate::totals(const Document& d) {
    return DocumentTotals::sales(PartLine::of(d, parts, true), LabourLine::of(d, labour),
                                 Decimal::fromStored(d.header.value("iv").toLongLong(), 2));
}

std::optional<Estimate::Refusal> Estimate::refusal(const Document& d) {
    if (d.header.value("cod_cliente").toLongLong() == 0)
        return Refusal{noVehicleText, Refusal::Page::Principal};
    if (totals(d).subtotal.isZero()) return Refusal{noLinesText, Refusal::Page::Detalles};
    return std::nullopt;
}

bool Estimate::accepted(const Document& d) { return d.header.value("estado").toString() == "A"; }

qint64 Estimate::save(QSqlDatabase db, Document& d, const Acceptance& acceptance) {
    if (auto r = refusal(d)) throw StoreError(r->text);
    // The acceptance runs on the change to "A" from the state the copy was read in, which
    // the guard has found still stored.
    const bool wasAccepted = d.read.value("estado").toString() == "A";
    DocumentStore::SaveSteps steps;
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
    Line l =
        PartLine::newLine(PartLine::describing(p), {{"cost", p.value("costototal2").toLongLong()},
                                                    {"precio", p.value("pfinal").toLongLong()},
                                                    {"codpro", codpro}});
    DocumentStore::recompute(*kind().line(parts), l);
    return l;
}

std::optional<Line> Estimate::pickedPart(const Row& p) {
    if (p.isEmpty()) return std::nullopt;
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

Line Estimate::freePart() {
    return PartLine::newLine(
        PartLine::generic(),
        {{"cost", 0}, {"precio", 0}, {"coste", 0}, {"pretotal", 0}, {"codpro", 0}});
}

Line Estimate::labourFromJob(const Row& job) {
    Line l;
    l.fields = {{"tipo", job.value("tipo")},
                {"descripcio", job.value("descripcio")},
                {"precio", job.value("phora")},
                {"horas", job.value("hora")},
                {"minutos", job.value("minuto")}};
    DocumentStore::recompute(*kind().line(labour), l);
    return l;
}

Line Estimate::paintLine(const QString& job) {
    Line l;
    l.fields = {{"tipo", "CHAPA/PINTURA"},
                {"descripcio", job.trimmed()},
                {"precio", 0},
                {"horas", 1},
                {"minutos", 0},
                {"total", 0}};
    return l;
}

Line Estimate::freeLabour() {
    Line l;
    l.fields = {{"tipo", "GENERAL"}, {"descripcio", "GENERAL"},
                {"precio", 0},       {"horas", 1},
                {"minutos", 0},      {"total", 0}};
    return l;
}

Line Estimate::staffFromPerson(const Row& p) {
    Line l;
    for (const char* c : {"nombre", "apellido1", "apellido2", "dni", "movil"})
        l.fields.insert(c, p.value(c));
    return l;
}

} // namespace velmor
