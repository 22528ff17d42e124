#pragma once

#include "core/document/document.h"
#include "core/document/paymentlines.h"

#include <QList>
#include <QStringList>
#include <QWidget>
#include <functional>

class QLineEdit;
class QPlainTextEdit;
class QToolButton;

namespace velmor {

class LineGrid;

// The "Pagos" page of an invoice (customer or supplier): the payments of the invoice (grid
// "HISTORIAL DE PAGOS REALIZADOS": date, payment method, amount), "TOTAL", "PAGADO" and
// "POR PAGAR", the invoice's "Notas", "Nuevo Pago", "Calculadora" and the invoice's prints
// of its payments.
//
// - While the invoice is edited the grid takes typing (the method only from the list of
//   payment methods), "Nuevo Pago" adds a payment of what is still to pay, a double click
//   strikes or restores a payment (then the cursor goes to "Nuevo Pago"); every change of an
//   amount or of a strike sums "PAGADO" again (PaymentLines).
// - A print is offered for a stored invoice shown, not edited, once something is paid.
// - Where `choosing`, a click on a payment while not editing chooses it for the first print
//   (currentPayment()) and puts the cursor on that print when it is offered.
//
// DocumentForm::addPaymentsPage builds it on a page of the invoice screen and makes it follow
// the document and the states; "Notas" is the header's box of notas.
//
//   PaymentsPage::Definition d;
//   d.lines = &InvoiceCollections::lines();
//   d.methods = paymentMethods(db);
//   d.columns = {{"Fecha", 110}, {"Forma de Pago", 240}, {"Pagado", 0}};
//   d.prints = {{"cmdRecibo", "Recibo", "iconos/imprimir.png", "&Recibo", [this] { ... }}};
//   d.choosing = true;
//   payments_ = addPaymentsPage(page, d);
class PaymentsPage : public QWidget {
    Q_OBJECT
public:
    // How the parts of the page stand. Each layout also keeps the sizes and the habits of the
    // grid that the screen using it has always shown (lookOf in paymentspage.cpp): "Beside"
    // selects whole rows, keeps the method's drop-down standing in every row while editing
    // and shows its amounts with " €"; "Below" opens the drop-down in the cell typed into.
    enum class Layout {
        // The title over the grid; beside the grid, one over the other, the amounts,
        // "Nuevo Pago" and "Calculadora" side by side, and "Notas"; the prints in a row
        // under it all, at the right.
        Beside,
        // The grid framed under its title, with "Nuevo Pago", "Calculadora" and the prints
        // in a column at its right; "Notas" and the amounts under the frame.
        Below
    };
    struct Column {
        QString caption;
        int width = 0; // 0: as wide as it comes
    };
    struct Print {
        QString name;    // objectName of its button
        QString tooltip; // and of the print
        QString icon;
        QString caption; // under the picture, with its access key
        std::function<void()> run;
    };
    struct Definition {
        const PaymentLines* lines = nullptr; // the invoice's payments
        QStringList methods;                 // the names "Forma de Pago" offers
        QList<Column> columns;               // date, method, amount, in this order
        QList<Print> prints;
        bool choosing = false;
        Layout layout = Layout::Beside;
    };

    // `doc`: the document of the screen, whose address stays while the page lives.
    PaymentsPage(QWidget* parent, Definition def, Document* doc);

    void setEditing(bool on);
    bool editing() const { return editing_; }
    // The prints for a stored invoice shown (false: none is offered).
    void offerPrints(bool storedShown);
    // Another document was shown: its payments, the first one chosen.
    void showDocument();
    // The payments were changed outside the page (a change of party): shown again.
    void reload();
    // The page shown again (its page brought forward, the totals worked out again, the state
    // changed): the amounts follow the document.
    void refresh();

    // The key of the payment chosen for the first print: the one clicked last, or the first
    // one after the invoice was shown; 0 when there is none.
    qint64 currentPayment() const;

    QPlainTextEdit* notesBox() const { return txtNotas; }
    LineGrid* grid() const { return grdPagos; }

private:
    void build();
    void addPayment();
    void resummed();
    void showAmounts();
    void choose(int row);

    const Definition def_;
    Document* doc_;
    bool editing_ = false;
    int current_ = 0;
    LineGrid* grdPagos;
    QLineEdit *txtTotalPagos, *txtPagado, *txtPorPagar;
    QPlainTextEdit* txtNotas;
    QToolButton *cmdNuevoPago, *cmdCalculadora;
    QList<QToolButton*> prints_;
};

} // namespace velmor
