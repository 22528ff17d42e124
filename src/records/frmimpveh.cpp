#include "records/frmimpveh.h"

#include "core/decimal.h"
#include "core/format.h"
#include "core/globals.h"
#include "records/vehicleviews.h"
#include "report/printservice.h"
#include "ui/messages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSet>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmor {

namespace {

QString money(const QVariant& stored) {
    return fmt::money(Decimal::fromStored(stored.toLongLong(), 2));
}

QString kilometres(const QVariant& km) {
    return fmt::number(Decimal(km.toLongLong()), 0);
}

// The owner's full name, with the surnames when there are any (APEL).
QString fullName(const Row& c) {
    QStringList parts{c.value("nombre").toString()};
    for (const char* f : {"apellido1", "apellido2"})
        if (!c.value(f).toString().trimmed().isEmpty())
            parts << c.value(f).toString();
    return parts.join(' ').trimmed();
}

bool hasSurnames(const Row& c) {
    return !c.value("apellido1").toString().trimmed().isEmpty() ||
           !c.value("apellido2").toString().trimmed().isEmpty();
}

QVariantMap vehicleMap(QSqlDatabase db, qint64 vehicle) {
    Row v = VehicleViews::vvehiculo.first(db, {{"VCOD", vehicle}});
    if (v.isEmpty())
        return {};
    v["fecha_alta"] = fmt::dateFromIso(v.value("fecha_alta").toString());
    v["f_caducidad"] = fmt::dateFromIso(v.value("f_caducidad").toString());
    v["kilometraje"] = kilometres(v.value("kilometraje"));
    v["ocasion"] = v.value("estado").toString() == "OCASION";
    v["precio"] = money(v.value("precio"));
    v["potencia"] =
        v.value("potencia").toLongLong() == 0 ? QString() : v.value("potencia").toString();
    static const QList<QPair<QString, QString>> equipment = {
        {"aa", "A/A"},          {"cc", "C/C"},
        {"abs", "Abs"},         {"climatizador", "Climatizador"},
        {"radio", "Radio"},     {"ee", "E/E"},
        {"da", "D/A"},          {"airbag", "Airbag"},
        {"llantas", "Llantas"}, {"techo", "Techo"},
        {"cuero", "Cuero"}};
    QVariantList list;
    for (const auto& [field, label] : equipment)
        list << QVariantMap{{"nombre", label},
                            {"tiene", v.value(field).toInt() != 0},
                            {"marca", v.value(field).toInt() != 0 ? "Sí" : "No"}};
    v["equipamiento"] = list;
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

    auto* row = new QHBoxLayout;
    auto* veh =
        pictureButton(this, "cmdVehiculo", "Vehículo", "iconos/vehiculo.png", 64, "&Vehículo");
    auto* his =
        pictureButton(this, "cmdHistorial", "Historial", "iconos/historial.png", 64, "&Historial");
    row->addStretch(1);
    row->addWidget(veh);
    row->addSpacing(30);
    row->addWidget(his);
    row->addStretch(1);
    outer->addLayout(row);

    auto* bottom = new QHBoxLayout;
    auto* salir = pictureButton(this, "cmdSalir", QString(), "iconos/volver.png", 32);
    bottom->addStretch(1);
    bottom->addWidget(salir);
    outer->addLayout(bottom);

    connect(veh, &QToolButton::clicked, this, &FrmImpVeh::vehiculo);
    connect(his, &QToolButton::clicked, this, &FrmImpVeh::historial);
    connect(cerrar, &QToolButton::clicked, this, &QDialog::accept);
    connect(salir, &QToolButton::clicked, this, &QDialog::accept);
    setMinimumSize(380, 220);
}

void FrmImpVeh::reject() {
    accept();
}

void FrmImpVeh::vehiculo() {
    accept();
    printCard(parentWidget(), vehicle_);
}

void FrmImpVeh::historial() {
    printHistory(this, vehicle_);
    accept();
}

QVariantMap FrmImpVeh::cardValues(QSqlDatabase db, qint64 vehicle) {
    QVariantMap values;
    const QVariantMap v = vehicleMap(db, vehicle);
    values["vehiculo"] = v;
    const Row owner = VehicleViews::vcliente.first(db, {{"CCOD", v.value("cod_cliente")}});
    Row c = owner;
    c["nombre_completo"] = fullName(owner);
    values["cliente"] = c;
    values["APEL"] = hasSurnames(owner);
    const qint64 insurer = v.value("cod_seguro").toLongLong();
    if (insurer != 0)
        values["seguro"] = VehicleViews::vseguro.first(db, {{"SCOD", insurer}});
    values["color"] =
        VehicleViews::vcolores.first(db, {{"LCOD", v.value("cod_color")}}).value("nombre");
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

Rows FrmImpVeh::historyRows(QSqlDatabase db, qint64 vehicle) {
    Rows out;
    if (vehicle == 0)
        return out;
    for (const Row& p : VehicleViews::vrepuestoaVehiculo.rows(db, {{"MRVEH", vehicle}})) {
        out.append({{"descripcio", p.value("venta")},
                    {"precio", p.value("precio").toLongLong()},
                    {"canthor", p.value("cantidad").toLongLong()},
                    {"mi", 0},
                    {"descu", 0},
                    {"total", p.value("pretotal").toLongLong()},
                    {"coduso", p.value("codalb").toLongLong()},
                    {"codveh", vehicle},
                    {"fecha", p.value("fecha")},
                    {"km", p.value("km").toLongLong()}});
    }
    for (const Row& m : VehicleViews::vmanoobraaVehiculo.rows(db, {{"MAVEH", vehicle}})) {
        const qint64 hours = m.value("horas").toLongLong();
        const qint64 minutes = m.value("minutos").toLongLong();
        // (hours + minutes / 60) × price per hour, rounded once to cents.
        const Decimal total = Decimal::fromStored(m.value("precio").toLongLong(), 2)
                                  .mulDiv(hours * 60 + minutes, 60, 2);
        out.append({{"descripcio", m.value("descripcio")},
                    {"precio", m.value("precio").toLongLong()},
                    {"canthor", hours},
                    {"mi", minutes},
                    {"descu", 0},
                    {"total", total.toStored(2)},
                    {"coduso", m.value("codalb").toLongLong()},
                    {"codveh", vehicle},
                    {"fecha", m.value("fecha")},
                    {"km", m.value("km").toLongLong()},
                    {"_mano", true}});
    }
    return out;
}

void FrmImpVeh::printHistory(QWidget* parent, qint64 vehicle) {
    QSqlDatabase db = Store::current().db();
    Rows lines;
    QVariantMap values;
    try {
        lines = historyRows(db, vehicle);
        values = cardValues(db, vehicle);
    } catch (const StoreError& e) {
        Msg::info(parent, e.message());
        return;
    }

    // The scratch rows: written in one transaction, so their numbers follow one another and
    // this print selects and deletes exactly its own rows, never those of a print that runs
    // at the same time on another workstation.
    qint64 firstId = 0, lastId = -1;
    QSet<qint64> labour;
    try {
        WriteTxn txn(db);
        for (Row r : lines) {
            const bool isLabour = r.take("_mano").toBool();
            const qint64 id = insertRow(db, "impresion", r);
            if (firstId == 0)
                firstId = id;
            lastId = id;
            if (isLabour)
                labour.insert(id);
        }
        txn.commit();
    } catch (const StoreError& e) {
        Msg::info(parent, e.message());
        firstId = 0;
        lastId = -1;
    }

    const QVariantMap range{{"IVEH", vehicle}, {"lo", firstId}, {"hi", lastId}};
    Rows printed;
    try {
        printed = rows(db,
                       "SELECT i.*, a.albaran, a.tiket FROM impresion i "
                       "LEFT JOIN albaran a ON a.cod_alb = i.coduso "
                       "WHERE i.deleted = 0 AND i.codveh = :IVEH AND i.co_imp BETWEEN :lo AND :hi "
                       "ORDER BY i.co_imp",
                       range);
    } catch (const StoreError& e) {
        Msg::info(parent, e.message());
    }

    Report::RowSet set;
    Decimal sum = Decimal::fromStored(0, 2);
    for (const Row& r : printed) {
        const bool isLabour = labour.contains(r.value("co_imp").toLongLong());
        QVariantMap line;
        line["fecha"] = fmt::dateFromIso(r.value("fecha").toString());
        const qint64 alb = r.value("albaran").toLongLong();
        const qint64 tik = r.value("tiket").toLongLong();
        line["documento"] = alb != 0   ? QStringLiteral("Albarán %1").arg(alb)
                            : tik != 0 ? QStringLiteral("Ticket %1").arg(tik)
                                       : QString::number(r.value("coduso").toLongLong());
        line["km"] = kilometres(r.value("km"));
        line["descripcio"] = r.value("descripcio");
        line["precio"] = money(r.value("precio"));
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
    PrintService::run(parent, job, [&] {
        if (firstId == 0)
            return;
        try {
            WriteTxn txn(db);
            run(db,
                "UPDATE impresion SET deleted = 1 WHERE deleted = 0 AND codveh = :IVEH "
                "AND co_imp BETWEEN :lo AND :hi",
                range);
            txn.commit();
        } catch (const StoreError& e) {
            Msg::info(parent, e.message());
        }
    });
}

} // namespace velmor
