/*
 * Holds the SQL of the sales documents, which share the table albaran: codveh = 1 makes a row a
 * counter ticket, another vehicle a delivery note. The searches go through two YearSearch objects
 * built by one function, while the control lists and the single-row reads are fixed views with
 * named parameters. The two updates carry the state they expect in their WHERE and return the
 * number of rows changed, so a caller has to test that count to learn whether its write took
 * effect.
 */
#include "sales/salesviews.h"

#include "core/document/documentcolumns.h"
#include "core/format.h"
#include "core/searchviews.h"

#include <QDate>

namespace velmor {

namespace {

// valbarana and valbarant: the delivery notes (any vehicle but the counter-sale one) and the
// tickets (that vehicle) of the working year, each criterion a SELECT of its own.
YearSearch list(bool tickets) {
    using R = YearCriterion::Reads;
    // SQLite keeps the written table order of a CROSS JOIN, so a search by name starts from the
    // matching customers and goes on to their documents.
    const QString fromCustomer = "cliente c CROSS JOIN albaran a ON a.codcli = c.cod_cliente";
    const QString fromVehicle = "vehiculo v CROSS JOIN albaran a ON a.codveh = v.cod_vehiculo";
    // Make and model are two steps away from the document: the model, then its vehicles, then
    // their documents.
    const QString fromModel = "modelo m CROSS JOIN vehiculo v ON v.cod_modelo_a = m.cod_modelo "
                              "CROSS JOIN albaran a ON a.codveh = v.cod_vehiculo";
    // The joins for the shown columns are LEFT, so a missing customer, vehicle or model leaves
    // null columns and does not drop the document.
    return {"albaran a",
            "a.cod_alb",
            "a.*, CASE WHEN a.codveh = 1 THEN a.tiket ELSE a.albaran END AS numero, "
            "v.matricula, c.nombre, c.dni, c.telefono, m.marca, m.modelo",
            "LEFT JOIN cliente c ON c.cod_cliente = a.codcli "
            "LEFT JOIN vehiculo v ON v.cod_vehiculo = a.codveh "
            "LEFT JOIN modelo m ON m.cod_modelo = v.cod_modelo_a",
            "a.fecha",
            // The kind of document never chooses the index.
            QStringLiteral("a.deleted = 0 AND ") + (tickets ? "+a.codveh = 1" : "+a.codveh <> 1"),
            "a.cod_alb",
            // In the order of SalesViews::NoteKey (a ticket is found by the first two), then
            // the document's code.
            {{"FNUM", R::Number, tickets ? "a.tiket" : "a.albaran"},
             {"FFEC", R::Date, "a.fecha"},
             {"FNOM", R::Prefix, "c.nombre", fromCustomer},
             {"FDNI", R::Prefix, "c.dni", fromCustomer},
             {"FTEL", R::Prefix, "c.telefono", fromCustomer},
             {"FMAT", R::Prefix, "v.matricula", fromVehicle},
             {"FMAR", R::Prefix, "m.marca", fromModel},
             {"FMOD", R::Prefix, "m.modelo", fromModel},
             {"FCOD", R::Number, "a.cod_alb"}}};
}

const YearSearch valbarana = list(false);
const YearSearch valbarant = list(true);
// Zero-based position of FCOD in the criteria above: NoteKey runs from 0 (Numero) to 7 (Modelo),
// so the code comes at 8. A criterion inserted before FCOD moves this number too.
constexpr int byCode = 8;

// The deleted tests on owner and model stand in the ON clauses: a deleted owner empties nombre,
// dni and the defaults, but the vehicle is still found and cod_cliente_a still has the code.
const View vvehiculop{
    "vvehiculopv",
    "SELECT t.cod_vehiculo, t.matricula, t.kilometraje, m.marca, m.modelo, "
    "t.cod_cliente AS cod_cliente_a, c.nombre, c.dni, c.telefono, c.descuento, c.serie, "
    "c.fpago FROM vehiculo t "
    "LEFT JOIN cliente c ON c.cod_cliente = t.cod_cliente AND c.deleted = 0 "
    "LEFT JOIN modelo m ON m.cod_modelo = t.cod_modelo_a AND m.deleted = 0 "
    "WHERE t.deleted = 0 AND (t.cod_vehiculo = :VPCOD OR t.matricula = :VPMAT) "
    "ORDER BY t.cod_vehiculo"};

} // namespace

// The enum value is the index of the criterion, so NoteKey and the list above must keep the same
// order.
Query SalesViews::noteSearch(qint64 year, NoteKey key, const QString& text) {
    return valbarana.query(year, int(key), text);
}

Query SalesViews::ticketSearch(qint64 year, TicketKey key, const QString& text) {
    return valbarant.query(year, int(key), text);
}

Rows SalesViews::notes(QSqlDatabase db, qint64 year, NoteKey key, const QString& text) {
    return noteSearch(year, key, text).rows(db);
}

Rows SalesViews::tickets(QSqlDatabase db, qint64 year, TicketKey key, const QString& text) {
    return ticketSearch(year, key, text).rows(db);
}

// The code travels as text because the search reads its criterion from typed text. The year still
// applies: a document dated in another year gives no rows.
Rows SalesViews::one(QSqlDatabase db, qint64 year, List list, qint64 code) {
    return (list == List::Tickets ? valbarant : valbarana)
        .query(year, byCode, QString::number(code))
        .rows(db);
}

// The plate is bound as null, and a comparison with null is never true in SQL, so the code alone
// decides.
Row SalesViews::vehicle(QSqlDatabase db, qint64 code) {
    if (code == 0) return {};
    return vvehiculop.first(db, {{"VPCOD", code}, {"VPMAT", QVariant()}});
}

// Code 0 stands for no vehicle here, which leaves the plate to decide. If several live vehicles
// share the plate, the view's order gives the one with the lowest code.
Row SalesViews::vehicleByPlate(QSqlDatabase db, const QString& plate) {
    const QString p = plate.trimmed();
    if (p.isEmpty()) return {};
    return vvehiculop.first(db, {{"VPCOD", 0}, {"VPMAT", p}});
}

namespace {

// A null :desde, :hasta or :parte switches its own condition off, and both date limits are
// inclusive. :grupo filters nothing by its value, but it must be bound to something not null or
// the list is empty.
const View vcontrola{
    "vcontrola",
    "SELECT a.cod_alb, a.albaran, a.fecha, a.codcli, c.nombre, c.dni, c.telefono, a.base, "
    "a.iva, a.total FROM albaran a LEFT JOIN cliente c ON c.cod_cliente = a.codcli "
    "WHERE a.deleted = 0 AND a.codveh <> 1 AND TRIM(a.estado) = 'PENDIENTE' "
    "AND :grupo IS NOT NULL "
    "AND (:desde IS NULL OR a.fecha >= :desde) AND (:hasta IS NULL OR a.fecha <= :hasta) "
    "AND (:parte IS NULL OR a.codcli = :parte) "
    "ORDER BY a.fecha, a.albaran, a.cod_alb"};

// Stored fpago is trimmed before the comparison and the bound value is not, so :fpago must come
// without surrounding spaces.
const View vticket{"vticket",
                   "SELECT cod_alb, tiket, fecha, base, iva, total, fpago, estado FROM albaran "
                   "WHERE deleted = 0 AND codveh = 1 AND :grupo IS NOT NULL "
                   "AND (:desde IS NULL OR fecha >= :desde) "
                   "AND (:hasta IS NULL OR fecha <= :hasta) "
                   "AND (:fpago IS NULL OR TRIM(fpago) = :fpago) "
                   "ORDER BY fecha, tiket, cod_alb"};

// Neither the year nor the vehicle is tested, so this reads tickets and delivery notes alike.
const View valbaranc{"valbaranc", "SELECT * FROM albaran WHERE cod_alb = :c AND deleted = 0"};
// The link is kept on the refund, whose coddevuelto holds the ticket's code. Deleting the refund
// therefore makes the ticket refundable again.
const View valbdevol{"valbdevol", "SELECT cod_alb FROM albaran WHERE coddevuelto = :t "
                                  "AND deleted = 0 ORDER BY cod_alb LIMIT 1"};
const View vkilometraje{"vkilometraje", "SELECT kilometraje FROM vehiculo WHERE cod_vehiculo = :v"};
// Link and invoice must both be live, and borrar = 1 marks the link as active.
const View vfacalbn{"vfacalbn",
                    "SELECT f.codfa FROM facturaa f JOIN factura i ON i.cod_fac = f.codfa "
                    "WHERE f.codalb = :a AND f.deleted = 0 AND f.borrar = 1 AND i.deleted = 0 "
                    "ORDER BY f.codfa DESC LIMIT 1"};
const View vfacturan{"vfacturan",
                     "SELECT cod_fac, numfact, serie, fecha FROM factura WHERE cod_fac = :c"};

} // namespace

const View& SalesViews::pendingNotes() { return vcontrola; }

const View& SalesViews::ticketList() { return vticket; }

Row SalesViews::note(QSqlDatabase db, qint64 code) { return valbaranc.first(db, {{"c", code}}); }

// With no refund the row is empty and the missing value converts to 0.
qint64 SalesViews::refundOf(QSqlDatabase db, qint64 ticket) {
    return valbdevol.first(db, {{"t", ticket}}).value(SalesCols::cod_alb).toLongLong();
}

qint64 SalesViews::mileage(QSqlDatabase db, qint64 vehicle) {
    return vkilometraje.first(db, {{"v", vehicle}}).value("kilometraje").toLongLong();
}

// The state and the total are tested in the same statement that writes, so no other change can
// slip in between. A result of 0 means that the ticket was gone, no longer pending or of another
// total.
int SalesViews::collectTicket(QSqlDatabase db, qint64 code, qint64 total, qint64 tendered,
                              qint64 change, const QDate& date) {
    return execute(
        db,
        "UPDATE albaran SET pagado = total, estado = 'COBRADO', entregado = :e, "
        "devuelto = :d, fechfact = :f "
        "WHERE cod_alb = :c AND deleted = 0 AND codveh = 1 AND estado = 'PENDIENTE' "
        "AND total = :t",
        {{"e", tendered}, {"d", change}, {"f", fmt::isoDate(date)}, {"c", code}, {"t", total}});
}

// A second call for the same note changes 0 rows, because the first one has already taken it out
// of PENDIENTE.
int SalesViews::markInvoiced(QSqlDatabase db, qint64 note, qint64 number, const QDate& date) {
    return execute(db,
                   "UPDATE albaran SET estado = 'COBRADO', fechfact = :f, codfact = :n "
                   "WHERE cod_alb = :a AND deleted = 0 AND estado = 'PENDIENTE' "
                   "AND codfact = 0",
                   {{"f", fmt::isoDate(date)}, {"n", number}, {"a", note}});
}

qint64 SalesViews::holdingInvoice(QSqlDatabase db, qint64 note) {
    return vfacalbn.first(db, {{"a", note}}).value(InvoiceNoteCols::codfa).toLongLong();
}

Row SalesViews::invoice(QSqlDatabase db, qint64 code) { return vfacturan.first(db, {{"c", code}}); }

} // namespace velmor
