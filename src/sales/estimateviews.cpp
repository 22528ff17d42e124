#include "sales/estimateviews.h"

#include "core/format.h"
#include "core/masterviews.h"

namespace velmor {

namespace {

const QString vpresupuestoSelect = QStringLiteral(
    "SELECT p.*, v.matricula, c.nombre, c.apellido1, c.dni, m.marca, m.modelo, m.motor, m.año "
    "FROM presupuesto p "
    "LEFT JOIN vehiculo v ON v.cod_vehiculo = p.codveh "
    "LEFT JOIN cliente c ON c.cod_cliente = p.cod_cliente "
    "LEFT JOIN modelo m ON m.cod_modelo = v.cod_modelo_a "
    "WHERE p.deleted = 0 AND p.fecha >= :desde AND p.fecha < :hasta "
    "AND (:EST = '%%' OR p.estado = :EST) ");

// vpresupuesto with one of its criteria filled.
const View vpresupuesto{"vpresupuesto",
                        vpresupuestoSelect + "AND (p.cod_presu = :PTCOD OR p.fecha = :PTFEC OR " +
                            prefixOn("c.nombre", "PTNOM") + " OR " + prefixOn("c.dni", "PTDNI") +
                            " OR " + prefixOn("v.matricula", "PTMAT") + " OR " +
                            prefixOn("m.marca", "PTMAR") + " OR " + prefixOn("m.modelo", "PTMOD") +
                            ") ORDER BY p.cod_presu"};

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

using R = YearCriterion::Reads;

// The search keys in the order of EstimateViews::Key.
const YearCriteria keys{{"PTCOD", R::Number}, {"PTFEC", R::Date},   {"PTNOM", R::Prefix},
                        {"PTDNI", R::Prefix}, {"PTMAT", R::Prefix}, {"PTMAR", R::Prefix},
                        {"PTMOD", R::Prefix}};

QVariantMap stateParam(const QString& state) {
    return {{"EST", state.trimmed().isEmpty() ? QVariant() : QVariant(state)}};
}

} // namespace

Rows EstimateViews::search(QSqlDatabase db, qint64 year, const QString& state, Key key,
                           const QString& text) {
    return vpresupuesto.rows(db,
                             yearSearchParams(year, keys, keys[int(key)], text, stateParam(state)));
}

Rows EstimateViews::one(QSqlDatabase db, qint64 year, const QString& state, qint64 code) {
    QVariantMap p = yearSearchParams(year, keys, stateParam(state));
    p["PTCOD"] = code;
    return vpresupuesto.rows(db, p);
}

Row EstimateViews::vehicle(QSqlDatabase db, qint64 code) {
    if (code == 0) return {};
    return vvehiculop.first(db, {{"VPCOD", code}, {"VPMAT", QVariant()}});
}

Row EstimateViews::vehicleByPlate(QSqlDatabase db, const QString& plate) {
    const QString p = plate.trimmed();
    if (p.isEmpty()) return {};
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

Row EstimateViews::estimate(QSqlDatabase db, qint64 code) {
    return vpresupuestoc.first(db, {{"c", code}});
}

} // namespace velmor
