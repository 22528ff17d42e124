#include "core/store.h"

#include "core/credentials.h"
#include "core/installation.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>
#include <QUuid>
#include <algorithm>
#include <sqlite3.h>
#include <unordered_map>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace velmor {

namespace {

Store* currentStore = nullptr;

// The words for the user of a failure of the engine, by its kind.
QString engineErrorText(int code) {
    switch (code) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_ROWID:
        return QStringLiteral("No se han guardado los datos: ya existe otro registro con la "
                              "misma clave.");
    case SQLITE_CONSTRAINT_NOTNULL:
        return QStringLiteral("No se han guardado los datos: falta un dato obligatorio.");
    default: break;
    }
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_PROTOCOL:
        return QStringLiteral("Los datos están en uso por otro puesto de trabajo y no se han "
                              "podido guardar. Inténtelo de nuevo dentro de unos momentos.");
    case SQLITE_READONLY:
        return QStringLiteral("No se pueden guardar los datos: la base de datos es de solo "
                              "lectura o ya no está en la carpeta de datos. Compruebe los "
                              "permisos de la carpeta de datos.");
    case SQLITE_CONSTRAINT:
        return QStringLiteral("No se han guardado los datos: un dato no cumple las reglas de "
                              "la base de datos.");
    case SQLITE_MISMATCH:
        return QStringLiteral("No se han guardado los datos: un dato no es del tipo que la "
                              "base de datos espera.");
    case SQLITE_FULL:
        return QStringLiteral("No se han podido guardar los datos: el disco de la carpeta de "
                              "datos está lleno.");
    case SQLITE_IOERR:
        return QStringLiteral("No se ha podido leer o escribir la base de datos en el disco. "
                              "Compruebe que la carpeta de datos sigue disponible.");
    case SQLITE_CANTOPEN:
        return QStringLiteral("No se puede abrir el archivo de la base de datos. Compruebe "
                              "que la carpeta de datos sigue disponible.");
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return QStringLiteral("La base de datos está dañada. Restaure la última copia de "
                              "seguridad.");
    case SQLITE_TOOBIG:
        return QStringLiteral("No se han guardado los datos: un dato es demasiado grande para "
                              "la base de datos.");
    case SQLITE_NOLFS:
        return QStringLiteral("El archivo de la base de datos es demasiado grande para este "
                              "sistema.");
    case SQLITE_SCHEMA:
        return QStringLiteral("La estructura de la base de datos ha cambiado mientras se "
                              "usaba. Inténtelo de nuevo.");
    case SQLITE_NOMEM:
        return QStringLiteral("No hay memoria suficiente para completar la operación con la "
                              "base de datos.");
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return QStringLiteral("No hay permiso para usar la base de datos. Compruebe los "
                              "permisos de la carpeta de datos.");
    case SQLITE_INTERRUPT:
    case SQLITE_ABORT:
        return QStringLiteral("La operación con la base de datos se ha interrumpido y no se ha "
                              "completado.");
    default:
        return code > 0 ? QStringLiteral("La base de datos no ha podido completar la "
                                         "operación (error %1).")
                              .arg(code)
                        : QStringLiteral("La base de datos no ha podido completar la "
                                         "operación.");
    }
}

// A failure of a statement of Qt's driver on `db`: the connection's own extended code when it
// is the one the driver reports.
StoreError driverFailure(QSqlDatabase db, const QSqlError& e) {
    bool ok = false;
    const int code = e.nativeErrorCode().toInt(&ok);
    if (sqlite3* h = handleOf(db); h && ok && (sqlite3_extended_errcode(h) & 0xff) == code)
        return StoreError::fromEngine(sqlite3_extended_errcode(h), e.databaseText());
    return StoreError::fromEngine(e);
}

// The named placeholders of a statement (":name"), outside quoted texts and quoted names.
QSet<QString> placeholdersOf(const QString& sql) {
    QSet<QString> out;
    QChar quote;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
            continue;
        }
        if (c == u'\'' || c == u'"' || c == u'`') {
            quote = c;
            continue;
        }
        if (c != u':') continue;
        qsizetype j = i + 1;
        while (j < sql.size() && (sql[j].isLetterOrNumber() || sql[j] == u'_'))
            ++j;
        if (j > i + 1) {
            out.insert(sql.mid(i, j - i));
            i = j - 1;
        }
    }
    return out;
}

