// Writes the data of a busy workshop after ten years into a fresh data folder, through the
// program's own store and document classes (numbering, series counters, stock, marks on the
// documents they touch), so that the benchmarks measure the program on what it would hold.
//
//   bench_dataset <carpeta> [--semilla N] [--escala F]
//
// --escala multiplies every count (0.1 gives a tenth of the workshop). The same seed and scale
// give the same data. A progress line is printed as each table fills, and its time at the end.
#include "core/clock.h"
#include "core/document/partline.h"
#include "core/document/productcode.h"
#include "core/format.h"
#include "core/series.h"
#include "core/store.h"
#include "invoicing/customerinvoice.h"
#include "invoicing/invoicecollections.h"
#include "purchasing/purchaseorder.h"
#include "purchasing/supplierinvoice.h"
#include "purchasing/supplierpayments.h"
#include "sales/estimate.h"
#include "sales/estimateviews.h"
#include "sales/salesdocument.h"
#include "sales/salesviews.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTextStream>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

using namespace velmor;

namespace {

// The counts of the ten-year workshop.
struct Sizes {
    // Counts at scale 1. The generator uses them as loop bounds and also as the ranges from which
    // it draws codes, so a count changed here also changes which models, suppliers and customers
    // the later records point to.
    qint64 models = 400, suppliers = 500, parts = 20000, jobs = 3000, customers = 50000,
           vehicles = 60000, estimates = 80000, salesDocuments = 150000, invoices = 30000,
           orders = 10000, supplierInvoices = 3000;
    void scale(double f) {
        // The loop goes over pointers, so the members themselves change, and a second call would
        // scale the scaled counts again. Fractions are cut off and 1 is the floor: a scale of
        // 0.001 turns 400 models into 0.4, then 0, then 1. With that floor no table ends up with a
        // count of zero, which the document steps rely on when they pick a part or a job.
        for (qint64* n : {&models, &suppliers, &parts, &jobs, &customers, &vehicles, &estimates,
                          &salesDocuments, &invoices, &orders, &supplierInvoices})
            *n = std::max<qint64>(1, qint64(*n * f));
    }
};

// The span is 3642 days. dayOf() never quite reaches its end, so a document dated by it falls on
// 22 December 2026 at the latest, and a customer invoice, at most 9 days after its note, still
// falls within 2026.
const QDate firstDay(2017, 1, 2);
const QDate lastDay(2026, 12, 23);
constexpr int batch = 1000; // commands written as one transaction

const QStringList firstNames = {
    "ANTONIO", "MANUEL",      "JOSE",       "FRANCISCO", "DAVID",   "JUAN",     "JAVIER",
    "DANIEL",  "CARLOS",      "JESUS",      "ALEJANDRO", "MIGUEL",  "RAFAEL",   "PEDRO",
    "PABLO",   "ANGEL",       "SERGIO",     "FERNANDO",  "JORGE",   "LUIS",     "ALBERTO",
    "ALVARO",  "ADRIAN",      "DIEGO",      "RAUL",      "ENRIQUE", "RAMON",    "VICENTE",
    "IVAN",    "RUBEN",       "OSCAR",      "ANDRES",    "JOAQUIN", "SANTIAGO", "EDUARDO",
    "VICTOR",  "ROBERTO",     "JAIME",      "MARIO",     "IGNACIO", "MARIA",    "CARMEN",
    "ANA",     "ISABEL",      "LAURA",      "CRISTINA",  "MARTA",   "LUCIA",    "PILAR",
    "ROSA",    "ELENA",       "PAULA",      "SARA",      "RAQUEL",  "MANUELA",  "MERCEDES",
    "ROSARIO", "BEATRIZ",     "JULIA",      "SILVIA",    "IRENE",   "PATRICIA", "ROCIO",
    "ANDREA",  "ENCARNACION", "MONTSERRAT", "TERESA",    "ALICIA",  "SONIA",    "NURIA"};
const QStringList surnames = {
    "GARCIA",  "RODRIGUEZ", "GONZALEZ", "FERNANDEZ", "LOPEZ",   "MARTINEZ",  "SANCHEZ",
    "PEREZ",   "GOMEZ",     "MARTIN",   "JIMENEZ",   "RUIZ",    "HERNANDEZ", "DIAZ",
    "MORENO",  "MUÑOZ",     "ALVAREZ",  "ROMERO",    "ALONSO",  "GUTIERREZ", "NAVARRO",
    "TORRES",  "DOMINGUEZ", "VAZQUEZ",  "RAMOS",     "GIL",     "RAMIREZ",   "SERRANO",
    "BLANCO",  "MOLINA",    "MORALES",  "SUAREZ",    "ORTEGA",  "DELGADO",   "CASTRO",
    "ORTIZ",   "RUBIO",     "MARIN",    "SANZ",      "NUÑEZ",   "IGLESIAS",  "MEDINA",
    "GARRIDO", "CORTES",    "CASTILLO", "SANTOS",    "LOZANO",  "GUERRERO",  "CANO",
    "PRIETO",  "MENDEZ",    "CRUZ",     "CALVO",     "GALLEGO", "VIDAL",     "LEON",
    "MARQUEZ", "HERRERA",   "PEÑA",     "FLORES",    "CABRERA", "CAMPOS",    "VEGA",
    "FUENTES", "CARRASCO",  "DIEZ",     "CABALLERO", "REYES",   "NIETO",     "AGUILAR"};
const QStringList companies = {"TRANSPORTES", "AUTOCARES", "DISTRIBUCIONES", "CONSTRUCCIONES",
                               "MUDANZAS",    "TAXIS",     "FRUTAS",         "REPARTOS",
                               "ALQUILERES",  "SERVICIOS"};
const QStringList towns = {
    "MADRID", "BARCELONA", "VALENCIA",  "SEVILLA",    "ZARAGOZA", "MALAGA", "MURCIA",  "PALMA",
    "BILBAO", "ALICANTE",  "CORDOBA",   "VALLADOLID", "VIGO",     "GIJON",  "GRANADA", "ELCHE",
    "OVIEDO", "BADAJOZ",   "CARTAGENA", "JAEN",       "TERUEL",   "HUESCA", "LOGROÑO", "SALAMANCA",
    "BURGOS", "ALBACETE",  "LEON",      "CADIZ",      "HUELVA",   "LEGANES"};
const QStringList streets = {
    "CALLE MAYOR",   "AVENIDA DE ANDALUCIA", "CALLE REAL",     "PASEO DE LA CASTELLANA",
    "CALLE DEL SOL", "PLAZA DE ESPAÑA",      "CALLE SAN JUAN", "AVENIDA DE LA CONSTITUCION",
    "CALLE NUEVA",   "CAMINO DEL RIO"};
// model() walks the 15 makes and the 30 model names in step, not at random, so a make and name
// pair comes back only after 450 models.
const QStringList makes = {"SEAT", "RENAULT",    "PEUGEOT", "CITROEN", "FORD",
                           "OPEL", "VOLKSWAGEN", "TOYOTA",  "KIA",     "HYUNDAI",
                           "FIAT", "NISSAN",     "DACIA",   "SKODA",   "AUDI"};
const QStringList modelNames = {"IBIZA",   "LEON",   "CLIO",    "MEGANE", "208",     "308",
                                "C3",      "C4",     "FOCUS",   "FIESTA", "CORSA",   "ASTRA",
                                "GOLF",    "POLO",   "COROLLA", "YARIS",  "CEED",    "SPORTAGE",
                                "I30",     "TUCSON", "PANDA",   "500",    "QASHQAI", "SANDERO",
                                "OCTAVIA", "A3",     "A4",      "PASSAT", "KANGOO",  "BERLINGO"};
const QStringList engines = {"1.0 TSI",      "1.2 PURETECH", "1.5 DCI", "1.6 TDI", "2.0 TDI",
                             "1.4 GASOLINA", "1.6 HDI",      "1.9 TDI", "HIBRIDO", "ELECTRICO"};
const QStringList partNames = {"FILTRO DE ACEITE",
                               "FILTRO DE AIRE",
                               "FILTRO DE GASOIL",
                               "FILTRO DE HABITACULO",
                               "PASTILLAS DE FRENO",
                               "DISCO DE FRENO",
                               "ZAPATAS DE FRENO",
                               "AMORTIGUADOR",
                               "CORREA DE DISTRIBUCION",
                               "BOMBA DE AGUA",
                               "KIT DE EMBRAGUE",
                               "BATERIA",
                               "BUJIA",
                               "CALENTADOR",
                               "ESCOBILLA LIMPIAPARABRISAS",
                               "LAMPARA H7",
                               "RADIADOR",
                               "TERMOSTATO",
                               "SILENTBLOCK",
                               "ROTULA DE DIRECCION",
                               "BIELETA",
                               "RODAMIENTO DE RUEDA",
                               "ACEITE 5W30 1L",
                               "ANTICONGELANTE 5L",
                               "NEUMATICO 205/55 R16",
                               "ESPEJO RETROVISOR",
                               "FARO DELANTERO",
                               "PILOTO TRASERO",
                               "SENSOR ABS",
                               "ALTERNADOR",
                               "MOTOR DE ARRANQUE",
                               "CATALIZADOR",
                               "SILENCIOSO",
                               "JUNTA DE CULATA",
                               "SONDA LAMBDA",
                               "CAUDALIMETRO"};
const QStringList partTypes = {"MECANICA",    "ELECTRICIDAD", "CARROCERIA", "NEUMATICOS",
                               "LUBRICANTES", "FRENOS",       "SUSPENSION"};
const QStringList jobNames = {"CAMBIO DE ACEITE Y FILTRO",
                              "CAMBIO DE PASTILLAS",
                              "CAMBIO DE DISCOS",
                              "DIAGNOSIS",
                              "CAMBIO DE DISTRIBUCION",
                              "CAMBIO DE EMBRAGUE",
                              "ALINEADO DE DIRECCION",
                              "EQUILIBRADO",
                              "REVISION PRE-ITV",
                              "CARGA DE AIRE ACONDICIONADO",
                              "CAMBIO DE AMORTIGUADORES",
                              "SUSTITUCION DE BATERIA",
                              "REPARACION DE PINCHAZO",
                              "PINTURA DE PARAGOLPES",
                              "CHAPA DE ALETA",
                              "DESMONTAJE Y MONTAJE",
                              "LIMPIEZA DE INYECTORES",
                              "CAMBIO DE BOMBA",
                              "REVISION GENERAL",
                              "LAVADO COMPLETO"};
const QStringList jobTypes = {"MECANICA", "ELECTRICIDAD", "CHAPA/PINTURA",
                              "LAVADO",   "NEUMATICOS",   "GENERAL"};
// CONTADO fills three of the six places so that a uniform pick gives it half of the time.
const QStringList payments = {"CONTADO", "CONTADO",       "CONTADO",
                              "TARJETA", "TRANSFERENCIA", "RECIBO"};

class Generator {
public:
    // The sizes are copied, already scaled. The store is held by reference and has to outlive the
    // generator.
    Generator(Store& store, quint64 seed, const Sizes& sizes)
        : store_(store), db_(store.db()), random_(seed), n_(sizes) {}

