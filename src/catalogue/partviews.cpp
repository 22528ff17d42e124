/*
 * Reads the spare parts with their type, description and model, and the stock, colour and model
 * lookups beside them. One SQL text serves every parts query: part() and allParts() only choose
 * parameters that make its OR conditions match one code or every text.
 */
#include "catalogue/partviews.h"

#include "core/masterviews.h"
namespace velmor::PartViews {

// The deleted tests stand in the ON clauses, not in WHERE: a part whose type, description or model
// was deleted is still listed, with empty texts from COALESCE.
const QString select =
    "SELECT t.*, COALESCE(tp.tipo, '') AS tipo, COALESCE(c.descrip, '') AS descrip, "
    "COALESCE(m.marca, '') AS marca, COALESCE(m.modelo, '') AS modelo, "
    "COALESCE(m.motor, '') AS motor, COALESCE(m.año, '') AS año, "
    "COALESCE(m.modelo, '') AS modelo_b FROM producto t "
    "LEFT JOIN tipop tp ON tp.ctipop = t.cod_tip AND tp.deleted = 0 "
    "LEFT JOIN ctipop c ON c.num = t.cod_cor AND c.deleted = 0 "
    "LEFT JOIN modelo m ON m.cod_modelo = t.cod_mod AND m.deleted = 0";

const QStringList keyColumns = {"t.cod_fisico", "tp.tipo",  "c.descrip", "t.venta",
                                "m.marca",      "m.modelo", "m.motor",   "m.año"};

namespace {

const QString order = " ORDER BY t.cod_fisico, t.cod_producto";

// The parameter EAÑO is bound under an ASCII name.
const char* const paramNames[] = {"EFIS", "ETIP", "ECOR", "EVET", "EMAR", "EMOD", "EMOT", "EANO"};

QString vrepuestosSql() {
    QString where = "t.cod_producto = :ECOD";
    // Pairs column i with parameter i, so keyColumns, paramNames and the texts in vrepuestos()
    // must keep the same order.
    for (int i = 0; i < 8; ++i)
        where += " OR " + prefixOn(keyColumns[i], paramNames[i]);
    return select + " WHERE t.deleted = 0 AND (" + where + ")" + order;
}

// Built while the program starts, in order of definition within this source: select, keyColumns
// and order must stay above it.
const View vrepuestosView{"vrepuestos", vrepuestosSql()};

const View vmodeloOne{"vmodeloc", "SELECT marca, modelo, motor, año, cod_modelo FROM modelo "
                                  "WHERE deleted = 0 AND cod_modelo = :MCOD"};

const View vexistencias{"vexistencias", "SELECT actual, existn FROM producto "
                                        "WHERE cod_producto = :ECOD AND deleted = 0"};

} // namespace

Rows vrepuestos(QSqlDatabase db, const Params& p) {
    QVariantMap m{{"ECOD", p.ecod}};
    const QString* texts[] = {&p.efis, &p.etip, &p.ecor, &p.evet,
                              &p.emar, &p.emod, &p.emot, &p.eaño};
    for (int i = 0; i < 8; ++i)
        m.insert(patternParams(paramNames[i], *texts[i]));
    return vrepuestosView.rows(db, m);
}

Row part(QSqlDatabase db, qint64 code) {
    if (code == 0) return {};
    // The text patterns stay empty, which stands for one blank and matches nothing, so the code
    // alone selects.
    Params p;
    p.ecod = code;
    const Rows r = vrepuestos(db, p);
    return r.isEmpty() ? Row() : r.first();
}

Rows allParts(QSqlDatabase db) {
    const QString all = "%%";
    return vrepuestos(db, {0, all, all, all, all, all, all, all, all});
}

Row stock(QSqlDatabase db, qint64 code) { return vexistencias.first(db, {{"ECOD", code}}); }

Rows vcolor(QSqlDatabase db) { return MasterViews::colours(db); }

Row model(QSqlDatabase db, qint64 code) {
    if (code == 0) return {};
    return vmodeloOne.first(db, {{"MCOD", code}});
}

} // namespace velmor::PartViews
