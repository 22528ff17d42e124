/*
 * Holds the lines of one print in the impresion table, apart from those of other prints. Each
 * Scratch takes its own session text when built; write() stamps it on the rows, and the selections
 * and remove() pass it on to find them again. partLine and labourLine build rows of the same shape
 * for write(). The destructor removes what was written and not yet removed.
 */
#include "core/scratch.h"

#include "core/globals.h"
#include "core/scratchviews.h"

#include <QAtomicInteger>
#include <QCoreApplication>
#include <QUuid>

namespace velmor {

namespace {

// The print session: this workstation, this process (with a tag of its own, since process
// numbers come back) and a counter of the prints of the process.
QString newSession() {
    // Built once per process, so its prints share the number and tag and differ by the counter:
    // process 4321 on PC1 starts its sessions with "PC1|4321:" and ends them with "|1", "|2" and
    // so on.
    static const QString process = QStringLiteral("%1:%2")
                                       .arg(QCoreApplication::applicationPid())
                                       .arg(QUuid::createUuid().toString(QUuid::Id128).left(12));
    // Atomic, so two threads cannot draw the same number.
    static QAtomicInteger<qint64> counter;
    QString station = G().text("m.usuarioo").trimmed();
    if (station.isEmpty()) station = QStringLiteral("?");
    return QStringLiteral("%1|%2|%3").arg(station, process).arg(++counter);
}

} // namespace

Scratch::Scratch(QSqlDatabase db) : db_(db), session_(newSession()) {}

Scratch::~Scratch() {
    if (!live_) return;
    // An exception must not leave a destructor, so a store failure ends here.
    try {
        remove();
    } catch (const StoreError&) {
        // Rows of this session are never selected again; the exit maintenance purges them.
    }
}

// A part's quantity goes in canthor, the column that holds the hours of a labour line, and mi
// stays 0.
Row Scratch::partLine(const QString& descripcio, const Decimal& precio, qint64 cantidad,
                      const Decimal& descuento, const Decimal& total, qint64 coduso, qint64 codveh,
                      const QDate& fecha, qint64 km) {
    return {{"descripcio", descripcio},
            {"precio", precio.toStored(2)},
            {"canthor", cantidad},
            {"mi", 0},
            {"descu", descuento.toStored(2)},
            {"total", total.toStored(2)},
            {"coduso", coduso},
            {"codveh", codveh},
            {"fecha", fecha.isValid() ? fecha.toString(Qt::ISODate) : QString("")},
            {"km", km}};
}

// Same columns as a part line: canthor and mi carry hours and minutes, precio the hourly price,
// and descu is 0.
Row Scratch::labourLine(const QString& descripcio, const Decimal& precioHora, qint64 horas,
                        qint64 minutos, const Decimal& total, qint64 coduso, qint64 codveh,
                        const QDate& fecha, qint64 km) {
    return {{"descripcio", descripcio},
            {"precio", precioHora.toStored(2)},
            {"canthor", horas},
            {"mi", minutos},
            {"descu", 0},
            {"total", total.toStored(2)},
            {"coduso", coduso},
            {"codveh", codveh},
            {"fecha", fecha.isValid() ? fecha.toString(Qt::ISODate) : QString("")},
            {"km", km}};
}

void Scratch::write(const Rows& lines) {
    if (lines.isEmpty()) return;
    WriteTxn txn(db_);
    // Each line is a copy, so the caller's rows keep their co_imp and gain no sesion.
    for (Row r : lines) {
        r.remove("co_imp"); // numbered by the table
        r.insert("sesion", session_);
        insertRow(db_, "impresion", r);
    }
    txn.commit();
    // Set only after the commit, so if the first write throws, the destructor has nothing to
    // remove.
    live_ = true;
}

Rows Scratch::select(qint64 coduso, const QString& ides, qint64 codveh) const {
    return ScratchViews::rows(db_, session_, coduso, ides, codveh);
}

Rows Scratch::document(qint64 coduso) const { return select(coduso, " ", 0); }
Rows Scratch::vehicle(qint64 codveh) const { return select(0, " ", codveh); }
Rows Scratch::rows() const { return select(0, "%%", 0); }

void Scratch::remove() {
    WriteTxn txn(db_);
    ScratchViews::remove(db_, session_);
    txn.commit();
    // Cleared last: when an explicit remove() throws, live_ stays true and the destructor tries
    // again.
    live_ = false;
}

} // namespace velmor