    void run() {
        QElapsedTimer all;
        all.start();
        // The order of the tables matters. Parts draw codes of models and suppliers, vehicles draw
        // codes of customers and models, and the documents draw from all of these, so each table
        // must be full before the ones that point to it.
        table("modelos", n_.models, [this](qint64 i) { model(i); });
        table("proveedores", n_.suppliers, [this](qint64 i) { supplier(i); });
        table("repuestos", n_.parts, [this](qint64 i) { part(i); });
        table("mano de obra", n_.jobs, [this](qint64 i) { job(i); });
        table("clientes", n_.customers, [this](qint64 i) { customer(i); });
        table("vehiculos", n_.vehicles, [this](qint64 i) { vehicle(i); });
        // This has to stand after the last catalogue table and before the first document: the
        // document steps index parts_ and jobs_ directly, and both are empty until now.
        readCatalogue();
        table("presupuestos", n_.estimates, [this](qint64 i) { estimate(i); });
        table("albaranes y tickets", n_.salesDocuments, [this](qint64 i) { salesDocument(i); });
        // Invoices need the delivery note codes that salesDocument() gathers in notes_, and
        // supplier invoices the order codes that order() gathers in orders_. Run earlier, they
        // would find those lists empty and write nothing.
        table("facturas de clientes", n_.invoices, [this](qint64 i) { invoice(i); });
        table("pedidos", n_.orders, [this](qint64 i) { order(i); });
        table("facturas de proveedores", n_.supplierInvoices,
              [this](qint64 i) { supplierInvoice(i); });
        out("");
        out("Tiempos por tabla:");
        // The floor of 0.001 seconds keeps the rate from dividing by zero when a small scale fills
        // a table almost at once.
        for (const auto& [name, rows, seconds] : timings_)
            out(QStringLiteral("  %1: %2 filas en %3 s (%4 por segundo)")
                    .arg(name, -26)
                    .arg(rows)
                    .arg(seconds, 0, 'f', 1)
                    .arg(qint64(rows / std::max(seconds, 0.001))));
        // The lines are counted in the database because their number is drawn at random for each
        // document and is not kept anywhere here.
        out(QStringLiteral("Total: %1 s; líneas de albaranes y tickets: %2")
                .arg(all.nsecsElapsed() / 1e9, 0, 'f', 1)
                .arg(scalar(db_, "SELECT (SELECT count(*) FROM repuestosa) + "
                                 "(SELECT count(*) FROM manoobraa)")
                         .toLongLong()));
    }

private:
    static void out(const QString& line) {
        // The flush after each line makes the progress appear at once even when the output goes to
        // a pipe or a file, where stdout is normally buffered in blocks.
        fprintf(stdout, "%s\n", line.toUtf8().constData());
        fflush(stdout);
    }

