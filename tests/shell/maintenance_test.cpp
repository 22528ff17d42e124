/*
 * Exercises the work done when a session ends: purging rows marked deleted and copying the data
 * folder into a dated backup, plus the screen that picks where the copies go. Tests prepare rows
 * through the store, run the maintenance directly or through a session's exit, then read the
 * result back from the live database, the copied database or the listing of the backup folder. The
 * fixture seeds a logo and a photo, so a copy has more to carry than databases. Concurrency is
 * tested with a polling thread, a second connection holding the write lock, and a child process
 * that keeps saving.
 */
#include "core/clock.h"
#include "core/maintenance.h"
#include "shell/frmbackup.h"
#include "shell/session.h"
#include "support/childprocess.h"
#include "support/fixture.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QToolButton>
#include <atomic>
#include <thread>
#include <unistd.h>

using namespace velmor;
using velmor::test::DataFolderTest;

namespace {

void writeFile(const QString& path, const QByteArray& content) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

// A file that can't be opened reads as empty, just like an empty one, so callers compare against
// content that is not empty.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Another workstation saving one after another, until the file `stop` is there, documents of
// twenty rows; prints "GUARDADO" after each save.
const bool saverRegistered = velmor::test::registerChildTask("guardar", [](const QStringList& a) {
    // Takes two arguments: the data folder to open and the path of the stop file. The stop file is
    // looked for between saves, so a save under way is finished before the process ends.
    auto s = Store::open(a.value(0));
    while (!QFileInfo::exists(a.value(1))) {
        // A new transaction for each round lets the write lock go between saves, which gives a
        // waiting purge its chance. The codes are taken inside it, so no other writer can take the
        // same ones.
        WriteTxn txn(s->db());
        for (int i = 0; i < 20; ++i) {
            const qint64 code = nextCode(s->db(), "banco", "cod_banc");
            insertRow(s->db(), "banco", {{"cod_banc", code}, {"nombre", "OTRO PUESTO"}});
        }
        txn.commit();
        printf("GUARDADO\n");
        // Output to a pipe is held in a buffer; without the flush the parent, which waits for the
        // first line, would not learn that saving has begun.
        fflush(stdout);
    }
    return 0;
});

} // namespace

class MaintenanceTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        // Ties the end of a session to the real purge and backup, so a test that goes through
        // `entrarsalir` sees their effects on disk.
        Session::setExitHook([](const QString& folder) { FrmBackup::exitMaintenance(folder); });
        writeFile(path("Logo/LOGOTIPO.BMP"), "logo");
        writeFile(path("Imagenes/vehiculos/1.jpg"), "foto");
    }
    QString path(const QString& rel) const { return QDir(dir.path()).filePath(rel); }
    // The destination in the form the settings keep. Tests add "no existe/" straight onto it to
    // name a folder that isn't there.
    QString destination() const { return Maintenance::storedFolder(backups.path()); }
    QString today() const {
        return QDir(backups.path()).filePath(Maintenance::dayFolderName(Clock::today()));
    }
    // Reads the next code and inserts the row under one transaction. The returned code lets a
    // caller mark the same row deleted at once.
    qint64 addBank(const QString& name) {
        WriteTxn txn(db());
        const qint64 code = nextCode(db(), "banco", "cod_banc");
        insertRow(db(), "banco", {{"cod_banc", code}, {"nombre", name}});
        txn.commit();
        return code;
    }
    // Counts rows whether or not they are marked deleted, which is how a purge shows: one live and
    // one marked row give 2 before it and 1 after. The table name goes into the SQL as it is,
    // since a name can't be bound as a value.
    int count(QSqlDatabase d, const QString& table) {
        return scalar(d, QStringLiteral("SELECT count(*) FROM %1").arg(table)).toInt();
    }
    // Hidden entries are listed too, because the working folders of a backup start with a dot and
    // would otherwise go unnoticed.
    QStringList backupEntries() const {
        return QDir(backups.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    QTemporaryDir backups;
};

TEST_F(MaintenanceTest, ExitMaintainsOnlyOnTheRecordedWorkstation) {
    addBank("UNO");
    markDeleted(db(), "banco", "cod_banc", addBank("DOS"));
    struct Case {
        QString recorded;
        bool maintained;
    };
    // The case that maintains comes last: its purge removes "DOS" for good, and the earlier cases
    // need that row still there to count 2.
    for (const Case& c :
         {Case{"", false}, Case{"OTRO\\taller", false}, Case{platform.workstation(), true}}) {
        SCOPED_TRACE(c.recorded.toStdString());
        run(libres(), "UPDATE contenedor SET backup = :b, usuario = :u, configurado = 1",
            {{"b", destination()}, {"u", c.recorded}});
        auto st = second();
        Session s(st.get(), dir.path());
        s.start();
        s.login()->loggedIn();
        // With `entrar` at 0, `entrarsalir` ends the session, and that is when the exit hook runs.
        G().setNum("entrar", 0);
        s.entrarsalir();
        EXPECT_EQ(s.state(), Session::RunState::Ended);
        EXPECT_EQ(count(db(), "banco"), c.maintained ? 1 : 2);
        EXPECT_EQ(QFileInfo::exists(today()), c.maintained);
        velmor::test::settle();
    }
    EXPECT_TRUE(msgs->shown.isEmpty());
}

TEST_F(MaintenanceTest, DayFolderHoldsConsistentCopiesAndIsReplacedWhole) {
    addBank("UNO");
    addBank("DOS");
    const QDate day(2024, 3, 5);
    auto r = Maintenance::backup(dir.path(), destination(), day);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    const QString folder = QDir(backups.path()).filePath("05-03-2024");
    EXPECT_EQ(r.dayFolder, folder);
    QStringList top = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    top.sort();
    // The logo is expected twice: inside its own folder and again at the top of the day folder.
    EXPECT_EQ(top, QStringList({"BD", "Imagenes", "LOGOTIPO.BMP", "Logo", "Tablas Libres"}));
    EXPECT_EQ(readFile(folder + "/Logo/LOGOTIPO.BMP"), "logo");
    EXPECT_EQ(readFile(folder + "/Imagenes/vehiculos/1.jpg"), "foto");
    {
        // Opening the copy as a store shows it can be used on its own. The inner block closes it
        // before the next backup replaces the folder.
        auto copy = Store::open(folder);
        EXPECT_EQ(count(copy->db(), "banco"), 2);
        EXPECT_EQ(count(copy->db(), "usuarios"), 1);
        EXPECT_EQ(scalar(copy->libres(), "SELECT palabra FROM contenedor").toString(),
                  "MURCIELAGO");
    }

    // A second backup of the same day replaces the first.
    addBank("TRES");
    writeFile(path("Logo/LOGOTIPO.BMP"), "logo nuevo");
    r = Maintenance::backup(dir.path(), destination(), day);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(readFile(folder + "/LOGOTIPO.BMP"), "logo nuevo");
    {
        auto copy = Store::open(folder);
        EXPECT_EQ(count(copy->db(), "banco"), 3);
    }

    // A failed backup says why and leaves the earlier copy as it was, with nothing half done.
    writeFile(path("BD/dañado.db"), "esto no es una base de datos");
    // Committed in the live database only. The earlier copy must still show 3 banks afterwards; 4
    // would mean the failed backup had replaced it.
    addBank("CUATRO");
    r = Maintenance::backup(dir.path(), destination(), day);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.startsWith("No se ha podido hacer la copia de seguridad"))
        << r.error.toStdString();
    // One entry, hidden ones included, means the failed attempt also removed its working folder.
    EXPECT_EQ(backupEntries(), QStringList({"05-03-2024"}));
    {
        auto copy = Store::open(folder);
        EXPECT_EQ(count(copy->db(), "banco"), 3);
    }
    // A destination that doesn't exist is refused rather than created.
    r = Maintenance::backup(dir.path(), destination() + "no existe/", day);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(QFileInfo::exists(destination() + "no existe"));
}

TEST_F(MaintenanceTest, TheEarlierCopyOfTheDayIsThereWhileANewOneReplacesIt) {
    const QDate day(2024, 3, 5);
    // The first copy has to be in place before the watcher starts, or its early polls would count
    // as missing.
    ASSERT_TRUE(Maintenance::backup(dir.path(), destination(), day).ok);
    // Turned into bytes beforehand, so the thread reads nothing but a constant path and the two
    // atomics.
    const QByteArray copied =
        QDir(backups.path()).filePath("05-03-2024/BD/basedatos.db").toLocal8Bit();
    std::atomic<bool> running{true};
    std::atomic<int> missing{0};
    std::thread watcher([&] {
        while (running)
            if (access(copied.constData(), F_OK) != 0) ++missing;
    });
    // The checks in this loop must not return early: leaving the test with the thread still
    // joinable would end the whole program.
    for (int i = 0; i < 15; ++i)
        EXPECT_TRUE(Maintenance::backup(dir.path(), destination(), day).ok);
    running = false;
    // The count is read after the join, so the watcher's last poll is included.
    watcher.join();
    EXPECT_EQ(missing, 0);
    EXPECT_EQ(backupEntries(), QStringList({"05-03-2024"}));
}

