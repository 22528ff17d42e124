#pragma once

#include "core/store.h"
#include "core/view.h"

#include <QDate>
#include <QString>

namespace velmor {

// The views of the sales-order screen. The lists hold only documents dated in the working
// year `year`; the delivery-note list holds delivery notes, the ticket list tickets.
class SalesViews {
public:
    enum class List { Notes, Tickets };
    // The search keys of each list, in the order of the screen's key list.
    enum class NoteKey { Numero, Fecha, Nombre, Dni, Telefono, Matricula, Marca, Modelo };
    enum class TicketKey { Numero, Fecha };

    // valbarana / valbarant: `text` the typed text. A number key reads it as a number (anything
    // else is 0); FECHA takes dd/mm/yyyy and an incomplete date finds nothing; the other keys
    // are a prefix, exact and case-sensitive, so an empty text lists the year's documents.
    // Columns: the document (albaran.*), `numero` (the ticket or note number), matricula,
    // nombre, dni, telefono, marca, modelo.
    // The search as the list reads it, a page at a time, and all its rows.
    static Query noteSearch(qint64 year, NoteKey key, const QString& text);
    static Query ticketSearch(qint64 year, TicketKey key, const QString& text);
    static Rows notes(QSqlDatabase db, qint64 year, NoteKey key, const QString& text);
    static Rows tickets(QSqlDatabase db, qint64 year, TicketKey key, const QString& text);
    // The list of `list` restricted to one document (a click, a save, show-one mode).
    static Rows one(QSqlDatabase db, qint64 year, List list, qint64 code);

    // vvehiculop: a vehicle by code or by exact plate with its model and owner, and the
    // owner's defaults (cod_cliente_a, nombre, dni, telefono, descuento, serie, fpago).
    // Empty when none.
    static Row vehicle(QSqlDatabase db, qint64 code);
    static Row vehicleByPlate(QSqlDatabase db, const QString& plate);

    // The reads and writes of the sales documents' rules and of their control lists.

    // vcontrola: the control list of the live delivery notes (any vehicle but the counter-sale
    // one) still pending, with their customer.
    static const View& pendingNotes();
    // vticket: the control list of the live counter tickets (the counter-sale vehicle),
    // whatever their state.
    static const View& ticketList();

    // valbaranc: the live sales document of a code, every column; empty when none.
    static Row note(QSqlDatabase db, qint64 code);
    // valbdevol: the live refund of a ticket (the lowest code, should there be more); 0 when
    // none.
    static qint64 refundOf(QSqlDatabase db, qint64 ticket);
    // vkilometraje: the mileage of a vehicle, deleted or not; 0 when none.
    static qint64 mileage(QSqlDatabase db, qint64 vehicle);

    // A live counter ticket still pending, of that total, collected: pagado its total, estado
    // COBRADO, what was tendered and the change, on `date`. The number of rows changed.
    static int collectTicket(QSqlDatabase db, qint64 code, qint64 total, qint64 tendered,
                             qint64 change, const QDate& date);
    // A live delivery note still pending and not invoiced marked invoiced by invoice number
    // `number` on `date`. The number of rows changed.
    static int markInvoiced(QSqlDatabase db, qint64 note, qint64 number, const QDate& date);
    // vfacalbn: the live invoice that holds a note through a live, active link (the newest,
    // should there be more); 0 when none.
    static qint64 holdingInvoice(QSqlDatabase db, qint64 note);
    // vfacturan: an invoice's cod_fac, numfact, serie and fecha; empty when none.
    static Row invoice(QSqlDatabase db, qint64 code);
};

} // namespace velmor