    // Writes `count` rows of a table, `batch` commands to a transaction (each command still
    // one transaction of its own inside it), with a progress line every tenth.
    void table(const QString& name, qint64 count, const std::function<void(qint64)>& one) {
        QElapsedTimer timer;
        timer.start();
        qint64 i = 0;
        while (i < count) {
            // A new outer transaction opens on each pass, so 2500 rows are written as 1000, 1000
            // and 500. The index i runs on across the passes, while k counts only within one.
            WriteTxn txn(db_);
            for (int k = 0; k < batch && i < count; ++k, ++i) {
                one(i);
                // The test for 10 rows comes first because count / 10 would otherwise be zero and
                // the remainder undefined. With 400 rows a line appears every 40, the last one at
                // 360: the final row is left to the summary below.
                if (count >= 10 && (i + 1) % (count / 10) == 0 && i + 1 < count)
                    out(QStringLiteral("%1: %2 de %3 (%4 s)")
                            .arg(name)
                            .arg(i + 1)
                            .arg(count)
                            .arg(timer.nsecsElapsed() / 1e9, 0, 'f', 1));
            }
            txn.commit();
        }
        const double seconds = timer.nsecsElapsed() / 1e9;
        // The count is the number of calls made, not of rows found in the table afterwards:
        // invoice() and supplierInvoice() may return without saving anything.
        out(QStringLiteral("%1: %2 en %3 s").arg(name).arg(count).arg(seconds, 0, 'f', 1));
        timings_.push_back({name, count, seconds});
    }

