#include "core/masterviews.h"

namespace velmor::MasterViews {

namespace {

const View vusuarios{"vusuarios", "SELECT u.cod_dep, u.nombre, t.tipo FROM usuarios u "
                                  "LEFT JOIN tipousu t ON t.cod_usu = u.cod_tip "
                                  "WHERE u.deleted = 0 AND u.cod_dep = :UCOD"};

const View vrepuesto{
    "vrepuesto",
    "SELECT p.*, tp.tipo AS tipo_nombre, ct.descrip AS corta, m.marca, m.modelo, m.motor, "
    "m.año FROM producto p "
    "LEFT JOIN tipop tp ON tp.ctipop = p.cod_tip "
    "LEFT JOIN ctipop ct ON ct.num = p.cod_cor "
    "LEFT JOIN modelo m ON m.cod_modelo = p.cod_mod "
    "WHERE p.deleted = 0 AND p.cod_producto = :ECOD"};

const View vproveedorv{"vproveedorv", "SELECT co_proveedor FROM proveedor "
                                      "WHERE deleted = 0 AND nif = :PRNI ORDER BY co_proveedor"};

const View vclientec{"vclientec", "SELECT cod_cliente, dni, nombre, apellido1, apellido2, telefono "
                                  "FROM cliente WHERE deleted = 0 AND cod_cliente = :CCTCOD"};

const View vproveedorc{"vproveedorc", "SELECT co_proveedor, nif, nombre FROM proveedor "
                                      "WHERE deleted = 0 AND co_proveedor = :PRCOD"};

const View vcolor{"vcolor",
                  "SELECT nombre, cod_co FROM colores WHERE deleted = 0 ORDER BY nombre, cod_co"};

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
    if (n.isEmpty()) return out;
    for (const Row& r : vproveedorv.rows(db, {{"PRNI", n}}))
        out << r.value("co_proveedor").toLongLong();
    return out;
}

Row listCustomer(QSqlDatabase db, qint64 code) { return vclientec.first(db, {{"CCTCOD", code}}); }

Row listSupplier(QSqlDatabase db, qint64 code) { return vproveedorc.first(db, {{"PRCOD", code}}); }

Rows colours(QSqlDatabase db) { return vcolor.rows(db); }

} // namespace velmor::MasterViews