TEST_F(MaintenanceTest, LeftoversOfAKilledBackupGoWithTheNextWhateverItsDate) {
    // Cut short while copying; between putting the earlier copy aside and the new one in its
    // place; and after both were in place.
    writeFile(backups.filePath(".01-01-2020.parcial/BD/basedatos.db"), "a medias");
    // An earlier copy put aside with no day folder beside it is the only good one for that date,
    // so it must get its plain name back.
    writeFile(backups.filePath(".02-01-2020.anterior/BD/basedatos.db"), "la buena");
    // Here the day folder is in place, so the copy put aside is no longer needed and must go.
    writeFile(backups.filePath(".03-01-2020.anterior/BD/basedatos.db"), "la de antes");
    writeFile(backups.filePath("03-01-2020/BD/basedatos.db"), "la nueva");
    // A hidden folder of the user's own has neither working suffix and must survive the cleaning.
    writeFile(backups.filePath(".mio/nota.txt"), "del usuario");
    ASSERT_TRUE(Maintenance::backup(dir.path(), destination(), QDate(2024, 3, 5)).ok);
    EXPECT_EQ(backupEntries(), QStringList({".mio", "02-01-2020", "03-01-2020", "05-03-2024"}));
    EXPECT_EQ(readFile(backups.filePath("02-01-2020/BD/basedatos.db")), "la buena");
    EXPECT_EQ(readFile(backups.filePath("03-01-2020/BD/basedatos.db")), "la nueva");
}

TEST_F(MaintenanceTest, PurgeKeepsUserTypesAndNeverHandsOutPurgedCodes) {
    addBank("UNO");
    markDeleted(db(), "banco", "cod_banc", addBank("DOS")); // the highest code
    markDeleted(db(), "cliente", "cod_cliente", 1);         // a row of the new database
    // A user type marked deleted has to stay in its table, since `tipousu` is left out of the
    // purge.
    const qint64 type = insertRow(db(), "tipousu", {{"tipo", "BORRADO"}});
    markDeleted(db(), "tipousu", "cod_usu", type);
    const auto r = Maintenance::regenerar(dir.path());
    ASSERT_TRUE(r.done) << r.error.toStdString();
    EXPECT_TRUE(r.purged.contains("banco"));
    EXPECT_FALSE(r.purged.contains("tipousu"));
    // Tables of parts not in this database yet are skipped.
    for (const QString& t : Maintenance::purgedTables()) {
        // Asks the database's own catalogue whether the table exists, so the expected list follows
        // the schema rather than a fixed set of names.
        const bool present = scalar(db(),
                                    "SELECT count(*) FROM sqlite_master "
                                    "WHERE type = 'table' AND name = :t",
                                    {{"t", t}})
                                 .toInt() == 1;
        EXPECT_EQ(r.purged.contains(t), present) << t.toStdString();
    }
    EXPECT_TRUE(r.purged.contains("producto"));
    EXPECT_EQ(count(db(), "banco"), 1);
    EXPECT_EQ(count(db(), "cliente"), 0);
    EXPECT_EQ(scalar(db(), "SELECT count(*) FROM tipousu WHERE deleted = 1").toInt(), 1);
    // Codes 1 and 2 were given out and 2 was purged. The highest code left in the table is 1, yet
    // the next must be 3, so purged codes have to be remembered outside the rows.
    EXPECT_EQ(addBank("TRES"), 3);
    WriteTxn txn(db());
    // The same with a table left empty: client 1 is gone and the next code is 2, not 1.
    EXPECT_EQ(nextCode(db(), "cliente", "cod_cliente"), 2);
}

TEST_F(MaintenanceTest, BusyDatabaseIsLeftUnpurgedAndTheBackupStillRuns) {
    markDeleted(db(), "banco", "cod_banc", addBank("UNO"));
    auto other = second();
    // Holds the write lock from another connection until the commit below. Readers are still let
    // in, which is why the backup can go on while the purge can't.
    WriteTxn lock(other->db());
    // The second argument keeps the wait for the lock short, so the refusal comes quickly.
    const auto refused = Maintenance::regenerar(dir.path(), 100);
    EXPECT_FALSE(refused.done);
    EXPECT_TRUE(refused.inUse);
    EXPECT_TRUE(refused.purged.isEmpty());
    // `exitMaintenance` is given only the data folder; the destination comes from this global.
    G().setText("DESTCOPIA", destination());
    FrmBackup::exitMaintenance(dir.path(), 100);
    lock.commit();
    // The marked row is still there: a refused purge leaves the table as it was.
    EXPECT_EQ(count(db(), "banco"), 1);
    EXPECT_TRUE(QFileInfo::exists(today() + "/BD/basedatos.db"));
    // The purge left for a later exit is told.
    ASSERT_EQ(msgs->shown.size(), 1);
    EXPECT_EQ(msgs->shown[0].text, refused.told());
    EXPECT_TRUE(msgs->shown[0].text.startsWith(
        "No se han eliminado definitivamente los registros borrados: otro puesto de trabajo"));
    msgs->shown.clear();

    // A backup that fails is told.
    G().setText("DESTCOPIA", destination() + "no existe/");
    FrmBackup::exitMaintenance(dir.path());
    ASSERT_EQ(msgs->shown.size(), 1);
    EXPECT_TRUE(msgs->shown[0].text.startsWith("No se ha podido hacer la copia de seguridad"));
}

