/*
 * Tests the data store against real SQLite files. The StoreTest cases start from the fixture's
 * open store and check numbering, nested transactions, reads, bound values and the text told for
 * each kind of engine failure. The StoreOpen cases make temporary folders of their own, prepare
 * the files in them and then call Store::open, to see what it creates, completes or refuses.
 * Competing workstations are played by a second store on the same folder, by threads or by child
 * processes. Raw connections put files into states that the store's own calls would not produce,
 * and each must be closed and unregistered before its name is used again.
 */
#include "core/access.h"
#include "core/store.h"
#include "support/childprocess.h"
#include "support/fixture.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSet>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <functional>
#include <sqlite3.h>
#include <thread>

using namespace velmor;
using velmor::test::DataFolderTest;

// Adds nothing to the fixture. The name separates the cases that begin with an open store from the
// StoreOpen ones, which open their own.
class StoreTest : public DataFolderTest {};

TEST_F(StoreTest, FirstStartCreatesBothDatabasesAndSecondChangesNothing) {
    EXPECT_TRUE(QFile::exists(dir.filePath("BD/basedatos.db")));
    EXPECT_TRUE(QFile::exists(dir.filePath("Tablas Libres/tablaslibres.db")));
    for (const char* sub : {"Logo", "Imagenes"})
        EXPECT_TRUE(QDir(dir.filePath(sub)).exists());
    EXPECT_EQ(scalar(db(), "SELECT count(*) FROM usuarios").toInt(), 1);
    EXPECT_EQ(scalar(db(), "SELECT count(*) FROM tipousu").toInt(), 1);
    // Kept to compare after the second start: the same version and still one account mean that the
    // first start's work was not done again.
    const int version = scalar(db(), "PRAGMA user_version").toInt();
    // The first store is destroyed before the folder is opened again, so this is a real second
    // start and not two stores side by side. setCurrent takes a bare pointer and must be given the
    // new object.
    store.reset();
    store = Store::open(dir.path());
    Store::setCurrent(store.get());
    EXPECT_EQ(scalar(db(), "SELECT count(*) FROM usuarios").toInt(), 1);
    EXPECT_EQ(scalar(db(), "PRAGMA user_version").toInt(), version);
    // In "delete" mode SQLite keeps a rollback journal beside the file. Write-ahead logging needs
    // memory shared between its users, which a network folder cannot give to several machines.
    EXPECT_EQ(scalar(db(), "PRAGMA journal_mode").toString(), "delete");
}

TEST_F(StoreTest, TextsAreStoredTrimmedAndNeverNull) {
    WriteTxn t(db());
    insertRow(db(), "tipousu", {{"tipo", "  TALLER  "}});
    insertRow(db(), "tipousu", {{"tipo", QVariant()}});
    insertRow(db(), "tipousu", {{"tipo", QString()}}); // an empty box
    insertRow(db(), "tipousu", {{"tipo", QString("   ")}});
    // The update has to follow the same rule as the inserts: a null QString given for row 1 must
    // not arrive as NULL.
    updateRow(db(), "tipousu", "cod_usu", 1, {{"tipo", QString()}});
    t.commit();
    // SQL compares the blanks too, so '  TALLER  ' stored untrimmed would not be counted here.
    EXPECT_EQ(scalar(db(), "SELECT count(*) FROM tipousu WHERE tipo = 'TALLER'").toInt(), 1);
    EXPECT_EQ(scalar(db(), "SELECT count(*) FROM tipousu WHERE tipo IS NULL").toInt(), 0);
}

TEST_F(StoreTest, NumberingCountsDeletedRowsAndNeverReusesPurgedCodes) {
    // Takes the number and inserts the row in one transaction, so a code is used up only together
    // with its row.
    auto add = [&] {
        WriteTxn t(db());
        const qint64 c = nextCode(db(), "usuarios", "cod_dep");
        insertRow(db(), "usuarios", {{"cod_dep", c}, {"nombre", "X"}, {"cod_tip", 1}});
        t.commit();
        return c;
    };
    EXPECT_EQ(add(), 2); // the initial account is 1
    EXPECT_EQ(add(), 3);
    {
        WriteTxn t(db());
        // The row is marked and stays in the table, so code 3 is still taken and the next one is
        // 4.
        markDeleted(db(), "usuarios", "cod_dep", 3);
        t.commit();
    }
    EXPECT_EQ(add(), 4);
    // This removes rows 3 and 4 and leaves 2 as the highest code. Numbering by the highest row
    // present would give 3 again; the expected 5 needs a memory of the codes already given.
    run(db(), "DELETE FROM usuarios WHERE cod_dep >= 3"); // a purge
    EXPECT_EQ(add(), 5);
}

TEST_F(StoreTest, RolledBackNumberingConsumesNoCode) {
    {
        // The block ends without commit, so the destructor rolls back and the number taken goes
        // with it. With the initial account at 1, the next transaction gets 2 again, not 3.
        WriteTxn t(db());
        nextCode(db(), "usuarios", "cod_dep");
    }
    WriteTxn t(db());
    EXPECT_EQ(nextCode(db(), "usuarios", "cod_dep"), 2);
}

