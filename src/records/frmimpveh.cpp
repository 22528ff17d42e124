/*
 * Prints one vehicle's card or its work history, from two dialog buttons or through static calls
 * that need no dialog. Both prints take their vehicle, owner, insurer and colour values from
 * cardValues. The history also gathers part and labour lines with historyRows, writes them to
 * scratch rows, reads them back and formats them into report lines, then removes them when the
 * print service calls back. Parts must stay ahead of labour all the way through, because the
 * number of part rows is what separates the two kinds.
 */
#include "records/frmimpveh.h"

#include "core/document/documentcolumns.h"
#include "records/customerviews.h"
#include "records/insurerviews.h"

#include "core/decimal.h"
#include "core/format.h"
#include "core/globals.h"
#include "core/masterviews.h"
#include "core/scratch.h"
#include "records/vehicleviews.h"
#include "ui/formfields.h"
#include "ui/guard.h"
#include "ui/messages.h"
#include "ui/printservice.h"

#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmor {

namespace {

// Amounts are stored as whole hundredths, so 12345 stands for 123.45.
QString money(const QVariant& stored) {
    return fmt::money(Decimal::fromStored(stored.toLongLong(), 2));
}

QString kilometres(const QVariant& km) { return fmt::number(Decimal(km.toLongLong()), 0); }

// The owner's full name, with the surnames when there are any (APEL).
QString fullName(const Row& c) {
    QStringList parts{c.value("nombre").toString()};
    // Blank surnames are skipped so that no double space appears between the parts: Ana, blank,
    // Ruiz gives Ana Ruiz.
    for (const char* f : {"apellido1", "apellido2"})
        if (!c.value(f).toString().trimmed().isEmpty()) parts << c.value(f).toString();
    return parts.join(' ').trimmed();
}

// One surname is enough; text made only of spaces counts as none.
bool hasSurnames(const Row& c) {
    return !c.value("apellido1").toString().trimmed().isEmpty() ||
           !c.value("apellido2").toString().trimmed().isEmpty();
}

// Returns an empty map when the vehicle isn't found. Otherwise the raw dates, mileage and price
// are overwritten under their own keys with display values, so callers must not calculate with
// them.
QVariantMap vehicleMap(QSqlDatabase db, qint64 vehicle) {
    Row v = VehicleViews::vvehiculo.first(db, {{"VCOD", vehicle}});
    if (v.isEmpty()) return {};
    v["fecha_alta"] = fmt::dateFromIso(v.value("fecha_alta").toString());
    v["f_caducidad"] = fmt::dateFromIso(v.value("f_caducidad").toString());
    v["kilometraje"] = kilometres(v.value("kilometraje"));
    v["ocasion"] = v.value("estado").toString() == "OCASION";
    v["precio"] = money(v.value("precio"));
    // A stored 0, or a missing value, prints as blank instead of a zero.
    v["potencia"] =
        v.value("potencia").toLongLong() == 0 ? QString() : v.value("potencia").toString();
    // Four boxes to a printed row.
    QVariantList rows, row;
    for (const auto& [field, label] : VehicleViews::equipment()) {
        row << QVariantMap{{"nombre", label},
                           {"tiene", v.value(field).toInt() != 0},
                           {"marca", v.value(field).toInt() != 0 ? "Sí" : "No"}};
        // A full group of four is closed here and the leftover after the loop: ten equipment
        // entries give rows of 4, 4 and 2.
        if (row.size() == 4) {
            rows << QVariantMap{{"casillas", row}};
            row.clear();
        }
    }
    if (!row.isEmpty()) rows << QVariantMap{{"casillas", row}};
    v["equipamiento"] = rows;
    return v;
}

} // namespace