TEST_F(MaintenanceTest, ThePurgeWaitsForAnotherWorkstationAsASaveDoes) {
    ASSERT_TRUE(saverRegistered);
    G().setText("DESTCOPIA", destination());
    const QString stop = dir.filePath("parar");
    // The deleted rows left in a database.
    auto deleted = [](QSqlDatabase d) {
        int n = 0;
        for (const QString& t : Maintenance::purgedTables())
            n += scalar(d, QStringLiteral("SELECT count(*) FROM %1 WHERE deleted = 1").arg(t))
                     .toInt();
        return n;
    };
    for (int exit = 0; exit < 10; ++exit) {
        SCOPED_TRACE(exit);
        addBank("QUEDA");
        // A deleted row in every table the purge goes through.
        for (const QString& t : Maintenance::purgedTables()) {
            // A table that refuses a row giving nothing but `deleted` is passed over and adds
            // nothing to this round.
            try {
                run(db(), QStringLiteral("INSERT INTO %1 (deleted) VALUES (1)").arg(t));
            } catch (const StoreError&) {
            }
        }
        // The file left by the round before would stop the new child before its first save.
        QFile::remove(stop);
        auto other = velmor::test::startChild("guardar", {dir.path(), stop});
        // Waits until the child has saved once, so the purge meets a writer at work. The check on
        // its state ends the wait if the child dies without printing.
        while (!other->canReadLine() && other->state() == QProcess::Running)
            other->waitForReadyRead(1000);
        FrmBackup::exitMaintenance(dir.path());
        // Creating the file is the signal to stop. The temporary object closes it at once, and the
        // child looks only for its existence.
        QFile(stop).open(QIODevice::WriteOnly);
        ASSERT_TRUE(other->waitForFinished(30000));
        EXPECT_EQ(other->exitCode(), 0) << other->readAll().toStdString();
        EXPECT_EQ(deleted(db()), 0);
        // The copy holds the purged database.
        QSqlDatabase copy = QSqlDatabase::addDatabase("QSQLITE", "copia");
        copy.setDatabaseName(today() + "/BD/basedatos.db");
        ASSERT_TRUE(copy.open());
        EXPECT_EQ(deleted(copy), 0);
        copy.close();
        // The handle is let go before the connection is removed; Qt warns when a connection is
        // removed while still in use.
        copy = QSqlDatabase();
        QSqlDatabase::removeDatabase("copia");
        EXPECT_EQ(msgs->texts(), QStringList());
        // Live rows must outlast the purges: one "QUEDA" is added per round, so the round with
        // `exit` at 3 expects 4.
        EXPECT_EQ(scalar(db(), "SELECT count(*) FROM banco WHERE nombre = 'QUEDA'").toInt(),
                  exit + 1);
    }
}

TEST_F(MaintenanceTest, BackupScreenStoresTheChosenFolder) {
    run(libres(), "UPDATE contenedor SET backup = '/copias/'");
    FrmBackup f(nullptr);
    f.show();
    auto d = velmor::test::drive(&f);
    auto* box = d.find<QLineEdit>("txtDirectorio");
    EXPECT_EQ(box->text(), "/copias/");
    EXPECT_TRUE(box->isReadOnly());
    // The box is read-only, so a click on it passes the focus to the button that leaves the
    // screen.
    d.click("txtDirectorio");
    EXPECT_EQ(f.focusWidget(), d.find("cmdVolver"));

    // A single answer is queued, so the second double click below gets none and counts as a
    // cancel.
    platform.folderAnswers = {"/media/usb/copias"};
    d.doubleClick("txtDirectorio");
    // The folder is stored with a separator at its end, though the answer had none.
    EXPECT_EQ(box->text(), "/media/usb/copias/");
    EXPECT_EQ(scalar(libres(), "SELECT backup FROM contenedor").toString(), "/media/usb/copias/");
    d.doubleClick("txtDirectorio"); // cancelled: the folder stays
    EXPECT_EQ(platform.calls, QStringList({"chooseFolder", "chooseFolder"}));
    EXPECT_EQ(box->text(), "/media/usb/copias/");
    d.click("cmdVolver");
    EXPECT_EQ(G().text("DESTCOPIA"), "/media/usb/copias/");

    // With no folder stored, leaving the screen settles on the home folder, both in the settings
    // and in the global.
    run(libres(), "UPDATE contenedor SET backup = ''");
    FrmBackup g(nullptr);
    g.show();
    velmor::test::drive(&g).click("cmdVolver");
    const QString home = QDir::homePath() + "/";
    EXPECT_EQ(scalar(libres(), "SELECT backup FROM contenedor").toString(), home);
    EXPECT_EQ(G().text("DESTCOPIA"), home);
    EXPECT_EQ(Maintenance::dayFolderName(QDate(2024, 3, 5)), "05-03-2024");
}

