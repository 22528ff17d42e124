#pragma once

#include "core/document/document.h"

#include <QWidget>

class QLineEdit;
class QPlainTextEdit;
class QTableWidget;
class QToolButton;

namespace velmor {

// The "Pagos" page of the customer invoice screen: the collections of the invoice shown
// (grid "HISTORIAL DE PAGOS REALIZADOS" with "Fecha", "Forma de Pago" and "Pagado"), its
// "TOTAL", "PAGADO" and "POR PAGAR", its "Notas", "Nuevo Pago" and "Calculadora". While the
// invoice is edited the cells take typing (the method from the payment methods' list), a
// double click strikes or restores a collection and "Nuevo Pago" proposes what is still to
// pay; otherwise a click chooses the collection the receipt prints.
class InvoicePaymentsPage : public QWidget {
    Q_OBJECT
public:
    explicit InvoicePaymentsPage(QWidget* parent);

    // The invoice whose collections are shown (nullptr: none); show() after it changes.
    void setDocument(Document* d);
    // Shows the collections and the amounts of the document as it is now.
    void refresh();
    void setEditing(bool on);
    bool editing() const { return editing_; }

    // The key of the collection the receipt prints: the one clicked last, or the first row
    // after the invoice was shown; 0 when there is none.
    qint64 currentPayment() const;

    // "Nuevo Pago" and a double click on a row, as the user triggers them.
    void addPayment();
    void toggle(int row);

    QPlainTextEdit* notesBox() const { return txtNotas; }
    QTableWidget* grid() const { return tblPagos; }

signals:
    // pagado changed (a collection added, struck, restored or its amount edited).
    void paidChanged();
    // A row was clicked while not editing (the screen moves the focus to "Recibo").
    void paymentChosen();

private:
    void fillRow(int row);
    void showAmounts();
    void cellEdited(int row, int column);

    Document* doc_ = nullptr;
    bool editing_ = false;
    bool filling_ = false;
    int current_ = 0;
    QStringList methods_;
    QTableWidget* tblPagos;
    QLineEdit *txtTotal, *txtPagado, *txtPorPagar;
    QPlainTextEdit* txtNotas;
    QToolButton *cmdNuevoPago, *cmdCalculadora;
};

} // namespace velmor
