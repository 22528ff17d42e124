/*
 * Answers the lookups on customers, their vehicles, customer types and models, each from a
 * constant view with bound parameters. Text patterns pass through codesAndPatterns, which supplies
 * the parameters that the prefixOn conditions expect. Several reads by code return empty for 0
 * before any query runs. Colours and the customer used as a list filter are left to MasterViews.
 */
#include "records/customerviews.h"

#include "core/globals.h"
#include "core/masterviews.h"

namespace velmor::CustomerViews {

namespace {

// The deleted test stands outside the brackets, so it applies whichever alternative matches. The
// names given to prefixOn must be the ones that vcliente binds.
const View vclienteView{"vcliente",
                        "SELECT t.* FROM cliente t WHERE t.deleted = 0 AND (t.cod_cliente = :CCOD"
                        " OR t.cod_cliente = :CCODI OR " +
                            prefixOn("t.nombre", "CNOM") + " OR " + prefixOn("t.dni", "CDNI") +
                            " OR " + prefixOn("t.telefono", "CTEL") +
                            ") ORDER BY t.nombre, t.apellido1, t.apellido2, t.cod_cliente"};

// vcliente in its one-customer state (the code alone, the patterns binding nothing): a read by
// the key, which the view's other conditions would only make dearer to plan.
const View vclienteOne{"vcliente",
                       "SELECT t.* FROM cliente t WHERE t.deleted = 0 AND t.cod_cliente = :CCOD"};

// The test on m.deleted belongs to the join: in the WHERE it would drop the vehicles whose model
// is deleted or missing.
const View vvehiculocView{
    "vvehiculoc",
    "SELECT t.matricula, m.marca, m.modelo, m.motor, m.año, t.cod_vehiculo FROM vehiculo t "
    "LEFT JOIN modelo m ON m.cod_modelo = t.cod_modelo_a AND m.deleted = 0 "
    "WHERE t.deleted = 0 AND t.cod_cliente = :VCCOD ORDER BY t.matricula, t.cod_vehiculo"};

const View vtipclitView{"vtipclit", "SELECT nombre, codtipcli FROM tipocli WHERE deleted = 0 "
                                    "ORDER BY nombre, codtipcli"};

const View vtipocliView{"vtipocli", "SELECT nombre, codtipcli FROM tipocli "
                                    "WHERE deleted = 0 AND codtipcli = :TCCOD"};

const View vmodeloView{
    "vmodelo", "SELECT t.* FROM modelo t WHERE t.deleted = 0 AND (t.cod_modelo = :MCOD OR " +
                   prefixOn("t.marca", "MMAR") + " OR " + prefixOn("t.modelo", "MMOD") + " OR " +
                   prefixOn("t.motor", "MMOT") + " OR " + prefixOn("t.año", "MANO") +
                   ") ORDER BY t.marca, t.modelo, t.motor, t.año, t.cod_modelo"};

// The pattern that matches nothing, used to switch off the text conditions of a view.
QString blank() { return QString::fromLatin1(Globals::blank); }

} // namespace

QVariantMap patternParams(const QString& name, const QString& pattern) {
    // The qualification is essential: the bare name would find this very function and recurse
    // without end.
    return velmor::patternParams(name, pattern);
}

Rows vcliente(QSqlDatabase db, qint64 ccod, qint64 ccodi, const QString& cnom, const QString& cdni,
              const QString& ctel) {
    return vclienteView.rows(db,
                             codesAndPatterns({{"CCOD", ccod}, {"CCODI", ccodi}},
                                              {{"CNOM", cnom}, {"CDNI", cdni}, {"CTEL", ctel}}));
}

Row customer(QSqlDatabase db, qint64 code) {
    if (code == 0) return {};
    return vclienteOne.first(db, {{"CCOD", code}});
}

// The codes are 0, so only the patterns select. They are alternatives within one SELECT, so a
// customer that satisfies all three still comes once.
Rows allCustomers(QSqlDatabase db) { return vcliente(db, 0, 0, "%%", "%%", "%%"); }

Row vclientec(QSqlDatabase db, qint64 cctcod) {
    if (cctcod == 0) return {};
    return MasterViews::listCustomer(db, cctcod);
}

Rows vvehiculoc(QSqlDatabase db, qint64 vccod) {
    if (vccod == 0) return {};
    return vvehiculocView.rows(db, {{"VCCOD", vccod}});
}

Rows vtipclit(QSqlDatabase db) { return vtipclitView.rows(db); }

Row vtipocli(QSqlDatabase db, qint64 tccod) { return vtipocliView.first(db, {{"TCCOD", tccod}}); }

Rows vmodelo(QSqlDatabase db, qint64 mcod, const QString& mmar, const QString& mmod,
             const QString& mmot, const QString& maño) {
    // The parameter MAÑO is bound under an ASCII name.
    return vmodeloView.rows(
        db, codesAndPatterns({{"MCOD", mcod}},
                             {{"MMAR", mmar}, {"MMOD", mmod}, {"MMOT", mmot}, {"MANO", maño}}));
}

Row model(QSqlDatabase db, qint64 code) {
    if (code == 0) return {};
    // Four blank patterns leave the code as the only condition that can match.
    const Rows r = vmodelo(db, code, blank(), blank(), blank(), blank());
    return r.isEmpty() ? Row() : r.first();
}

Rows vcolor(QSqlDatabase db) { return MasterViews::colours(db); }

} // namespace velmor::CustomerViews
