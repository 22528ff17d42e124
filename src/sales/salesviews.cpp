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

QVariantMap cleared(qint64 year, bool tickets) {
    QVariantMap p{{"desde", QStringLiteral("%1-01-01").arg(year, 4, 10, QChar('0'))},
                  {"hasta", QStringLiteral("%1-01-01").arg(year + 1, 4, 10, QChar('0'))},
                  {"TICKETS", tickets ? 1 : 0},
                  {"FCOD", QVariant()},
                  {"FNUM", QVariant()},
                  {"FFEC", QVariant()}};
    for (const char* n : {"FNOM", "FDNI", "FTEL", "FMAT", "FMAR", "FMOD"})
        p.insert(patternParams(n, QStringLiteral(" ")));
    return p;
}

} // namespace

Rows SalesViews::notes(QSqlDatabase db, qint64 year, NoteKey key, const QString& text) {
    QVariantMap p = cleared(year, false);
    const QString t = text.trimmed() + "%";
    switch (key) {
    case NoteKey::Numero: p["FNUM"] = numberParam(text); break;
    case NoteKey::Fecha: p["FFEC"] = dateParam(text); break;
    case NoteKey::Nombre: p.insert(patternParams("FNOM", t)); break;
    case NoteKey::Dni: p.insert(patternParams("FDNI", t)); break;
    case NoteKey::Telefono: p.insert(patternParams("FTEL", t)); break;
    case NoteKey::Matricula: p.insert(patternParams("FMAT", t)); break;
    case NoteKey::Marca: p.insert(patternParams("FMAR", t)); break;
    case NoteKey::Modelo: p.insert(patternParams("FMOD", t)); break;
    }
    return vlista.rows(db, p);
}

Rows SalesViews::tickets(QSqlDatabase db, qint64 year, TicketKey key, const QString& text) {
    QVariantMap p = cleared(year, true);
    if (key == TicketKey::Numero)
        p["FNUM"] = numberParam(text);
    else
        p["FFEC"] = dateParam(text);
    return vlista.rows(db, p);
}

Rows SalesViews::one(QSqlDatabase db, qint64 year, List list, qint64 code) {
    QVariantMap p = cleared(year, list == List::Tickets);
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
