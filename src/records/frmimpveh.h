#pragma once

#include "core/store.h"
#include "ui/screen.h"

class QToolButton;

namespace velmor {

// The print dialog of one vehicle: its card ("Vehículo", layout lvehiculo) or its work
// history ("Historial", layout lhistorial), the part and labour lines that the sales
// documents recorded for the vehicle, built in the print scratch table for the print.
class FrmImpVeh : public Screen {
    Q_OBJECT
public:
    FrmImpVeh(QWidget* parent, qint64 vehicle);

    // "Vehículo": closes the dialog and previews the card.
    void vehiculo();
    // "Historial": writes the scratch rows, previews the history, deletes the rows, closes.
    void historial();

    // The print of the card and of the history without the dialog.
    static void printCard(QWidget* parent, qint64 vehicle);
    static void printHistory(QWidget* parent, qint64 vehicle);

    // The scratch rows of a vehicle's history as they are written: every part line, then
    // every labour line (fields of impresion, without co_imp); `parts` receives the number of
    // part rows.
    static Rows historyRows(QSqlDatabase db, qint64 vehicle, int* parts = nullptr);
    // The vehicle, its model, owner, insurer and colour as the layouts read them.
    static QVariantMap cardValues(QSqlDatabase db, qint64 vehicle);

protected:
    void reject() override;

private:
    qint64 vehicle_;
};

} // namespace velmor