FrmImpVeh::FrmImpVeh(QWidget* parent, qint64 vehicle)
    : Screen(parent, "frmimpveh", "IMPRESIÓN DEL VEHÍCULO"), vehicle_(vehicle) {
    auto* outer = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* title = new QLabel("IMPRESIÓN DEL VEHÍCULO", this);
    title->setObjectName("lblTitulo");
    title->setStyleSheet("font-size: 13pt; font-weight: bold; color: #1f3a5f;");
    auto* cerrar = pictureButton(this, "cmdCerrar", "Cerrar", "iconos/cerrar.png", 24);
    top->addWidget(title, 1);
    top->addWidget(cerrar);
    outer->addLayout(top);

    auto* veh =
        pictureButton(this, "cmdVehiculo", "Vehículo", "iconos/vehiculo.png", 64, "&Vehículo");
    auto* his =
        pictureButton(this, "cmdHistorial", "Historial", "iconos/historial.png", 64, "&Historial");
    outer->addLayout(centredRow({veh, his}, 30));
    auto* salir = pictureButton(this, "cmdSalir", QString(), "iconos/volver.png", 32);
    outer->addLayout(rightRow(salir));

    connect(veh, &QToolButton::clicked, this, guarded(this, [this] { vehiculo(); }));
    connect(his, &QToolButton::clicked, this, guarded(this, [this] { historial(); }));
    connect(cerrar, &QToolButton::clicked, this, &QDialog::accept);
    connect(salir, &QToolButton::clicked, this, &QDialog::accept);
    setMinimumSize(380, 220);
}

// QDialog sends Escape and the window's close button here, so those end the dialog with the same
// result as Cerrar.
void FrmImpVeh::reject() { accept(); }

// The dialog closes first, so the preview gets the parent window as its parent instead of this
// one.
void FrmImpVeh::vehiculo() {
    accept();
    printCard(parentWidget(), vehicle_);
}

// Here the dialog stays open as the parent of the print and closes once printHistory returns.
void FrmImpVeh::historial() {
    printHistory(this, vehicle_);
    accept();
}

// The owner's and insurer's codes come from the vehicle row, so that is read first. For an unknown
// vehicle the map is empty and the codes become 0. The seguro key is present only when an insurer
// is set.
QVariantMap FrmImpVeh::cardValues(QSqlDatabase db, qint64 vehicle) {
    QVariantMap values;
    const QVariantMap v = vehicleMap(db, vehicle);
    values["vehiculo"] = v;
    const Row owner = CustomerViews::customer(db, v.value("cod_cliente").toLongLong());
    Row c = owner;
    c["nombre_completo"] = fullName(owner);
    values["cliente"] = c;
    values["APEL"] = hasSurnames(owner);
    const qint64 insurer = v.value("cod_seguro").toLongLong();
    if (insurer != 0) values["seguro"] = InsurerViews::insurer(db, insurer);
    values["color"] = MasterViews::colourName(db, v.value("cod_color").toLongLong());
    return values;
}

void FrmImpVeh::printCard(QWidget* parent, qint64 vehicle) {
    PrintJob job;
    job.layout = "lvehiculo";
    try {
        job.values = cardValues(Store::current().db(), vehicle);
    } catch (const StoreError& e) {
        Msg::info(parent, e.message());
        return;
    }
    job.values["titulo"] = "FICHA DEL VEHÍCULO";
    job.pageCountRun = false;
    PrintService::run(parent, job);
}

// A zero vehicle returns no rows and a part count of 0 without querying the views.
Rows FrmImpVeh::historyRows(QSqlDatabase db, qint64 vehicle, int* parts) {
    using P = SalesPartCols;
    using M = SalesLabourCols;
    Rows out;
    if (parts) *parts = 0;
    if (vehicle == 0) return out;
    auto stored = [](const Row& r, const QString& f) {
        return Decimal::fromStored(r.value(f).toLongLong(), 2);
    };
    // Every part line first, then every labour line, each with its own document, date and km.
    for (const Row& p : VehicleViews::vrepuestoaVehiculo.rows(db, {{"MRVEH", vehicle}}))
        out.append(Scratch::partLine(
            p.value(P::venta).toString(), stored(p, P::precio), p.value(P::cantidad).toLongLong(),
            Decimal::fromStored(0, 2), stored(p, P::pretotal), p.value(P::codalb).toLongLong(),
            vehicle, fmt::dateFromIso(p.value(P::fecha).toString()), p.value(P::km).toLongLong()));
    // The count is taken between the two loops, so it is also the index of the first labour row.
    if (parts) *parts = int(out.size());
    for (const Row& m : VehicleViews::vmanoobraaVehiculo.rows(db, {{"MAVEH", vehicle}}))
        out.append(Scratch::labourLine(
            m.value(M::descripcio).toString(), stored(m, M::precio), m.value(M::horas).toLongLong(),
            m.value(M::minutos).toLongLong(), stored(m, M::total), m.value(M::codalb).toLongLong(),
            vehicle, fmt::dateFromIso(m.value(M::fecha).toString()), m.value(M::km).toLongLong()));
    return out;
}