TEST_F(StoreTest, ATransactionInsideAnotherKeepsOrUndoesOnlyItsOwnWrites) {
    // Lists the added types in alphabetical order as seen by the given connection, so that the
    // writer's view can be set against another's. With no rows group_concat gives NULL, which
    // toString turns into an empty text.
    auto tipos = [&](QSqlDatabase d) {
        return scalar(d, "SELECT group_concat(tipo, ',') FROM (SELECT tipo FROM tipousu "
                         "WHERE tipo <> 'ADMINISTRADOR' ORDER BY tipo)")
            .toString();
    };
    auto other = second();
    {
        WriteTxn batch(db());
        for (const char* tipo : {"A", "B", "C"}) {
            // SQLite allows no BEGIN inside a transaction, so this one has to be a part of the
            // batch that can be undone by itself. Its commit keeps the row within the batch and
            // publishes nothing.
            WriteTxn one(db());
            insertRow(db(), "tipousu", {{"tipo", tipo}});
            if (QString(tipo) != "B") one.commit(); // B is rolled back alone
        }
        {
            WriteTxn outer(db());
            insertRow(db(), "tipousu", {{"tipo", "D"}});
            WriteTxn inner(db());
            insertRow(db(), "tipousu", {{"tipo", "E"}});
            // This hands E over to outer only. As outer is never committed, its rollback also
            // takes what the inner one had kept.
            inner.commit();
        } // outer rolled back: D and E with it
        EXPECT_EQ(tipos(db()), "A,C");
        EXPECT_EQ(tipos(other->db()), ""); // nothing is committed before the batch is
        batch.commit();
    }
    EXPECT_EQ(tipos(other->db()), "A,C");
    // The next one on the connection is a transaction of its own again.
    {
        // With the batch over, this must count as an outermost transaction again. It ends without
        // commit, so F must appear on neither connection.
        WriteTxn t(db());
        insertRow(db(), "tipousu", {{"tipo", "F"}});
    }
    EXPECT_EQ(tipos(other->db()), "A,C");
}

TEST_F(StoreTest, AReadRunAgainBindsAfreshAndLeavesNoLockBehind) {
    for (const char* tipo : {"A", "B"})
        insertRow(db(), "tipousu", {{"tipo", tipo}});
    // The same text is used for each run below, so a statement kept from an earlier run can serve
    // the later ones.
    const QString sql = "SELECT count(*) FROM tipousu WHERE tipo = :t OR tipo = :u";
    // Both parameters are bound here and only t in the next run. SQLite keeps bindings when a
    // statement is reset, so an old "B" left in u would make the second count 2 instead of 1.
    EXPECT_EQ(scalar(db(), sql, {{"t", "A"}, {"u", "B"}}).toInt(), 2);
    // A parameter given at the last run and not now reads NULL.
    EXPECT_EQ(scalar(db(), sql, {{"t", "A"}}).toInt(), 1);
    // Only the first of the rows read: another workstation can still commit (a read left
    // open would keep it from writing the file).
    EXPECT_EQ(first(db(), "SELECT tipo FROM tipousu ORDER BY tipo").value("tipo"), "A");
    auto other = second();
    // A short wait makes a lock left by the read above show up quickly as a failed commit.
    other->setBusyTimeout(200);
    {
        WriteTxn t(other->db());
        insertRow(other->db(), "tipousu", {{"tipo", "C"}});
        EXPECT_NO_THROW(t.commit());
    }
    // The same connection must now see the other's commit, so the earlier read may hold neither
    // its lock nor its old view of the data.
    EXPECT_EQ(first(db(), "SELECT tipo FROM tipousu ORDER BY tipo DESC").value("tipo"), "C");
    // A store closed and opened again reads as before.
    other->close();
    // The new store must prepare its statements on its own connection; one kept from the closed
    // connection could not be used any more.
    other = second();
    EXPECT_EQ(scalar(other->db(), sql, {{"t", "C"}}).toInt(), 1);
}

