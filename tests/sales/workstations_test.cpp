// Several workstations on one data folder, each a process of its own: documents saved and
// series numbers taken at once, a writer killed in the middle of its saves, and the exit
// backup taken while another workstation writes or cut short itself.
#include "core/maintenance.h"
#include "core/series.h"
#include "purchasing/purchaseorder.h"
#include "sales/estimate.h"
#include "sales/noteinvoicing.h"
#include "sales/salesdocument.h"
#include "sales/salesviews.h"
#include "support/childprocess.h"
#include "support/fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QThread>

using namespace velmor;
using velmor::test::DataFolderTest;

namespace {

const QDate today(2026, 3, 4);
constexpr qint64 startingStock = 100000;
constexpr qint64 product = 3;
constexpr qint64 vehicle = 9;

Line salesPart(qint64 cantidad) {
    Line l;
    l.fields = {{"fisico", "F3"},       {"venta", "FILTRO"},    {"precio", 1250},
                {"cantidad", cantidad}, {"descuento", 0},       {"cost", 500},
                {"codpro", product},    {"fecha", "2026-03-04"}};
    return l;
}

Line salesLabour() {
    Line l;
    l.fields = {{"tipo", "GENERAL"},
                {"descripcio", "REVISION"},
                {"precio", 3000},
                {"horas", 1},
                {"minutos", 30}};
    return l;
}

// The documents a workstation writes, in turn: a counter ticket, a delivery note, a delivery
// note invoiced at once, an estimate and a received purchase order. Every sales document and
// estimate has two part lines of product 3 and one labour line; every order one line of
// product 3. Prints "HECHO <kind> <key>" once each command is committed.
void writeOne(Store& s, int i) {
    QSqlDatabase db = s.db();
    const int kind = i % 5;
    if (kind <= 2) {
        Document d = SalesDocument::fresh(db, s.libres(), 1, today);
        if (kind > 0) SalesDocument::takeVehicle(d, SalesViews::vehicle(db, vehicle));
        d.of(SalesDocument::parts) << salesPart(1 + i % 3) << salesPart(2);
        d.of(SalesDocument::labour) << salesLabour();
        const qint64 code = SalesDocument::save(db, d);
        if (kind == 2) {
            const qint64 invoice = NoteInvoicing::invoice(db, code, today).code;
            printf("HECHO albaran %lld\nHECHO factura %lld\n", code, invoice);
        } else {
            printf("HECHO albaran %lld\n", code);
        }
    } else if (kind == 3) {
        Document d = Estimate::fresh(s.libres(), 1, QDateTime(today, QTime(10, 15)));
        d.header["codveh"] = vehicle;
        d.header["cod_cliente"] = 5;
        Line p = Estimate::freePart();
        p.fields["precio"] = 1250;
        p.fields["cantidad"] = 1;
        p.fields["codpro"] = product;
        Line l = Estimate::freeLabour();
        l.fields["precio"] = 3000;
        l.fields["horas"] = 2;
        d.of(Estimate::parts) << p << p;
        d.of(Estimate::labour) << l;
        printf("HECHO presupuesto %lld\n", Estimate::save(db, d));
    } else {
        Document d = PurchaseOrder::fresh(s.libres(), 1, today);
        d.header["cod_pro"] = 3;
        d.header["llegado"] = "A";
        Line l = PurchaseOrder::generic();
        l.fields["precio"] = 800;
        l.fields["cantidad"] = 5;
        l.fields["codprod"] = product;
        d.of(PurchaseOrder::parts) << l;
        printf("HECHO pedido %lld\n", PurchaseOrder::save(db, d).code);
    }
    fflush(stdout);
}

// Writes `count` documents (0: until killed), beginning at turn `first`.
const bool writerRegistered = velmor::test::registerChildTask("escribir", [](const QStringList& a) {
    auto s = Store::open(a.value(0), 30000);
    const int count = a.value(1).toInt();
    const int first = a.value(2).toInt();
    for (int i = first; count == 0 || i < first + count; ++i)
        writeOne(*s, i);
    return 0;
});

// The exit backup of the folder into `destination`, printing "COPIADO" when it is done.
const bool backupRegistered = velmor::test::registerChildTask("copiar", [](const QStringList& a) {
    const auto r = Maintenance::backup(a.value(0), a.value(1), today);
    printf("%s\n", r.ok ? "COPIADO" : qPrintable(r.error));
    return r.ok ? 0 : 2;
});

// What the writers reported as committed: the keys by kind.
QHash<QString, QSet<qint64>> committed(const QString& output) {
    QHash<QString, QSet<qint64>> done;
    static const QRegularExpression line("^HECHO (\\w+) (\\d+)$",
                                         QRegularExpression::MultilineOption);
    for (auto it = line.globalMatch(output); it.hasNext();) {
        const auto m = it.next();
        done[m.captured(1)] << m.captured(2).toLongLong();
    }
    return done;
}

qint64 count(QSqlDatabase db, const QString& sql) { return scalar(db, sql).toLongLong(); }

// The keys of a table.
QSet<qint64> keys(QSqlDatabase db, const QString& sql) {
    QSet<qint64> out;
    for (const Row& r : rows(db, sql))
        out << r.first().toLongLong();
    return out;
}

// Everything that must hold of a database written by the workstations, whatever moment they
// stopped at; each fault found is one text.
QStringList faults(QSqlDatabase db, qint64 ticketsFrom, qint64 notesFrom, qint64 invoicesFrom) {
    QStringList out;
    const Rows check = rows(db, "PRAGMA integrity_check");
    if (check.size() != 1 || check.first().first().toString() != "ok")
        out << "integrity_check: " + check.value(0).first().toString();
    auto expectNone = [&](const QString& what, const QString& sql) {
        if (const qint64 n = count(db, sql); n != 0) out << QString("%1: %2").arg(what).arg(n);
    };
    // No header without its lines, no line without its header.
    expectNone("albaranes sin sus líneas",
               "SELECT count(*) FROM albaran a WHERE (SELECT count(*) FROM repuestosa r "
               "WHERE r.codalb = a.cod_alb) <> 2 OR (SELECT count(*) FROM manoobraa m "
               "WHERE m.codalb = a.cod_alb) <> 1");
    expectNone("líneas sin albarán", "SELECT count(*) FROM repuestosa r WHERE NOT EXISTS "
                                     "(SELECT 1 FROM albaran a WHERE a.cod_alb = r.codalb)");
    expectNone("presupuestos sin sus líneas",
               "SELECT count(*) FROM presupuesto p WHERE (SELECT count(*) FROM repuestosp r "
               "WHERE r.codpresup = p.cod_presu) <> 2 OR (SELECT count(*) FROM manoobrap m "
               "WHERE m.codpresu = p.cod_presu) <> 1");
    expectNone("pedidos sin su línea o sin llegar",
               "SELECT count(*) FROM pedido p WHERE llegado <> 'A' OR (SELECT count(*) FROM "
               "conceptosp c WHERE c.codpedido = p.cod_pedido) <> 1");
    expectNone("facturas sin su albarán",
               "SELECT count(*) FROM factura f WHERE NOT EXISTS (SELECT 1 FROM facturaa l "
               "JOIN albaran a ON a.cod_alb = l.codalb WHERE l.codfa = f.cod_fac "
               "AND a.codfact = f.numfact AND a.estado = 'COBRADO')");
    expectNone("albaranes marcados sin factura",
               "SELECT count(*) FROM albaran a WHERE a.codfact <> 0 AND NOT EXISTS "
               "(SELECT 1 FROM facturaa l WHERE l.codalb = a.cod_alb)");
    // Every number taken has its document and no number is given twice: the numbers of each
    // counter run without a gap from where the counter began to where it stands.
    struct Counter {
        QString name, numbers, next;
        qint64 from;
    };
    const QList<Counter> counters = {
        {"tickets", "SELECT tiket FROM albaran WHERE codveh = 1",
         "SELECT codigo FROM series WHERE cod_serie = 11", ticketsFrom},
        {"albaranes", "SELECT albaran FROM albaran WHERE codveh <> 1",
         "SELECT codigo FROM series WHERE cod_serie = 12", notesFrom},
        {"facturas", "SELECT numfact FROM factura",
         "SELECT codigo FROM series WHERE cod_serie = 0 AND serie = 'A'", invoicesFrom},
    };
    for (const Counter& c : counters) {
        const Rows numbers = rows(db, c.numbers);
        QSet<qint64> distinct;
        for (const Row& r : numbers)
            distinct << r.first().toLongLong();
        const qint64 next = count(db, c.next);
        if (distinct.size() != numbers.size()) out << c.name + ": un número dado dos veces";
        QSet<qint64> expected;
        for (qint64 n = c.from; n < next; ++n)
            expected << n;
        if (distinct != expected)
            out << QString("%1: %2 números para el contador de %3 a %4")
                       .arg(c.name)
                       .arg(distinct.size())
                       .arg(c.from)
                       .arg(next);
    }
    // The stock is the starting stock moved by every stored line.
    const qint64 sold = count(db, "SELECT coalesce(sum(cantidad), 0) FROM repuestosa");
    const qint64 bought = count(db, "SELECT coalesce(sum(cantidad), 0) FROM conceptosp");
    const qint64 actual =
        count(db, QString("SELECT actual FROM producto WHERE cod_producto = %1").arg(product));
    if (actual != startingStock - sold + bought)
        out << QString("existencias %1, movimientos %2")
                   .arg(actual)
                   .arg(startingStock - sold + bought);
    return out;
}

} // namespace

class WorkstationsTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        insertRow(db(), "modelo", {{"cod_modelo", 7}, {"marca", "SEAT"}, {"modelo", "IBIZA"}});
        insertRow(db(), "cliente",
                  {{"cod_cliente", 5}, {"nombre", "GARCIA"}, {"dni", "1234Z"}, {"serie", "A"}});
        insertRow(db(), "vehiculo",
                  {{"cod_vehiculo", vehicle},
                   {"cod_cliente", 5},
                   {"cod_modelo_a", 7},
                   {"matricula", "1234ABC"}});
        insertRow(db(), "producto",
                  {{"cod_producto", product},
                   {"cod_fisico", "F3"},
                   {"venta", "FILTRO"},
                   {"cod_mod", 7},
                   {"actual", startingStock},
                   {"existn", 0}});
        insertRow(db(), "proveedor", {{"co_proveedor", 3}, {"nombre", "RECAMBIOS SUR"}});
        Series::set(db(), Series::Kind::Ticket, {}, 40);
        Series::set(db(), Series::Kind::DeliveryNote, {}, 70);
        Series::set(db(), Series::Kind::Invoice, "A", 500);
    }
    QStringList faultsIn(QSqlDatabase d) const { return faults(d, 40, 70, 500); }
};

TEST_F(WorkstationsTest, ProcessesSavingAtOnceShareTheCountersAndTheStock) {
    ASSERT_TRUE(writerRegistered);
    constexpr int perProcess = 15;
    const auto results = velmor::test::runChildren("escribir", {dir.path(), "15", "0"}, 4);
    QHash<QString, qint64> reported;
    for (const auto& r : results) {
        ASSERT_EQ(r.exitCode, 0) << r.output.toStdString();
        const auto done = committed(r.output);
        for (auto it = done.begin(); it != done.end(); ++it)
            reported[it.key()] += it.value().size();
    }
    auto s = second();
    EXPECT_EQ(faultsIn(s->db()), QStringList());
    // Every save reported as done is stored, and nothing else.
    EXPECT_EQ(reported.value("albaran"), 4 * perProcess * 3 / 5);
    EXPECT_EQ(count(s->db(), "SELECT count(*) FROM albaran"), reported.value("albaran"));
    EXPECT_EQ(count(s->db(), "SELECT count(*) FROM factura"), reported.value("factura"));
    EXPECT_EQ(count(s->db(), "SELECT count(*) FROM presupuesto"), reported.value("presupuesto"));
    EXPECT_EQ(count(s->db(), "SELECT count(*) FROM pedido"), reported.value("pedido"));
    EXPECT_EQ(count(s->db(), "SELECT codigo FROM series WHERE cod_serie = 11"), 40 + 4 * 3);
}

