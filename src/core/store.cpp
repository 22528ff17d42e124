#include "core/store.h"

#include "core/credentials.h"
#include "core/installation.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlRecord>
#include <QThread>
#include <QUuid>
#include <algorithm>
#include <optional>
#include <unordered_map>

namespace velmor {

namespace {

Store* currentStore = nullptr;

QString errorText(const QSqlError& e) {
    QString t = e.databaseText().trimmed();
    if (t.isEmpty()) t = e.text().trimmed();
    if (t.contains("database is locked") || t.contains("database table is locked"))
        return QStringLiteral("Los datos están en uso por otro puesto de trabajo y no se han "
                              "podido guardar. Inténtelo de nuevo dentro de unos momentos.");
    if (t.contains("readonly") || t.contains("read-only") || t.contains("read only"))
        return QStringLiteral("No se pueden guardar los datos: la base de datos es de solo "
                              "lectura (%1).")
            .arg(t);
    return t;
}

// Binds the parameters that the statement names; gives the placeholders bound.
QStringList bind(QSqlQuery& q, const QString& sql, const QVariantMap& params) {
    QStringList bound;
    for (auto it = params.begin(); it != params.end(); ++it) {
        const QString ph = it.key().startsWith(':') ? it.key() : ':' + it.key();
        if (sql.contains(ph)) {
            q.bindValue(ph, it.value());
            bound << ph;
        }
    }
    return bound;
}

QSqlQuery prepared(QSqlDatabase db, const QString& sql) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql)) throw StoreError(errorText(q.lastError()));
    return q;
}

// The statements of a store's connections, prepared once and kept for the next run of the
// same SQL: parsing and planning a statement costs more than running the short reads a screen
// makes of one record. Only a store's own connections keep statements, and only in the thread
// that opened them; they are dropped before the connection closes. A statement is reset as
// soon as it has been read (a kept statement holds no lock between its runs) and taken out of
// the cache while it runs, so a read made while another one is being read prepares its own.
class StatementCache {
public:
    struct Kept {
        QSqlQuery query;
        QStringList bound; // the placeholders bound at its last run
    };

    static StatementCache& instance() {
        static StatementCache cache;
        return cache;
    }
    void keepFor(const QString& connection) {
        QMutexLocker lock(&mutex_);
        connections_[connection].thread = QThread::currentThread();
    }
    void drop(const QString& connection) {
        std::unordered_map<QString, Kept> gone;
        {
            QMutexLocker lock(&mutex_);
            auto it = connections_.find(connection);
            if (it == connections_.end()) return;
            gone.swap(it->second.kept);
            connections_.erase(it);
        }
    }
    // Whether statements of the connection are kept here (in this thread).
    bool keeps(const QString& connection) {
        QMutexLocker lock(&mutex_);
        auto it = connections_.find(connection);
        return it != connections_.end() && it->second.thread == QThread::currentThread();
    }
    std::optional<Kept> take(const QString& connection, const QString& sql) {
        QMutexLocker lock(&mutex_);
        auto c = connections_.find(connection);
        if (c == connections_.end() || c->second.thread != QThread::currentThread()) return {};
        auto it = c->second.kept.find(sql);
        if (it == c->second.kept.end()) return {};
        std::optional<Kept> k(std::move(it->second));
        c->second.kept.erase(it);
        return k;
    }
    void give(const QString& connection, const QString& sql, Kept k) {
        std::unordered_map<QString, Kept> gone; // released outside the lock
        QMutexLocker lock(&mutex_);
        auto c = connections_.find(connection);
        if (c == connections_.end() || c->second.thread != QThread::currentThread()) return;
        // SQL built from a program's names is a bounded set; far more means it is not.
        if (c->second.kept.size() >= 500) gone.swap(c->second.kept);
        c->second.kept.insert_or_assign(sql, std::move(k));
    }

private:
    struct Connection {
        QThread* thread = nullptr;
        std::unordered_map<QString, Kept> kept;
    };
    QMutex mutex_;
    std::unordered_map<QString, Connection> connections_;
};