// The store reads and binds on SQLite's own statements: what it reads and writes must be
// what the driver's own queries read and write, value for value and type for type.
TEST_F(StoreTest, ValuesAreReadAndBoundAsTheDriverDoes) {
    // The column v has no declared type, so SQLite stores each value in the type it was bound with
    // and a difference in binding stays visible.
    run(db(), "CREATE TABLE prueba (k INTEGER PRIMARY KEY, v)");
    // The first value is 2^53 + 1, the smallest positive integer that a double cannot hold: a
    // detour through a real number would change it. The null and empty texts and byte arrays
    // further down check that null and empty are not mixed up.
    const QVector<QVariant> values = {QVariant(qlonglong(9007199254740993)),
                                      QVariant(-5),
                                      QVariant(7u),
                                      QVariant(true),
                                      QVariant(2.5),
                                      QVariant(QStringLiteral("  ñandú € 漢")),
                                      QVariant(QString()),
                                      QVariant(QStringLiteral("")),
                                      QVariant(QByteArray("\0\1x", 3)),
                                      QVariant(QByteArray()),
                                      QVariant(QDate(2026, 12, 28)),
                                      QVariant(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5, 6))),
                                      QVariant(QTime(10, 30)),
                                      QVariant(),
                                      QVariant(QDate())};
    // Each value is stored twice, under an even key by the driver and under the next odd key by
    // the store. The value 2.5 has i = 4, so the driver writes row 8 and the store row 9.
    for (int i = 0; i < values.size(); ++i) {
        QSqlQuery q(db());
        q.prepare("INSERT INTO prueba (k, v) VALUES (:k, :v)");
        q.bindValue(":k", 2 * i);
        q.bindValue(":v", values[i]);
        ASSERT_TRUE(q.exec());
        execute(db(), "INSERT INTO prueba (k, v) VALUES (:k, :v)",
                {{"k", 2 * i + 1}, {"v", values[i]}});
    }
    // The driver's own reading is the reference. rows and grid read the same query through the
    // store, one by column name and the other by position.
    QSqlQuery q(db());
    q.setForwardOnly(true);
    ASSERT_TRUE(q.exec("SELECT k, v, typeof(v) FROM prueba ORDER BY k"));
    const Rows read = rows(db(), "SELECT k, v, typeof(v) FROM prueba ORDER BY k");
    const Grid byPosition = grid(db(), "SELECT k, v, typeof(v) FROM prueba ORDER BY k");
    ASSERT_EQ(byPosition.columns, QStringList({"k", "v", "typeof(v)"}));
    ASSERT_EQ(read.size(), 2 * values.size());
    QVariant driverBound;
    // The keys run from 0 without gaps and are read in order, so r is the position in both results
    // and also the key k of the row.
    for (int r = 0; q.next(); ++r) {
        const QVariant v = q.value(1);
        SCOPED_TRACE(QStringLiteral("row %1: %2 (%3)")
                         .arg(r)
                         .arg(v.toString(), q.value(2).toString())
                         .toStdString());
        // Bound by the store as by the driver.
        if (r % 2 == 0) {
            // Even rows were bound by the driver. The value is remembered for the odd row that
            // follows, which holds the same value bound by the store.
            driverBound = v;
        } else {
            EXPECT_EQ(v, driverBound);
            EXPECT_EQ(v.typeId(), driverBound.typeId());
        }
        // Four ways of reading one value: rows, grid, first and scalar. Type and null state are
        // compared as well, because QVariant can find two numbers of different types equal.
        for (const QVariant& mine :
             {read[r].value("v"), byPosition.rows[r][1],
              first(db(), "SELECT v FROM prueba WHERE k = :k", {{"k", r}}).value("v"),
              scalar(db(), "SELECT v FROM prueba WHERE k = :k", {{"k", r}})}) {
            EXPECT_EQ(mine.typeId(), v.typeId());
            EXPECT_EQ(mine.isNull(), v.isNull());
            EXPECT_EQ(mine, v);
        }
    }
}

namespace {
// What a store call told, or an empty text when it did not fail.
QString toldBy(const std::function<void()>& f) {
    // Only a StoreError is turned into its text. Any other exception goes on to the test framework
    // and fails the test.
    try {
        f();
    } catch (const StoreError& e) {
        return e.message();
    }
    return {};
}
} // namespace

TEST_F(StoreTest, ALockOfAnotherWorkstationIsToldInWords) {
    const QString inUse = "Los datos están en uso por otro puesto de trabajo y no se han "
                          "podido guardar. Inténtelo de nuevo dentro de unos momentos.";
    const QString sql = "SELECT count(*) FROM tipousu";
    // Run once before the lock is taken, so the first check below meets the lock with a statement
    // already prepared, while the grid query is new to this test.
    scalar(db(), sql); // kept from an earlier run
    // With a rollback journal an exclusive transaction shuts out readers too, so even a plain
    // count has to fail with the message.
    const auto lock = lockedByAnother("BEGIN EXCLUSIVE");
    EXPECT_EQ(toldBy([&] { scalar(db(), sql); }), inUse);
    EXPECT_EQ(toldBy([&] { WriteTxn t(db()); }), inUse);
    EXPECT_EQ(toldBy([&] { grid(db(), "SELECT * FROM tipousu"); }), inUse);
}

namespace {
// Filled by keepLog while it is installed. It is outside the test because Qt takes the message
// handler as a plain function pointer, which cannot carry captured variables.
QStringList logged;
void keepLog(QtMsgType, const QMessageLogContext&, const QString& m) { logged << m; }
} // namespace