// Binds the parameters that the statement names.
void bind(QSqlQuery& q, const QSet<QString>& placeholders, const QVariantMap& params) {
    for (auto it = params.begin(); it != params.end(); ++it) {
        const QString ph = it.key().startsWith(u':') ? it.key() : u':' + it.key();
        if (placeholders.contains(ph)) q.bindValue(ph, it.value());
    }
}

QSqlQuery prepared(QSqlDatabase db, const QString& sql) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql)) throw driverFailure(db, q.lastError());
    return q;
}

// The store's reads and writes run on SQLite's own statements, through the connection's
// handle: the driver caches each row as variants and converts every text to UTF-16 inside
// SQLite before it is copied out, which costs more than a short read itself. Values and
// bindings are those of the driver: INTEGER as qlonglong, REAL as double, TEXT as QString,
// BLOB as QByteArray, NULL as a null QString; a null or invalid value binds NULL.
StoreError sqliteError(sqlite3* h) {
    return StoreError::fromEngine(sqlite3_extended_errcode(h),
                                  QString::fromUtf8(sqlite3_errmsg(h)));
}

bool nullValue(const QVariant& v) {
    if (v.isNull()) return true;
    switch (v.typeId()) {
    case QMetaType::QString: return v.toString().isNull();
    case QMetaType::QByteArray: return v.toByteArray().isNull();
    case QMetaType::QDate: return !v.toDate().isValid();
    case QMetaType::QDateTime: return !v.toDateTime().isValid();
    case QMetaType::QTime: return !v.toTime().isValid();
    default: return false;
    }
}

int bindValue(sqlite3_stmt* st, int i, const QVariant& v) {
    if (nullValue(v)) return sqlite3_bind_null(st, i);
    switch (v.typeId()) {
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        return sqlite3_bind_blob(st, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
    }
    case QMetaType::Int:
    case QMetaType::Bool: return sqlite3_bind_int(st, i, v.toInt());
    case QMetaType::Double: return sqlite3_bind_double(st, i, v.toDouble());
    case QMetaType::UInt:
    case QMetaType::LongLong: return sqlite3_bind_int64(st, i, v.toLongLong());
    case QMetaType::QDateTime: return bindValue(st, i, v.toDateTime().toString(Qt::ISODateWithMs));
    case QMetaType::QTime: return bindValue(st, i, v.toTime().toString(u"hh:mm:ss.zzz"));
    default: {
        const QString t = v.toString();
        return sqlite3_bind_text16(st, i, t.utf16(), int(t.size() * sizeof(QChar)),
                                   SQLITE_TRANSIENT);
    }
    }
}

QVariant columnValue(sqlite3_stmt* st, int i) {
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_INTEGER: return QVariant(qlonglong(sqlite3_column_int64(st, i)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(st, i));
    case SQLITE_NULL: return QVariant(QMetaType::fromType<QString>());
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(st, i)),
                                   sqlite3_column_bytes(st, i)));
    default: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
        return QVariant(QString::fromUtf8(text, sqlite3_column_bytes(st, i)));
    }
    }
}

// The statements of a store's connections, prepared once and kept for the next run of the
// same SQL: parsing and planning a statement costs more than running the short reads a screen
// makes of one record. Only a store's own connections keep statements, and only in the thread
// that opened them; they are finalized before the connection closes. A statement is reset as
// soon as it has been read (a kept statement holds no lock between its runs) and taken out of
// the cache while it runs, so a read made while another one is being read prepares its own.
class StatementCache {
public:
    static StatementCache& instance() {
        static StatementCache cache;
        return cache;
    }
    void keepFor(const QString& connection) {
        QMutexLocker lock(&mutex_);
        connections_[connection].thread = QThread::currentThread();
    }
    void drop(const QString& connection) {
        QMutexLocker lock(&mutex_);
        auto it = connections_.find(connection);
        if (it == connections_.end()) return;
        for (auto& [sql, st] : it->second.kept)
            sqlite3_finalize(st);
        connections_.erase(it);
    }
    // A kept statement of the connection for the SQL, or nullptr; `keeps` tells whether the
    // connection keeps statements here at all.
    sqlite3_stmt* take(const QString& connection, const QString& sql, bool& keeps) {
        QMutexLocker lock(&mutex_);
        auto c = connections_.find(connection);
        keeps = c != connections_.end() && c->second.thread == QThread::currentThread();
        if (!keeps) return nullptr;
        auto it = c->second.kept.find(sql);
        if (it == c->second.kept.end()) return nullptr;
        sqlite3_stmt* st = it->second;
        c->second.kept.erase(it);
        return st;
    }
    // Keeps the statement, or finalizes it when the connection keeps none here.
    void give(const QString& connection, const QString& sql, sqlite3_stmt* st) {
        QMutexLocker lock(&mutex_);
        auto c = connections_.find(connection);
        if (c == connections_.end() || c->second.thread != QThread::currentThread()) {
            sqlite3_finalize(st);
            return;
        }
        auto& kept = c->second.kept;
        if (kept.size() >= 500) {
            for (auto& [s, old] : kept)
                sqlite3_finalize(old);
            kept.clear();
        }
        if (auto old = kept.find(sql); old != kept.end()) sqlite3_finalize(old->second);
        kept.insert_or_assign(sql, st);
    }

private:
    struct Connection {
        QThread* thread = nullptr;
        std::unordered_map<QString, sqlite3_stmt*> kept;
    };
    QMutex mutex_;
    std::unordered_map<QString, Connection> connections_;
};