    // Gives a number from 0 to n - 1, and 0 when n is zero or negative. It uses up one draw in
    // each case, so adding, removing or moving a call shifts the draws after it and changes the
    // data of the same seed.
    qint64 below(qint64 n) { return qint64(random_() % quint64(std::max<qint64>(n, 1))); }
    // The list must not be empty, since below(0) gives 0 and index 0 would be out of range. The
    // reference points into the list, so the list has to outlive its use.
    const QString& pick(const QStringList& l) { return l[below(l.size())]; }
    // below(100) gives 0 to 99, so chance(85) holds for 0 to 84, which is 85 values in a hundred.
    bool chance(int percent) { return below(100) < percent; }
    // The day of the `i`th of `count` documents: spread evenly over the ten years, so that
    // numbers grow with dates as they do in a workshop.
    static QDate dayOf(qint64 i, qint64 count) {
        // Multiplying before dividing keeps the integer division from losing the fraction.
        // Estimate 40000 of 80000 gives 3642 * 40000 / 80000 = 1821 days, which is 28 December
        // 2021. With a count of 1 the only document falls on the first day.
        return firstDay.addDays(firstDay.daysTo(lastDay) * i / std::max<qint64>(count, 1));
    }
    QString phone(int first) {
        // Gives nine digits starting with the one passed: 9 yields 910000000 to 999999998. The
        // first product is computed as an int, which is enough for a single digit but overflows
        // from 22 on.
        return QString::number(first * 100000000 + 10000000 + below(89999999));
    }
    QString taxId() {
        static const char letters[] = "TRWAGMYFPDXBNJZSQVHLCKE";
        // The number has eight digits and the letter is its remainder by 23, as in a Spanish DNI:
        // 12345678 leaves 14, which is Z.
        const qint64 n = 10000000 + below(89999999);
        return QString::number(n) + QChar(letters[n % 23]);
    }

    // A record written as a record screen writes it: its code by first-save numbering, in a
    // transaction of its own.
    qint64 record(const QString& table, const QString& key, Row values) {
        // Taking the number and inserting the row share one transaction, so that a code is not
        // handed out without its record. Inside table() this transaction is nested in the batch's.
        WriteTxn txn(db_);
        const qint64 code = nextCode(db_, table, key);
        values.insert(key, code);
        insertRow(db_, table, values);
        txn.commit();
        return code;
    }