TEST_F(StoreTest, EveryFailureOfTheEngineIsToldInSpanishAndItsOwnWordsGoToTheLog) {
    WriteTxn one(db());
    // Committed beforehand so that the case of the same key twice finds key 7 taken, and the case
    // of the value too big has a row to update.
    insertRow(db(), "banco", {{"cod_banc", 7}, {"nombre", "UNO"}});
    one.commit();
    // One column carries both rules: NULL breaks NOT NULL and 'NO' breaks the CHECK. A temporary
    // table belongs to this connection and stays out of the data file.
    run(db(), "CREATE TEMP TABLE reglas (dato TEXT NOT NULL CHECK (dato <> 'NO'))");
    // A database of its own for the failures that spoil or shut one.
    const QString spare = dir.filePath("aparte.db");
    {
        QSqlDatabase raw = QSqlDatabase::addDatabase("QSQLITE", "aparte");
        raw.setDatabaseName(spare);
        ASSERT_TRUE(raw.open());
        run(raw, "CREATE TABLE t (v TEXT)");
        // A hundred rows of 200 characters are some 20,000 bytes, so the table fills several pages
        // of 4096 bytes and damage past the first page hits pages in use.
        for (int i = 0; i < 100; ++i)
            run(raw, "INSERT INTO t (v) VALUES (:v)", {{"v", QString(200, 'a')}});
    }
    QSqlDatabase::removeDatabase("aparte");
    // Writes over 600 bytes from offset 4106, ten bytes into the second page at 4096 bytes a page.
    // The first page, with the file header and the schema, stays whole, so the file still opens
    // and the damage is met when the table is read.
    auto spoilt = [&] {
        QFile f(spare);
        f.open(QIODevice::ReadWrite);
        f.seek(4096 + 10);
        f.write(QByteArray(600, '\xff'));
    };
    // Opens the spare file on a connection of its own for one use. A failure is held as text and
    // thrown again only after the connection is removed; an exception passing straight through
    // would leave the name "aparte" registered for the next case.
    auto withSpare = [&](const std::function<void(QSqlDatabase)>& use) {
        QString e;
        {
            QSqlDatabase raw = QSqlDatabase::addDatabase("QSQLITE", "aparte");
            raw.setDatabaseName(spare);
            raw.open();
            e = toldBy([&] { use(raw); });
        }
        // Comes after the block so that raw is gone. Qt logs a warning when a connection still in
        // use is removed, and that line would be counted with the engine's one.
        QSqlDatabase::removeDatabase("aparte");
        if (!e.isEmpty()) throw StoreError(e);
    };
    // Each case names itself for the failure output, provokes one engine error and gives the whole
    // text expected. The cases run in this order and share the spare file, so each must leave it
    // usable for those after it.
    const struct {
        const char* kind;
        std::function<void()> provoke;
        QString told;
    } cases[] = {
        {"the same key twice",
         [&] {
             insertRow(db(), "banco", {{"cod_banc", 7}, {"nombre", "DOS"}});
         },
         "No se han guardado los datos: ya existe otro registro con la misma clave."},
        {"a required value missing",
         [&] { execute(db(), "INSERT INTO reglas (dato) VALUES (NULL)"); },
         "No se han guardado los datos: falta un dato obligatorio."},
        {"a rule of the table", [&] { run(db(), "INSERT INTO reglas (dato) VALUES ('NO')"); },
         "No se han guardado los datos: un dato no cumple las reglas de la base de datos."},
        {"a code that is no number",
         [&] { execute(db(), "INSERT INTO banco (cod_banc) VALUES ('X')"); },
         "No se han guardado los datos: un dato no es del tipo que la base de datos espera."},
        {"a value too big",
         [&] {
             // Lowers SQLite's limit for one value to 100 bytes on this connection, so a text of
             // 200 characters is too big.
             sqlite3_limit(handleOf(db()), SQLITE_LIMIT_LENGTH, 100);
             const QString e = toldBy([&] {
                 execute(db(), "UPDATE banco SET nombre = :n", {{"n", QString(200, 'N')}});
             });
             // The failure was caught above so that this line is always reached. The cases that
             // follow use the same connection and must not run under the small limit.
             sqlite3_limit(handleOf(db()), SQLITE_LIMIT_LENGTH, 1000000000);
             if (!e.isEmpty()) throw StoreError(e);
         },
         "No se han guardado los datos: un dato es demasiado grande para la base de datos."},
        {"a table that is not there", [&] { grid(db(), "SELECT * FROM ninguna"); },
         "La base de datos no ha podido completar la operación (error 1)."},
        {"a full disk",
         [&] {
             withSpare([](QSqlDatabase d) {
                 // SQLite does not set this limit below the present size of the file, so the
                 // effect is that the file cannot grow. The 50,000 characters need new pages and
                 // the engine reports a full disk.
                 run(d, "PRAGMA max_page_count = 1");
                 run(d, "INSERT INTO t (v) VALUES (:v)", {{"v", QString(50000, 'b')}});
             });
         },
         "No se han podido guardar los datos: el disco de la carpeta de datos está lleno."},
        {"a journal that cannot be written",
         [&] {
             // A folder under the journal's name keeps SQLite from creating the journal file,
             // without which it cannot begin to change the database.
             QDir().mkpath(spare + "-journal");
             const QString e =
                 toldBy([&] { withSpare([](QSqlDatabase d) { execute(d, "DELETE FROM t"); }); });
             // Removed before the error is thrown on, as the next cases need to write to the same
             // file.
             QDir(spare + "-journal").removeRecursively();
             if (!e.isEmpty()) throw StoreError(e);
         },
         "No se ha podido leer o escribir la base de datos en el disco. Compruebe que la carpeta "
         "de datos sigue disponible."},
        {"a file taken away while open",
         [&] {
             withSpare([&](QSqlDatabase d) {
                 // The read makes the connection open the file before it is taken away. The case
                 // relies on a system that lets an open file be deleted: the connection still
                 // holds it, but its path leads nowhere.
                 scalar(d, "SELECT count(*) FROM t");
                 QFile::copy(spare, spare + ".guardado");
                 QFile::remove(spare);
                 const QString e = toldBy([&] { execute(d, "DELETE FROM t"); });
                 // Puts the copy back under the old name, since the damaged file case still needs
                 // the spare database.
                 QFile::rename(spare + ".guardado", spare);
                 if (!e.isEmpty()) throw StoreError(e);
             });
         },
         "No se pueden guardar los datos: la base de datos es de solo lectura o ya no está en la "
         "carpeta de datos. Compruebe los permisos de la carpeta de datos."},
        {"a damaged file",
         [&] {
             // Nothing repairs the file afterwards, so this case has to stay the last of those
             // that use it.
             spoilt();
             withSpare([](QSqlDatabase d) { rows(d, "SELECT * FROM t"); });
         },
         "La base de datos está dañada. Restaure la última copia de seguridad."},
    };
    for (const auto& c : cases) {
        logged.clear();
        // Installed only around the provoking call and put back before the checks, so the log
        // holds just what that call produced.
        const auto previous = qInstallMessageHandler(keepLog);
        const QString told = toldBy(c.provoke);
        qInstallMessageHandler(previous);
        EXPECT_EQ(told.toStdString(), c.told.toStdString()) << c.kind;
        // The engine's words are kept where the installation's keeper finds them.
        EXPECT_EQ(logged.size(), 1) << c.kind << ": " << logged.join(" | ").toStdString();
        EXPECT_TRUE(logged.value(0).startsWith("Velmor: la base de datos informa: ")) << c.kind;
    }
}

