/*
 * Reads and moves the counters with single statements whose code and letter come from one helper,
 * so reads and writes match a counter the same way. The two writers return the number of rows
 * changed, which is how a caller learns that nothing matched.
 */
#include "core/seriesviews.h"

namespace velmor::SeriesViews {

namespace {

const View vserie{"vserie",
                  "SELECT serie FROM series WHERE deleted = 0 AND cod_serie = 0 ORDER BY serie"};

const View vcontador{"vcontador", "SELECT codigo FROM series "
                                  "WHERE cod_serie = :c AND serie = :s AND deleted = 0"};

// A null QString binds as NULL: the letter of the ticket and delivery-note rows is ''.
QVariantMap counter(int code, const QString& letter, QVariantMap more = {}) {
    more.insert("c", code);
    more.insert("s", letter.isNull() ? QString("") : letter);
    return more;
}

} // namespace

QStringList letters(QSqlDatabase db) {
    QStringList out;
    for (const Row& r : vserie.rows(db))
        out << r.value("serie").toString();
    return out;
}

// The invalid QVariant for an empty row keeps a counter that does not exist apart from one that
// stands at 0.
QVariant next(QSqlDatabase db, int code, const QString& letter) {
    const Row r = vcontador.first(db, counter(code, letter));
    return r.isEmpty() ? QVariant() : r.value("codigo");
}

// The limit is tested before the increment: with max 999999 a counter at 999999 still moves to
// 1000000, and the call after that changes 0 rows.
int advance(QSqlDatabase db, int code, const QString& letter, qint64 max) {
    return execute(db,
                   "UPDATE series SET codigo = codigo + 1 "
                   "WHERE cod_serie = :c AND serie = :s AND deleted = 0 AND codigo <= :max",
                   counter(code, letter, {{"max", max}}));
}

int setNext(QSqlDatabase db, int code, const QString& letter, qint64 next) {
    return execute(db,
                   "UPDATE series SET codigo = :n WHERE cod_serie = :c AND serie = :s "
                   "AND deleted = 0",
                   counter(code, letter, {{"n", next}}));
}

} // namespace velmor::SeriesViews
