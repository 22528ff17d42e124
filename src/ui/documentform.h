#pragma once

#include "core/document/document.h"
#include "core/document/documentkind.h"
#include "core/store.h"
#include "core/view.h"
#include "ui/authorbox.h"
#include "ui/binder.h"
#include "ui/linegrid.h"
#include "ui/paymentspage.h"
#include "ui/scanbox.h"
#include "ui/screen.h"

#include <QList>

class QGroupBox;
#include <functional>
#include <optional>

class QBoxLayout;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QLineEdit;
class QTabWidget;
class QTableView;
class QToolButton;
class QHBoxLayout;
class QVBoxLayout;

namespace velmor {

class RecordListModel;
class SearchPause;
class UpperLineEdit;

// The document design shared by the estimate, the sales document, the invoices and the
// purchase order: a command bar with its states, the search by state, key and text or date,
// the header boxes (a Binder), the line grids, live totals, the scan box, the
// show-one-document mode and the print button. An instance declares its kind, pages, grids,
// pickers and buttons, and fills the hooks below; its "Guardar" calls the engine's save.
class DocumentForm : public Screen {
    Q_OBJECT
public:
    enum class State {
        Idle,      // nothing shown
        Searching, // the search controls are up; the first found document is shown
        Shown,     // a stored document, chosen in the list or just saved
        New,       // a new document edited
        Changing   // a stored document edited
    };
    struct Options {
        qint64 showOne = 0; // show-one-document mode: the document shown, no search
    };
    struct SearchKey {
        QString caption;
        bool date = false; // searched through the date box and the date picker
    };
    struct StateChoice {
        QString caption; // "TODOS"
        QString value;   // what the search gets ("%%")
    };
    struct ListColumn {
        QString caption;
        QString field;
        int width = 0;
        std::function<QString(const QVariant&)> format = {};
        bool selects = true; // a click on this column shows the document
    };
    struct Definition {
        QString name;    // objectName: "frmpresupuesto"
        QString heading; // the title band
        const DocumentKind* kind = nullptr;
        QList<StateChoice> states; // empty: no state filter
        QList<SearchKey> keys;
        QList<ListColumn> columns;
        int datePickerPos = 3; // POS of the date picker of the search
        bool scanBox = false;  // the thirteen-digit scan box outside the pages
        bool printable = true; // "Vista Preliminar" offered for a shown document (print())
    };
    struct Refusal {
        QString text;
        QWidget* focus = nullptr; // the box (or page) brought forward
    };

    ~DocumentForm() override;

    State state() const { return state_; }
    bool editing() const { return state_ == State::New || state_ == State::Changing; }
    const Document& document() const { return doc_; }
    // The header's boxes, as they stand (for a look from outside the screen).
    const Binder& boxes() const { return header_; }
    qint64 currentCode() const;
    // The rows the list has read so far.
    Rows rowsShown() const;
    // Runs at once a search that typing left pending (every command does so first).
    Q_INVOKABLE void flushSearch();

    // The commands, as the user triggers them.
    void nuevo();
    void modificar();
    void guardar();
    void cancelar();
    void eliminar();
    void volver();
    void buscarPressed();
    void chooseState(int index);
    void chooseKey(int index);
    void clickRow(int row, int column = 0);
    void vista();
    void pickAuthor(); // "Asistente de Usuarios" of the author box

    // The discount column of a sales part line, refused above what a part line allows.
    static LineModel::Column partDiscountColumn();

protected:
    DocumentForm(QWidget* parent, Definition def, Options opts);
    // A registry opener's run: the screen F made of `args` until it closes; a document screen
    // gives back no code.
    template <class F, class... A> static qint64 runScreen(A&&... args) {
        F f(std::forward<A>(args)...);
        f.exec();
        return 0;
    }
    // Call at the end of the instance's constructor.
    void finishSetup();

