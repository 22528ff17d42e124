#pragma once

#include "sales/salesdocument.h"
#include "sales/vehicleboxes.h"
#include "ui/documentform.h"
#include "ui/printservice.h"
#include "ui/screenregistry.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace velmor {

class TotalsBox;
class UpperLineEdit;

// The sales-order screen: counter tickets and delivery notes.
class FrmVenta : public DocumentForm {
    Q_OBJECT
public:
    // How a caller opens one document (show-one-document mode).
    enum class Caller {
        None,         // menu and main window; or a list that sets no flag of its own
        PendingNotes, // the pending delivery notes list (CALBA false): complete, invoice, delete
        Profit        // the profit screen (CONTG false): view only
    };
    FrmVenta(QWidget* parent, Options opts = {}, Caller caller = Caller::None);
    // Through the registry: Normal, or ShowOne with the document's code and, in Call::key,
    // "CALBA" (the pending delivery notes) or "CONTG" (the profit screen).
    static qint64 open(QWidget* parent, const Screens::Call& call);

    // The header's own controls, as the user triggers them.
    void pickVehicle();    // "Asistente de Vehículos"
    void pickByCustomer(); // "Asistente de Clientes"
    void plateLeft();      // the plate box loses the focus

    // The buttons of the shown document, as the user triggers them.
    void cobrar();   // "Cobrar": the counter payment of a pending ticket
    void devolver(); // "Devolver": the refund of a collected ticket
    void imprimir(); // "Imprimir": the ticket straight to the ticket printer

    // The line buttons of "Conceptos", as the user triggers them.
    void pickPart();   // "Asistente de Repuestos de Inventario"
    void freePart();   // "Nuevo Repuesto/Producto de Inventario"
    void pickJob();    // "Asistente de Mano de Obra"
    void pickPaint();  // "Asistente de Pintura"
    void freeLabour(); // "Nueva Mano de Obra"

protected:
    Document fresh() override;
    Query search(const QString& state, int key, const QString& text) override;
    Rows one(const QString& state, qint64 code) override;
    qint64 store(Document& d) override;
    void removeStored(qint64 code) override;
    bool modifiable(const Document& d) const override;
    bool mayDelete(const Document& d) override;
    void shown() override;
    void totalsChanged() override;
    void stateChanged(State s) override;
    void gatherHeader(Row& h) override;
    void scanned(qint64 productCode) override;
    void print() override; // "Vista Preliminar" of a delivery note
    void pageShown(int index) override;

private:
    void buildPrincipal(QWidget* page);
    void buildConceptos(QWidget* page);
    // A new line of the document: dated with the header's date, for the header's vehicle
    // and its kilometres now.
    void addNew(const QString& lineKind, Line line);
    void lineAdded(); // the scan box emptied and focused for the next scan
    void kindChosen(int index);
    void facturar();
    void verFactura();
    void choose(const Row& vehicle);
    void showKind(bool ticket);
    void showPayment(const Row& h);
    void setButtons(State s);
    // Fills a print session with the shown document's rows and runs the print of `jobFor`;
    // the rows go whatever happens.
    void printShown(const std::function<PrintJob(const Document&, const Rows&)>& jobFor);

    const Caller caller_;
    bool notePreviewed_ = false; // the delivery-note number shown once for a new document
    bool savedHere_ = false;     // saved in show-one-document mode
    bool closeAfterDelete_ = false;
    bool collectedHere_ = false; // the shown ticket was collected on this screen just now
    bool refundMade_ = false;    // the shown ticket is the refund just written
    UpperLineEdit* txtMatricula;
    VehicleBoxes vehicleBoxes_;
    QLineEdit *txtTiket, *txtAlbaran, *txtFechaV;
    QLabel *lblNumero, *lblObserv, *lblTicket;
    QComboBox *cboSerie, *cboPago, *cboPagoT;
    QPlainTextEdit* txtObserv;
    TotalsBox* totals_;
    QToolButton *cmdVehiculos, *cmdClientes;
    QToolButton *cmdCobrar, *cmdImprimir, *cmdFacturar, *cmdVerFactura, *cmdDevolver;
    Row vehicle_; // the vehicle in the panel
    LineGrid *grdRepuestos, *grdMano;
    QToolButton *cmdRepuestos, *cmdNuevoRepuesto, *cmdManoObra, *cmdPintura, *cmdNuevaMano;
};

} // namespace velmor
