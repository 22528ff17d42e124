#pragma once

#include "core/store.h"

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
    static Rows notes(QSqlDatabase db, qint64 year, NoteKey key, const QString& text);
    static Rows tickets(QSqlDatabase db, qint64 year, TicketKey key, const QString& text);
    // The list of `list` restricted to one document (a click, a save, show-one mode).
    static Rows one(QSqlDatabase db, qint64 year, List list, qint64 code);

    // vvehiculop: a vehicle by code or by exact plate with its model and owner, and the
    // owner's defaults (cod_cliente_a, nombre, dni, telefono, descuento, serie, fpago).
    // Empty when none.
    static Row vehicle(QSqlDatabase db, qint64 code);
    static Row vehicleByPlate(QSqlDatabase db, const QString& plate);
};

} // namespace velmor