TEST_F(WorkstationsTest, AWriterKilledInTheMiddleOfItsSavesLeavesNoHalfDocument) {
    ASSERT_TRUE(writerRegistered);
    QRandomGenerator random(20260304);
    QHash<QString, QSet<qint64>> done;
    int turn = 0;
    int midSave = 0; // rounds killed inside a write transaction (its journal left behind)
    for (int round = 0; round < 25; ++round) {
        auto writer =
            velmor::test::startChild("escribir", {dir.path(), "0", QString::number(turn)});
        // Killed at a random moment once it has begun writing.
        QThread::msleep(150 + random.bounded(250));
        writer->kill();
        writer->waitForFinished(10000);
        if (QFileInfo::exists(dir.filePath("BD/basedatos.db-journal"))) ++midSave;
        const auto now = committed(QString::fromUtf8(writer->readAll()));
        for (auto it = now.begin(); it != now.end(); ++it) {
            done[it.key()] += it.value();
            turn += it.value().size();
        }
        ++turn;
        // What it reported as committed before it died is stored, and nothing is half done.
        auto s = second();
        const QStringList found = faultsIn(s->db());
        ASSERT_EQ(found, QStringList()) << "round " << round;
        ASSERT_TRUE(
            done.value("albaran").subtract(keys(s->db(), "SELECT cod_alb FROM albaran")).isEmpty())
            << "round " << round;
    }
    EXPECT_GT(done.value("albaran").size(), 20); // the writers did write
    EXPECT_GT(midSave, 5) << midSave;
}