// One run of a statement whose rows are all read before the call that made it returns:
// kept statements are reused for it, and it is reset and kept again when it goes. A
// parameter that the statement does not name is not bound; one that it names and is not
// given reads NULL.
class Statement {
public:
    Statement(QSqlDatabase db, const QString& sql, const QVariantMap& params)
        : handle_(handleOf(db)), connection_(db.connectionName()), sql_(sql) {
        if (!handle_) throw StoreError(QStringLiteral("La base de datos no está abierta."));
        bool keeps = false;
        st_ = StatementCache::instance().take(connection_, sql, keeps);
        if (!st_) {
            const QByteArray utf8 = sql.toUtf8();
            if (sqlite3_prepare_v3(handle_, utf8.constData(), int(utf8.size()),
                                   keeps ? SQLITE_PREPARE_PERSISTENT : 0, &st_,
                                   nullptr) != SQLITE_OK) {
                const StoreError e = sqliteError(handle_);
                sqlite3_finalize(st_);
                st_ = nullptr;
                throw e;
            }
        }
        for (auto it = params.begin(); it != params.end(); ++it) {
            const QByteArray name =
                (it.key().startsWith(u':') ? it.key() : u':' + it.key()).toUtf8();
            const int i = sqlite3_bind_parameter_index(st_, name.constData());
            if (i > 0 && bindValue(st_, i, it.value()) != SQLITE_OK) {
                const StoreError e = sqliteError(handle_);
                sqlite3_finalize(st_);
                st_ = nullptr;
                throw e;
            }
        }
    }
    ~Statement() {
        if (!st_) return;
        sqlite3_reset(st_);
        sqlite3_clear_bindings(st_);
        StatementCache::instance().give(connection_, sql_, st_);
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // The next row; false at the end. Throws StoreError.
    bool next() {
        const int rc = sqlite3_step(st_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        fail();
        return false;
    }
    // Runs it to its end (a write); gives the rows it changed.
    int finish() {
        while (next()) {
        }
        return sqlite3_changes(handle_);
    }
    sqlite3_stmt* get() const { return st_; }
    sqlite3* handle() const { return handle_; }
    int columns() const { return sqlite3_column_count(st_); }
    QString name(int i) const { return QString::fromUtf8(sqlite3_column_name(st_, i)); }
    QVariant value(int i) const { return columnValue(st_, i); }

private:
    [[noreturn]] void fail() {
        const StoreError e = sqliteError(handle_);
        sqlite3_reset(st_);
        sqlite3_clear_bindings(st_);
        throw e;
    }
    sqlite3* handle_;
    QString connection_, sql_;
    sqlite3_stmt* st_ = nullptr;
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
    if (!q.exec("PRAGMA " + p)) throw driverFailure(db, q.lastError());
}

int newestVersion(const QString& dbKey) {
    const auto list = migrations(dbKey);
    return list.isEmpty() ? 0 : list.last().number;
}

int storedVersion(QSqlDatabase db) { return scalar(db, "PRAGMA user_version").toInt(); }

StoreError newerFile(const QString& file) {
    return StoreError(QStringLiteral("El archivo %1 pertenece a una versión más nueva del "
                                     "programa. Actualice el programa en este puesto.")
                          .arg(QDir::toNativeSeparators(file)));
}

StoreError foreignFile(const QString& file) {
    return StoreError(QStringLiteral("El archivo %1 no es una base de datos válida del "
                                     "programa o está dañado.")
                          .arg(QDir::toNativeSeparators(file)));
}

void refuseNewer(QSqlDatabase db, const QString& dbKey, const QString& file) {
    if (storedVersion(db) > newestVersion(dbKey)) throw newerFile(file);
}

// Opens a database file and checks that it is one, without writing anything to it.
QSqlDatabase openFile(const QString& connection, const QString& file, int busyTimeoutMs) {
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", connection);
    db.setDatabaseName(file);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeoutMs));
    if (!db.open()) throw StoreError::fromEngine(db.lastError());
    QSqlQuery probe(db);
    if (!probe.exec("SELECT count(*) FROM sqlite_master")) throw foreignFile(file);
    probe.finish();
    return db;
}

