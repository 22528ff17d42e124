#pragma once

#include "sales/estimate.h"
#include "sales/vehicleboxes.h"
#include "ui/documentform.h"
#include "ui/screenregistry.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace velmor {

class PhotoFrame;
class TotalsBox;
class UpperLineEdit;

// The estimate and work order screen.
class FrmPresupuesto : public DocumentForm {
    Q_OBJECT
public:
    explicit FrmPresupuesto(QWidget* parent, Options opts = {});
    static qint64 open(QWidget* parent, const Screens::Call& call);

    // The header's own buttons and line entry, as the user triggers them.
    void estado();         // "Estado": flips the state of a modified estimate
    void pickVehicle();    // "Asistente de Vehículos"
    void pickByCustomer(); // "Asistente de Clientes"
    void pickPart();       // "Asistente de Repuestos de Inventario"
    void freePart();       // "Nuevo Repuesto/Producto de Inventario"
    void pickJob();        // "Asistente de Mano de Obra"
    void pickPaint();      // "Asistente de Pintura"
    void freeLabour();     // "Nueva Mano de Obra"
    void pickStaff();      // "Asistente de Personal de Mano de Obra"
    void plateLeft();      // the plate box loses the focus

protected:
    Document fresh() override;
    Query search(const QString& state, int key, const QString& text) override;
    Rows one(const QString& state, qint64 code) override;
    std::optional<Refusal> refusal(const Document& d) override;
    qint64 store(Document& d) override;
    void removeStored(qint64 code) override;
    bool modifiable(const Document& d) const override;
    bool mayModify(const Document& d) override;
    bool mayDelete(const Document& d) override;
    void shown() override;
    void totalsChanged() override;
    void stateChanged(State s) override;
    void print() override;
    void scanned(qint64 productCode) override;
    void gatherHeader(Row& h) override;
    void pageShown(int index) override;

private:
    void buildPrincipal(QWidget* page);
    void buildDetalles(QWidget* page);
    void buildManoObra(QWidget* page);
    void buildRepuestos(QWidget* page);
    void buildFotos(QWidget* page);
    void showVehicle(const Row& v);
    void takeVehicle(qint64 code);
    void showState();

    UpperLineEdit* txtMatricula;
    VehicleBoxes vehicleBoxes_;
    TotalsBox* totals_;
    QLabel* lblEstado;
    QToolButton* cmdEstado;
    QToolButton *cmdVehiculos, *cmdClientes;
    QToolButton *cmdRepuestos, *cmdNuevoRepuesto, *cmdManoObra, *cmdPintura, *cmdNuevaMano,
        *cmdPersonal;
    QPlainTextEdit* txtObservacion;
    LineGrid *grdRepuestos, *grdMano, *grdPersonal;
    QList<PhotoFrame*> fotos_;
    Row vehicle_; // the vehicle row shown (vvehiculop)
};

} // namespace velmor
