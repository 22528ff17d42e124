#pragma once

#include "core/document/document.h"
#include "core/document/invoicenotes.h"
#include "core/store.h"

#include <QDate>
#include <QList>
#include <QVector>
#include <QWidget>
#include <functional>

class QLineEdit;
class QTableWidget;
class QToolButton;

namespace velmor {

// The "Albaranes" page of an invoice (customer or supplier): the delivery notes of the
// invoice's party that can still be invoiced, found by a date range or by number, and the
// notes attached to the invoice, which the page attaches, strikes and restores in the
// invoice's document through the rules of its kind.
//
// - While the invoice is edited the boxes and the candidate list are usable; each box and
//   calendar button first checks that the invoice has its party (the definition's warning
//   otherwise, and nothing more).
// - Entering a date box sets the number box to 0; entering the number box empties both
//   dates. Every change of a box searches again with that kind of criterion only: the last
//   criterion used wins. An incomplete date counts as an empty one; number 0 lists nothing
//   (no note has it).
// - A click on a candidate attaches it (notesChanged), then the boxes are cleared; the
//   candidate list is not read again.
// - The attached notes are shown white, struck ones red: a double click while editing
//   strikes or restores (notesChanged, then the cursor goes to the "from" calendar button);
//   a click while not editing asks to open the note (openRequested with its key). The last
//   column (the total) takes neither.
//
//   InvoiceNotesPage::Definition d;
//   d.noPartyText = "Seleccione un Cliente para la realización de la Factura";
//   d.hasParty = [this] { return !customer_->keyBox()->text().trimmed().isEmpty(); };
//   d.find = [this](const InvoiceNotes::Search& s) { return ...candidates...; };
//   d.candidates = {{"ALBARAN", "albaran", 100}, ...};
//   d.attached = {{"ALBARAN", "albaran", 90}, ...};
//   d.lineKind = CustomerInvoice::notes; d.noteColumn = "codalb";
//   d.attach = &CustomerInvoice::attach; ... toggle, listed
//   notes = new InvoiceNotesPage(page, d, &doc());
class InvoiceNotesPage : public QWidget {
    Q_OBJECT
public:
    struct Column {
        QString caption;
        QString field;
        int width = 0;
        std::function<QString(const QVariant&)> format = {};
    };
    struct Definition {
        QString noPartyText;
        QString searchTitle; // the caption of the search boxes and candidates
        std::function<bool()> hasParty;
        // The party's candidates by dates (null: an open bound) or by a number other than 0.
        std::function<Rows(const InvoiceNotes::Search&)> find;
        QList<Column> candidates;
        QList<Column> attached;
        int fromPickerPos = 4; // POS of the date picker of each calendar button
        int toPickerPos = 5;
        // The notes in the invoice's document: their line kind, the link's column of the
        // note's key, and the kind's rules.
        QString lineKind;
        QString noteColumn;
        std::function<bool(Document&, const Row&)> attach;   // a candidate attached
        std::function<void(Document&, int)> toggle;          // struck or restored, by listed row
        std::function<QVector<int>(const Document&)> listed; // the links shown, in order
    };

    InvoiceNotesPage(QWidget* parent, Definition def, Document* doc);

    void setEditing(bool on);
    bool editing() const { return editing_; }
    // The number box 0, the date boxes empty, the candidate list emptied.
    void clearSearch();
    // The candidates listed now.
    const Rows& candidates() const { return candidates_; }
    // The document's notes in the attached list.
    void showAttached();

    // As the user triggers them.
    void pickFrom(); // the "Desde Fecha :" calendar button
    void pickTo();   // the "Hasta Fecha :" calendar button
    void clickCandidate(int row);
    void clickAttached(int row, int column);
    void doubleClickAttached(int row, int column);

signals:
    void notesChanged(); // a note attached, struck or restored: the totals follow
    void openRequested(qint64 note);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool partyChosen();
    void searchByDates();
    void searchByNumber();
    void list(const Rows& rs);
    void setQuietly(QLineEdit* box, const QString& text);
    void pick(QLineEdit* box, int pos);
    static QDate dateOf(const QLineEdit* box);

    Definition def_;
    Document* doc_;
    bool editing_ = false;
    Rows candidates_;
    QLineEdit *txtDesde, *txtHasta, *txtNumero;
    QToolButton *cmdDesde, *cmdHasta;
    QTableWidget *list2, *grdAlbaranes;
};

} // namespace velmor