// A connection of its own, closed and removed when it goes.
class Probe {
public:
    Probe(const QString& file, const QString& options) {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", name_);
        db.setDatabaseName(file);
        db.setConnectOptions(options);
        db.open();
    }
    ~Probe() {
        QSqlDatabase::database(name_, false).close();
        QSqlDatabase::removeDatabase(name_);
    }
    Probe(const Probe&) = delete;
    Probe& operator=(const Probe&) = delete;
    QSqlDatabase db() const { return QSqlDatabase::database(name_, false); }
    // The file under the connection, read through the connection's own descriptor: a file of
    // this process opened and closed beside it would drop the locks that the program's other
    // connections hold on it.
    sqlite3_file* file() const {
        sqlite3_file* f = nullptr;
        sqlite3* h = handleOf(db());
        if (!h || sqlite3_file_control(h, "main", SQLITE_FCNTL_FILE_POINTER, &f) != SQLITE_OK ||
            !f || !f->pMethods)
            return nullptr;
        return f;
    }

private:
    QString name_ = "examen-" + QUuid::createUuid().toString(QUuid::Id128);
};

// Whether the connection reads a database of the program's making, and its version (-1 when
// it reads none).
int versionRead(QSqlDatabase db) {
    if (!db.isOpen()) return -1;
    QSqlQuery q(db);
    if (!q.exec("SELECT count(*) FROM sqlite_master")) return -1;
    q.finish();
    if (!q.exec("PRAGMA user_version") || !q.next()) return -1;
    return q.value(0).toInt();
}

