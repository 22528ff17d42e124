/*
 * Holds the SQL of the vehicle data as named views, with small functions that read them. A typed
 * DNI, CIF or plate is trimmed, an empty one is turned away without a query, and the rest goes in
 * as a bound parameter. Linked tables are left-joined with their deleted test in the ON clause, so
 * a vehicle stays in the result when its model, owner or insurer is gone. The list tables are read
 * from a separate connection, libres, that the caller passes.
 */
#include "records/vehicleviews.h"

#include "core/globals.h"

#include <QHash>

namespace velmor::VehicleViews {

// A deleted model leaves the vehicle listed, without make and model.
const QString vehiculoSelect =
    QStringLiteral("SELECT t.*, m.marca, m.modelo, m.motor, m.año FROM vehiculo t "
                   "LEFT JOIN modelo m ON m.cod_modelo = t.cod_modelo_a AND m.deleted = 0");

// Built at program start from vehiculoSelect, which must stay defined above it in this file:
// objects of one file are initialised from top to bottom.
const View vvehiculo{"vvehiculo",
                     vehiculoSelect + " WHERE t.deleted = 0 AND t.cod_vehiculo = :VCOD"};

// cod_cliente_a is taken from the vehicle, so it keeps its code even when the customer is deleted
// and nombre, dni and the other customer columns come back NULL.
const View vvehiculop{
    "vvehiculop",
    "SELECT t.cod_vehiculo, t.matricula, t.serial, m.marca, m.modelo, m.motor, m.año, "
    "t.kilometraje, t.imagen AS imagen_a, t.imagen2, t.imagen3, t.imagen4, "
    "t.cod_cliente AS cod_cliente_a, c.nombre, c.apellido1, c.apellido2, c.dni, c.telefono, "
    "c.movil, c.email, c.web, c.descuento, c.serie, c.fpago, c.cuenta, c.bic "
    "FROM vehiculo t "
    "LEFT JOIN cliente c ON c.cod_cliente = t.cod_cliente AND c.deleted = 0 "
    "LEFT JOIN modelo m ON m.cod_modelo = t.cod_modelo_a AND m.deleted = 0 "
    "WHERE t.deleted = 0 AND (t.cod_vehiculo = :VPCOD OR t.matricula = :VPMAT) "
    "ORDER BY t.cod_vehiculo"};

Row vehiculop(QSqlDatabase db, qint64 code) {
    if (code == 0) return {};
    // Both sides of the OR need a value, so the plate gets the blank that matches no vehicle and
    // the code alone decides.
    return vvehiculop.first(db, {{"VPCOD", code}, {"VPMAT", Globals::blank}});
}

Rows vehiculopByPlate(QSqlDatabase db, const QString& plate) {
    // Blanks inside the plate stay: " 1234 ABC " is searched as "1234 ABC".
    const QString p = plate.trimmed();
    if (p.isEmpty()) return {};
    // Code 0 switches off the other side of the OR. The query can match several vehicles, so all
    // of them come back, lowest code first.
    return vvehiculop.rows(db, {{"VPCOD", 0}, {"VPMAT", p}});
}

const View vclientev{"vclientev", "SELECT cod_cliente, dni FROM cliente "
                                  "WHERE deleted = 0 AND dni = :CNIF ORDER BY cod_cliente"};

const View vsegurov{"vsegurov", "SELECT cod_comp, cif FROM seguros "
                                "WHERE deleted = 0 AND cif = :SNIF ORDER BY cod_comp"};

namespace {
qint64 firstCode(const View& v, const QString& param, const QString& column, QSqlDatabase db,
                 const QString& key) {
    // The stored keys are trimmed, so a key typed with blanks around it finds its record.
    const QString k = key.trimmed();
    if (k.isEmpty()) return 0;
    // Without a match the value is an invalid QVariant, which toLongLong() turns into 0. With
    // several matches the ORDER BY of the view puts the lowest code first.
    return v.first(db, {{param, k}}).value(column).toLongLong();
}
} // namespace

qint64 customerByDni(QSqlDatabase db, const QString& dni) {
    return firstCode(vclientev, "CNIF", "cod_cliente", db, dni);
}

qint64 insurerByCif(QSqlDatabase db, const QString& cif) {
    return firstCode(vsegurov, "SNIF", "cod_comp", db, cif);
}

namespace {
// One view per list, named after its table.
const QHash<QString, View>& listViews() {
    // Filled once, at the first call. A table name cannot be a bound parameter, so it is written
    // into the SQL here, from this fixed set alone.
    static const QHash<QString, View> views = [] {
        QHash<QString, View> v;
        for (const char* list : {"tipo", "puertas", "combustion", "combustible", "direccion",
                                 "transmision", "estadov"})
            v.insert(list, View{QStringLiteral("v%1").arg(list),
                                QStringLiteral("SELECT nombre FROM %1 ORDER BY rowid").arg(list)});
        return v;
    }();
    return views;
}
} // namespace

QStringList listNames(QSqlDatabase libres, const QString& list) {
    QStringList out;
    // The name is looked up and not put into the SQL, so an unknown one ends with an empty list
    // and no query.
    const auto v = listViews().constFind(list);
    if (v == listViews().constEnd()) return out;
    for (const Row& r : v->rows(libres))
        out << r.value("nombre").toString();
    return out;
}

namespace {
// trim drops the blank that an empty second surname leaves: "Ana", "Ruiz" and "" give "Ana Ruiz "
// and then "Ana Ruiz". For a missing owner the parts are NULL, and so is propietario.
const View vvehiculol{
    "vvehiculol",
    "SELECT t.cod_vehiculo, t.matricula, t.serial, t.estado, t.kilometraje, t.f_caducidad,"
    " m.marca, m.modelo, m.motor, m.año,"
    " trim(c.nombre || ' ' || c.apellido1 || ' ' || c.apellido2) AS propietario,"
    " s.nombre AS seguro"
    " FROM vehiculo t"
    " LEFT JOIN modelo m ON m.cod_modelo = t.cod_modelo_a AND m.deleted = 0"
    " LEFT JOIN cliente c ON c.cod_cliente = t.cod_cliente AND c.deleted = 0"
    " LEFT JOIN seguros s ON s.cod_comp = t.cod_seguro AND s.deleted = 0"
    " WHERE t.deleted = 0 ORDER BY t.matricula, t.cod_vehiculo"};
} // namespace

Rows listing(QSqlDatabase db) { return vvehiculol.rows(db); }

// The line itself carries the vehicle code in codveh, so no join with its document is needed.
const View vrepuestoaVehiculo{"vrepuestoa",
                              "SELECT * FROM repuestosa WHERE deleted = 0 AND codveh = :MRVEH "
                              "ORDER BY fecha, codalb, cod_rep"};
const View vmanoobraaVehiculo{"vmanoobraa",
                              "SELECT * FROM manoobraa WHERE deleted = 0 AND codveh = :MAVEH "
                              "ORDER BY fecha, codalb, cod_mano"};

namespace {
// The row is found by its code alone, without a deleted test.
const View valbaranh{"valbaranh", "SELECT albaran, tiket FROM albaran WHERE cod_alb = :ACOD"};
} // namespace

Row document(QSqlDatabase db, qint64 code) { return valbaranh.first(db, {{"ACOD", code}}); }

const QList<QPair<QString, QString>>& equipment() {
    static const QList<QPair<QString, QString>> flags = {
        {"aa", "A/A"},          {"cc", "C/C"},
        {"abs", "Abs"},         {"climatizador", "Climatizador"},
        {"radio", "Radio"},     {"ee", "E/E"},
        {"da", "D/A"},          {"airbag", "Airbag"},
        {"llantas", "Llantas"}, {"techo", "Techo"},
        {"cuero", "Cuero"}};
    return flags;
}

} // namespace velmor::VehicleViews