    void model(qint64 i) {
        // Model 47 takes make 47 % 15 = 2, PEUGEOT, and name 47 / 15 = 3, MEGANE. Only the engine
        // and the year, 1995 to 2025, are random.
        record("modelo", "cod_modelo",
               {{"marca", makes[i % makes.size()]},
                {"modelo", modelNames[(i / makes.size()) % modelNames.size()]},
                {"motor", pick(engines)},
                {"año", QString::number(1995 + below(31))}});
    }

    void supplier(qint64 i) {
        record("proveedor", "co_proveedor",
               {{"fecha_alta", fmt::isoDate(dayOf(i, n_.suppliers))},
                {"nombre", QStringLiteral("RECAMBIOS %1 %2 S.L.").arg(pick(surnames), pick(towns))},
                {"nif", "B" + QString::number(10000000 + below(89999999))},
                {"direccion", QStringLiteral("%1, %2").arg(pick(streets)).arg(1 + below(120))},
                {"poblacion", pick(towns)},
                {"c_postal", QStringLiteral("%1").arg(1000 + below(51000), 5, 10, QChar('0'))},
                {"telefono1", phone(9)},
                {"fpago", pick(payments)}});
    }

    void part(qint64 i) {
        // Parts don't go through record() because their code comes from ProductCode::take(), which
        // works on the open transaction. The barcode below is derived from the same code, so the
        // code has to be known before the row is built.
        WriteTxn txn(db_);
        const qint64 code = ProductCode::take(txn);
        const qint64 cost = 150 + below(30000);
        // The margin is 30 to 99 percent over the cost, in integers with the remainder dropped: a
        // cost of 999 at 135 percent gives 1348.
        const qint64 price = cost * (130 + below(70)) / 100;
        insertRow(db_, "producto",
                  {{"cod_producto", code},
                   {"cod_fisico", QStringLiteral("%1-%2").arg(pick(makes).left(3)).arg(10000 + i)},
                   {"venta",
                    QStringLiteral("%1 %2").arg(partNames[i % partNames.size()], pick(modelNames))},
                   {"cod_mod", 1 + below(n_.models)},
                   {"costo1", cost},
                   {"costototal1", cost},
                   {"costototal2", cost},
                   {"pfinal", price},
                   {"precioventa", price},
                   {"actual", 20 + below(200)},
                   {"minima", 2},
                   {"maxima", 0},
                   {"existn", chance(90) ? 0 : 1},
                   {"ubicacion", QStringLiteral("E%1-%2").arg(1 + below(40)).arg(1 + below(8))},
                   {"cod_pro", 1 + below(n_.suppliers)},
                   {"cod_barras", ProductCode::barras(code)}});
        txn.commit();
    }

    void job(qint64 i) {
        // The number after the name tells repeated jobs apart: job 43 takes name 43 % 20 = 3 and
        // suffix 43 / 20 + 1 = 3, which makes DIAGNOSIS 3.
        record("mano", "cod_obra",
               {{"tipo", pick(jobTypes)},
                {"descripcio", QStringLiteral("%1 %2")
                                   .arg(jobNames[i % jobNames.size()])
                                   .arg(i / jobNames.size() + 1)},
                {"hora", below(4)},
                {"minuto", 15 * below(4)},
                {"phora", 3500 + 100 * below(30)}});
    }

    void customer(qint64 i) {
        // Drawn once and kept, because it decides both the form of the tax number and which name
        // fields are filled: a company has only a name, a person also two surnames.
        const bool company = chance(12);
        Row c = {{"fecha_alta", fmt::isoDate(dayOf(i, n_.customers))},
                 {"dni", company ? "B" + QString::number(10000000 + below(89999999)) : taxId()},
                 {"direccion", QStringLiteral("%1, %2").arg(pick(streets)).arg(1 + below(200))},
                 {"poblacion", pick(towns)},
                 {"provincia", pick(towns)},
                 {"c_postal", QStringLiteral("%1").arg(1000 + below(51000), 5, 10, QChar('0'))},
                 {"telefono", phone(9)},
                 {"movil", phone(6)},
                 {"fpago", pick(payments)},
                 {"serie", chance(85) ? "A" : "B"}};
        if (company) {
            c.insert("nombre", QStringLiteral("%1 %2 S.L.").arg(pick(companies), pick(surnames)));
        } else {
            c.insert("nombre", pick(firstNames));
            c.insert("apellido1", pick(surnames));
            c.insert("apellido2", pick(surnames));
        }
        // The address is built from the customer's index and not from a draw, so no two customers
        // share one.
        if (chance(40)) c.insert("email", QStringLiteral("cliente%1@correo.es").arg(i + 1));
        // Customer 1, the counter customer, comes with the database.
        record("cliente", "cod_cliente", c);
    }

