/*
 * Runs the catalogue's queries through named View objects, with values bound by name. Where a view
 * takes a code and text patterns, codesAndPatterns() builds the bindings and the SQL joins the
 * tests with OR, so a caller turns a test off by passing a value that matches nothing: 0 for the
 * code, blank() for a pattern. The queries written here skip rows marked deleted, except the one
 * on tipomo, which has no such test.
 */
#include "catalogue/catalogueviews.h"

#include "core/globals.h"
#include "core/masterviews.h"

namespace velmor::CatalogueViews {

// The test tp.deleted = 0 belongs to the join: in a WHERE clause it would drop each supplier whose
// type is deleted, instead of keeping it with an empty tipo. This string must stay above the views
// that use it, because objects of one file are initialised in order of definition.
const QString supplierSelect =
    QStringLiteral("SELECT t.*, COALESCE(tp.tipo, '') AS tipo FROM proveedor t "
                   "LEFT JOIN tipoprov tp ON tp.cod_tippro = t.cod_tipo AND tp.deleted = 0");

namespace {

const View vtipotView{"vtipot",
                      "SELECT tipo, ctipop FROM tipop WHERE deleted = 0 ORDER BY tipo, ctipop"};

// ctipop is both the table and its column holding the part type's code; the parameter is compared
// with the column.
const View vcortacView{"vcortac", "SELECT descrip, num FROM ctipop WHERE deleted = 0 "
                                  "AND ctipop = :ACO ORDER BY descrip, num"};

// The brackets around the OR matter: AND binds tighter, so without them a deleted description
// could come back through its name.
const View vcortaView{"vcorta", "SELECT t.* FROM ctipop t WHERE t.deleted = 0 AND (t.num = :ACOD"
                                " OR " +
                                    prefixOn("t.descrip", "ANOM") + ") ORDER BY t.descrip, t.num"};

const View vtipproView{"vtippro", "SELECT tipo, cod_tippro FROM tipoprov WHERE deleted = 0 "
                                  "ORDER BY tipo, cod_tippro"};

const View vproveedorView{
    "vproveedor", supplierSelect + " WHERE t.deleted = 0 AND (t.co_proveedor = :PRCOD OR " +
                      prefixOn("t.nombre", "PRNOM") + " OR " + prefixOn("tp.tipo", "PRTIP") +
                      " OR " + prefixOn("t.nif", "PRNIF") + " OR " +
                      prefixOn("t.telefono1", "PRTEL") + ") ORDER BY t.nombre, t.co_proveedor"};

// vproveedor in its one-supplier state (the code alone, the patterns binding nothing): a read
// by the key; the pattern on the type's name would make the whole view a scan.
const View vproveedorOne{"vproveedor",
                         supplierSelect + " WHERE t.deleted = 0 AND t.co_proveedor = :PRCOD"};

// Ordering by rowid keeps the names in the table's own row order instead of sorting them
// alphabetically.
const View vtipomoView{"vtipomo", "SELECT nombre FROM tipomo ORDER BY rowid"};

const View vpersonalView{"vpersonal", "SELECT t.* FROM personal t WHERE t.deleted = 0 AND "
                                      "(t.cod_per = :PSCOD OR " +
                                          prefixOn("t.nombre", "PSNOM") + " OR " +
                                          prefixOn("t.dni", "PSDNI") + " OR " +
                                          prefixOn("t.telefono", "PSTEL") +
                                          ") ORDER BY t.nombre, t.apellido1, t.apellido2, "
                                          "t.cod_per"};

// The pattern that matches nothing, for switching off a text test.
QString blank() { return QString::fromLatin1(Globals::blank); }

} // namespace

Rows vtipot(QSqlDatabase db) { return vtipotView.rows(db); }

Rows vcortac(QSqlDatabase db, qint64 aco) { return vcortacView.rows(db, {{"ACO", aco}}); }

Rows vcorta(QSqlDatabase db, qint64 acod, const QString& anom) {
    return vcortaView.rows(db, codesAndPatterns({{"ACOD", acod}}, {{"ANOM", anom}}));
}

Rows vtippro(QSqlDatabase db) { return vtipproView.rows(db); }

Rows vproveedor(QSqlDatabase db, qint64 prcod, const QString& prnom, const QString& prtip,
                const QString& prnif, const QString& prtel) {
    return vproveedorView.rows(
        db,
        codesAndPatterns({{"PRCOD", prcod}},
                         {{"PRNOM", prnom}, {"PRTIP", prtip}, {"PRNIF", prnif}, {"PRTEL", prtel}}));
}

// Code 0 gives an empty Row at once, without a query.
Row supplier(QSqlDatabase db, qint64 code) {
    if (code == 0) return {};
    return vproveedorOne.first(db, {{"PRCOD", code}});
}

// Code 0 adds no row, and the "%%" patterns accept every text.
Rows allSuppliers(QSqlDatabase db) { return vproveedor(db, 0, "%%", "%%", "%%", "%%"); }

QList<qint64> vproveedorv(QSqlDatabase db, const QString& prni) {
    return MasterViews::suppliersByNif(db, prni);
}

QStringList vtipomo(QSqlDatabase libres) {
    QStringList out;
    for (const Row& r : vtipomoView.rows(libres))
        out << r.value("nombre").toString();
    return out;
}

Rows vpersonal(QSqlDatabase db, qint64 pscod, const QString& psnom, const QString& psdni,
               const QString& pstel) {
    return vpersonalView.rows(
        db, codesAndPatterns({{"PSCOD", pscod}},
                             {{"PSNOM", psnom}, {"PSDNI", psdni}, {"PSTEL", pstel}}));
}

// Uses the full staff view with its three patterns blanked, so only the code can match: code 7
// binds PSCOD = 7 and a blank for name, dni and telephone. No match gives an empty Row, so callers
// must test for that.
Row employee(QSqlDatabase db, qint64 code) {
    if (code == 0) return {};
    const Rows r = vpersonal(db, code, blank(), blank(), blank());
    return r.isEmpty() ? Row() : r.first();
}

} // namespace velmor::CatalogueViews
