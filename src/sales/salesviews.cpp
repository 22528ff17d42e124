#include "sales/salesviews.h"

#include "core/format.h"
#include "core/view.h"

#include <QDate>

namespace velmor {

namespace {

// valbarana and valbarant: one SELECT whose criteria are alternatives; a cleared criterion
// binds NULL and matches nothing.
const View vlista{"valbarana",
                  "SELECT a.*, CASE WHEN a.codveh = 1 THEN a.tiket ELSE a.albaran END AS numero, "
                  "v.matricula, c.nombre, c.dni, c.telefono, m.marca, m.modelo "
                  "FROM albaran a "
                  "LEFT JOIN cliente c ON c.cod_cliente = a.codcli "
                  "LEFT JOIN vehiculo v ON v.cod_vehiculo = a.codveh "
                  "LEFT JOIN modelo m ON m.cod_modelo = v.cod_modelo_a "
                  "WHERE a.deleted = 0 AND a.fecha >= :desde AND a.fecha < :hasta "
                  "AND ((:TICKETS = 1 AND a.codveh = 1) OR (:TICKETS = 0 AND a.codveh <> 1)) "
                  "AND (a.cod_alb = :FCOD OR (:TICKETS = 0 AND a.albaran = :FNUM) "
                  "OR (:TICKETS = 1 AND a.tiket = :FNUM) OR a.fecha = :FFEC OR " +
                      patternOn("c.nombre", "FNOM") + " OR " + patternOn("c.dni", "FDNI") + " OR " +
                      patternOn("c.telefono", "FTEL") + " OR " + patternOn("v.matricula", "FMAT") +
                      " OR " + patternOn("m.marca", "FMAR") + " OR " +
                      patternOn("m.modelo", "FMOD") + ") ORDER BY a.cod_alb"};

const View vvehiculop{
    "vvehiculopv",
    "SELECT t.cod_vehiculo, t.matricula, t.kilometraje, m.marca, m.modelo, "
    "t.cod_cliente AS cod_cliente_a, c.nombre, c.dni, c.telefono, c.descuento, c.serie, "
    "c.fpago FROM vehiculo t "
    "LEFT JOIN cliente c ON c.cod_cliente = t.cod_cliente AND c.deleted = 0 "
    "LEFT JOIN modelo m ON m.cod_modelo = t.cod_modelo_a AND m.deleted = 0 "
    "WHERE t.deleted = 0 AND (t.cod_vehiculo = :VPCOD OR t.matricula = :VPMAT) "
    "ORDER BY t.cod_vehiculo"};

using R = YearCriterion::Reads;

// The search keys in the order of SalesViews::NoteKey (a ticket is found by the first two),
// then the document's code.
const YearCriteria keys{{"FNUM", R::Number}, {"FFEC", R::Date},   {"FNOM", R::Prefix},
                        {"FDNI", R::Prefix}, {"FTEL", R::Prefix}, {"FMAT", R::Prefix},
                        {"FMAR", R::Prefix}, {"FMOD", R::Prefix}, {"FCOD", R::Number}};

QVariantMap listParam(bool tickets) { return {{"TICKETS", tickets ? 1 : 0}}; }

} // namespace

Rows SalesViews::notes(QSqlDatabase db, qint64 year, NoteKey key, const QString& text) {
    return vlista.rows(db, yearSearchParams(year, keys, keys[int(key)], text, listParam(false)));
}

Rows SalesViews::tickets(QSqlDatabase db, qint64 year, TicketKey key, const QString& text) {
    return vlista.rows(db, yearSearchParams(year, keys, keys[int(key)], text, listParam(true)));
}

Rows SalesViews::one(QSqlDatabase db, qint64 year, List list, qint64 code) {
    QVariantMap p = yearSearchParams(year, keys, listParam(list == List::Tickets));
    p["FCOD"] = code;
    return vlista.rows(db, p);
}

Row SalesViews::vehicle(QSqlDatabase db, qint64 code) {
    if (code == 0) return {};
    return vvehiculop.first(db, {{"VPCOD", code}, {"VPMAT", QVariant()}});
}

Row SalesViews::vehicleByPlate(QSqlDatabase db, const QString& plate) {
    const QString p = plate.trimmed();
    if (p.isEmpty()) return {};
    return vvehiculop.first(db, {{"VPCOD", 0}, {"VPMAT", p}});
}

} // namespace velmor