TEST_F(MaintenanceTest, ADatabaseLeftMidSaveIsCopiedAsItsLastCommittedState) {
    // A data folder whose writer died in the middle of a save: part of the save already in the
    // database file, and the journal that undoes it beside it.
    QTemporaryDir crashed;
    const QString file = QDir(crashed.path()).filePath("BD/basedatos.db");
    QDir().mkpath(QFileInfo(file).path());
    QTemporaryDir live;
    const QString liveFile = QDir(live.path()).filePath("basedatos.db");
    {
        QSqlDatabase w = QSqlDatabase::addDatabase("QSQLITE", "a-medias");
        w.setDatabaseName(liveFile);
        ASSERT_TRUE(w.open());
        run(w, "CREATE TABLE t (id INTEGER PRIMARY KEY, v TEXT)");
        {
            // These 500 rows of 200 letters "a" are the committed state that the backup must bring
            // back.
            WriteTxn txn(w);
            for (int i = 0; i < 500; ++i)
                run(w, "INSERT INTO t (v) VALUES (:v)", {{"v", QString(200, 'a')}});
            txn.commit();
        }
        run(w, "PRAGMA cache_size = 2"); // the save spills into the file before it commits
        WriteTxn txn(w);
        // 500 rows of 300 characters are far more than two cached pages hold, so changed pages
        // reach the file while the transaction is still open.
        run(w, "UPDATE t SET v = :v", {{"v", QString(300, 'b')}});
        ASSERT_TRUE(QFileInfo::exists(liveFile + "-journal"));
        // Both files are copied while the transaction is open. Once it ends, the journal no longer
        // describes a save cut short.
        ASSERT_TRUE(QFile::copy(liveFile, file));
        ASSERT_TRUE(QFile::copy(liveFile + "-journal", file + "-journal"));
    }
    QSqlDatabase::removeDatabase("a-medias");
    // The file alone holds part of the save.
    ASSERT_TRUE(QFile::copy(file, QDir(live.path()).filePath("solo.db")));
    {
        // SQLite looks for a journal named after the database file. Under the name "solo.db" there
        // is none, so nothing is rolled back and the half-written state can be seen.
        QSqlDatabase alone = QSqlDatabase::addDatabase("QSQLITE", "solo");
        alone.setDatabaseName(QDir(live.path()).filePath("solo.db"));
        ASSERT_TRUE(alone.open());
        // Fewer than 500 old values proves that the save really spilled; otherwise the test could
        // pass with nothing to recover.
        EXPECT_LT(scalar(alone, "SELECT count(*) FROM t WHERE v = :v", {{"v", QString(200, 'a')}})
                      .toInt(),
                  500);
    }
    QSqlDatabase::removeDatabase("solo");

    const auto r = Maintenance::backup(crashed.path(), destination(), QDate(2024, 3, 5));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    // The copy must stand by itself, already rolled back, with no journal needed beside it.
    EXPECT_FALSE(QFileInfo::exists(r.dayFolder + "/BD/basedatos.db-journal"));
    QSqlDatabase c = QSqlDatabase::addDatabase("QSQLITE", "copia");
    c.setDatabaseName(r.dayFolder + "/BD/basedatos.db");
    ASSERT_TRUE(c.open());
    EXPECT_EQ(scalar(c, "PRAGMA integrity_check").toString(), "ok");
    EXPECT_EQ(scalar(c, "SELECT count(*) FROM t WHERE v = :v", {{"v", QString(200, 'a')}}).toInt(),
              500);
    c.close();
    c = QSqlDatabase();
    QSqlDatabase::removeDatabase("copia");
}