TEST_F(WorkstationsTest, BackupWhileAnotherProcessWritesHoldsWhatWasCommittedBefore) {
    ASSERT_TRUE(writerRegistered);
    auto writer = velmor::test::startChild("escribir", {dir.path(), "0", "0"});
    QString output;
    while (committed(output).value("albaran").size() < 5 &&
           writer->state() != QProcess::NotRunning) {
        writer->waitForReadyRead(1000);
        output += QString::fromUtf8(writer->readAll());
    }
    output += QString::fromUtf8(writer->readAll());
    const auto before = committed(output);
    QTemporaryDir backups;
    store->close();
    const auto r = Maintenance::backup(dir.path(), backups.path(), today);
    // The writer goes on writing after it.
    for (int i = 0;
         i < 50 && committed(output).value("albaran").size() <= before.value("albaran").size() + 1;
         ++i) {
        writer->waitForReadyRead(100);
        output += QString::fromUtf8(writer->readAll());
    }
    writer->kill();
    writer->waitForFinished(10000);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_GT(committed(output).value("albaran").size(), before.value("albaran").size() + 1);

    auto copy = Store::open(r.dayFolder);
    EXPECT_EQ(faultsIn(copy->db()), QStringList());
    const QHash<QString, QString> tables = {{"albaran", "SELECT cod_alb FROM albaran"},
                                            {"factura", "SELECT cod_fac FROM factura"},
                                            {"presupuesto", "SELECT cod_presu FROM presupuesto"},
                                            {"pedido", "SELECT cod_pedido FROM pedido"}};
    for (auto it = tables.begin(); it != tables.end(); ++it) {
        QSet<qint64> missing = before.value(it.key());
        missing.subtract(keys(copy->db(), it.value()));
        EXPECT_TRUE(missing.isEmpty()) << it.key().toStdString();
    }
}

TEST_F(WorkstationsTest, ABackupKilledHalfwayLeavesThePreviousDayFolder) {
    ASSERT_TRUE(writerRegistered && backupRegistered);
    ASSERT_EQ(velmor::test::runChildren("escribir", {dir.path(), "40", "0"}, 1).value(0).exitCode,
              0);
    // Pictures to copy, so that there is a half to be killed in.
    QDir(dir.path()).mkpath("Imagenes");
    for (int i = 0; i < 40; ++i) {
        QFile f(dir.filePath(QString("Imagenes/foto%1.jpg").arg(i)));
        f.open(QIODevice::WriteOnly);
        f.write(QByteArray(512 * 1024, char('a' + i % 26)));
    }
    store->close();
    QTemporaryDir backups;
    ASSERT_TRUE(Maintenance::backup(dir.path(), backups.path(), today).ok);
    const QString day = QDir(backups.path()).filePath(Maintenance::dayFolderName(today));
    auto good = [&] {
        auto copy = Store::open(day);
        const QStringList found = faultsIn(copy->db());
        const qint64 notes = count(copy->db(), "SELECT count(*) FROM albaran");
        copy.reset();
        return found.isEmpty() && notes == 24 &&
               QDir(day).entryList({"foto*.jpg"}, QDir::Files).isEmpty() &&
               QDir(day + "/Imagenes").entryList(QDir::Files).size() == 40;
    };
    ASSERT_TRUE(good());

    QRandomGenerator random(4032026);
    int killed = 0;
    for (int round = 0; round < 12; ++round) {
        auto backup = velmor::test::startChild("copiar", {dir.path(), backups.path()});
        QThread::msleep(random.bounded(120));
        if (backup->state() != QProcess::NotRunning) ++killed;
        backup->kill();
        backup->waitForFinished(10000);
        // The day folder is the previous good copy or a complete new one, never a half.
        ASSERT_TRUE(good()) << "round " << round;
    }
    EXPECT_GT(killed, 6);
    // The next backup clears what the cut ones left beside the day folders.
    ASSERT_TRUE(Maintenance::backup(dir.path(), backups.path(), today).ok);
    EXPECT_EQ(QDir(backups.path()).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{Maintenance::dayFolderName(today)});
    EXPECT_TRUE(good());
}
