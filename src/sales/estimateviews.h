#pragma once

#include "core/store.h"
#include "core/view.h"

#include <QDate>
#include <QString>

namespace velmor {

// The views of the estimate screen.
class EstimateViews {
public:
    // vpresupuesto: the estimates with their vehicle, owner and model, of the working year.
    enum class Key { Numero, Fecha, Nombre, Dni, Matricula, Marca, Modelo };
    // The search of the list: `state` "%%" every estimate, "A" or "N" one state, blank none;
    // `text` the typed text (NUMERO: read as a number, anything else is 0 and finds nothing;
    // FECHA: dd/mm/yyyy; the other keys: a prefix, exact and case-sensitive).
    static Query searchQuery(qint64 year, const QString& state, Key key, const QString& text);
    static Rows search(QSqlDatabase db, qint64 year, const QString& state, Key key,
                       const QString& text);
    // The one estimate of that number in the list (state as in search()).
    static Rows one(QSqlDatabase db, qint64 year, const QString& state, qint64 code);
    // vvehiculop: the vehicle of a code or of an exact plate, with its owner and model
    // (cod_cliente_a: the owner; imagen_a, imagen2..4: the photos). Empty when none.
    static Row vehicle(QSqlDatabase db, qint64 code);
    static Row vehicleByPlate(QSqlDatabase db, const QString& plate);
    // vrepuestos: the product of a code with its type, short description and model.
    static Row product(QSqlDatabase db, qint64 code);
    // vmanoobra: a labour job of the catalogue.
    static Row job(QSqlDatabase db, qint64 code);
    // vpersonal: a member of staff.
    static Row person(QSqlDatabase db, qint64 code);

    // The reads of the estimate's rules.

    // vpresupuestoc: the live estimate of a code, every column; empty when none.
    static Row estimate(QSqlDatabase db, qint64 code);
};

} // namespace velmor
