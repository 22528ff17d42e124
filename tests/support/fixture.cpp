/*
 * Gives each database test a temporary folder, a store opened on it and made current, reset
 * globals and a message script for the screen driver. TearDown withdraws the script and the store
 * from their global places before destroying them. The other fixture methods work on that store:
 * they add or log in a user, hold a lock from a second connection, or collect the SQL that runs.
 */
#include "support/fixture.h"

#include "core/access.h"
#include "core/clock.h"
#include "core/credentials.h"
#include "ui/screenregistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <sqlite3.h>

namespace velmor::test {

void DataFolderTest::SetUp() {
    ASSERT_TRUE(dir.isValid());
    store = Store::open(dir.path(), 2000);
    Store::setCurrent(store.get());
    // The reset comes before the start-up values, since the other way round it would wipe them.
    G().resetAll();
    G().computeStartupValues(Clock::today(), dir.path(), platform.workstation());
    msgs = std::make_unique<Msg::Script>();
    ScreenDriver::setScript(msgs.get());
    static bool registered = false;
    if (!registered) {
        Screens::registerAll();
        registered = true;
    }
    // Pictures are looked up under the current folder first: run in the source tree.
    QDir::setCurrent(VELMOR_SOURCE_DIR);
}

void DataFolderTest::TearDown() {
    // Deferred deletes and queued calls run now, while the store and the script they may use still
    // exist.
    settle();
    ScreenDriver::setScript(nullptr);
    msgs.reset();
    Store::setCurrent(nullptr);
    store.reset();
}

void DataFolderTest::loginAs(qint64 userCode, const QString& name) {
    G().setNum("usu", userCode);
    G().setText("nombrex", name);
    acceso(db(), userCode);
}

qint64 DataFolderTest::userWithout(const QList<int>& withheld, const QString& name) {
    Row type{{"tipo", "SIN " + name}};
    // Columns count from per1: with {3} withheld, per3 is false and the others are true.
    for (int i = 1; i <= permissionCount; ++i)
        type.insert(QStringLiteral("per%1").arg(i), !withheld.contains(i));
    const qint64 t = insertRow(db(), "tipousu", type);
    const qint64 code = scalar(db(), "SELECT max(cod_dep) + 1 FROM usuarios").toLongLong();
    insertRow(db(), "usuarios", {{"cod_dep", code}, {"nombre", encript1(name)}, {"cod_tip", t}});
    return code;
}

std::unique_ptr<Store> DataFolderTest::second() const { return Store::open(dir.path(), 2000); }

DataFolderTest::LockHeld::LockHeld(Store& mine, std::unique_ptr<Store> other)
    : mine_(&mine), other_(std::move(other)) {
    mine_->setBusyTimeout(50);
}

DataFolderTest::LockHeld::~LockHeld() {
    // A moved-from lock has an empty other_, so the rollback and the return to the timeout of
    // SetUp run once, from the last owner.
    if (!other_) return;
    QSqlQuery(other_->db()).exec("ROLLBACK");
    mine_->setBusyTimeout(2000);
}

DataFolderTest::LockHeld DataFolderTest::lockedByAnother(const char* begin) const {
    auto other = second();
    QSqlQuery q(other->db());
    EXPECT_TRUE(q.exec(begin)) << q.lastError().text().toStdString();
    return LockHeld(*store, std::move(other));
}

namespace {
int traced(unsigned, void* out, void* statement, void*) {
    // SQLite allocates the expanded text, so it is freed here once copied; it is null when memory
    // runs out.
    char* sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(statement));
    if (sql) static_cast<QStringList*>(out)->append(QString::fromUtf8(sql));
    sqlite3_free(sql);
    return 0;
}
} // namespace

QStringList DataFolderTest::statementsDuring(const std::function<void()>& f) const {
    QStringList out;
    sqlite3* h = handleOf(db());
    sqlite3_trace_v2(h, SQLITE_TRACE_STMT, &traced, &out);
    f();
    // The trace ends here because it holds the address of `out`, a local of this call.
    sqlite3_trace_v2(h, 0, nullptr, nullptr);
    return out;
}

const QString& testLayouts() {
    // Filled on the first call and kept until the process ends. QFile::copy does not overwrite, so
    // for a file name found in both folders the program's layout stays.
    static const QString folder = [] {
        static QTemporaryDir dir;
        for (const QString& from : {QStringLiteral(VELMOR_SOURCE_DIR "/informes"),
                                    QStringLiteral(VELMOR_SOURCE_DIR "/tests/support/informes")}) {
            const QDir src(from);
            for (const QString& f : src.entryList(QDir::Files))
                QFile::copy(src.filePath(f), dir.filePath(f));
        }
        return dir.path();
    }();
    return folder;
}

QString tablesText(QSqlDatabase db, const QStringList& tables) {
    QString out;
    for (const QString& t : tables)
        for (const Row& r : rows(db, QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(t))) {
            QStringList f;
            for (auto it = r.begin(); it != r.end(); ++it)
                f << it.key() + "=" + it.value().toString();
            out += t + ":" + f.join(",") + "\n";
        }
    return out;
}

void settle() {
    for (int i = 0; i < 3; ++i) {
        // processEvents alone can leave deferred deletes waiting, so they are sent by name;
        // further rounds catch what earlier ones posted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

void typeSearch(QWidget* screen, const QString& text) {
    auto* box = screen->findChild<QLineEdit*>("txtBuscar");
    ASSERT_NE(box, nullptr);
    box->setText(text);
    flushSearches(screen);
}

} // namespace velmor::test
