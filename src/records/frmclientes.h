#pragma once

#include "ui/pagedform.h"

class QComboBox;
class QTableWidget;

namespace velmor {

// Customers: the people and firms the workshop works for, over five pages, with the list of
// their vehicles, their bank, e-mail and web links, a photo and the customer card. Also the
// customer picker, the create-on-miss target of a DNI, the picker of a customer's vehicle
// and the consult screen of the customer listing.
class FrmClientes : public PagedForm {
    Q_OBJECT
public:
    enum Page { General = 0, Facturacion, Bancarios, Observaciones, Foto };

    // `vehiclePick`: a vehicle of a customer is chosen: the customers are searched and viewed
    // as in consult mode, and a click on one of their vehicles returns it.
    explicit FrmClientes(QWidget* parent, Options opts = {}, bool vehiclePick = false);

    // A vehicle through its owner: the clicked vehicle's code (also left in VH), 0 for none.
    static qint64 pickVehicle(QWidget* parent);

    bool vehiclePick() const { return vehiclePick_; }
    // The vehicles of the customer on screen, as the vehicle list shows them.
    const Rows& vehicles() const { return vehicles_; }
    // Whether the list area shows the vehicles (else the search results, or nothing on the
    // pages other than Datos Generales).
    bool showsVehicles() const;

    // Actions of the screen's own controls, as the user triggers them.
    void vistaPreliminar();
    void clickVehicle(int row);

protected:
    void defaults(Row& r) override;
    void gather(Row& r) override;
    void loaded(const Row& r) override;
    void stateChanged(State s) override;
    void pageShown(int page) override;

private:
    Tab buildGeneral();
    Tab buildFacturacion();
    void updateListArea();
    void showVehicles(qint64 customer);

    bool vehiclePick_;
    qint64 shown_ = 0; // the customer whose boxes are on screen
    Rows vehicles_;

    QToolButton* cmdVista_;
    QWidget* vehicleArea_;
    QTableWidget* list2_;
    QLineEdit* txtFecha_;
    QComboBox *cboTipo_, *cboFpago_, *cboSerie_;
};

} // namespace velmor