// One run of a statement whose results are all read before the call that made it returns:
// kept statements are reused for it, and it is reset and kept again when it goes.
class Statement {
public:
    Statement(QSqlDatabase db, const QString& sql, const QVariantMap& params)
        : connection_(db.connectionName()), sql_(sql) {
        StatementCache& cache = StatementCache::instance();
        keep_ = cache.keeps(connection_);
        if (keep_) {
            if (auto k = cache.take(connection_, sql)) {
                kept_ = std::move(*k);
                const QStringList bound = bind(kept_.query, sql, params);
                // A placeholder bound at the last run and not now reads NULL, as in a new one.
                for (const QString& ph : std::as_const(kept_.bound))
                    if (!bound.contains(ph)) kept_.query.bindValue(ph, QVariant());
                if (kept_.query.exec()) return;
                // Another workstation's lock is told as it is; a statement that can no
                // longer run (its connection was reopened) is prepared again.
                if (kept_.query.lastError().databaseText().contains("locked")) {
                    keep_ = false;
                    throw StoreError(errorText(kept_.query.lastError()));
                }
            }
        }
        kept_.query = prepared(db, sql);
        kept_.bound = bind(kept_.query, sql, params);
        if (!kept_.query.exec()) {
            keep_ = false;
            throw StoreError(errorText(kept_.query.lastError()));
        }
    }
    ~Statement() {
        kept_.query.finish();
        if (keep_) StatementCache::instance().give(connection_, sql_, std::move(kept_));
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    QSqlQuery& query() { return kept_.query; }

private:
    QString connection_, sql_;
    bool keep_ = false;
    StatementCache::Kept kept_;
};

struct Migration {
    int number;
    QString path;
};

QVector<Migration> migrations(const QString& dbKey) {
    QVector<Migration> list;
    QDirIterator it(":/schema/" + dbKey, {"*.sql"}, QDir::Files);
    static const QRegularExpression num("^(\\d+)_");
    while (it.hasNext()) {
        it.next();
        auto m = num.match(it.fileName());
        if (m.hasMatch()) list.append({m.captured(1).toInt(), it.filePath()});
    }
    std::sort(list.begin(), list.end(),
              [](const Migration& a, const Migration& b) { return a.number < b.number; });
    return list;
}

// Splits a migration file into statements: a statement ends with ';' at the end of a line
// (triggers, which contain ';' inside, end with "END;").
QStringList statements(const QString& sql) {
    QStringList out;
    QString cur;
    bool inTrigger = false;
    for (const QString& rawLine : sql.split('\n')) {
        QString line = rawLine;
        if (line.trimmed().startsWith("--")) continue;
        cur += line + '\n';
        const QString t = line.trimmed().toUpper();
        if (t.startsWith("CREATE TRIGGER")) inTrigger = true;
        if (t.endsWith(';') && (!inTrigger || t == "END;")) {
            if (!cur.trimmed().isEmpty()) out << cur.trimmed();
            cur.clear();
            inTrigger = false;
        }
    }
    if (!cur.trimmed().isEmpty()) out << cur.trimmed();
    return out;
}

void pragma(QSqlDatabase db, const QString& p) {
    QSqlQuery q(db);
    if (!q.exec("PRAGMA " + p)) throw StoreError(errorText(q.lastError()));
}

int newestVersion(const QString& dbKey) {
    const auto list = migrations(dbKey);
    return list.isEmpty() ? 0 : list.last().number;
}

int storedVersion(QSqlDatabase db) { return scalar(db, "PRAGMA user_version").toInt(); }

void refuseNewer(QSqlDatabase db, const QString& dbKey, const QString& file) {
    if (storedVersion(db) > newestVersion(dbKey))
        throw StoreError(QStringLiteral("El archivo %1 pertenece a una versión más nueva del "
                                        "programa. Actualice el programa en este puesto.")
                             .arg(QDir::toNativeSeparators(file)));
}

// Opens a database file and checks that it is one, without writing anything to it.
QSqlDatabase openFile(const QString& connection, const QString& file, int busyTimeoutMs) {
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", connection);
    db.setDatabaseName(file);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeoutMs));
    if (!db.open()) throw StoreError(errorText(db.lastError()));
    QSqlQuery probe(db);
    if (!probe.exec("SELECT count(*) FROM sqlite_master"))
        throw StoreError(QStringLiteral("El archivo %1 no es una base de datos válida del "
                                        "programa o está dañado.")
                             .arg(QDir::toNativeSeparators(file)));
    probe.finish();
    return db;
}

