#pragma once

#include "purchasing/supplierinvoice.h"
#include "ui/documentform.h"
#include "ui/screenregistry.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace velmor {

class TotalsBox;

class InvoiceNotesPage;
class PaymentsPage;
class RecordLink;
class UpperLineEdit;

// The supplier invoice screen: an invoice received from a supplier, under the supplier's own
// number, grouping delivery notes (purchase orders) of that supplier.
class FrmFacturarp : public DocumentForm {
    Q_OBJECT
public:
    // How the screen was opened: plainly, on one invoice (the control lists), or on one
    // invoice from the purchase order screen's "Ver Factura" (its notes then open no order).
    enum class Mode { Normal, ShowOne, FromOrder };
    explicit FrmFacturarp(QWidget* parent, Mode mode = Mode::Normal, qint64 code = 0);
    // ShowOne with a key (the invoice number the order holds) comes from the order screen.
    static qint64 open(QWidget* parent, const Screens::Call& call);

    // A click on an attached note: its order, read-only.
    void openNote(qint64 order);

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
    void pageShown(int index) override;

private:
    void buildPrincipal(QWidget* page);
    void buildAlbaranes(QWidget* page);
    void buildPagos(QWidget* page);
    void showTotals();
    void showPaymentMethod();
    void supplierChosen(qint64 code);
    void resumen(); // "Resumen": the payment summary of the invoice shown

    const Mode mode_;
    UpperLineEdit* txtFactura;
    QComboBox* cboFpago;
    QPlainTextEdit* txtObserv;
    TotalsBox* totals_;
    RecordLink* supplier_;
    InvoiceNotesPage* notes_;
    PaymentsPage* pagos_;
    bool arrived_ = false; // the last save received orders: the notice follows
};

} // namespace velmor
