#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <QVector>
#include <memory>
#include <stdexcept>

struct sqlite3;

namespace velmor {

// A failure of the store, with a text fit to show the user.
class StoreError : public std::runtime_error {
public:
    explicit StoreError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    // A failure the database engine reported with its result code (extended or primary): told
    // in Spanish by its kind; the engine's own words go to the log, never to the user.
    static StoreError fromEngine(int code, const QString& engineText);
    // The same for a failure that Qt's driver reported.
    static StoreError fromEngine(const QSqlError& error);
    const QString& message() const { return message_; }
    // Whether another workstation held the database longer than the wait.
    bool inUse() const;

private:
    QString message_;
    int code_ = 0; // the engine's result code, 0 for a refusal of the program
};

using Row = QVariantMap;
using Rows = QVector<Row>;

// The rows of a read by position, with one list of their column names (a read of many rows
// of many columns, where a map per row costs more than the values).
struct Grid {
    QStringList columns;
    QVector<QVector<QVariant>> rows;
    // The position of a column, or -1.
    int column(const QString& name) const { return int(columns.indexOf(name)); }
};

// The two databases of a data folder: BASEDATOS (BD/basedatos.db) and the settings and
// lookup tables (Tablas Libres/tablaslibres.db). One connection per file.
class Store {
public:
    // How long a save waits for a lock held by another workstation (the busy timeout).
    static constexpr int saveWaitMs = 10000;
    // Opens the data folder, creating its folders and both databases (with their initial
    // rows) when they are missing, and brings both schemas up to date. Throws StoreError.
    static std::unique_ptr<Store> open(const QString& folder, int busyTimeoutMs = saveWaitMs);
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    QSqlDatabase db() const;     // BASEDATOS
    QSqlDatabase libres() const; // Tablas Libres
    const QString& folder() const { return folder_; }
    QString path(const QString& relative) const; // a path inside the data folder

    // The store the program works on (set at start-up; tests set their own).
    static Store& current();
    static bool hasCurrent();
    static void setCurrent(Store* store);

    // Closes both connections (exit maintenance needs the files free).
    void close();

    // How long a lock held by another workstation is waited for before a read or a save
    // gives up (tests lower it so that a refused save is seen at once).
    void setBusyTimeout(int ms);

private:
    Store() = default;
    QString folder_;
    QString dbName_, libresName_;
};

// A write transaction: BEGIN IMMEDIATE at construction, ROLLBACK at destruction unless
// commit() ran. Waits for another workstation's lock up to the busy timeout.
// Opened while another WriteTxn is open on the same connection, it is a savepoint of that
// one: its commit keeps its writes for the outer commit, its rollback undoes only its own.
// So many commands can be written as one batch (a data set loaded in bulk) and each still
// stores all of itself or nothing.
class WriteTxn {
public:
    explicit WriteTxn(QSqlDatabase db);
    ~WriteTxn();
    void commit();
    // The database the transaction writes to.
    QSqlDatabase db() const { return db_; }
    WriteTxn(const WriteTxn&) = delete;
    WriteTxn& operator=(const WriteTxn&) = delete;

private:
    QSqlDatabase db_;
    int level_ = 0; // 0: the transaction; n: the nth savepoint inside it
    bool done_ = false;
};

// The SQLite connection under a database of the store (nullptr when it is not open).
sqlite3* handleOf(const QSqlDatabase& db);

// What tells whether anything was written to a database since a moment: the commits of every
// other connection (PRAGMA data_version) and the rows changed through this one. Two stamps of
// one connection are equal only when nothing was written between them.
struct DatabaseStamp {
    QString connection;
    qint64 commits = -1, changes = -1;
    bool operator==(const DatabaseStamp&) const = default;
};
DatabaseStamp stampOf(QSqlDatabase db);

// Runs one statement with parameters bound by name (":name" in the SQL). Throws StoreError.
// The statement is prepared for this run: for one whose result is not read, execute().
QSqlQuery run(QSqlDatabase db, const QString& sql, const QVariantMap& params = {});
// Runs one statement that reads nothing (a change, a transaction's step) and gives the
// number of rows it changed. Its prepared statement is kept for the next run of the same SQL.
int execute(QSqlDatabase db, const QString& sql, const QVariantMap& params = {});
Rows rows(QSqlDatabase db, const QString& sql, const QVariantMap& params = {});
// The first row, or an empty map.
Row first(QSqlDatabase db, const QString& sql, const QVariantMap& params = {});
QVariant scalar(QSqlDatabase db, const QString& sql, const QVariantMap& params = {});
Grid grid(QSqlDatabase db, const QString& sql, const QVariantMap& params = {});

// Writes of whole rows. Table and column names come from the program, never from input;
// texts are stored trimmed and a null value is stored as an empty text or 0.
qint64 insertRow(QSqlDatabase db, const QString& table, const Row& values);
void updateRow(QSqlDatabase db, const QString& table, const QString& keyColumn, const QVariant& key,
               const Row& values);
// A forced change of a row that must still be live: when another workstation deleted it
// meanwhile, nothing is written and StoreError says so (the change is not written unseen into
// a hidden row).
void updateLiveRow(QSqlDatabase db, const QString& table, const QString& keyColumn,
                   const QVariant& key, const Row& values);
extern const char* const deletedElsewhereText;
// Logical deletion: deleted = 1.
void markDeleted(QSqlDatabase db, const QString& table, const QString& keyColumn,
                 const QVariant& key);

// First-save numbering: the highest code ever given in the table (deleted and purged rows
// included) plus one. Must run inside a WriteTxn on the same database, so that taking the
// code and writing the row are one step for every workstation.
qint64 nextCode(QSqlDatabase db, const QString& table, const QString& keyColumn);

// The one way a search pattern is built from what a user typed: the bound values :<name> and
// :<name>_end of an exact, case-sensitive prefix search of `typed` (trimmed), for the
// condition prefixOn(column, name) — "column >= :<name> AND column < :<name>_end", a range on
// the column's index. Every character typed matches only itself ('%', '_', quotes and all):
// the texts that begin with the prefix are those from the prefix itself up to the prefix with
// its last character moved to the next one (a text ending in U+10FFFF is still found); with
// no such text (an empty prefix), the upper bound is a blob, which sorts after every text.
QVariantMap prefixParams(const QString& name, const QString& typed);
QString prefixOn(const QString& column, const QString& name);

// Whether two rows hold the same columns with the same stored texts (a row read before an
// edit compared with the row in the store at the save).
bool sameRow(const Row& a, const Row& b);

// Text value stored trimmed, never null.
QString cleanText(const QString& s);

// What the exit maintenance reads of a database's shape and writes at its purge (the SQLite
// catalogue and pragmas stay inside the store).
bool hasTable(QSqlDatabase db, const QString& table);
// Whether a table is deleted logically (has a deleted column), and its single INTEGER PRIMARY
// KEY column (the record code) when it has one.
struct TableShape {
    bool hasDeleted = false;
    QString codeColumn;
};
TableShape tableShape(QSqlDatabase db, const QString& table);
// The rows of a table marked deleted.
qint64 deletedRows(QSqlDatabase db, const QString& table);
// Removes the rows of a table marked deleted, inside the caller's WriteTxn; with a code column,
// the table's high-water mark first takes the highest code it holds, so that numbering never
// hands out a purged code again.
void purgeDeleted(QSqlDatabase db, const QString& table, const QString& codeColumn);
// The objects of a database's schema, and its page count and page size.
struct FileShape {
    qint64 objects = 0, pages = 0, pageSize = 0;
};
FileShape fileShape(QSqlDatabase db);

} // namespace velmor
