#pragma once

#include "core/decimal.h"
#include "core/store.h"

#include <QDate>
#include <QString>

namespace velmor {

// One print's rows in the print scratch table `impresion`: the document prints (estimate,
// work order, delivery note, ticket, invoice) and the vehicle history copy their part and
// labour lines into it, print them and delete them:
//
//   Scratch scratch(db);                       // a new print session
//   scratch.write(lines);                      // fill: one transaction, rows numbered in order
//   job.rows["lineas"] = scratch.document(code); // select: this print's rows of the document
//   PrintService::run(parent, job, [&] { scratch.remove(); }); // print, then delete
//
// Every row carries the print session (workstation, process and print), and every select and
// delete is limited to it, so prints running at the same moment on several workstations, even
// of the same document or vehicle, never see each other's rows. A Scratch that goes out of
// scope with rows still live deletes them, so an interrupted print leaves nothing behind.
class Scratch {
public:
    explicit Scratch(QSqlDatabase db);
    ~Scratch();
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    // The print session written into the rows' `sesion`.
    const QString& session() const { return session_; }

    // A part line: its sale description, unit price, quantity, discount % and stored line
    // total (already net of the discount). `fecha` and `km` only for the vehicle history.
    static Row partLine(const QString& descripcio, const Decimal& precio, qint64 cantidad,
                        const Decimal& descuento, const Decimal& total, qint64 coduso,
                        qint64 codveh, const QDate& fecha = {}, qint64 km = 0);
    // A labour line: its description, price per hour, hours, minutes and stored line total.
    static Row labourLine(const QString& descripcio, const Decimal& precioHora, qint64 horas,
                          qint64 minutos, const Decimal& total, qint64 coduso, qint64 codveh,
                          const QDate& fecha = {}, qint64 km = 0);

    // Fill: appends the rows (columns of impresion, as partLine and labourLine give them) in
    // one transaction; their numbers co_imp grow in the order given and are never handed out
    // twice. Throws StoreError (nothing is written then).
    void write(const Rows& lines);
    // Select: this print's live rows of one document (coduso), of one vehicle (codveh), or
    // all of them, in the order written.
    Rows document(qint64 coduso) const;
    Rows vehicle(qint64 codveh) const;
    Rows rows() const;
    // Delete: marks every live row of this print deleted, committed. Throws StoreError.
    void remove();

private:
    Rows select(qint64 coduso, const QString& ides, qint64 codveh) const;

    QSqlDatabase db_;
    QString session_;
    bool live_ = false;
};

} // namespace velmor