TEST_F(StoreTest, TwoWorkstationsSavingAtOnceNeverShareACode) {
    constexpr int perWorker = 40;
    auto worker = [this](int) {
        // Each thread opens a store of its own, because a Qt database connection may only be used
        // in the thread that created it.
        auto s = Store::open(dir.path(), 20000);
        for (int i = 0; i < perWorker; ++i) {
            // The transaction covers both taking the number and inserting the row. Otherwise the
            // other worker could read the same next number in between.
            WriteTxn t(s->db());
            const qint64 c = nextCode(s->db(), "usuarios", "cod_dep");
            insertRow(s->db(), "usuarios", {{"cod_dep", c}, {"nombre", "W"}, {"cod_tip", 1}});
            t.commit();
        }
    };
    std::thread a(worker, 1), b(worker, 2);
    a.join();
    b.join();
    // The initial account and two times 40 new ones make 81 different codes. A code given twice
    // would lower the count.
    EXPECT_EQ(scalar(db(), "SELECT count(DISTINCT cod_dep) FROM usuarios").toInt(),
              1 + 2 * perWorker);
}

TEST_F(StoreTest, PrefixSearchIsExactCaseSensitiveAndLiteral) {
    // The highest code point there is. A prefix search that takes the next character as its upper
    // bound finds no next one here, so texts ending in it need care.
    const QString last = QString::fromUcs4(U"\U0010FFFF");
    const QString lastTwice = last + last;
    WriteTxn t(db());
    for (const QString& n :
         QStringList{"GARAJE", "GALA", "AGACHE", "ga", "G%X", "GZ", "G_Y", "100", "1000", "100%",
                     "Z" + last, "Z" + last + "A", "Z" + lastTwice, last, "ÑU", "N"})
        insertRow(db(), "tipousu", {{"tipo", n}});
    t.commit();
    // The condition and its parameters are built separately and have to be given the same name,
    // "p". Leaving out code 1 keeps the initial type from the results.
    auto find = [&](const QString& typed) {
        QStringList out;
        for (const Row& r : rows(db(),
                                 "SELECT tipo FROM tipousu WHERE " + prefixOn("tipo", "p") +
                                     " AND cod_usu > 1 ORDER BY tipo",
                                 prefixParams("p", typed)))
            out << r.value("tipo").toString();
        return out;
    };
    // Excludes "ga", which differs in case, and "AGACHE", which has GA in the middle only.
    EXPECT_EQ(find("GA"), QStringList({"GALA", "GARAJE"}));
    EXPECT_EQ(find(" GA "), QStringList({"GALA", "GARAJE"})); // the typed text trimmed
    // With LIKE the % would stand for any text and bring GALA, GARAJE and GZ too. Here it is an
    // ordinary character, as the underscore is in the next check.
    EXPECT_EQ(find("G%"), QStringList({"G%X"}));
    EXPECT_EQ(find("G_"), QStringList({"G_Y"}));
    EXPECT_EQ(find("100%"), QStringList({"100%"}));
    EXPECT_EQ(find("%"), QStringList());
    EXPECT_EQ(find("Ñ"), QStringList({"ÑU"}));
    // The highest character of all, at the end of a stored text or of the typed one.
    EXPECT_EQ(find("Z"), QStringList({"Z" + last, "Z" + last + "A", "Z" + lastTwice}));
    EXPECT_EQ(find("Z" + last), QStringList({"Z" + last, "Z" + last + "A", "Z" + lastTwice}));
    EXPECT_EQ(find("Z" + lastTwice), QStringList({"Z" + lastTwice}));
    EXPECT_EQ(find(last), QStringList({last}));
    // Nothing typed: every text.
    EXPECT_EQ(find("").size(), 16);
    // The plan is asked for and the query itself is not run. Its detail text has to name an index,
    // so a condition that gives the right rows without using one fails here.
    const QString plan =
        rows(db(), "EXPLAIN QUERY PLAN SELECT tipo FROM tipousu WHERE " + prefixOn("tipo", "p"),
             prefixParams("p", "GA"))
            .first()
            .value("detail")
            .toString();
    EXPECT_TRUE(plan.contains("INDEX")) << plan.toStdString();
}

