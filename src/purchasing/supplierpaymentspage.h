#pragma once

#include "core/document/document.h"

#include <QStringList>
#include <QWidget>

class QLineEdit;
class QPlainTextEdit;
class QToolButton;

namespace velmor {

class LineGrid;

// The "Pagos" page of the supplier invoice screen: the payments of the invoice shown (grid
// "HISTORIAL DE PAGOS REALIZADOS": Fecha, Forma de Pago, Pagado), "TOTAL", "PAGADO" and
// "POR PAGAR", the invoice's "Notas", and the buttons "Nuevo Pago", "Calculadora" and
// "Resumen". Payments are typed, added, struck and restored only while the invoice is
// edited; every change re-sums what is paid (SupplierPayments). The page works on the
// screen's document, whose address stays the same while the screen lives.
class SupplierPaymentsPage : public QWidget {
    Q_OBJECT
public:
    // `methods`: the payment-method names the grid offers.
    SupplierPaymentsPage(QWidget* parent, Document* doc, const QStringList& methods);

    // Follows the screen's state: while editing, the grid, "Notas", "Nuevo Pago" and
    // "Calculadora" take input; "Resumen" never does then.
    void setEditing(bool on);
    bool editing() const { return editing_; }
    // "Resumen" once a stored invoice is shown without being edited: enabled only while
    // something is paid. False disables it.
    void offerSummary(bool storedShown);
    // The document was replaced or reloaded: shows its payments, notes and amounts.
    void refresh();
    // The invoice total changed (attached notes): "POR PAGAR" follows.
    void updateAmounts();

signals:
    void summaryRequested();
    // What is paid changed (a payment added, struck, restored or its amount typed).
    void paidChanged();

private:
    void nuevoPago();
    void resummed();

    Document* doc_;
    bool editing_ = false;
    LineGrid* grdPagos;
    QLineEdit* txtTotalP;
    QLineEdit* txtPagado;
    QLineEdit* txtPorPagar;
    QPlainTextEdit* txtNotas;
    QToolButton* cmdNuevoPago;
    QToolButton* cmdCalculadora;
    QToolButton* cmdResumen;
};

} // namespace velmor
