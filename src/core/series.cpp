#include "core/series.h"

#include "core/settingslock.h"

namespace velmor {

const View Series::vseries{"vseries",
                           "SELECT * FROM series WHERE deleted = 0 AND cod_serie = :SECOD "
                           "AND (serie = trim(:SENO) OR :SENO = '%%') ORDER BY serie"};
const View Series::vsticket{"vsticket",
                            "SELECT * FROM series WHERE deleted = 0 AND cod_serie = 11"};
const View Series::vsalbaran{"vsalbaran",
                             "SELECT * FROM series WHERE deleted = 0 AND cod_serie = 12"};
const View Series::vserie{"vserie", "SELECT serie FROM series WHERE deleted = 0 AND cod_serie = 0 "
                                    "ORDER BY serie"};

namespace {

struct Key {
    int code;
    QString letter;
};

Key keyOf(Series::Kind kind, const QString& letter) {
    switch (kind) {
    case Series::Kind::Ticket: return {Series::ticketCode, QString()};
    case Series::Kind::DeliveryNote: return {Series::deliveryNoteCode, QString()};
    case Series::Kind::Invoice: break;
    }
    return {Series::invoiceCode, letter.trimmed().toUpper()};
}

// A null QString binds as NULL: the letter of the ticket and delivery-note rows is ''.
QVariantMap params(const Key& k, const QVariantMap& more = {}) {
    QVariantMap p = more;
    p.insert("c", k.code);
    p.insert("s", k.letter.isNull() ? QString("") : k.letter);
    return p;
}

const char* const counterWhere = "cod_serie = :c AND serie = :s AND deleted = 0";

// "los tickets", "los albaranes", "la serie C".
QString counterName(Series::Kind kind, const QString& letter) {
    switch (kind) {
    case Series::Kind::Ticket: return QStringLiteral("los tickets");
    case Series::Kind::DeliveryNote: return QStringLiteral("los albaranes");
    case Series::Kind::Invoice: break;
    }
    return QStringLiteral("la serie %1").arg(keyOf(kind, letter).letter);
}

[[noreturn]] void missing(Series::Kind kind, const QString& letter) {
    throw StoreError(QStringLiteral("No se encuentra el contador de %1. Revise las Series de "
                                    "Facturas.")
                         .arg(counterName(kind, letter)));
}

// A savepoint: part of the caller's transaction when there is one, a transaction of its own
// otherwise, so that the take is one step either way.
class Savepoint {
public:
    explicit Savepoint(QSqlDatabase db) : db_(db) { execute(db_, "SAVEPOINT series_take"); }
    ~Savepoint() {
        if (done_) return;
        try {
            execute(db_, "ROLLBACK TO series_take");
            execute(db_, "RELEASE series_take");
        } catch (const StoreError&) {
        }
    }
    void release() {
        execute(db_, "RELEASE series_take");
        done_ = true;
    }

private:
    QSqlDatabase db_;
    bool done_ = false;
};

} // namespace

QStringList Series::letters() { return {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"}; }

QStringList Series::letters(QSqlDatabase db) {
    QStringList out;
    for (const Row& r : vserie.rows(db))
        out << r.value("serie").toString();
    return out;
}

QString Series::lockResource(Kind kind, const QString& letter) {
    const Key k = keyOf(kind, letter);
    return k.letter.isEmpty() ? QStringLiteral("series:%1").arg(k.code)
                              : QStringLiteral("series:%1:%2").arg(k.code).arg(k.letter);
}

QString Series::lockSubject(Kind kind, const QString& letter) {
    return QStringLiteral("los números de %1").arg(counterName(kind, letter));
}

qint64 Series::peek(QSqlDatabase db, Kind kind, const QString& letter) {
    const QVariant v = scalar(
        db, QStringLiteral("SELECT codigo FROM series WHERE %1").arg(QLatin1String(counterWhere)),
        params(keyOf(kind, letter)));
    if (!v.isValid() || v.isNull()) missing(kind, letter);
    return v.toLongLong();
}

qint64 Series::take(QSqlDatabase db, Kind kind, const QString& letter) {
    const Key k = keyOf(kind, letter);
    Savepoint sp(db);
    // The write first: from here the transaction holds the database's write lock, so no other
    // workstation can move this counter until the caller's commit or rollback.
    const int taken = execute(db,
                              QStringLiteral("UPDATE series SET codigo = codigo + 1 WHERE %1 AND "
                                             "codigo <= :max")
                                  .arg(QLatin1String(counterWhere)),
                              params(k, {{"max", maxNumber}}));
    if (taken != 1) {
        peek(db, kind, letter); // throws when there is no such counter
        throw StoreError(QStringLiteral("Se han agotado los números de %1 (el último es %2). "
                                        "Ajuste el contador en Series de Facturas.")
                             .arg(counterName(kind, letter))
                             .arg(maxNumber));
    }
    // The counter being set by hand on another workstation: its value is about to change.
    if (auto other = SettingsLock::heldByOther(db, lockResource(kind, letter)))
        throw StoreError(SettingsLock::busyText(lockSubject(kind, letter), *other));
    const qint64 number = peek(db, kind, letter) - 1;
    sp.release();
    return number;
}

void Series::set(QSqlDatabase db, Kind kind, const QString& letter, qint64 next) {
    if (next < 0 || next > maxNumber)
        throw StoreError(
            QStringLiteral("El número %1 no es válido: debe estar entre 0 y 999999.").arg(next));
    const Key k = keyOf(kind, letter);
    const int set = execute(
        db,
        QStringLiteral("UPDATE series SET codigo = :n WHERE %1").arg(QLatin1String(counterWhere)),
        params(k, {{"n", next}}));
    if (set != 1) missing(kind, letter);
}

} // namespace velmor