    void vehicle(qint64 i) {
        static const char letters[] = "BCDFGHJKLMNPRSTVWXYZ";
        // The digits run through 0000 to 9999 before the letters change, and the letters are the
        // block number plus 1000 in base 20, lowest digit first. Vehicle 23456 gets 3456 and 1002,
        // whose digits are 2, 10 and 2: 3456DND. Plates stay unique up to 70 million vehicles,
        // where a fourth letter would be needed.
        QString plate = QStringLiteral("%1").arg(i % 10000, 4, 10, QChar('0'));
        qint64 n = i / 10000 + 1000;
        for (int k = 0; k < 3; ++k, n /= 20)
            plate += QChar(letters[n % 20]);
        // Vehicle 1, the counter vehicle, comes with the database; customers own one vehicle
        // each, some two.
        const qint64 owner = 2 + (i < n_.customers - 1 ? i : below(n_.customers - 1));
        record("vehiculo", "cod_vehiculo",
               {{"fecha_alta", fmt::isoDate(dayOf(i, n_.vehicles))},
                {"cod_cliente", owner},
                {"cod_modelo_a", 1 + below(n_.models)},
                {"matricula", plate},
                {"serial", QStringLiteral("VSS%1").arg(100000000000 + i * 7919)},
                {"kilometraje", below(300000)}});
    }

    // Loads the catalogue into memory once, in the form that the estimate classes take, so that
    // building a line needs no query. It is a picture from before the first document: stock moved
    // later by sales and orders does not show in these rows.
    void readCatalogue() {
        for (const Row& r : rows(db_, "SELECT cod_producto FROM producto WHERE deleted = 0"))
            parts_.push_back(EstimateViews::product(db_, r.value("cod_producto").toLongLong()));
        for (const Row& r : rows(db_, "SELECT cod_obra FROM mano WHERE deleted = 0"))
            jobs_.push_back(EstimateViews::job(db_, r.value("cod_obra").toLongLong()));
        // The highest code, not the number of rows. The documents draw from 2 to this value, which
        // leaves out the counter vehicle and relies on the codes having no gaps.
        vehicles_ = scalar(db_, "SELECT max(cod_vehiculo) FROM vehiculo").toLongLong();
    }

    Line partLine() {
        const Row& p = parts_[below(qint64(parts_.size()))];
        // A part whose existn is 0, about nine in ten, passes its product code on to the line; the
        // others pass 0.
        Line l = Estimate::partFromProduct(
            p, p.value("existn").toInt() == 0 ? p.value("cod_producto").toLongLong() : 0);
        // The second branch can give 1 as well, so about 77 lines in a hundred have a quantity of
        // 1 and the rest 2 to 4.
        l.fields["cantidad"] = chance(70) ? 1 : 1 + below(4);
        if (chance(15)) l.fields["descuento"] = 500 * (1 + below(4));
        return l;
    }
    Line labourLine() { return Estimate::labourFromJob(jobs_[below(qint64(jobs_.size()))]); }

    void estimate(qint64 i) {
        const QDate day = dayOf(i, n_.estimates);
        // The hour goes from 8 to 18 and the minutes are a quarter hour, so estimates are dated
        // between 08:00 and 18:45.
        Document d = Estimate::fresh(store_.libres(), 1,
                                     QDateTime(day, QTime(8 + below(11), 15 * below(4))));
        const Row v = SalesViews::vehicle(db_, 2 + below(vehicles_ - 1));
        // The customer is taken from the vehicle's own row, so that an estimate never pairs a
        // vehicle with somebody else's customer.
        d.header["codveh"] = v.value("cod_vehiculo");
        d.header["cod_cliente"] = v.value("cod_cliente_a");
        // The starting value is evaluated once, so a single draw fixes the number of lines, 1 to
        // 4.
        for (qint64 k = 1 + below(4); k > 0; --k)
            d.of(Estimate::parts) << partLine();
        d.of(Estimate::labour) << labourLine();
        Estimate::save(db_, d);
    }

