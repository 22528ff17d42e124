/*
 * Holds the SQL that the estimate screen and its print read from, and wraps each query in a small
 * typed call. The list search is one year-bound definition with seven criteria, chosen by the
 * position of the key; the other reads fetch a single row by code or plate. The queries are
 * constants built once, and each call supplies only its parameters and the database.
 */
#include "sales/estimateviews.h"

#include "core/format.h"
#include "core/masterviews.h"
#include "core/searchviews.h"

namespace velmor {

namespace {

// vpresupuesto: the estimates of the working year in the state chosen, each criterion a
// SELECT of its own.
YearSearch vpresupuesto() {
    using R = YearCriterion::Reads;
    // The table holding the searched column leads the join and the estimates follow from it, so a
    // name prefix first selects customers and then their estimates.
    const QString fromCustomer =
        "cliente c CROSS JOIN presupuesto p ON p.cod_cliente = c.cod_cliente";
    const QString fromVehicle = "vehiculo v CROSS JOIN presupuesto p ON p.codveh = v.cod_vehiculo";
    const QString fromModel = "modelo m CROSS JOIN vehiculo v ON v.cod_modelo_a = m.cod_modelo "
                              "CROSS JOIN presupuesto p ON p.codveh = v.cod_vehiculo";
    return {"presupuesto p",
            "p.cod_presu",
            "p.*, v.matricula, c.nombre, c.apellido1, c.dni, m.marca, m.modelo, m.motor, m.año",
            "LEFT JOIN vehiculo v ON v.cod_vehiculo = p.codveh "
            "LEFT JOIN cliente c ON c.cod_cliente = p.cod_cliente "
            "LEFT JOIN modelo m ON m.cod_modelo = v.cod_modelo_a",
            "p.fecha",
            "p.deleted = 0 AND (:EST = '%%' OR p.estado = :EST)",
            "p.cod_presu",
            // In the order of EstimateViews::Key.
            {{"PTCOD", R::Number, "p.cod_presu"},
             {"PTFEC", R::Date, "p.fecha"},
             {"PTNOM", R::Prefix, "c.nombre", fromCustomer},
             {"PTDNI", R::Prefix, "c.dni", fromCustomer},
             {"PTMAT", R::Prefix, "v.matricula", fromVehicle},
             {"PTMAR", R::Prefix, "m.marca", fromModel},
             {"PTMOD", R::Prefix, "m.modelo", fromModel}}};
}

const YearSearch estimates = vpresupuesto();

// The deleted tests on owner and model belong in the ON clauses: a vehicle whose owner was deleted
// is still found, with the name columns null. In the WHERE clause they would drop the vehicle.
// cod_cliente_a comes from the vehicle itself, so it keeps the owner's code even then.
const View vvehiculop{
    "vvehiculope",
    "SELECT t.cod_vehiculo, t.matricula, t.serial, m.marca, m.modelo, m.motor, m.año, "
    "t.kilometraje, t.imagen AS imagen_a, t.imagen2, t.imagen3, t.imagen4, "
    "t.cod_cliente AS cod_cliente_a, c.nombre, c.apellido1, c.apellido2, c.dni, c.telefono, "
    "c.movil, c.email, c.web "
    "FROM vehiculo t "
    "LEFT JOIN cliente c ON c.cod_cliente = t.cod_cliente AND c.deleted = 0 "
    "LEFT JOIN modelo m ON m.cod_modelo = t.cod_modelo_a AND m.deleted = 0 "
    "WHERE t.deleted = 0 AND (t.cod_vehiculo = :VPCOD OR t.matricula = :VPMAT) "
    "ORDER BY t.cod_vehiculo"};

const View vmanoobra{"vmanoobra", "SELECT * FROM mano WHERE deleted = 0 AND cod_obra = :ACOD"};

const View vpersonal{"vpersonalc", "SELECT * FROM personal WHERE deleted = 0 AND cod_per = :PSCOD"};

// A blank state is bound as null. Both comparisons with :EST then give null, so no estimate
// passes.
QVariantMap stateParam(const QString& state) {
    return {{"EST", state.trimmed().isEmpty() ? QVariant() : QVariant(state)}};
}

} // namespace

// The key's number is the index into the criteria: Key::Dni is 3 and selects PTDNI. Reordering one
// list without the other would search the wrong column.
Query EstimateViews::searchQuery(qint64 year, const QString& state, Key key, const QString& text) {
    return estimates.query(year, int(key), text, stateParam(state));
}

Rows EstimateViews::search(QSqlDatabase db, qint64 year, const QString& state, Key key,
                           const QString& text) {
    return searchQuery(year, state, key, text).rows(db);
}

Rows EstimateViews::one(QSqlDatabase db, qint64 year, const QString& state, qint64 code) {
    return estimates.query(year, int(Key::Numero), QString::number(code), stateParam(state))
        .rows(db);
}

Row EstimateViews::vehicle(QSqlDatabase db, qint64 code) {
    if (code == 0) return {};
    // The null plate equals no stored plate, so the code alone decides.
    return vvehiculop.first(db, {{"VPCOD", code}, {"VPMAT", QVariant()}});
}

Row EstimateViews::vehicleByPlate(QSqlDatabase db, const QString& plate) {
    const QString p = plate.trimmed();
    if (p.isEmpty()) return {};
    // The two parameters swap roles here: the code is 0 and the trimmed plate selects. Should
    // several vehicles share a plate, the ORDER BY puts the lowest code first.
    return vvehiculop.first(db, {{"VPCOD", 0}, {"VPMAT", p}});
}

Row EstimateViews::product(QSqlDatabase db, qint64 code) { return MasterViews::product(db, code); }

Row EstimateViews::job(QSqlDatabase db, qint64 code) {
    return vmanoobra.first(db, {{"ACOD", code}});
}

Row EstimateViews::person(QSqlDatabase db, qint64 code) {
    return vpersonal.first(db, {{"PSCOD", code}});
}

namespace {
const View vpresupuestoc{"vpresupuestoc",
                         "SELECT * FROM presupuesto WHERE cod_presu = :c AND deleted = 0"};
} // namespace

// Reads by code alone, so unlike one() it also finds estimates of other years and of either state.
Row EstimateViews::estimate(QSqlDatabase db, qint64 code) {
    return vpresupuestoc.first(db, {{"c", code}});
}

} // namespace velmor
