#pragma once

#include "purchasing/purchaseorder.h"
#include "ui/documentform.h"
#include "ui/screenregistry.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace velmor {

class AuthorBox;
class RecordLink;
class TotalsBox;
class UpperLineEdit;

// The purchase order screen: the order and, once its supplier delivery-note number is typed,
// the supplier's delivery note.
class FrmPedido : public DocumentForm {
    Q_OBJECT
public:
    // How the screen was opened: plainly, on one order still to be changed, invoiced or
    // deleted (from the pending delivery notes: it closes after "Cancelar" or "Eliminar"), or
    // on one order only to be looked at and printed.
    enum class Mode { Normal, OnePending, OneToLook };
    explicit FrmPedido(QWidget* parent, Mode mode = Mode::Normal, qint64 code = 0);
    static qint64 open(QWidget* parent, const Screens::Call& call);

    // The page's own buttons, as the user triggers them.
    void estado();      // "Estado": flips the arrival of the order being edited
    void pickPart();    // "Asistente de Repuestos/Productos"
    void genericPart(); // "Nuevo Repuesto/Producto de Inventario"
    void facturar();    // "Facturar"
    void verFactura();  // "Ver Factura"

protected:
    Document fresh() override;
    Query search(const QString& state, int key, const QString& text) override;
    Rows one(const QString& state, qint64 code) override;
    std::optional<Refusal> refusal(const Document& d) override;
    qint64 store(Document& d) override;
    void removeStored(qint64 code) override;
    bool modifiable(const Document& d) const override;
    bool mayDelete(const Document& d) override;
    void shown() override;
    void totalsChanged() override;
    void stateChanged(State s) override;
    void print() override;
    void scanned(qint64 productCode) override;
    void pageShown(int index) override;

private:
    void buildGeneral(QWidget* page);
    void buildProveedor(QWidget* page);
    void buildRepuestos(QWidget* page);
    void showState();
    void supplierChosen(qint64 code);
    void closeLater();
    // The stored order was received: only its delivery-note number is typed.
    bool noteOnly() const;

    const Mode mode_;
    bool closeAfterDelete_ = false;
    QLineEdit* txtAlbaran;
    AuthorBox* author_;
    QComboBox* cboFpago;
    QPlainTextEdit* txtMensaje;
    TotalsBox* totals_;
    QLabel* lblEstado;
    QToolButton *cmdEstado, *cmdFacturar, *cmdVerFactura;
    QToolButton *cmdRepuestos, *cmdNuevoRepuesto;
    RecordLink* supplier_;
    LineGrid* grdRepuestos;
};

} // namespace velmor