    // Tickets and delivery notes with about seven lines each; a fifth of the delivery notes
    // is invoiced later on, in its own step (invoice()).
    void salesDocument(qint64 i) {
        const QDate day = dayOf(i, n_.salesDocuments);
        Document d = SalesDocument::fresh(db_, store_.libres(), 1, day);
        // Three documents in four get a vehicle and its customer; the others stay as fresh() made
        // them.
        if (!chance(25))
            SalesDocument::takeVehicle(d, SalesViews::vehicle(db_, 2 + below(vehicles_ - 1)));
        // Asked only after takeVehicle(), because the answer depends on the document as it now
        // stands, and it sets the ranges below: 1 to 4 parts and at most one job for a ticket, 2
        // to 9 parts and 1 to 3 jobs for a delivery note.
        const bool ticket = SalesDocument::isTicket(d);
        for (qint64 k = ticket ? 1 + below(4) : 2 + below(8); k > 0; --k) {
            Line l = partLine();
            // The catalogue line knows nothing of the document it goes into, so the date and the
            // vehicle are copied onto each line here.
            l.fields["fecha"] = fmt::isoDate(day);
            l.fields["codveh"] = d.header.value("codveh");
            d.of(SalesDocument::parts) << l;
        }
        for (qint64 k = ticket ? below(2) : 1 + below(3); k > 0; --k) {
            Line l = labourLine();
            l.fields["fecha"] = fmt::isoDate(day);
            l.fields["codveh"] = d.header.value("codveh");
            d.of(SalesDocument::labour) << l;
        }
        const qint64 code = SalesDocument::save(db_, d);
        // Only delivery notes are kept for invoicing. As dates grow with i, the list is in date
        // order, and invoice() relies on that to spread its picks over the years.
        if (!ticket) notes_.push_back(code);
    }

    // The customer invoices: one for a delivery note spread over the ten years, holding that
    // note and the customer's other pending notes of the next weeks (three at most), most of
    // them collected in full on the invoice's day.
    void invoice(qint64 i) {
        if (notes_.empty()) return;
        // Spreads the invoices evenly over the list: with 112500 notes and 30000 invoices, invoice
        // 10 starts from note 37. The index stays below the size because i is below n_.invoices.
        const qint64 note = notes_[size_t(i * qint64(notes_.size()) / n_.invoices)];
        const Row n =
            first(db_, "SELECT codcli, fecha FROM albaran WHERE cod_alb = :c", {{"c", note}});
        const QDate from = QDate::fromString(n.value("fecha").toString(), Qt::ISODate);
        const QDate day = from.addDays(below(10));
        const qint64 customer = n.value("codcli").toLongLong();
        Document d = CustomerInvoice::fresh(db_, store_.libres(), 1, day);
        CustomerInvoice::takeCustomer(
            d, db_, first(db_, "SELECT * FROM cliente WHERE cod_cliente = :c", {{"c", customer}}),
            0);
        int attached = 0;
        // The count is tested first, so attach() is no longer called once three notes are in, and
        // only the notes it accepts are counted.
        for (const Row& c : CustomerInvoice::candidates(db_, customer, {from, from.addDays(40)}))
            if (attached < 3 && CustomerInvoice::attach(d, c)) ++attached;
        if (attached == 0) return; // invoiced already with an earlier one
        // The collection goes in after the notes, when the document holds what is to be collected,
        // and before the save, so that one save writes both.
        if (chance(85)) InvoiceCollections::add(d, day);
        CustomerInvoice::save(db_, d);
    }

    // Purchase orders to the suppliers, nearly all received (their stock added).
    void order(qint64 i) {
        const QDate day = dayOf(i, n_.orders);
        Document d = PurchaseOrder::fresh(store_.libres(), 1, day);
        d.header["cod_pro"] = 1 + below(n_.suppliers);
        d.header["albaran"] = 100000 + i;
        // Older orders count as received without a draw; of the last 20 only about three in ten
        // do. At scales that leave 20 orders or fewer, all of them depend on the draw.
        if (i < n_.orders - 20 || chance(30)) d.header["llegado"] = "A";
        for (qint64 k = 1 + below(6); k > 0; --k) {
            const Row& p = parts_[below(qint64(parts_.size()))];
            Line l = PurchaseOrder::generic();
            // The part's description is merged in first, so the price, quantity and product code
            // set after it prevail over fields of the same name.
            l.fields.insert(PartLine::describing(p));
            l.fields["precio"] = p.value("costototal2");
            l.fields["cantidad"] = 5 + below(20);
            l.fields["codprod"] = p.value("cod_producto");
            d.of(PurchaseOrder::parts) << l;
        }
        // Kept in the order of writing, which is also date order, for supplierInvoice() to pick
        // from.
        orders_.push_back(PurchaseOrder::save(db_, d).code);
    }