// The way every connection works, once its file has been accepted.
void settle(QSqlDatabase db, int busyTimeoutMs) {
    pragma(db, "journal_mode = DELETE");
    pragma(db, "synchronous = FULL");
    pragma(db, "foreign_keys = OFF");
    pragma(db, QStringLiteral("busy_timeout = %1").arg(busyTimeoutMs));
}

bool hasAccount(QSqlDatabase db) { return scalar(db, "SELECT count(*) FROM usuarios").toInt() > 0; }

void seedInitialAccount(QSqlDatabase db) {
    const auto inst = Installation::current();
    const qint64 code = nextCode(db, "usuarios", "cod_dep");
    insertRow(db, "usuarios",
              {{"cod_dep", code},
               {"nombre", encript1(inst.initialUserName.trimmed().toUpper())},
               {"clave", hashPassword(inst.initialPassword.trimmed().toUpper())},
               {"cod_tip", 1}});
}

// Brings a database up to the newest migration, in one transaction: a new database gets every
// table, its initial rows and (BASEDATOS) the initial account, or nothing at all. The version
// is read again under the write lock, so a workstation that started at the same moment finds
// the work done. A database without any account gets the initial one.
void prepare(QSqlDatabase db, const QString& dbKey, const QString& file, bool accounts) {
    const auto list = migrations(dbKey);
    const int newest = list.isEmpty() ? 0 : list.last().number;
    if (storedVersion(db) == newest && (!accounts || hasAccount(db))) return;
    WriteTxn txn(db);
    refuseNewer(db, dbKey, file);
    const int version = storedVersion(db);
    try {
        for (const auto& m : list) {
            if (m.number <= version) continue;
            QFile f(m.path);
            f.open(QIODevice::ReadOnly);
            for (const QString& st : statements(QString::fromUtf8(f.readAll())))
                run(db, st);
        }
        if (version < newest) run(db, QStringLiteral("PRAGMA user_version = %1").arg(newest));
        if (accounts && !hasAccount(db)) seedInitialAccount(db);
        txn.commit();
    } catch (const StoreError& e) {
        throw StoreError(QStringLiteral("No se ha podido preparar la base de datos %1 (%2).")
                             .arg(QDir::toNativeSeparators(file), e.message()));
    }
}

} // namespace

std::unique_ptr<Store> Store::open(const QString& folder, int busyTimeoutMs) {
    const QDir dir(folder);
    for (const char* sub : {"BD", "Tablas Libres", "Logo", "Imagenes"}) {
        if (!dir.mkpath(sub))
            throw StoreError(QStringLiteral("No se puede crear la carpeta %1 en la carpeta de "
                                            "datos %2. Compruebe que existe y que se puede "
                                            "escribir en ella.")
                                 .arg(sub, QDir::toNativeSeparators(folder)));
    }
    const QString dbFile = dir.filePath("BD/basedatos.db");
    const QString libresFile = dir.filePath("Tablas Libres/tablaslibres.db");
    for (const QString& f : {dbFile, libresFile}) {
        QFileInfo fi(f);
        if ((fi.exists() && !fi.isWritable()) || !QFileInfo(fi.path()).isWritable())
            throw StoreError(QStringLiteral("No se puede escribir en %1. Compruebe los permisos "
                                            "de la carpeta de datos.")
                                 .arg(QDir::toNativeSeparators(f)));
    }
    std::unique_ptr<Store> s(new Store);
    s->folder_ = dir.absolutePath();
    const QString tag = QUuid::createUuid().toString(QUuid::Id128);
    s->dbName_ = "basedatos-" + tag;
    s->libresName_ = "libres-" + tag;
    try {
        // Both files are accepted before anything is written to either.
        QSqlDatabase db = openFile(s->dbName_, dbFile, busyTimeoutMs);
        QSqlDatabase libres = openFile(s->libresName_, libresFile, busyTimeoutMs);
        StatementCache::instance().keepFor(s->dbName_);
        StatementCache::instance().keepFor(s->libresName_);
        refuseNewer(libres, "tablaslibres", libresFile);
        refuseNewer(db, "basedatos", dbFile);
        settle(libres, busyTimeoutMs);
        settle(db, busyTimeoutMs);
        prepare(libres, "tablaslibres", libresFile, false);
        prepare(db, "basedatos", dbFile, true);
    } catch (...) {
        s->close();
        throw;
    }
    return s;
}

