#include "core/maintenance.h"

#include "core/store.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QUuid>

#include <algorithm>
#include <sqlite3.h>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif
#ifdef Q_OS_LINUX
#include <cerrno>
#include <cstdio>
#endif

namespace velmor {

namespace {

// A connection of its own to one database file, closed and removed when it goes.
class Connection {
public:
    Connection(const QString& file, int busyTimeoutMs, bool readOnly = false) {
        name_ = "mantenimiento-" + QUuid::createUuid().toString(QUuid::Id128);
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", name_);
        db.setDatabaseName(file);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1%2")
                                 .arg(busyTimeoutMs)
                                 .arg(readOnly ? ";QSQLITE_OPEN_READONLY" : ""));
        if (!db.open()) error_ = StoreError::fromEngine(db.lastError()).message();
    }
    ~Connection() {
        {
            QSqlDatabase db = QSqlDatabase::database(name_, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(name_);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    QSqlDatabase db() const { return QSqlDatabase::database(name_, false); }
    const QString& error() const { return error_; }

private:
    QString name_;
    QString error_;
};

QString shown(const QString& path) { return QDir::toNativeSeparators(path); }

bool isDatabaseFile(const QFileInfo& f) {
    return f.suffix().compare("db", Qt::CaseInsensitive) == 0;
}
bool isJournal(const QFileInfo& f) {
    const QString n = f.fileName();
    return n.endsWith("-journal") || n.endsWith("-wal") || n.endsWith("-shm");
}

// Copies `bytes` bytes from where `in` stands to `out`.
bool copyBytes(QFile& in, QFile& out, qint64 bytes) {
    constexpr qint64 chunk = 4 << 20;
    QByteArray buffer(int(std::min(chunk, std::max<qint64>(bytes, 1))), Qt::Uninitialized);
    qint64 left = bytes;
    while (left > 0) {
        const qint64 got = in.read(buffer.data(), std::min<qint64>(left, buffer.size()));
        if (got <= 0) return false;
        if (out.write(buffer.constData(), got) != got) return false;
        left -= got;
    }
    return true;
}

// Makes a written file's contents durable before the day folder that holds it is put in place.
bool syncToDisk(QFile& f) {
    if (!f.flush()) return false;
#ifdef Q_OS_UNIX
    return ::fsync(f.handle()) == 0;
#else
    return true;
#endif
}

// Starts writing to the disk what was just written into a file, from `at` for `bytes`, while
// the rest is still being copied; syncToDisk() then waits only for what is left.
void startWriting(QFile& f, qint64 at, qint64 bytes) {
#ifdef Q_OS_LINUX
    ::sync_file_range(f.handle(), at, bytes, SYNC_FILE_RANGE_WRITE);
#else
    Q_UNUSED(f);
    Q_UNUSED(at);
    Q_UNUSED(bytes);
#endif
}

// Makes the names written in a folder durable.
void syncFolder(const QString& path) {
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
#else
    Q_UNUSED(path);
#endif
}

// Copies a file that is not a database, to the disk.
bool copyFile(const QString& source, const QString& target) {
    QFile in(source), out(target);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return copyBytes(in, out, in.size()) && syncToDisk(out);
}

// The fields of a database file's header that say what the file holds.
struct Header {
    QByteArray bytes;    // the first 100 bytes
    qint64 pageSize = 0; // bytes 16-17 (1: 65536)
    qint64 pages = 0;    // bytes 28-31, the pages in use; 0 when the count is stale (an old
                         // writer left it, and the file's size says it)
    bool valid() const { return bytes.size() == 100 && bytes.startsWith("SQLite format 3"); }
};
Header headerOf(const QByteArray& bytes) {
    Header h;
    h.bytes = bytes;
    if (!h.valid()) return h;
    auto u = [&](int at, int n) {
        qint64 v = 0;
        for (int i = 0; i < n; ++i)
            v = (v << 8) | quint8(bytes[at + i]);
        return v;
    };
    h.pageSize = u(16, 2) == 1 ? 65536 : u(16, 2);
    if (u(24, 4) == u(92, 4)) h.pages = u(28, 4);
    return h;
}

// The database file under a connection, read through the connection's own descriptor. A file
// of this process opened and closed beside it would drop the connection's locks with it
// (POSIX locks belong to the process and the file, not to the descriptor).
class DatabaseFile {
public:
    explicit DatabaseFile(QSqlDatabase db) {
        sqlite3* handle = handleOf(db);
        if (!handle ||
            sqlite3_file_control(handle, "main", SQLITE_FCNTL_FILE_POINTER, &file_) != SQLITE_OK)
            file_ = nullptr;
        if (file_ && !file_->pMethods) file_ = nullptr;
    }
    bool isOpen() const { return file_ != nullptr; }
    qint64 size() const {
        sqlite3_int64 n = -1;
        if (file_->pMethods->xFileSize(file_, &n) != SQLITE_OK) return -1;
        return n;
    }
    bool read(char* into, qint64 bytes, qint64 at) const {
        return file_->pMethods->xRead(file_, into, int(bytes), at) == SQLITE_OK;
    }

private:
    sqlite3_file* file_ = nullptr;
};

// Writes a consistent copy of a database and checks it.
// The file is copied byte for byte inside a read transaction: its shared lock keeps every
// writer from changing the file until the copy has been read (a writer waits on its busy
// timeout), and a journal left by a writer that died is rolled back before the lock is had,
// so the file holds exactly the last committed state. The journal is not copied: under the
// lock it belongs to no committed state.
QString snapshot(const QString& source, const QString& target, int busyTimeoutMs) {
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        return QStringLiteral("no se puede escribir %1").arg(shown(target));
    Header header;
    qint64 size = 0, pages = 0, tables = 0;
    {
        Connection src(source, busyTimeoutMs);
        if (!src.error().isEmpty())
            return QStringLiteral("no se puede abrir %1 (%2)").arg(shown(source), src.error());
        QSqlDatabase db = src.db();
        try {
            if (!db.transaction()) throw StoreError::fromEngine(db.lastError());
            // The first read takes the shared lock.
            const FileShape shape = fileShape(db);
            tables = shape.objects;
            pages = shape.pages;
            const qint64 pageSize = shape.pageSize;
            const DatabaseFile in(db);
            if (!in.isOpen()) throw StoreError(QStringLiteral("el archivo no se puede leer"));
            size = in.size();
            QByteArray first(100, Qt::Uninitialized);
            if (size >= 100 && in.read(first.data(), 100, 0)) header = headerOf(first);
            // A database that is whole on disk: its header names the pages the connection
            // reads, and the file holds all of them.
            if (!header.valid() || header.pageSize != pageSize ||
                (header.pages != 0 && header.pages != pages) || size < pages * pageSize)
                throw StoreError(QStringLiteral("el archivo no coincide con su cabecera"));
            constexpr qint64 chunk = 4 << 20;
            QByteArray buffer(int(std::min(chunk, size)), Qt::Uninitialized);
            for (qint64 at = 0; at < size; at += buffer.size()) {
                const qint64 n = std::min<qint64>(buffer.size(), size - at);
                if (!in.read(buffer.data(), n, at) || out.write(buffer.constData(), n) != n)
                    throw StoreError(QStringLiteral("no se puede leer o escribir"));
                startWriting(out, at, n);
            }
            db.rollback();
        } catch (const StoreError& e) {
            db.rollback();
            return QStringLiteral("no se puede copiar %1 (%2)").arg(shown(source), e.message());
        }
    }
    if (!syncToDisk(out)) return QStringLiteral("no se puede escribir %1").arg(shown(target));
    out.close();

    // The copy as it now is on disk: the same size and header as the source had under the
    // lock, and a database that opens and reads its schema and page count as the source did.
    QFile written(target);
    const bool same = written.open(QIODevice::ReadOnly) && written.size() == size &&
                      written.read(100) == header.bytes;
    written.close();
    if (!same) return QStringLiteral("la copia de %1 no es válida").arg(shown(source));
    Connection copy(target, busyTimeoutMs, true);
    if (!copy.error().isEmpty())
        return QStringLiteral("no se puede abrir la copia %1 (%2)")
            .arg(shown(target), copy.error());
    try {
        const FileShape copied = fileShape(copy.db());
        if (copied.objects != tables || copied.pages != pages)
            return QStringLiteral("la copia de %1 no es válida").arg(shown(source));
    } catch (const StoreError& e) {
        return QStringLiteral("la copia de %1 no es válida (%2)").arg(shown(source), e.message());
    }
    return {};
}

// Copies a folder's files and subfolders into `target`. The list is taken before anything is
// written, and nothing under `skip` (the backup folder) is copied, so a backup folder chosen
// inside a data folder does not copy itself. Databases are written as checked snapshots.
QString copyFolder(const QString& source, const QString& target, const QString& skip,
                   bool snapshots, int busyTimeoutMs) {
    if (!QDir().mkpath(target)) return QStringLiteral("no se puede crear %1").arg(shown(target));
    const QDir src(source);
    if (!src.exists()) return {};
    // Only a backup folder that lies inside the source folder is left out.
    const QString sourcePrefix = QDir::cleanPath(src.absolutePath()) + '/';
    QString skipPrefix = QDir::cleanPath(QFileInfo(skip).absoluteFilePath()) + '/';
    if (!skipPrefix.startsWith(sourcePrefix)) skipPrefix.clear();
    QList<QFileInfo> files;
    QDirIterator it(source, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo f = it.fileInfo();
        if (!skipPrefix.isEmpty() &&
            (QDir::cleanPath(f.absoluteFilePath()) + '/').startsWith(skipPrefix))
            continue;
        files.append(f);
    }
    for (const QFileInfo& f : files) {
        const QString to = QDir(target).filePath(src.relativeFilePath(f.absoluteFilePath()));
        if (f.isDir()) {
            if (!QDir().mkpath(to)) return QStringLiteral("no se puede crear %1").arg(shown(to));
            continue;
        }
        if (snapshots && isJournal(f)) continue;
        QDir().mkpath(QFileInfo(to).path());
        if (snapshots && isDatabaseFile(f)) {
            const QString e = snapshot(f.absoluteFilePath(), to, busyTimeoutMs);
            if (!e.isEmpty()) return e;
        } else if (!copyFile(f.absoluteFilePath(), to)) {
            return QStringLiteral("no se puede copiar %1").arg(shown(f.absoluteFilePath()));
        }
    }
    for (const QFileInfo& f : files)
        if (f.isDir())
            syncFolder(QDir(target).filePath(src.relativeFilePath(f.absoluteFilePath())));
    syncFolder(target);
    return {};
}

// Names of the folders a backup works with beside the day folder `dd-mm-yyyy`: the copy being
// written, and the earlier copy of the day while the new one takes its place.
QString partialName(const QString& day) { return "." + day + ".parcial"; }
QString asideName(const QString& day) { return "." + day + ".anterior"; }

// What a backup cut short left in the backup folder, whatever its day: a copy half written,
// or an earlier copy put aside, which goes back to its name when no copy took it.
void removeLeftovers(const QDir& base) {
    static const QRegularExpression leftover(
        QStringLiteral("^\\.(\\d\\d-\\d\\d-\\d\\d\\d\\d)\\.(parcial|anterior)$"));
    for (const QString& n : base.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
        const auto m = leftover.match(n);
        if (!m.hasMatch()) continue;
        const QString day = base.absoluteFilePath(m.captured(1));
        const QString path = base.absoluteFilePath(n);
        if (m.captured(2) == QLatin1String("anterior") && !QFileInfo::exists(day) &&
            QDir().rename(path, day))
            continue;
        QDir(path).removeRecursively();
    }
}

// Puts the finished copy `fresh` in the place of `target`. An earlier copy there stays
// reachable by its name until the new one has it: both are exchanged in one step, and the
// earlier one, now under the name `fresh`, is removed.
bool putInPlace(const QString& fresh, const QString& target, const QString& aside) {
    if (!QFileInfo::exists(target)) return QDir().rename(fresh, target);
#ifdef Q_OS_LINUX
    if (renameat2(AT_FDCWD, QFile::encodeName(fresh).constData(), AT_FDCWD,
                  QFile::encodeName(target).constData(), RENAME_EXCHANGE) == 0) {
        QDir(fresh).removeRecursively();
        return true;
    }
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return false;
#endif
    // A file system that cannot exchange two folders: the earlier copy is put aside for the
    // moment between two renames (a backup cut short there gives it back its name next time).
    QDir(aside).removeRecursively();
    if (!QDir().rename(target, aside)) return false;
    if (!QDir().rename(fresh, target)) {
        QDir().rename(aside, target);
        return false;
    }
    QDir(aside).removeRecursively();
    return true;
}

} // namespace

const QStringList& Maintenance::purgedTables() {
    static const QStringList tables = {
        "personal",  "cliente",     "vehiculo",  "modelo",     "perito",    "producto",   "pedido",
        "proveedor", "presupuesto", "banco",     "conceptosp", "tipocli",   "tipop",      "ctipop",
        "tipoprov",  "provincias",  "usuarios",  "mano",       "seguros",   "colores",    "albaran",
        "factura",   "repuestosp",  "manoobrap", "personalp",  "manoobraa", "repuestosa", "series",
        "impresion", "facturaa",    "fpago",     "facturaap",  "facturap",  "pago",       "pagop"};
    return tables;
}

Maintenance::PurgeResult Maintenance::regenerar(const QString& installFolder, int busyTimeoutMs) {
    PurgeResult result;
    const QString file = QDir(installFolder).filePath("BD/basedatos.db");
    if (!QFileInfo(file).isFile()) {
        result.error = QStringLiteral("no se encuentra %1").arg(shown(file));
        return result;
    }
    Connection c(file, busyTimeoutMs);
    if (!c.error().isEmpty()) {
        result.error = c.error();
        return result;
    }
    QSqlDatabase db = c.db();
    QStringList purged;
    try {
        // Taken first, so that the purge waits for the lock once and then holds it.
        WriteTxn txn(db);
        const bool marks = hasTable(db, "numeracion");
        for (const QString& table : purgedTables()) {
            // Tables of parts of the program not installed yet are skipped.
            if (!hasTable(db, table)) continue;
            const TableShape shape = tableShape(db, table);
            if (!shape.hasDeleted) continue;
            if (deletedRows(db, table) == 0) {
                purged << table;
                continue;
            }
            purgeDeleted(db, table, marks ? shape.codeColumn : QString());
            purged << table;
        }
        txn.commit();
    } catch (const StoreError& e) {
        result.error = e.message();
        result.inUse = e.inUse();
        return result;
    }
    result.purged = purged;
    result.done = true;
    return result;
}

QString Maintenance::PurgeResult::told() const {
    if (done) return {};
    if (inUse)
        return QStringLiteral("No se han eliminado definitivamente los registros borrados: otro "
                              "puesto de trabajo ha seguido guardando datos durante toda la "
                              "espera. Siguen ocultos y se eliminarán en una próxima salida; "
                              "la copia de seguridad de hoy los incluye.");
    return QStringLiteral("No se han eliminado definitivamente los registros borrados (%1). "
                          "Siguen ocultos y se eliminarán en una próxima salida.")
        .arg(error);
}

QString Maintenance::dayFolderName(const QDate& day) { return day.toString("dd-MM-yyyy"); }

QString Maintenance::storedFolder(const QString& path) {
    QString p = QDir::toNativeSeparators(QDir::cleanPath(path.trimmed()));
    if (!p.endsWith(QDir::separator())) p += QDir::separator();
    return p;
}

QString Maintenance::defaultBackupFolder() {
#ifdef Q_OS_WIN
    return QStringLiteral("C:\\");
#else
    return storedFolder(QDir::homePath());
#endif
}

Maintenance::BackupResult Maintenance::backup(const QString& installFolder,
                                              const QString& destination, const QDate& day,
                                              int busyTimeoutMs) {
    BackupResult result;
    QString dest = destination.trimmed();
    if (dest.isEmpty()) dest = defaultBackupFolder();
    const QDir base(QDir::fromNativeSeparators(dest));
    const QString name = dayFolderName(day);
    result.dayFolder = QDir::cleanPath(base.absoluteFilePath(name));
    auto fail = [&](const QString& why) {
        result.error = QStringLiteral("No se ha podido hacer la copia de seguridad en %1: %2.")
                           .arg(shown(result.dayFolder), why);
        return result;
    };
    if (!base.exists())
        return fail(QStringLiteral("no se encuentra la carpeta %1").arg(shown(dest)));

    removeLeftovers(base);
    const QString partial = base.absoluteFilePath(partialName(name));
    if (!QDir().mkpath(partial)) return fail(QStringLiteral("no se puede escribir en la carpeta"));

    const QDir install(installFolder);
    struct Step {
        QString from, to;
        bool snapshots;
    };
    const QList<Step> steps = {{"Logo", ".", false},
                               {"BD", "BD", true},
                               {"Tablas Libres", "Tablas Libres", true},
                               {"Logo", "Logo", false},
                               {"Imagenes", "Imagenes", false}};
    for (const Step& s : steps) {
        const QString e = copyFolder(install.filePath(s.from), QDir(partial).filePath(s.to),
                                     base.absolutePath(), s.snapshots, busyTimeoutMs);
        if (!e.isEmpty()) {
            QDir(partial).removeRecursively();
            return fail(e);
        }
    }

    // Put the finished copy in place of an earlier one of the same day.
    if (!putInPlace(partial, result.dayFolder, base.absoluteFilePath(asideName(name)))) {
        QDir(partial).removeRecursively();
        return fail(QStringLiteral("no se puede escribir la carpeta del día"));
    }
    syncFolder(base.absolutePath());
    result.ok = true;
    return result;
}

} // namespace velmor
