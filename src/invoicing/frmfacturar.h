#pragma once

#include "invoicing/customerinvoice.h"
#include "ui/documentform.h"
#include "ui/screenregistry.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QVBoxLayout;

namespace velmor {

class TotalsBox;

class InvoiceNotesPage;
class PaymentsPage;
class RecordLink;

// The customer invoice screen: delivery notes of one customer grouped into an invoice of one
// of the series "A" to "J"; pages "Principal", "Albaranes" and "Pagos".
class FrmFacturar : public DocumentForm {
    Q_OBJECT
public:
    // How the screen is opened: plainly; on one invoice by its key (the control lists); or
    // from the sales screen's "Ver Factura" (one invoice, whose notes are not opened again).
    struct Opening {
        qint64 code = 0;        // the invoice shown alone; 0 = plainly
        bool fromSales = false; // opened from a delivery note
        QString serie;          // with `number`: the invoice found by number and series
        qint64 number = 0;
    };
    explicit FrmFacturar(QWidget* parent);
    FrmFacturar(QWidget* parent, Opening opening);
    // Through the registry: Normal; ShowOne with the invoice's key in Call::code; ShowOne
    // with Call::key "VALABARAN" (the sales screen) and the key in Call::code; ShowOne with
    // Call::key "VALABARAN:<series>" and the invoice's number in Call::code.
    static qint64 open(QWidget* parent, const Screens::Call& call);

    // The header's own controls, as the user triggers them.
    void chooseSerie(const QString& letter);

protected:
    Document fresh() override;
    Document load(qint64 code) override;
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
    void printReceipt();
    void printSummary();
    void customerChosen(qint64 code);
    void openNote(qint64 note);

    const Opening opening_;
    QComboBox* cboSerie;
    QPlainTextEdit* txtObserv;
    TotalsBox* totals_;
    RecordLink* customer_;
    InvoiceNotesPage* notes_;
    PaymentsPage* payments_; // the "Pagos" page
};

} // namespace velmor
