#include "core/series.h"

#include "core/seriesviews.h"
#include "core/settingslock.h"

namespace velmor {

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

} // namespace

QStringList Series::letters() { return {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"}; }

QStringList Series::letters(QSqlDatabase db) { return SeriesViews::letters(db); }

QString Series::lockResource(Kind kind, const QString& letter) {
    const Key k = keyOf(kind, letter);
    return k.letter.isEmpty() ? QStringLiteral("series:%1").arg(k.code)
                              : QStringLiteral("series:%1:%2").arg(k.code).arg(k.letter);
}

QString Series::lockSubject(Kind kind, const QString& letter) {
    return QStringLiteral("los números de %1").arg(counterName(kind, letter));
}

qint64 Series::peek(QSqlDatabase db, Kind kind, const QString& letter) {
    const Key k = keyOf(kind, letter);
    const QVariant v = SeriesViews::next(db, k.code, k.letter);
    if (!v.isValid() || v.isNull()) missing(kind, letter);
    return v.toLongLong();
}

qint64 Series::take(QSqlDatabase db, Kind kind, const QString& letter) {
    const Key k = keyOf(kind, letter);
    // Part of the caller's transaction (a savepoint of it), or a transaction of its own: the
    // take is one step either way.
    WriteTxn txn(db);
    // The write first: from here the transaction holds the database's write lock, so no other
    // workstation can move this counter until the caller's commit or rollback.
    const int taken = SeriesViews::advance(db, k.code, k.letter, maxNumber);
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
    txn.commit();
    return number;
}

void Series::set(QSqlDatabase db, Kind kind, const QString& letter, qint64 next) {
    if (next < 0 || next > maxNumber)
        throw StoreError(
            QStringLiteral("El número %1 no es válido: debe estar entre 0 y 999999.").arg(next));
    const Key k = keyOf(kind, letter);
    const int set = SeriesViews::setNext(db, k.code, k.letter, next);
    if (set != 1) missing(kind, letter);
}

} // namespace velmor