    // --- what the instance builds
    Binder& header() { return header_; }
    QTabWidget* pages() const { return tabs_; }
    QWidget* addPage(const QString& caption);
    // The layout of a page whose top holds the list of found documents (with `listStretch`).
    QVBoxLayout* pageWithList(QWidget* page, int listStretch);
    // A grid of the lines of one kind of the document.
    LineGrid* addGrid(QWidget* parent, const QString& objectName, const QString& lineKind,
                      QList<LineModel::Column> columns);
    // The "Repuestos del Inventario" box: the grid of parts with the assistant's button (its
    // tooltip `wizardTip`) and the button of a new part beside it.
    struct PartsBox {
        QGroupBox* box;
        LineGrid* grid;
        QToolButton* wizard;
        QToolButton* freshPart;
    };
    PartsBox addPartsBox(QWidget* page, const QString& lineKind, QList<LineModel::Column> columns,
                         const QString& wizardTip);
    // The "Mano de Obra" box of a sales document: the labour grid (its description
    // `descriptionWidth` wide) with the buttons of the job and paint assistants and of a new line.
    struct LabourBox {
        QGroupBox* box;
        LineGrid* grid;
        QToolButton* job;
        QToolButton* paint;
        QToolButton* freshLabour;
    };
    LabourBox addLabourBox(QWidget* page, const QString& lineKind, int descriptionWidth);
    // The "Elaborado por" box of the author whose code is the header column `column`: shown
    // with every document, its picker offered while editing (pickAuthor()).
    AuthorBox* addAuthorBox(QWidget* parent, const QString& column);
    // The document's remarks: a caption over a text box bound to the header column `column`,
    // both added to `into` (the box with `stretch`).
    struct Remarks {
        QLabel* caption;
        QPlainTextEdit* box;
    };
    Remarks addRemarks(QWidget* page, QBoxLayout* into, const QString& caption,
                       const QString& objectName, const QString& column, int stretch = 1);
    // The "Pagos" page of an invoice, filling `page`: its "Notas" the header's box of
    // `notas`; it shows each document shown, follows the states (the prints offered for a
    // stored document shown), and shows its amounts again once the figures are worked out
    // again and whenever its page is brought forward.
    PaymentsPage* addPaymentsPage(QWidget* page, PaymentsPage::Definition d);
    // A button typed only while the document is edited (line buttons, header pickers).
    void addEditButton(QToolButton* b);
    // A button of the command bar enabled where `enabledIn` says.
    void addCommand(QToolButton* b, std::function<bool(State)> enabledIn);
    // The list of found documents, for the instance to place on a page.
    QTableView* list() const { return list1; }
    // The caption of a column of the list.
    void setListCaption(int column, const QString& caption);
    // The document edited; line grids follow it.
    Document& doc() { return doc_; }
    // Appends a line of a kind and recomputes the totals.
    void addLine(const QString& lineKind, const Line& line);
    // Works the document's amounts out again (editing only), as its save will: the lines'
    // amounts and the header's figures from the lines, or, while the lines and the VAT % are
    // as they were when "Modificar" began, the stored ones (DocumentStore::refigure); then
    // the grids show them and totalsChanged() the figures.
    void recalc();
    // Puts the document in the header boxes and grids.
    void showDocument();
    // Shows the stored document of that code alone in the list, as a click on its row does
    // (nothing shown when it is no longer stored).
    void showStored(qint64 code);
    // The shown document read again as stored now, on every page, the list as it was
    // (nothing shown once it is gone); after a command that another screen or a print ran.
    void reloadShown();
    // The document as it was when "Modificar" began; empty unless Changing.
    const Document& changedFrom() const { return changedFrom_; }
    ScanBox* scanBox() const { return txtBarras; }
    // The scan box emptied and given the focus, for the next code.
    void scanNext();

    // --- the instance's hooks
    virtual Document fresh() = 0;
    virtual Document load(qint64 code);
    // The search of the list: the state filter's value, the key and the typed text; the list
    // reads it a page at a time.
    virtual Query search(const QString& state, int key, const QString& text) = 0;
    // The list after a click or a save: that one document.
    virtual Rows one(const QString& state, qint64 code) = 0;
    virtual std::optional<Refusal> refusal(const Document& d) {
        Q_UNUSED(d);
        return std::nullopt;
    }
    // "Guardar": the engine's save; throws StoreError.
    virtual qint64 store(Document& d);
    virtual void removeStored(qint64 code);
    // Whether "Modificar" is offered for the shown document.
    virtual bool modifiable(const Document& d) const {
        Q_UNUSED(d);
        return true;
    }
    // "Modificar" runs: false refuses (the instance has said why).
    virtual bool mayModify(const Document& d) {
        Q_UNUSED(d);
        return true;
    }
    // "Eliminar": the questions; true deletes.
    virtual bool mayDelete(const Document& d) = 0;
    // The header panels of the shown document (vehicle, party, author); also when cleared.
    virtual void shown() {}
    // A page was brought to the front (after the search controls were hidden).
    virtual void pageShown(int index) { Q_UNUSED(index); }
    // The header's figures were worked out again (recalc()): the screen shows them.
    virtual void totalsChanged() {}
    virtual void stateChanged(State s) { Q_UNUSED(s); }
    virtual void print() {}
    // A thirteen-digit scan read as a product code.
    virtual void scanned(qint64 productCode) { Q_UNUSED(productCode); }
    // The header values that are no box (linked codes) into the document before a save.
    virtual void gatherHeader(Row& h) { Q_UNUSED(h); }

    void setState(State s);
    void limpiar();
    void reject() override;
    bool eventFilter(QObject* o, QEvent* e) override;

    const Definition def_;
    const Options opts_;
    QToolButton* cmdNuevo;
    QToolButton* cmdModificar;
    QToolButton* cmdAceptar;
    QToolButton* cmdCancelar;
    QToolButton* cmdBorrar;
    QToolButton* cmdVista;
    QToolButton* cmdBuscar;
    QToolButton* cmdSalir;
    QComboBox* cboEstado;
    QComboBox* cboBuscar;
    UpperLineEdit* txtBuscar;
    QLineEdit* txtFecha;
    ScanBox* txtBarras = nullptr;
    QTableView* list1;
    QHBoxLayout* commandBar;
    QVBoxLayout* body; // where the pages stand

private:
    void runSearch();
    // The list holding these rows alone (one document), no query behind them.
    void listRows(const Rows& rows);
    void hideSearch();
    void showFirstFound();
    struct Extra {
        QToolButton* button;
        std::function<bool(State)> enabledIn;
    };
    State state_ = State::Idle;
    Binder header_;
    QTabWidget* tabs_;
    QList<LineGrid*> grids_;
    PaymentsPage* payments_ = nullptr;
    QList<QToolButton*> editButtons_;
    QList<Extra> extras_;
    Document doc_;
    Document changedFrom_;
    AuthorBox* author_ = nullptr;
    QString authorColumn_;
    RecordListModel* listModel_;
    SearchPause* searchPause_;
    QString stateValue_ = QStringLiteral(" ");
    int key_ = -1;
};

} // namespace velmor