Store::~Store() {
    if (currentStore == this) currentStore = nullptr;
    close();
}

void Store::close() {
    for (const QString& n : {dbName_, libresName_}) {
        StatementCache::instance().drop(n);
        if (n.isEmpty() || !QSqlDatabase::contains(n)) continue;
        {
            QSqlDatabase db = QSqlDatabase::database(n, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(n);
    }
}

void Store::setBusyTimeout(int ms) {
    for (const QString& n : {dbName_, libresName_})
        if (QSqlDatabase::contains(n))
            pragma(QSqlDatabase::database(n, false), QStringLiteral("busy_timeout = %1").arg(ms));
}

QSqlDatabase Store::db() const { return QSqlDatabase::database(dbName_, false); }
QSqlDatabase Store::libres() const { return QSqlDatabase::database(libresName_, false); }
QString Store::path(const QString& relative) const { return QDir(folder_).filePath(relative); }

Store& Store::current() {
    if (!currentStore) throw std::logic_error("no store is open");
    return *currentStore;
}
bool Store::hasCurrent() { return currentStore != nullptr; }
void Store::setCurrent(Store* store) { currentStore = store; }

namespace {
// How many write transactions are open on each connection (by its name).
QHash<QString, int>& openTxns() {
    static QHash<QString, int> open;
    return open;
}
} // namespace

WriteTxn::WriteTxn(QSqlDatabase db) : db_(db) {
    const int open = openTxns().value(db_.connectionName());
    if (open == 0)
        run(db_, "BEGIN IMMEDIATE");
    else
        run(db_, QStringLiteral("SAVEPOINT txn%1").arg(open));
    level_ = open;
    openTxns()[db_.connectionName()] = open + 1;
}

WriteTxn::~WriteTxn() {
    if (!done_) {
        QSqlQuery q(db_);
        if (level_ == 0) {
            q.exec("ROLLBACK");
        } else {
            q.exec(QStringLiteral("ROLLBACK TO txn%1").arg(level_));
            q.exec(QStringLiteral("RELEASE txn%1").arg(level_));
        }
        openTxns()[db_.connectionName()] = level_;
    }
}

void WriteTxn::commit() {
    run(db_, level_ == 0 ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE txn%1").arg(level_));
    done_ = true;
    openTxns()[db_.connectionName()] = level_;
}

QSqlQuery run(QSqlDatabase db, const QString& sql, const QVariantMap& params) {
    QSqlQuery q = prepared(db, sql);
    bind(q, sql, params);
    if (!q.exec()) throw StoreError(errorText(q.lastError()));
    return q;
}

Rows rows(QSqlDatabase db, const QString& sql, const QVariantMap& params) {
    Statement st(db, sql, params);
    QSqlQuery& q = st.query();
    Rows out;
    QStringList names; // read once: a record per row costs more than its values
    while (q.next()) {
        if (names.isEmpty()) {
            const QSqlRecord r = q.record();
            for (int i = 0; i < r.count(); ++i)
                names << r.fieldName(i);
        }
        Row row;
        for (int i = 0; i < names.size(); ++i)
            row.insert(names[i], q.value(i));
        out.append(row);
    }
    return out;
}

Row first(QSqlDatabase db, const QString& sql, const QVariantMap& params) {
    Statement st(db, sql, params);
    QSqlQuery& q = st.query();
    Row row;
    if (q.next()) {
        const QSqlRecord r = q.record();
        for (int i = 0; i < r.count(); ++i)
            row.insert(r.fieldName(i), r.value(i));
    }
    return row;
}

QVariant scalar(QSqlDatabase db, const QString& sql, const QVariantMap& params) {
    Statement st(db, sql, params);
    QSqlQuery& q = st.query();
    return q.next() ? q.value(0) : QVariant();
}

QString cleanText(const QString& s) { return s.trimmed(); }

bool sameRow(const Row& a, const Row& b) {
    if (a.keys() != b.keys()) return false;
    for (auto it = a.begin(); it != a.end(); ++it)
        if (it.value().toString() != b.value(it.key()).toString()) return false;
    return true;
}

namespace {
QVariant storedValue(const QVariant& v) {
    static const QString empty = QStringLiteral("");
    if (!v.isValid() || v.isNull()) return empty;
    if (v.typeId() == QMetaType::QString) {
        // A null text (an empty box) is stored as the empty text, never as NULL.
        const QString t = cleanText(v.toString());
        return t.isNull() ? empty : t;
    }
    if (v.typeId() == QMetaType::QDate) return v.toDate().toString(Qt::ISODate);
    if (v.typeId() == QMetaType::Bool) return v.toBool() ? 1 : 0;
    return v;
}
} // namespace

qint64 insertRow(QSqlDatabase db, const QString& table, const Row& values) {
    QStringList cols, phs;
    QVariantMap params;
    int i = 0;
    for (auto it = values.begin(); it != values.end(); ++it, ++i) {
        cols << it.key();
        phs << QStringLiteral(":v%1").arg(i);
        params.insert(QStringLiteral("v%1").arg(i), storedValue(it.value()));
    }
    Statement st(db,
                 QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                     .arg(table, cols.join(", "), phs.join(", ")),
                 params);
    return st.query().lastInsertId().toLongLong();
}

void updateRow(QSqlDatabase db, const QString& table, const QString& keyColumn, const QVariant& key,
               const Row& values) {
    QStringList sets;
    QVariantMap params{{"key", key}};
    int i = 0;
    for (auto it = values.begin(); it != values.end(); ++it, ++i) {
        if (it.key() == keyColumn) continue;
        sets << QStringLiteral("%1 = :v%2").arg(it.key()).arg(i);
        params.insert(QStringLiteral("v%1").arg(i), storedValue(it.value()));
    }
    if (sets.isEmpty()) return;
    Statement st(
        db,
        QStringLiteral("UPDATE %1 SET %2 WHERE %3 = :key").arg(table, sets.join(", "), keyColumn),
        params);
}

const char* const deletedElsewhereText =
    "El registro ha sido eliminado desde otro puesto de trabajo y no se ha podido guardar.";

void updateLiveRow(QSqlDatabase db, const QString& table, const QString& keyColumn,
                   const QVariant& key, const Row& values) {
    const int live =
        scalar(db,
               QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = :key AND deleted = 0")
                   .arg(table, keyColumn),
               {{"key", key}})
            .toInt();
    if (live == 0) throw StoreError(QString::fromUtf8(deletedElsewhereText));
    updateRow(db, table, keyColumn, key, values);
}

void markDeleted(QSqlDatabase db, const QString& table, const QString& keyColumn,
                 const QVariant& key) {
    run(db, QStringLiteral("UPDATE %1 SET deleted = 1 WHERE %2 = :key").arg(table, keyColumn),
        {{"key", key}});
}

qint64 nextCode(QSqlDatabase db, const QString& table, const QString& keyColumn) {
    const qint64 mark =
        scalar(db, "SELECT ultimo FROM numeracion WHERE tabla = :t", {{"t", table}}).toLongLong();
    const qint64 highest =
        scalar(db, QStringLiteral("SELECT max(%1) FROM %2").arg(keyColumn, table)).toLongLong();
    const qint64 code = std::max(mark, highest) + 1;
    run(db,
        "INSERT INTO numeracion (tabla, ultimo) VALUES (:t, :c) "
        "ON CONFLICT(tabla) DO UPDATE SET ultimo = excluded.ultimo",
        {{"t", table}, {"c", code}});
    return code;
}

QString prefixEnd(const QString& prefix) { return prefix + QChar(0xDBFF) + QChar(0xDFFF); }

} // namespace velmor
