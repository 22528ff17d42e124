/*
 * Reads master records through fixed SELECT statements. Each query is a constant View with named
 * placeholders; a public function binds its arguments to one of them and returns a row, a list of
 * rows or a single column. No state is kept between calls, and the caller supplies the connection.
 * Except in vclientei and vpais, rows marked deleted in the main table are left out.
 */
#include "core/masterviews.h"

namespace velmor::MasterViews {

namespace {

// The left join keeps a user whose type code matches no row; tipo is then null. Only the user's
// own deleted mark is tested.
const View vusuarios{"vusuarios", "SELECT u.cod_dep, u.nombre, t.tipo FROM usuarios u "
                                  "LEFT JOIN tipousu t ON t.cod_usu = u.cod_tip "
                                  "WHERE u.deleted = 0 AND u.cod_dep = :UCOD"};

// Three left joins, so a product with no matching type, short description or model is still found,
// with those columns null.
const View vrepuesto{
    "vrepuesto",
    "SELECT p.*, tp.tipo AS tipo_nombre, ct.descrip AS corta, m.marca, m.modelo, m.motor, "
    "m.año FROM producto p "
    "LEFT JOIN tipop tp ON tp.ctipop = p.cod_tip "
    "LEFT JOIN ctipop ct ON ct.num = p.cod_cor "
    "LEFT JOIN modelo m ON m.cod_modelo = p.cod_mod "
    "WHERE p.deleted = 0 AND p.cod_producto = :ECOD"};

// Several suppliers may share a NIF, so the order puts the lowest code first.
const View vproveedorv{"vproveedorv", "SELECT co_proveedor FROM proveedor "
                                      "WHERE deleted = 0 AND nif = :PRNI ORDER BY co_proveedor"};

const View vclientec{"vclientec", "SELECT cod_cliente, dni, nombre, apellido1, apellido2, telefono "
                                  "FROM cliente WHERE deleted = 0 AND cod_cliente = :CCTCOD"};

const View vproveedorc{"vproveedorc", "SELECT co_proveedor, nif, nombre FROM proveedor "
                                      "WHERE deleted = 0 AND co_proveedor = :PRCOD"};

const View vclientei{"vclientei", "SELECT * FROM cliente WHERE cod_cliente = :CCODI"};

// cod_co settles the order of colours with the same name.
const View vcolor{"vcolor",
                  "SELECT nombre, cod_co FROM colores WHERE deleted = 0 ORDER BY nombre, cod_co"};

const View vcolores{"vcolores", "SELECT nombre FROM colores WHERE deleted = 0 AND cod_co = :LCOD"};

const View vbanco{"vbanco", "SELECT * FROM banco WHERE cod_banc = :BCOD AND deleted = 0"};

const View vpago{"vpago", "SELECT nombre FROM fpago WHERE deleted = 0 ORDER BY nombre, cod_pa"};

const View vprovincias{"vprovincias",
                       "SELECT provincia FROM provincias WHERE cp = :CP AND deleted = 0"};

// The comparison gives 0 for the country bound to :first and 1 for the others, so that country
// sorts ahead of the alphabetical rest.
const View vpais{"vpais", "SELECT pais FROM paises ORDER BY pais <> :first, pais"};

QStringList column(const Rows& rows, const char* name) {
    QStringList out;
    for (const Row& r : rows)
        out << r.value(name).toString();
    return out;
}

} // namespace

Row user(QSqlDatabase db, qint64 code) {
    if (code == 0) return {};
    return vusuarios.first(db, {{"UCOD", code}});
}

Row product(QSqlDatabase db, qint64 code) { return vrepuesto.first(db, {{"ECOD", code}}); }

QList<qint64> suppliersByNif(QSqlDatabase db, const QString& nif) {
    QList<qint64> out;
    // The stored NIFs are trimmed, so a NIF typed with blanks around it finds its supplier.
    const QString n = nif.trimmed();
    // Without this stop, an empty NIF would match the live suppliers stored with an empty one.
    if (n.isEmpty()) return out;
    for (const Row& r : vproveedorv.rows(db, {{"PRNI", n}}))
        out << r.value("co_proveedor").toLongLong();
    return out;
}

Row listCustomer(QSqlDatabase db, qint64 code) { return vclientec.first(db, {{"CCTCOD", code}}); }

Row listSupplier(QSqlDatabase db, qint64 code) { return vproveedorc.first(db, {{"PRCOD", code}}); }

Row customerAsStored(QSqlDatabase db, qint64 code) {
    return vclientei.first(db, {{"CCODI", code}});
}

Rows colours(QSqlDatabase db) { return vcolor.rows(db); }

QString colourName(QSqlDatabase db, qint64 code) {
    return vcolores.first(db, {{"LCOD", code}}).value("nombre").toString();
}

Row bank(QSqlDatabase db, qint64 code) {
    return code == 0 ? Row() : vbanco.first(db, {{"BCOD", code}});
}

QStringList paymentMethods(QSqlDatabase db) { return column(vpago.rows(db), "nombre"); }

QString province(QSqlDatabase db, const QString& postalCode) {
    // "28013" looks up "28"; a lone "2" returns blank without a query.
    const QString cp = postalCode.left(2);
    if (cp.size() < 2) return {};
    return vprovincias.first(db, {{"CP", cp}}).value("provincia").toString();
}

QStringList countries(QSqlDatabase db) {
    // The name must be spelled as paises stores it; otherwise no row compares equal and the list
    // is plainly alphabetical.
    return column(vpais.rows(db, {{"first", QStringLiteral("ESPAÑA")}}), "pais");
}

} // namespace velmor::MasterViews