// Looks at a database file as it lies on disk and writes nothing there, neither to the file
// nor to the companion files of its journal or log: refuses an empty or damaged file and one
// of a newer program. False when there is no file yet.
// The file is read by an immutable connection, which takes no lock and reads the file alone.
// A database in write-ahead-log mode (the program never leaves one so) or with a journal
// beside it is judged on a copy of its files: only opening them for work would say what they
// hold, and that rewrites them.
bool inspect(const QString& file, const QString& dbKey) {
    const QFileInfo fi(file);
    if (!fi.exists()) return false;
    if (!fi.isFile() || fi.size() == 0)
        throw StoreError(QStringLiteral("El archivo %1 está vacío o dañado y no es una base de "
                                        "datos que el programa pueda usar. Restaure la última "
                                        "copia de seguridad.")
                             .arg(QDir::toNativeSeparators(file)));
    const QString uri = QUrl::fromLocalFile(fi.absoluteFilePath()).toString(QUrl::FullyEncoded) +
                        QStringLiteral("?mode=ro&immutable=1");
    Probe immutable(uri, QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_OPEN_READONLY"));
    sqlite3_file* f = immutable.file();
    QByteArray header(100, '\0');
    if (!f || fi.size() < 100 || f->pMethods->xRead(f, header.data(), 100, 0) != SQLITE_OK ||
        !header.startsWith(QByteArrayLiteral("SQLite format 3\0")))
        throw foreignFile(file);
    const bool log = header.at(18) == 2 || header.at(19) == 2 || QFileInfo::exists(file + "-wal");
    const bool journal = QFileInfo(file + "-journal").size() > 0;
    int version = -1;
    if (!log && !journal) {
        version = versionRead(immutable.db());
    } else {
        QTemporaryDir copy;
        const QString copied = QDir(copy.path()).filePath("copia.db");
        QFile out(copied);
        bool ok = copy.isValid() && out.open(QIODevice::WriteOnly);
        QByteArray chunk(1 << 20, Qt::Uninitialized);
        for (qint64 at = 0; ok && at < fi.size(); at += chunk.size()) {
            const int n = int(std::min<qint64>(chunk.size(), fi.size() - at));
            ok = f->pMethods->xRead(f, chunk.data(), n, at) == SQLITE_OK &&
                 out.write(chunk.constData(), n) == n;
        }
        out.close();
        for (const char* companion : {"-wal", "-journal"})
            if (ok && QFileInfo::exists(file + companion))
                ok = QFile::copy(file + companion, copied + companion);
        if (!ok)
            throw StoreError(QStringLiteral("No se ha podido leer el archivo %1.")
                                 .arg(QDir::toNativeSeparators(file)));
        Probe onCopy(copied, {});
        version = versionRead(onCopy.db());
    }
    if (version < 0) throw foreignFile(file);
    if (version > newestVersion(dbKey)) throw newerFile(file);
    return true;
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

// Puts the finished file `from` at `to`, unless a file stands there already.
bool placeNew(const QString& from, const QString& to) {
    const QByteArray f = QFile::encodeName(from), t = QFile::encodeName(to);
#ifdef Q_OS_LINUX
    if (renameat2(AT_FDCWD, f.constData(), AT_FDCWD, t.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return false;
#endif
#ifdef Q_OS_UNIX
    // A file system that cannot rename without replacing: a second name, then the first goes.
    if (::link(f.constData(), t.constData()) != 0) return false;
    ::unlink(f.constData());
    return true;
#else
    return !QFileInfo::exists(to) && QDir().rename(from, to);
#endif
}

// Makes a missing database with every table, its initial rows and (BASEDATOS) the initial
// account beside its place, and puts it there in one step: the file never stands empty or
// half made, so a file found empty is a damaged one. False when another workstation put its
// own there first (that one is kept).
bool create(const QString& file, const QString& dbKey, bool accounts, int busyTimeoutMs) {
    const QString fresh =
        file + QStringLiteral(".nueva-") + QUuid::createUuid().toString(QUuid::Id128);
    const QString name = QStringLiteral("nueva-") + QUuid::createUuid().toString(QUuid::Id128);
    try {
        {
            QSqlDatabase db = openFile(name, fresh, busyTimeoutMs);
            settle(db, busyTimeoutMs);
            prepare(db, dbKey, file, accounts);
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    } catch (...) {
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
        QFile::remove(fresh);
        QFile::remove(fresh + "-journal");
        throw;
    }
    if (placeNew(fresh, file)) return true;
    QFile::remove(fresh);
    return false;
}

} // namespace

StoreError StoreError::fromEngine(int code, const QString& engineText) {
    // The engine's own words are for whoever looks after the installation.
    qWarning("Velmor: la base de datos informa: %s (código %d)",
             qUtf8Printable(engineText.trimmed()), code);
    // A trigger's refusal (RAISE) speaks with the schema's own words, written for the user.
    StoreError e(code == SQLITE_CONSTRAINT_TRIGGER && !engineText.trimmed().isEmpty()
                     ? engineText.trimmed()
                     : engineErrorText(code));
    e.code_ = code;
    return e;
}

bool StoreError::inUse() const {
    const int kind = code_ & 0xff;
    return kind == SQLITE_BUSY || kind == SQLITE_LOCKED || kind == SQLITE_PROTOCOL;
}

StoreError StoreError::fromEngine(const QSqlError& error) {
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    const QString words = error.databaseText().trimmed();
    return fromEngine(ok ? code : -1, words.isEmpty() ? error.text() : words);
}

sqlite3* handleOf(const QSqlDatabase& db) {
    const QVariant h = db.driver() ? db.driver()->handle() : QVariant();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0) return nullptr;
    return *static_cast<sqlite3* const*>(h.constData());
}

DatabaseStamp stampOf(QSqlDatabase db) {
    DatabaseStamp s;
    sqlite3* h = handleOf(db);
    if (!h) return s;
    s.connection = db.connectionName();
    s.commits = scalar(db, QStringLiteral("PRAGMA data_version")).toLongLong();
    s.changes = sqlite3_total_changes64(h);
    return s;
}

std::unique_ptr<Store> Store::open(const QString& folder, int busyTimeoutMs) {
    const QDir dir(folder);
    const QString dbFile = dir.filePath("BD/basedatos.db");
    const QString libresFile = dir.filePath("Tablas Libres/tablaslibres.db");
    auto unwritable = [](const QString& f) {
        return StoreError(QStringLiteral("No se puede escribir en %1. Compruebe los permisos "
                                         "de la carpeta de datos.")
                              .arg(QDir::toNativeSeparators(f)));
    };
    // Both files are accepted before anything is written in the data folder: a refusal
    // leaves it exactly as it was.
    const bool hadLibres = inspect(libresFile, "tablaslibres");
    const bool hadDb = inspect(dbFile, "basedatos");
    for (const QString& f : {dbFile, libresFile})
        if (QFileInfo(f).exists() && !QFileInfo(f).isWritable()) throw unwritable(f);
    for (const char* sub : {"BD", "Tablas Libres", "Logo", "Imagenes"}) {
        if (!dir.mkpath(sub))
            throw StoreError(QStringLiteral("No se puede crear la carpeta %1 en la carpeta de "
                                            "datos %2. Compruebe que existe y que se puede "
                                            "escribir en ella.")
                                 .arg(sub, QDir::toNativeSeparators(folder)));
    }
    for (const QString& f : {dbFile, libresFile})
        if (!QFileInfo(QFileInfo(f).path()).isWritable()) throw unwritable(f);
    // A missing database is made whole beside its place; one that another workstation put
    // there meanwhile is accepted as any other.
    if (!hadLibres && !create(libresFile, "tablaslibres", false, busyTimeoutMs) &&
        !inspect(libresFile, "tablaslibres"))
        throw unwritable(libresFile);
    if (!hadDb && !create(dbFile, "basedatos", true, busyTimeoutMs) &&
        !inspect(dbFile, "basedatos"))
        throw unwritable(dbFile);

    std::unique_ptr<Store> s(new Store);
    s->folder_ = dir.absolutePath();
    const QString tag = QUuid::createUuid().toString(QUuid::Id128);
    s->dbName_ = "basedatos-" + tag;
    s->libresName_ = "libres-" + tag;
    try {
        QSqlDatabase db = openFile(s->dbName_, dbFile, busyTimeoutMs);
        QSqlDatabase libres = openFile(s->libresName_, libresFile, busyTimeoutMs);
        for (const QString& n : {s->dbName_, s->libresName_})
            StatementCache::instance().keepFor(n);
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
        execute(db_, "BEGIN IMMEDIATE");
    else
        execute(db_, QStringLiteral("SAVEPOINT txn%1").arg(open));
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
    execute(db_,
            level_ == 0 ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE txn%1").arg(level_));
    done_ = true;
    openTxns()[db_.connectionName()] = level_;
}

QSqlQuery run(QSqlDatabase db, const QString& sql, const QVariantMap& params) {
    QSqlQuery q = prepared(db, sql);
    bind(q, placeholdersOf(sql), params);
    if (!q.exec()) throw driverFailure(db, q.lastError());
    return q;
}

int execute(QSqlDatabase db, const QString& sql, const QVariantMap& params) {
    Statement st(db, sql, params);
    return st.finish();
}

Grid grid(QSqlDatabase db, const QString& sql, const QVariantMap& params) {
    Statement st(db, sql, params);
    Grid out;
    const int count = st.columns();
    while (st.next()) {
        if (out.columns.isEmpty())
            for (int i = 0; i < count; ++i)
                out.columns << st.name(i);
        QVector<QVariant> values;
        values.reserve(count);
        for (int i = 0; i < count; ++i)
            values << st.value(i);
        out.rows << std::move(values);
    }
    return out;
}

Rows rows(QSqlDatabase db, const QString& sql, const QVariantMap& params) {
    Statement st(db, sql, params);
    Rows out;
    QStringList names; // read once: a name per value costs more than the value
    while (st.next()) {
        if (names.isEmpty())
            for (int i = 0; i < st.columns(); ++i)
                names << st.name(i);
        Row row;
        for (int i = 0; i < names.size(); ++i)
            row.insert(names[i], st.value(i));
        out.append(row);
    }
    return out;
}

Row first(QSqlDatabase db, const QString& sql, const QVariantMap& params) {
    Statement st(db, sql, params);
    Row row;
    if (st.next())
        for (int i = 0; i < st.columns(); ++i)
            row.insert(st.name(i), st.value(i));
    return row;
}

QVariant scalar(QSqlDatabase db, const QString& sql, const QVariantMap& params) {
    Statement st(db, sql, params);
    return st.next() && st.columns() > 0 ? st.value(0) : QVariant();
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
    st.finish();
    return sqlite3_last_insert_rowid(st.handle());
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
    execute(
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
    execute(db, QStringLiteral("UPDATE %1 SET deleted = 1 WHERE %2 = :key").arg(table, keyColumn),
            {{"key", key}});
}

bool hasTable(QSqlDatabase db, const QString& table) {
    return scalar(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = :n",
                  {{"n", table}})
               .toInt() > 0;
}

TableShape tableShape(QSqlDatabase db, const QString& table) {
    TableShape shape;
    int keys = 0;
    QString key;
    for (const Row& c : rows(db, QStringLiteral("PRAGMA table_info(%1)").arg(table))) {
        const QString name = c.value("name").toString();
        if (name == "deleted") shape.hasDeleted = true;
        if (c.value("pk").toInt() > 0) {
            ++keys;
            if (c.value("type").toString().compare("INTEGER", Qt::CaseInsensitive) == 0) key = name;
        }
    }
    if (keys == 1) shape.codeColumn = key;
    return shape;
}

qint64 deletedRows(QSqlDatabase db, const QString& table) {
    return scalar(db, QStringLiteral("SELECT count(*) FROM %1 WHERE deleted = 1").arg(table))
        .toLongLong();
}

void purgeDeleted(QSqlDatabase db, const QString& table, const QString& codeColumn) {
    if (!codeColumn.isEmpty())
        execute(db,
                QStringLiteral("INSERT INTO numeracion (tabla, ultimo) "
                               "SELECT :t, coalesce(max(%1), 0) FROM %2 WHERE true "
                               "ON CONFLICT(tabla) DO UPDATE SET "
                               "ultimo = max(ultimo, excluded.ultimo)")
                    .arg(codeColumn, table),
                {{"t", table}});
    execute(db, QStringLiteral("DELETE FROM %1 WHERE deleted = 1").arg(table));
}

FileShape fileShape(QSqlDatabase db) {
    FileShape f;
    f.objects = scalar(db, "SELECT count(*) FROM sqlite_master").toLongLong();
    f.pages = scalar(db, "PRAGMA page_count").toLongLong();
    f.pageSize = scalar(db, "PRAGMA page_size").toLongLong();
    return f;
}

qint64 nextCode(QSqlDatabase db, const QString& table, const QString& keyColumn) {
    const qint64 mark =
        scalar(db, "SELECT ultimo FROM numeracion WHERE tabla = :t", {{"t", table}}).toLongLong();
    const qint64 highest =
        scalar(db, QStringLiteral("SELECT max(%1) FROM %2").arg(keyColumn, table)).toLongLong();
    const qint64 code = std::max(mark, highest) + 1;
    execute(db,
            "INSERT INTO numeracion (tabla, ultimo) VALUES (:t, :c) "
            "ON CONFLICT(tabla) DO UPDATE SET ultimo = excluded.ultimo",
            {{"t", table}, {"c", code}});
    return code;
}

QVariantMap prefixParams(const QString& name, const QString& typed) {
    const QString prefix = typed.trimmed();
    // SQLite orders texts by their UTF-8 bytes, which is the order of their code points: the
    // first text after every text that begins with the prefix is the prefix with its last
    // code point moved to the next (past the surrogates), a last U+10FFFF dropped first.
    QList<uint> points = prefix.toUcs4();
    QVariant end = QByteArray(1, '\0');
    while (!points.isEmpty()) {
        const uint c = points.last();
        if (c < 0x10FFFF) {
            points.last() = c == 0xD7FF ? 0xE000 : c + 1;
            end = QString::fromUcs4(reinterpret_cast<const char32_t*>(points.constData()),
                                    points.size());
            break;
        }
        points.removeLast();
    }
    return {{name, prefix}, {name + QStringLiteral("_end"), end}};
}

QString prefixOn(const QString& column, const QString& name) {
    return QStringLiteral("(%1 >= :%2 AND %1 < :%2_end)").arg(column, name);
}

} // namespace velmor
