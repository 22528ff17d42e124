#include "core/store.h"
#include "support/fixture.h"

#include <QFile>
#include <QSet>
#include <thread>

using namespace velmor;
using velmor::test::DataFolderTest;

class StoreTest : public DataFolderTest {};

TEST_F(StoreTest, FirstStartCreatesBothDatabasesAndSecondChangesNothing) {
    EXPECT_TRUE(QFile::exists(dir.filePath("BD/basedatos.db")));
    EXPECT_TRUE(QFile::exists(dir.filePath("Tablas Libres/tablaslibres.db")));
    for (const char* sub : {"Logo", "Imagenes"})
        EXPECT_TRUE(QDir(dir.filePath(sub)).exists());
    EXPECT_EQ(scalar(db(), "SELECT count(*) FROM usuarios").toInt(), 1);
    EXPECT_EQ(scalar(db(), "SELECT count(*) FROM tipousu").toInt(), 1);
    const int version = scalar(db(), "PRAGMA user_version").toInt();
    store.reset();
    store = Store::open(dir.path());
    Store::setCurrent(store.get());
    EXPECT_EQ(scalar(db(), "SELECT count(*) FROM usuarios").toInt(), 1);
    EXPECT_EQ(scalar(db(), "PRAGMA user_version").toInt(), version);
    EXPECT_EQ(scalar(db(), "PRAGMA journal_mode").toString(), "delete");
}

TEST_F(StoreTest, TextsAreStoredTrimmedAndNeverNull) {
    WriteTxn t(db());
    insertRow(db(), "tipousu", {{"tipo", "  TALLER  "}});
    insertRow(db(), "tipousu", {{"tipo", QVariant()}});
    insertRow(db(), "tipousu", {{"tipo", QString()}}); // an empty box
    insertRow(db(), "tipousu", {{"tipo", QString("   ")}});
    updateRow(db(), "tipousu", "cod_usu", 1, {{"tipo", QString()}});
    t.commit();
    EXPECT_EQ(scalar(db(), "SELECT count(*) FROM tipousu WHERE tipo = 'TALLER'").toInt(), 1);
    EXPECT_EQ(scalar(db(), "SELECT count(*) FROM tipousu WHERE tipo IS NULL").toInt(), 0);
}

TEST_F(StoreTest, NumberingCountsDeletedRowsAndNeverReusesPurgedCodes) {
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
        markDeleted(db(), "usuarios", "cod_dep", 3);
        t.commit();
    }
    EXPECT_EQ(add(), 4);
    run(db(), "DELETE FROM usuarios WHERE cod_dep >= 3"); // a purge
    EXPECT_EQ(add(), 5);
}

TEST_F(StoreTest, RolledBackNumberingConsumesNoCode) {
    {
        WriteTxn t(db());
        nextCode(db(), "usuarios", "cod_dep");
    }
    WriteTxn t(db());
    EXPECT_EQ(nextCode(db(), "usuarios", "cod_dep"), 2);
}

TEST_F(StoreTest, TwoWorkstationsSavingAtOnceNeverShareACode) {
    constexpr int perWorker = 40;
    auto worker = [this](int) {
        auto s = Store::open(dir.path(), 20000);
        for (int i = 0; i < perWorker; ++i) {
            WriteTxn t(s->db());
            const qint64 c = nextCode(s->db(), "usuarios", "cod_dep");
            insertRow(s->db(), "usuarios", {{"cod_dep", c}, {"nombre", "W"}, {"cod_tip", 1}});
            t.commit();
        }
    };
    std::thread a(worker, 1), b(worker, 2);
    a.join();
    b.join();
    EXPECT_EQ(scalar(db(), "SELECT count(DISTINCT cod_dep) FROM usuarios").toInt(),
              1 + 2 * perWorker);
}

TEST_F(StoreTest, PrefixSearchIsExactCaseSensitiveAndLiteral) {
    WriteTxn t(db());
    for (const char* n : {"GARAJE", "GALA", "AGACHE", "ga", "G%X", "GZ", "G_Y"})
        insertRow(db(), "tipousu", {{"tipo", n}});
    t.commit();
    auto find = [&](const QString& p) {
        QStringList out;
        for (const Row& r : rows(db(),
                                 "SELECT tipo FROM tipousu WHERE tipo >= :p AND tipo < :pe "
                                 "ORDER BY tipo",
                                 {{"p", p}, {"pe", prefixEnd(p)}}))
            out << r.value("tipo").toString();
        return out;
    };
    EXPECT_EQ(find("GA"), QStringList({"GALA", "GARAJE"}));
    EXPECT_EQ(find("G%"), QStringList({"G%X"}));
    EXPECT_EQ(find("G_"), QStringList({"G_Y"}));
    const QString plan = rows(db(),
                              "EXPLAIN QUERY PLAN SELECT tipo FROM tipousu WHERE tipo >= "
                              ":p AND tipo < :pe",
                              {{"p", "GA"}, {"pe", prefixEnd("GA")}})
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
    f.write(QByteArray(4096, 'x'));
    f.close();
    try {
        Store::open(d.path());
        FAIL() << "a foreign file opened as a database";
    } catch (const StoreError& e) {
        EXPECT_TRUE(e.message().contains("no es una base de datos")) << e.what();
    }
    try {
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
        run(s->db(), "PRAGMA user_version = 9999");
    }
    EXPECT_THROW(Store::open(d.path()), StoreError);
}