    // The supplier invoices: one for an order spread over the ten years, holding that
    // supplier's uninvoiced delivery notes of the next two months (four at most), most of
    // them paid in full.
    void supplierInvoice(qint64 i) {
        if (orders_.empty()) return;
        // The same even spread as in invoice(): with 10000 orders and 3000 invoices, invoice 100
        // starts from order 333.
        const qint64 order = orders_[size_t(i * qint64(orders_.size()) / n_.supplierInvoices)];
        const Row o =
            first(db_, "SELECT cod_pro, fecha FROM pedido WHERE cod_pedido = :c", {{"c", order}});
        const QDate from = QDate::fromString(o.value("fecha").toString(), Qt::ISODate);
        const qint64 supplier = o.value("cod_pro").toLongLong();
        Document d = SupplierInvoice::fresh(store_.libres(), 1, from.addDays(below(20)));
        SupplierInvoice::takeSupplier(
            d, first(db_, "SELECT * FROM proveedor WHERE co_proveedor = :c", {{"c", supplier}}), 0);
        d.header["numfact"] = QStringLiteral("FP-%1").arg(i + 1);
        int attached = 0;
        for (const Row& c : SupplierInvoice::candidates(db_, supplier, {from, from.addDays(60)}))
            if (attached < 4 && SupplierInvoice::attach(d, c)) ++attached;
        if (attached == 0) return;
        // The payment is dated 30 days after the order, and the invoice at most 19, so the payment
        // always comes at least 11 days later than the invoice.
        if (chance(85)) SupplierPayments::add(d, from.addDays(30));
        SupplierInvoice::save(db_, d);
    }

    Store& store_;
    // A QSqlDatabase is a handle, so this copy works on the store's own connection and sees its
    // open transactions.
    QSqlDatabase db_;
    // The single source of chance for the whole run. The data depends on the sequence of draws,
    // and so on the order in which the tables are filled.
    std::mt19937_64 random_;
    Sizes n_;
    // Filled by readCatalogue() and only read afterwards.
    std::vector<Row> parts_, jobs_;
    qint64 vehicles_ = 0;
    std::vector<qint64> notes_, orders_;
    struct Timing {
        QString name;
        qint64 rows;
        double seconds;
    };
    // One entry per table, added by table() as it finishes and printed by run() at the end.
    std::vector<Timing> timings_;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    args.removeFirst();
    quint64 seed = 2026;
    double scale = 1;
    QString folder;
    for (int i = 0; i < args.size(); ++i) {
        // An option counts only when a value follows it, and that value is skipped by the
        // increment. Any other argument becomes the folder, the last one winning.
        if (args[i] == "--semilla" && i + 1 < args.size())
            seed = args[++i].toULongLong();
        else if (args[i] == "--escala" && i + 1 < args.size())
            scale = args[++i].toDouble();
        else
            folder = args[i];
    }
    if (folder.isEmpty() || scale <= 0) {
        fprintf(stderr, "Uso: bench_dataset <carpeta nueva> [--semilla N] [--escala F]\n");
        return 2;
    }
    // The generator draws codes from 1 up to its own counts, which fits only a database that it
    // fills from the start. A folder that already holds something is therefore refused before the
    // store is opened.
    if (QDir(folder).exists() && !QDir(folder).isEmpty()) {
        fprintf(stderr, "La carpeta %s no está vacía.\n", qPrintable(folder));
        return 2;
    }
    Sizes sizes;
    sizes.scale(scale);
    try {
        auto store = Store::open(folder);
        // Set before the generator runs, for program code that reaches the store through the
        // current one and not through a parameter.
        Store::setCurrent(store.get());
        Generator(*store, seed, sizes).run();
        // Cleared while the store still exists: it is destroyed at the end of this block, and the
        // current store would otherwise point to a dead object.
        Store::setCurrent(nullptr);
    } catch (const StoreError& e) {
        fprintf(stderr, "%s\n", e.message().toUtf8().constData());
        return 1;
    }
    return 0;
}