TEST(StoreOpen, UnwritableFolderAndForeignFileGiveClearErrors) {
    QTemporaryDir d;
    QDir(d.path()).mkpath("BD");
    QFile f(d.filePath("BD/basedatos.db"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A SQLite file begins with a fixed header text, which 4096 letters x do not contain.
    f.write(QByteArray(4096, 'x'));
    f.close();
    try {
        Store::open(d.path());
        FAIL() << "a foreign file opened as a database";
    } catch (const StoreError& e) {
        EXPECT_TRUE(e.message().contains("no es una base de datos")) << e.what();
    }
    try {
        // The kernel allows no folder to be created in /proc, not even by root, so the case does
        // not depend on the user running the tests.
        Store::open("/proc/velmor-no-existe");
        FAIL() << "an unwritable folder opened";
    } catch (const StoreError& e) {
        EXPECT_TRUE(e.message().contains("carpeta")) << e.what();
    }
}

TEST(StoreOpen, RefusesADatabaseNewerThanTheProgram) {
    QTemporaryDir d;
    {
        auto s = Store::open(d.path());
        // The store is closed at the end of the block, so the next opening finds the version in a
        // file that nobody holds.
        run(s->db(), "PRAGMA user_version = 9999");
    }
    EXPECT_THROW(Store::open(d.path()), StoreError);
}

namespace {

// A data folder as another workstation opens it: 0, or 1 with the store's text.
const bool openRegistered = velmor::test::registerChildTask("abrir", [](const QStringList& a) {
    try {
        Store::open(a.value(0));
    } catch (const StoreError& e) {
        // The parent prints the child's output when the exit code is not 0, so the reason for a
        // refusal appears in the test result.
        fprintf(stderr, "%s\n", e.message().toUtf8().constData());
        return 1;
    }
    return 0;
});

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    // A file that cannot be opened gives an empty array, the same as an empty file.
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// A data folder whose store was opened once and closed.
void makeFolder(const QString& folder, const std::function<void(Store&)>& change = {}) {
    // The change runs on the open store, which closes on return, so callers find the files at rest
    // and may copy, cut or delete them.
    auto s = Store::open(folder);
    if (change) change(*s);
}

} // namespace

TEST(StoreOpen, WorkstationsStartingOnANewFolderAtOnceAllGetIt) {
    // The task is registered while the program's globals are initialised; without it the children
    // would have nothing to run.
    ASSERT_TRUE(openRegistered);
    for (int round = 0; round < 3; ++round) {
        // A new folder in each round, because only the first opening has databases to create.
        // Several rounds give the five processes more chances to collide.
        QTemporaryDir d;
        const auto results = velmor::test::runChildren("abrir", {d.path()}, 5);
        for (const auto& r : results)
            EXPECT_EQ(r.exitCode, 0) << r.output.toStdString();
        auto s = Store::open(d.path());
        // Two processes that both thought themselves first would each add the initial account and
        // type, and the counts would be 2.
        EXPECT_EQ(scalar(s->db(), "SELECT count(*) FROM usuarios").toInt(), 1);
        EXPECT_EQ(scalar(s->db(), "SELECT count(*) FROM tipousu").toInt(), 1);
    }
}

TEST(StoreOpen, ANewDatabaseIsMadeWholeOrNotAtAll) {
    // A later migration cannot run: nothing of the earlier ones stays behind either.
    QTemporaryDir d;
    QDir(d.path()).mkpath("BD");
    {
        QSqlDatabase raw = QSqlDatabase::addDatabase("QSQLITE", "estorbo");
        raw.setDatabaseName(d.filePath("BD/basedatos.db"));
        ASSERT_TRUE(raw.open());
        // A table already called cliente makes the migration that creates it fail, after others
        // have done their work.
        run(raw, "CREATE TABLE cliente (x)");
        raw.close();
    }
    QSqlDatabase::removeDatabase("estorbo");
    try {
        Store::open(d.path());
        FAIL() << "a database that cannot be completed was opened";
    } catch (const StoreError& e) {
        EXPECT_TRUE(e.message().startsWith("No se ha podido")) << e.what();
    }
    QSqlDatabase raw = QSqlDatabase::addDatabase("QSQLITE", "despues");
    raw.setDatabaseName(d.filePath("BD/basedatos.db"));
    ASSERT_TRUE(raw.open());
    // Version 0 and no usuarios table show that the migrations before the failing one were undone
    // as well.
    EXPECT_EQ(scalar(raw, "PRAGMA user_version").toInt(), 0);
    EXPECT_EQ(scalar(raw, "SELECT count(*) FROM sqlite_master WHERE name = 'usuarios'").toInt(), 0);
    raw.close();
    // raw lives until the end of the test, so it is emptied by hand: removeDatabase expects that
    // no object uses the connection any longer.
    raw = QSqlDatabase();
    QSqlDatabase::removeDatabase("despues");
}

TEST(StoreOpen, ADatabaseWithoutAnyAccountGetsTheInitialOneAtTheNextStart) {
    QTemporaryDir d;
    // A first start cut short after the tables, and one refused for a newer settings file.
    makeFolder(d.path(), [](Store& s) { run(s.db(), "DELETE FROM usuarios"); });
    {
        auto s = Store::open(d.path());
        // A code of 0 stands for no account found. The tables were already there, so the account
        // must come from looking for accounts and not from creating the file.
        EXPECT_NE(findAccount(s->db(), "ADMIN", "ADMIN").code, 0);
    }
    QTemporaryDir n;
    makeFolder(n.path(), [](Store& s) { run(s.libres(), "PRAGMA user_version = 9999"); });
    // With the main database gone and a newer settings file left, the next opening is a first
    // start that has to be refused.
    QFile::remove(n.filePath("BD/basedatos.db"));
    EXPECT_THROW(Store::open(n.path()), StoreError);
    QFile::remove(n.filePath("Tablas Libres/tablaslibres.db"));
    // Once the refused settings file is removed too, the folder must open normally and hold
    // exactly one initial account.
    auto s = Store::open(n.path());
    EXPECT_NE(findAccount(s->db(), "ADMIN", "ADMIN").code, 0);
    EXPECT_EQ(scalar(s->db(), "SELECT count(*) FROM usuarios").toInt(), 1);
}

TEST(StoreOpen, ANewerDatabaseIsRefusedBeforeAnythingChangesIt) {
    for (const char* file : {"BD/basedatos.db", "Tablas Libres/tablaslibres.db"}) {
        QTemporaryDir d;
        makeFolder(d.path(), [file](Store& s) {
            QSqlDatabase db = QString(file).startsWith("BD") ? s.db() : s.libres();
            // The journal mode is written into the file's header. An opening that set its own mode
            // before looking at the version would change these bytes.
            run(db, "PRAGMA journal_mode = WAL");
            run(db, "PRAGMA user_version = 9999");
        });
        const QByteArray before = fileBytes(d.filePath(file));
        // Bytes 18 and 19 of a SQLite header are the write and read versions: 1 for a rollback
        // journal, 2 for write-ahead logging.
        ASSERT_EQ(before.at(18), 2) << file; // written for the write-ahead log
        try {
            Store::open(d.path());
            ADD_FAILURE() << "a newer " << file << " was opened";
        } catch (const StoreError& e) {
            EXPECT_TRUE(e.message().contains("más nueva")) << e.what();
        }
        EXPECT_EQ(fileBytes(d.filePath(file)), before) << file;
    }
}

namespace {

// Every file and folder under `folder` with what the files hold.
QMap<QString, QByteArray> onDisk(const QString& folder) {
    // Keyed by relative path, so a folder added, a journal removed or one byte changed makes two
    // snapshots differ.
    QMap<QString, QByteArray> out;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        out.insert(QDir(folder).relativeFilePath(p),
                   it.fileInfo().isDir() ? "<carpeta>" : fileBytes(p));
    }
    return out;
}

// Copies the files of a data folder as they stand, also while a connection has them open.
void copyFolder(const QString& from, const QString& to) {
    for (const auto& [rel, bytes] : onDisk(from).asKeyValueRange()) {
        const QString target = QDir(to).filePath(rel);
        // Folders are known only by the marker that onDisk puts in place of contents.
        if (bytes == "<carpeta>") {
            QDir().mkpath(target);
            continue;
        }
        QDir().mkpath(QFileInfo(target).path());
        QFile f(target);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
    }
}

// A raw connection to a file of a data folder for the length of `use`.
void withFile(const QString& file, const std::function<void(QSqlDatabase)>& use) {
    {
        // The inner block ends the life of raw before the name is removed, so the next call can
        // register "a-mano" again.
        QSqlDatabase raw = QSqlDatabase::addDatabase("QSQLITE", "a-mano");
        raw.setDatabaseName(file);
        ASSERT_TRUE(raw.open());
        use(raw);
        raw.close();
    }
    QSqlDatabase::removeDatabase("a-mano");
}

} // namespace

TEST(StoreOpen, ABadDataFileIsRefusedWithNothingOnDiskChanged) {
    const QString db = "BD/basedatos.db", libres = "Tablas Libres/tablaslibres.db";
    // Each make fills an empty folder with one bad state, and told is a part of the message, not
    // the whole of it.
    const struct {
        const char* kind;
        std::function<void(const QString& folder)> make;
        QString told;
    } cases[] = {
        {"a newer database in write-ahead-log mode, its log and index beside it",
         [&](const QString& folder) {
             QTemporaryDir live;
             makeFolder(live.path());
             withFile(QDir(live.path()).filePath(db), [&](QSqlDatabase raw) {
                 run(raw, "PRAGMA journal_mode = WAL");
                 // Without automatic checkpoints the new version stays in the log. The main file
                 // alone still shows the old one, so the refusal depends on taking the log into
                 // account.
                 run(raw, "PRAGMA wal_autocheckpoint = 0");
                 run(raw, "PRAGMA user_version = 9999");
                 run(raw, "UPDATE cliente SET nombre = 'DEL LOG'");
                 // Copied while the connection is open: closing the last one would move the log
                 // into the database and delete both side files.
                 copyFolder(live.path(), folder);
             });
             ASSERT_TRUE(QFileInfo(QDir(folder).filePath(db + "-wal")).size() > 0);
             ASSERT_TRUE(QFileInfo::exists(QDir(folder).filePath(db + "-shm")));
         },
         "más nueva"},
        {"a newer database left in the middle of a save, its journal beside it",
         [&](const QString& folder) {
             QTemporaryDir live;
             makeFolder(live.path(), [](Store& s) {
                 run(s.db(), "PRAGMA user_version = 9999");
                 run(s.db(), "CREATE TABLE relleno (v TEXT)");
                 // Some 60,000 bytes of rows, far more than the two pages of cache allowed below,
                 // so the update has to write to the file before it ends.
                 for (int i = 0; i < 300; ++i)
                     run(s.db(), "INSERT INTO relleno (v) VALUES (:v)", {{"v", QString(200, 'a')}});
             });
             withFile(QDir(live.path()).filePath(db), [&](QSqlDatabase raw) {
                 run(raw, "PRAGMA cache_size = 2"); // the save spills into the file
                 run(raw, "BEGIN");
                 run(raw, "UPDATE relleno SET v = :v", {{"v", QString(300, 'b')}});
                 // The copy catches the file half changed with the journal needed to undo it. An
                 // ordinary opening would roll it back and delete the journal, which the
                 // comparison at the end would show.
                 copyFolder(live.path(), folder);
                 run(raw, "ROLLBACK");
             });
             ASSERT_TRUE(QFileInfo(QDir(folder).filePath(db + "-journal")).size() > 0);
         },
         "más nueva"},
        {"a first start beside a newer settings database",
         [&](const QString& folder) {
             QTemporaryDir live;
             makeFolder(live.path(),
                        [](Store& s) { run(s.libres(), "PRAGMA user_version = 9999"); });
             // Only the settings file is placed, so a refusal that had already created the BD
             // folder or its database would be noticed.
             QDir().mkpath(QDir(folder).filePath("Tablas Libres"));
             QFile::copy(QDir(live.path()).filePath(libres), QDir(folder).filePath(libres));
         },
         "más nueva"},
        {"an empty database",
         [&](const QString& folder) {
             makeFolder(folder);
             // SQLite takes a file of zero bytes for a new database and would fill it without
             // complaint, so the store has to tell this from a first start.
             QFile(QDir(folder).filePath(db)).resize(0);
         },
         "está vacío o dañado"},
        {"an empty settings database",
         [&](const QString& folder) {
             makeFolder(folder);
             QFile(QDir(folder).filePath(libres)).resize(0);
         },
         "está vacío o dañado"},
        {"a file that is no database",
         [&](const QString& folder) {
             makeFolder(folder);
             QFile f(QDir(folder).filePath(db));
             f.open(QIODevice::WriteOnly);
             f.write(QByteArray(4096, 'x'));
         },
         "no es una base de datos válida"},
    };
    for (const auto& c : cases) {
        QTemporaryDir d;
        c.make(d.path());
        // Taken after make and before the opening, so the comparison below covers only what
        // Store::open did, side files and folders included.
        const auto before = onDisk(d.path());
        try {
            Store::open(d.path());
            ADD_FAILURE() << c.kind << ": opened";
        } catch (const StoreError& e) {
            EXPECT_TRUE(e.message().contains(c.told)) << c.kind << ": " << e.what();
        }
        EXPECT_EQ(onDisk(d.path()), before) << c.kind;
    }
}