void FrmImpVeh::printHistory(QWidget* parent, qint64 vehicle) {
    QSqlDatabase db = Store::current().db();
    Rows lines;
    int parts = 0;
    QVariantMap values;
    // Both reads finish before any scratch row is written, so a failure here can return with
    // nothing to remove.
    try {
        lines = historyRows(db, vehicle, &parts);
        values = cardValues(db, vehicle);
    } catch (const StoreError& e) {
        Msg::info(parent, e.message());
        return;
    }

    // This print's own scratch rows: another print running at the same time, even of the
    // same vehicle, neither sees them nor loses its own.
    Scratch scratch(db);
    try {
        scratch.write(lines);
    } catch (const StoreError& e) {
        Msg::info(parent, e.message());
    }
    Rows printed;
    try {
        printed = scratch.vehicle(vehicle);
    } catch (const StoreError& e) {
        Msg::info(parent, e.message());
    }

    Report::RowSet set;
    Decimal sum = Decimal::fromStored(0, 2);
    QHash<qint64, QString> documents;
    for (int i = 0; i < printed.size(); ++i) {
        const Row& r = printed[i];
        // Position alone tells the kind: with 3 part rows, indexes 0 to 2 are parts and 3 onwards
        // labour. This relies on the scratch rows coming back in the order they were written.
        const bool isLabour = i >= parts;
        const qint64 code = r.value("coduso").toLongLong();
        // Each document is looked up once and its label reused for later lines. A failed lookup
        // leaves an empty row, so both numbers are 0 and code 57 is labelled Doc. 57.
        if (!documents.contains(code)) {
            Row a;
            try {
                a = VehicleViews::document(db, code);
            } catch (const StoreError&) {
            }
            const qint64 alb = a.value(SalesCols::albaran).toLongLong();
            const qint64 tik = a.value(SalesCols::tiket).toLongLong();
            documents[code] = alb != 0   ? QStringLiteral("Albarán %1").arg(alb)
                              : tik != 0 ? QStringLiteral("Ticket %1").arg(tik)
                                         : QStringLiteral("Doc. %1").arg(code);
        }
        QVariantMap line;
        line["fecha"] = fmt::dateFromIso(r.value("fecha").toString());
        line["documento"] = documents[code];
        line["km"] = kilometres(r.value("km"));
        line["descripcio"] = r.value("descripcio");
        line["precio"] = money(r.value("precio"));
        // The column canthor holds hours for labour and the quantity for a part; 2 hours and 5
        // minutes print as 2 h 05 min.
        line["cantidad"] = isLabour ? QStringLiteral("%1 h %2 min")
                                          .arg(r.value("canthor").toLongLong())
                                          .arg(r.value("mi").toLongLong(), 2, 10, QLatin1Char('0'))
                                    : r.value("canthor").toString();
        line["tipo"] = isLabour ? "Mano de obra" : "Repuesto";
        line["total"] = money(r.value("total"));
        sum += Decimal::fromStored(r.value("total").toLongLong(), 2);
        set.append(line);
    }

    PrintJob job;
    job.layout = "lhistorial";
    job.values = values;
    job.values["titulo"] = "HISTORIAL DEL VEHÍCULO";
    job.values["registros"] = set.size();
    job.values["total"] = fmt::money(sum);
    job.rows["lineas"] = set;
    // The rows are deleted whether or not the report was shown.
    PrintService::run(parent, job, [&] {
        try {
            // This callback refers to locals of printHistory, so it has to run before that
            // function returns.
            scratch.remove();
        } catch (const StoreError& e) {
            Msg::info(parent, e.message());
        }
    });
}

} // namespace velmor
