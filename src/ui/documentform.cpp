/*
 * Runs a screen that finds, shows, edits, stores and deletes one document at a time. The line
 * grids and the payments page work on one copy in memory, doc_, and state_ decides which controls
 * answer. A search goes from the state list to the key list to a text or date box and previews its
 * first hit; a click on a row makes that document Shown, "Modificar" leads to Changing, and
 * "Guardar" stores doc_ and returns to Shown. Pages, grids and payments are added after
 * construction and before finishSetup(), which sets the first state.
 */
#include "ui/documentform.h"

#include "core/document/documentstore.h"
#include "core/document/labourline.h"
#include "core/document/partline.h"
#include "core/document/productcode.h"
#include "ui/authorbox.h"
#include "ui/buttonbars.h"
#include "ui/calendario.h"
#include "ui/guard.h"
#include "ui/messages.h"
#include "ui/recordlink.h"
#include "ui/recordlistmodel.h"
#include "ui/recordlistview.h"
#include "ui/searchpause.h"
#include "ui/upperlineedit.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmor {

// Screen is built first and reads def while it is still whole; def is then moved into def_, so the
// body must read def_ and not the parameter.
DocumentForm::DocumentForm(QWidget* parent, Definition def, Options opts)
    : Screen(parent, def.name, def.heading), def_(std::move(def)), opts_(opts) {
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(screenTitle(this, def_.heading));

    // The search controls and the scan box stand outside the pages.
    auto* top = new QHBoxLayout;
    cmdBuscar = pictureButton(this, "cmdBuscar", "Buscar", "iconos/buscar.png", 32);
    cboEstado = new QComboBox(this);
    cboEstado->setObjectName("cboEstado");
    cboEstado->setToolTip("Eliga una opción");
    cboBuscar = new QComboBox(this);
    cboBuscar->setObjectName("cboBuscar");
    cboBuscar->setToolTip("Eliga una opción");
    txtBuscar = new UpperLineEdit(this, 40);
    txtBuscar->setObjectName("txtBuscar");
    txtFecha = new QLineEdit(this);
    txtFecha->setObjectName("txtFecha");
    txtFecha->setPlaceholderText("dd/mm/aaaa");
    txtFecha->setMaxLength(10);
    // Admits digits and slashes only, in any arrangement, so a half-typed "12/0" passes; whether
    // the text is a real date is not checked here.
    txtFecha->setValidator(
        new QRegularExpressionValidator(QRegularExpression("[0-9/]{0,10}"), txtFecha));
    for (QWidget* w : {static_cast<QWidget*>(cboEstado), static_cast<QWidget*>(cboBuscar)})
        w->setMinimumWidth(150);
    top->addWidget(cmdBuscar);
    top->addWidget(cboEstado);
    top->addWidget(cboBuscar);
    top->addWidget(txtBuscar, 1);
    top->addWidget(txtFecha);
    top->addStretch(1);
    if (def_.scanBox) {
        top->addWidget(new QLabel("Código de barras:", this));
        txtBarras = new ScanBox(this);
        txtBarras->setObjectName("txtBarras");
        txtBarras->setFixedWidth(130);
        top->addWidget(txtBarras);
        // The box empties itself after a code and keeps the focus for the next one.
        connect(txtBarras, &ScanBox::scanned, this, guarded(this, [this](qint64 code) {
                    if (editing()) scanned(code);
                }));
        // Lets eventFilter() see the box lose the focus; the save button gets the same filter
        // further down, once it has been created.
        txtBarras->installEventFilter(this);
    }
    outer->addLayout(top);
    // Hidden while a document is edited, the search button keeps its room: the pages and
    // the buttons stay where they are.
    keepRoomWhenHidden(cmdBuscar);

    body = new QVBoxLayout;
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName("tabPaginas");
    body->addWidget(tabs_, 1);
    outer->addLayout(body, 1);

    // The list reads the rows found a page at a time, as it is scrolled.
    list1 = pagedRecordList(this, def_.columns, listModel_);

    cmdNuevo = buttons::nuevo(this);
    cmdModificar = buttons::modificar(this);
    cmdAceptar = buttons::guardar(this);
    cmdCancelar = buttons::cancelar(this);
    cmdBorrar = buttons::eliminar(this);
    cmdVista = pictureButton(this, "cmdVista", "Vista Preliminar", "iconos/vista_preliminar.png");
    cmdSalir = buttons::volver(this);
    commandBar = buttons::row(
        outer, {cmdNuevo, cmdModificar, cmdAceptar, cmdCancelar, cmdBorrar, cmdVista}, cmdSalir);
    buttons::onClick(cmdNuevo, this, &DocumentForm::nuevo);
    buttons::onClick(cmdModificar, this, &DocumentForm::modificar);
    buttons::onClick(cmdAceptar, this, &DocumentForm::guardar);
    buttons::onClick(cmdCancelar, this, &DocumentForm::cancelar);
    buttons::onClick(cmdBorrar, this, &DocumentForm::eliminar);
    buttons::onClick(cmdVista, this, &DocumentForm::vista);
    buttons::onClick(cmdSalir, this, &DocumentForm::volver);
    buttons::onClick(cmdBuscar, this, &DocumentForm::buscarPressed);
    // Without a scan box the focus rule of eventFilter() does not apply, so the button is left
    // unwatched.
    if (txtBarras) cmdAceptar->installEventFilter(this);

    connect(cboEstado, qOverload<int>(&QComboBox::activated), this,
            guarded(this, [this](int i) { chooseState(i); }));
    connect(cboBuscar, qOverload<int>(&QComboBox::activated), this,
            guarded(this, [this](int i) { chooseKey(i); }));
    // Typing searches once the typing pauses; every command runs a pending search first.
    searchPause_ = new SearchPause(this, guarded(this, [this] { runSearch(); }));
    for (QLineEdit* box : {static_cast<QLineEdit*>(txtBuscar), txtFecha})
        connect(box, &QLineEdit::textChanged, this, [this] {
            // key_ is -1 from the press of "Buscar" until a key is chosen, so a text change before
            // that starts no search.
            if (state_ == State::Searching && key_ >= 0) searchPause_->typed();
        });
    connect(list1, &QTableView::clicked, this,
            guarded(this, [this](const QModelIndex& i) { clickRow(i.row(), i.column()); }));
    // A change of page puts the text search away. chooseKey() moves to the first page before it
    // shows the box, so its own move does not hide what it is about to show.
    connect(tabs_, &QTabWidget::currentChanged, this, [this] {
        if (state_ == State::Searching && !txtBuscar->isHidden()) hideSearch();
    });
    setMinimumSize(1000, 640);
}

DocumentForm::~DocumentForm() {
    // The grids let go of the document before it goes: the widgets outlive it, and closing
    // the window still lays them out (a standing drop-down reads its cell).
    for (LineGrid* g : grids_)
        g->lines()->setDocument(nullptr);
    if (payments_) payments_->grid()->lines()->setDocument(nullptr);
}

// Call it once, after the pages, grids, author box and payments page are in place: limpiar() and
// setState() go over those parts to give them their first content and their first editing state.
void DocumentForm::finishSetup() {
    for (const auto& s : def_.states)
        cboEstado->addItem(s.caption);
    cboEstado->setCurrentIndex(def_.states.isEmpty() ? -1 : 0);
    for (const auto& k : def_.keys)
        cboBuscar->addItem(k.caption);
    // No entry is preselected, so the list does not look as if a search key had already been
    // chosen.
    cboBuscar->setCurrentIndex(-1);
    connect(tabs_, &QTabWidget::currentChanged, this, guarded(this, [this](int i) {
                pageShown(i);
                QWidget* page = tabs_->widget(i);
                // The payments are refreshed whenever the page that holds them comes to the front;
                // isAncestorOf() finds that page wherever it stands among the tabs.
                if (payments_ && page && page->isAncestorOf(payments_)) payments_->refresh();
            }));
    limpiar();
    setState(State::Idle);
    // With showOne set, the form opens directly on that document, listed alone. If the code loads
    // nothing, the empty header leaves the form Idle with no document to act on.
    if (opts_.showOne != 0) {
        doc_ = load(opts_.showOne);
        listRows(one(QStringLiteral("%%"), opts_.showOne));
        showDocument();
        setState(doc_.header.isEmpty() ? State::Idle : State::Shown);
    }
}

QWidget* DocumentForm::addPage(const QString& caption) {
    auto* page = new QWidget(tabs_);
    tabs_->addTab(page, caption);
    return page;
}

// Moves the single list made by the constructor into this page, so only one page can hold it; a
// second call would take it away from the first.
QVBoxLayout* DocumentForm::pageWithList(QWidget* page, int listStretch) {
    auto* v = new QVBoxLayout(page);
    list1->setParent(page);
    v->addWidget(list1, listStretch);
    return v;
}

// The grid works on doc_ itself, not on a copy, so a changed line is in the document at once and
// recalc() only has to refigure the amounts. lineKind must be one that def_.kind declares, because
// the result is dereferenced right after the assertion.
LineGrid* DocumentForm::addGrid(QWidget* parent, const QString& objectName, const QString& lineKind,
                                QList<LineModel::Column> columns) {
    const LineKind* k = def_.kind->line(lineKind);
    Q_ASSERT(k);
    auto* g = new LineGrid(parent, objectName, *k, std::move(columns));
    g->lines()->setDocument(&doc_);
    connect(g->lines(), &LineModel::linesChanged, this, guarded(this, [this] { recalc(); }));
    grids_ << g;
    return g;
}

// The two buttons come back without an action: the caller connects them, and passes them to
// addEditButton() if they are to work only during editing.
DocumentForm::PartsBox DocumentForm::addPartsBox(QWidget* page, const QString& lineKind,
                                                 QList<LineModel::Column> columns,
                                                 const QString& wizardTip) {
    PartsBox p;
    p.box = new QGroupBox("Repuestos del Inventario", page);
    auto* lr = new QHBoxLayout(p.box);
    p.grid = addGrid(p.box, "grdRepuestos", lineKind, std::move(columns));
    lr->addWidget(p.grid, 1);
    auto* br = new QVBoxLayout;
    p.wizard = pictureButton(p.box, "cmdRepuestos", wizardTip, "iconos/repuestos.png", 40);
    p.freshPart = pictureButton(p.box, "cmdNuevoRepuesto", "Nuevo Repuesto/Producto de Inventario",
                                "iconos/nuevo.png", 40);
    br->addWidget(p.wizard);
    br->addWidget(p.freshPart);
    br->addStretch(1);
    lr->addLayout(br);
    // A line struck or restored: the next code may be scanned.
    connect(p.grid, &LineGrid::toggled, this, [this] { scanNext(); });
    return p;
}

// As with the parts box, the buttons are returned unconnected. The column for minutes takes its
// rule from LabourLine, so the form holds no limit of its own.
DocumentForm::LabourBox DocumentForm::addLabourBox(QWidget* page, const QString& lineKind,
                                                   int descriptionWidth) {
    using Col = LineModel::Column;
    using K = LineModel::Column::Kind;
    LabourBox b;
    b.box = new QGroupBox("Mano de Obra", page);
    auto* lm = new QHBoxLayout(b.box);
    b.grid = addGrid(
        b.box, "grdMano", lineKind,
        {Col{"Tipo", LabourLineCols::tipo, K::Text, 15, true, false, false, 110},
         Col{"Descripción", LabourLineCols::descripcio, K::Text, 240, true, false, false,
             descriptionWidth},
         Col{"Precio", LabourLineCols::precio, K::Amount, 6, true, false, true, 80},
         Col{"Horas", LabourLineCols::horas, K::Whole, 3, true, false, true, 60},
         Col{"Minutos", LabourLineCols::minutos, K::Whole, 2, true, false, true, 60,
             [](const QVariant& t) -> QVariant { return LabourLine::minutesRule(t.toLongLong()); }},
         Col{"Total", LabourLineCols::total, K::Amount, 9, false, false, false, 90}});
    lm->addWidget(b.grid, 1);
    auto* bm = new QVBoxLayout;
    b.job = pictureButton(b.box, "cmdManoObra", "Asistente de Mano de Obra", "iconos/mano_obra.png",
                          40);
    b.paint = pictureButton(b.box, "cmdPintura", "Asistente de Pintura", "iconos/pintura.png", 40);
    b.freshLabour =
        pictureButton(b.box, "cmdNuevaMano", "Nueva Mano de Obra", "iconos/nuevo.png", 40);
    for (QToolButton* t : {b.job, b.paint, b.freshLabour})
        bm->addWidget(t);
    bm->addStretch(1);
    lm->addLayout(bm);
    return b;
}

// The cell holds a whole number read with two decimals, so 1250 is put to
// PartLine::discountAllowed() as 12.50. Both the limit and the text of the refusal come from
// PartLine.
LineModel::Column DocumentForm::partDiscountColumn() {
    LineModel::Column dto{
        "% Dto.", PartLineCols::descuento, LineModel::Column::Kind::Amount, 6, true, false, true,
        70};
    dto.allowed = [](const QVariant& t) {
        return PartLine::discountAllowed(Decimal::fromStored(t.toLongLong(), 2));
    };
    dto.refusedText = PartLine::discountTooHighText;
    return dto;
}

PaymentsPage* DocumentForm::addPaymentsPage(QWidget* page, PaymentsPage::Definition d) {
    auto* v = new QVBoxLayout(page);
    v->setContentsMargins(0, 0, 0, 0);
    // From here on payments_ is set, which switches on the payments steps in recalc(),
    // showDocument() and setState(). The page keeps a pointer to doc_, as the grids do.
    payments_ = new PaymentsPage(page, std::move(d), &doc_);
    v->addWidget(payments_);
    // The notes box stands on the payments page but is a header field: bound here, it is shown,
    // gathered and locked together with the other header boxes.
    header_.bind(InvoiceHeaderCols::notas, payments_->notesBox());
    return payments_;
}

// The author is not a bound box: pickAuthor() writes the code straight into doc_.header under this
// column, and showDocument() reads it back from there.
AuthorBox* DocumentForm::addAuthorBox(QWidget* parent, const QString& column) {
    author_ = new AuthorBox(parent);
    authorColumn_ = column;
    header_.editOnly(author_->pickerButton());
    buttons::onClick(author_->pickerButton(), this, &DocumentForm::pickAuthor);
    return author_;
}

DocumentForm::Remarks DocumentForm::addRemarks(QWidget* page, QBoxLayout* into,
                                               const QString& caption, const QString& objectName,
                                               const QString& column, int stretch) {
    Remarks r{new QLabel(caption, page), new QPlainTextEdit(page)};
    r.box->setObjectName(objectName);
    // Binding is what makes the remarks part of the document; header_ fills the box in
    // showDocument() and guardar() collects its text.
    header_.bind(column, r.box);
    into->addWidget(r.caption);
    into->addWidget(r.box, stretch);
    return r;
}

void DocumentForm::pickAuthor() {
    if (!editing() || !author_ || !author_->pickerButton()->isEnabled()) return;
    const qint64 code = author_->pick();
    // A result of 0 means that nobody was chosen, and the author already in the document stays.
    if (code == 0) return;
    doc_.header[authorColumn_] = code;
    author_->showUser(code);
}

// The button follows editing from now on through setState(); it is also set at once, since the
// form may already be in some state.
void DocumentForm::addEditButton(QToolButton* b) {
    editButtons_ << b;
    b->setEnabled(editing());
}

void DocumentForm::addCommand(QToolButton* b, std::function<bool(State)> enabledIn) {
    extras_.append({b, std::move(enabledIn)});
    // Goes in before the last two items of the bar: with 8 items the index is 6, and those two
    // stay at the end.
    commandBar->insertWidget(commandBar->count() - 2, b);
    // Read from the stored entry, because the parameter was moved into extras_ and can no longer
    // be called.
    b->setEnabled(extras_.last().enabledIn(state_));
}

// Callers take 0 as "no document", which is why the commands test it beside the state.
qint64 DocumentForm::currentCode() const { return doc_.code(def_.kind->code); }

// The line goes to the first grid of that kind; when no grid has it, nothing is added and nothing
// is reported.
void DocumentForm::addLine(const QString& lineKind, const Line& line) {
    for (LineGrid* g : grids_)
        if (g->lines()->lineKind().name == lineKind) {
            g->lines()->append(line); // recomputes through linesChanged
            g->scrollToBottom();
            return;
        }
}

// Does nothing outside editing, so a document that is only shown keeps its amounts as loaded. The
// document is refigured first and the grids, totals and payments are redrawn after it; in the
// reverse order they would show the old amounts. While an existing document is changed, its copy
// from before the change goes along; a new one has none and passes null.
void DocumentForm::recalc() {
    if (!editing()) return;
    DocumentStore::refigure(*def_.kind, doc_, state_ == State::Changing ? &changedFrom_ : nullptr);
    for (LineGrid* g : grids_)
        g->lines()->amountsChanged();
    totalsChanged();
    if (payments_) payments_->refresh();
}

// doc_ is one object whose content gets replaced, so the grids receive the same address again here
// to take up the new lines. The author and the payments are shown before the shown() hook runs.
void DocumentForm::showDocument() {
    header_.show(doc_.header);
    for (LineGrid* g : grids_)
        g->lines()->setDocument(&doc_);
    if (author_) author_->showUser(doc_.header.value(authorColumn_).toLongLong());
    if (payments_) payments_->showDocument();
    shown();
}

void DocumentForm::reloadShown() {
    doc_ = load(currentCode());
    showDocument();
    // Setting the same state again is deliberate: the buttons depend on the document as well as on
    // the state, for instance through modifiable(). During a change the copy in changedFrom_
    // survives this.
    setState(doc_.header.isEmpty() ? State::Idle : state_);
}

void DocumentForm::scanNext() {
    if (!txtBarras) return;
    txtBarras->clear();
    txtBarras->setFocus();
}

bool DocumentForm::eventFilter(QObject* o, QEvent* e) {
    // While a document is edited the keyboard stays in the scan box: leaving the box with the
    // keyboard passes the cursor to "Guardar", and "Guardar", whenever it takes the cursor,
    // empties the box and hands the cursor back (a click on it still saves). A click elsewhere
    // takes the cursor where the user clicked.
    if (txtBarras && editing() && txtBarras->isEnabled()) {
        if (o == txtBarras && e->type() == QEvent::FocusOut) {
            const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
            // Once the box has left the focus (a move made while it leaves would leave its
            // cursor hidden).
            if (r == Qt::TabFocusReason || r == Qt::BacktabFocusReason)
                QMetaObject::invokeMethod(
                    this,
                    [this] {
                        // Not as a key move: the box leaving the cursor to "Guardar"
                        // here must not send it on again.
                        if (editing() && cmdAceptar->isEnabled())
                            cmdAceptar->setFocus(Qt::OtherFocusReason);
                    },
                    Qt::QueuedConnection);
        } else if (o == cmdAceptar && e->type() == QEvent::FocusIn) {
            scanNext();
        }
    }
    // No focus event is swallowed above: Screen gets its turn, and its answer decides whether the
    // event goes on.
    return Screen::eventFilter(o, e);
}

// Empties the content but leaves state_ alone; the callers that stay open set the new state
// afterwards. A pending search is cancelled first, or it would fill the emptied form again.
void DocumentForm::limpiar() {
    searchPause_->cancel();
    doc_ = Document{};
    listModel_->clear();
    showDocument();
    for (QLineEdit* e : {static_cast<QLineEdit*>(txtBuscar), txtFecha}) {
        // A clear with signals on would count as typing: in a running search, textChanged would
        // start the pause for a new one.
        e->blockSignals(true);
        e->clear();
        e->blockSignals(false);
    }
    if (txtBarras) txtBarras->clear();
}

void DocumentForm::setState(State s) {
    // Must run before state_ is overwritten. The copy is taken only on entering Changing, so a
    // second setState(Changing) keeps the document as it was before the first edit; any other
    // state drops it.
    if (s != State::Changing)
        changedFrom_ = Document{};
    else if (state_ != State::Changing)
        changedFrom_ = doc_;
    state_ = s;
    const bool edit = editing();
    // From here to the end of the method this name hides the member function one(). A form opened
    // on one document offers no new document, deletion, search or list, yet that document can
    // still be changed and printed.
    const bool one = opts_.showOne != 0;
    const bool shownDoc = s == State::Shown && currentCode() != 0;
    cmdNuevo->setEnabled(!edit && !one);
    cmdSalir->setEnabled(!edit);
    // modifiable() only decides whether the button is offered; modificar() asks mayModify() again
    // when it is pressed.
    cmdModificar->setEnabled(shownDoc && modifiable(doc_));
    cmdBorrar->setEnabled(shownDoc && !one);
    cmdVista->setEnabled(shownDoc && def_.printable);
    cmdAceptar->setEnabled(edit);
    cmdCancelar->setEnabled(edit);
    cmdBuscar->setVisible(!edit && !one);
    list1->setEnabled(!edit && !one);
    if (s != State::Searching) hideSearch();
    if (payments_) payments_->setEditing(edit);
    header_.setEditing(edit);
    for (LineGrid* g : grids_)
        g->lines()->setEditing(edit);
    for (QToolButton* b : editButtons_)
        b->setEnabled(edit);
    if (txtBarras) txtBarras->setEnabled(edit);
    for (const Extra& e : extras_)
        e.button->setEnabled(e.enabledIn(s));
    if (payments_) payments_->offerPrints(shownDoc);
    // The hook comes last, so what it sets on a button is not undone by the steps above.
    stateChanged(s);
}

void DocumentForm::hideSearch() {
    cboEstado->hide();
    cboBuscar->hide();
    txtBuscar->hide();
    txtFecha->hide();
}

// An empty header in the result is how callers learn that no document has this code; they test it
// instead of expecting an error.
Document DocumentForm::load(qint64 code) {
    return DocumentStore::load(Store::current().db(), *def_.kind, code);
}

// Takes the document by reference, and the code returned is the one guardar() lists afterwards.
// StaleCopyError and StoreError are left for guardar() to catch.
qint64 DocumentForm::store(Document& d) {
    return DocumentStore::save(Store::current().db(), *def_.kind, d);
}

void DocumentForm::removeStored(qint64 code) {
    DocumentStore::remove(Store::current().db(), *def_.kind, code);
}

void DocumentForm::nuevo() {
    // Commands flush before they test the state, because the flushed search can replace doc_ and
    // its rows.
    flushSearch();
    if (editing()) return;
    limpiar();
    doc_ = fresh();
    showDocument();
    // The state has to be New before recalc(), which returns at once when nothing is being edited.
    setState(State::New);
    recalc();
    tabs_->setCurrentIndex(0);
}

void DocumentForm::modificar() {
    flushSearch();
    if (state_ != State::Shown || currentCode() == 0) return;
    if (!mayModify(doc_)) return;
    // Takes the copy for changedFrom_ that the recalc() after it compares against; swapped,
    // recalc() would do nothing.
    setState(State::Changing);
    recalc();
}

// Order matters: the boxes go into doc_, gatherHeader() adds or overrides values, the boxes are
// validated, and refusal() then judges the complete document. A refusal leaves the form in editing
// with what was typed.
void DocumentForm::guardar() {
    if (!editing()) return;
    // The boxes into the document, then the document's own refusals in their order.
    const Row typed = header_.gather();
    // Only the gathered keys are overwritten; header values without a box, such as the author's
    // code, stay as they are.
    for (auto it = typed.begin(); it != typed.end(); ++it)
        doc_.header.insert(it.key(), it.value());
    gatherHeader(doc_.header);
    if (!header_.validate(this)) return;
    if (auto r = refusal(doc_)) {
        Msg::info(this, r->text, 3000);
        if (r->focus) Binder::focus(r->focus);
        return;
    }
    qint64 code = 0;
    try {
        code = store(doc_);
    } catch (const StaleCopyError& e) {
        // Nothing was stored: another workstation has brought the document where this copy
        // may not follow; it is shown as stored now.
        Msg::info(this, e.message());
        // Drops what was typed and leaves editing, since showStored() loads the document again and
        // sets Shown, or Idle if it is gone.
        showStored(currentCode());
        tabs_->setCurrentIndex(0);
        return;
    } catch (const StoreError& e) {
        // Nothing of the save was stored: the store's text, then as "Cancelar".
        Msg::info(this, e.message());
        cancelar();
        return;
    }
    // The list shrinks to the saved document. doc_ is not loaded again: it is shown as store()
    // left it.
    listRows(one(QStringLiteral("%%"), code));
    showDocument();
    setState(State::Shown);
    tabs_->setCurrentIndex(0);
}

// Does not go back to the document being changed: the form is emptied and Idle, so the user has to
// search again. In a form opened on one document there is nothing to return to, and the window
// closes.
void DocumentForm::cancelar() {
    if (!editing()) return;
    limpiar();
    setState(State::Idle);
    tabs_->setCurrentIndex(0);
    if (opts_.showOne != 0) done(0);
}

void DocumentForm::eliminar() {
    flushSearch();
    if (state_ != State::Shown || currentCode() == 0) return;
    const qint64 code = currentCode();
    // The document as stored now (another workstation may have deleted it).
    const Document stored = load(code);
    if (stored.header.isEmpty()) return;
    // Asked about the copy just read, not about doc_, so a change made elsewhere since it was
    // shown counts in the decision.
    if (!mayDelete(stored)) return;
    try {
        removeStored(code);
    } catch (const StoreError& e) {
        Msg::info(this, e.message());
        // The state is still Shown and doc_ is untouched, so the document stays on screen.
        return;
    }
    limpiar();
    setState(State::Idle);
    tabs_->setCurrentIndex(0);
}

void DocumentForm::volver() {
    flushSearch();
    // An edit has to end with "Guardar" or "Cancelar" first; the form does not close over unsaved
    // input.
    if (editing()) return;
    limpiar();
    done(0);
}

// "Volver" is disabled during editing, so Escape does not throw an edit away.
void DocumentForm::reject() {
    if (cmdSalir->isEnabled()) volver();
}

void DocumentForm::vista() {
    flushSearch();
    if (state_ == State::Shown && currentCode() != 0 && def_.printable) print();
}

// Starts the search over from its first list. Nothing is queried until chooseKey() sets key_,
// because runSearch() returns while it is -1.
void DocumentForm::buscarPressed() {
    flushSearch();
    if (editing() || opts_.showOne != 0) return;
    limpiar();
    hideSearch(); // a search begun before starts again from its first list
    setState(State::Searching);
    tabs_->setCurrentIndex(0);
    key_ = -1;
    cboBuscar->setCurrentIndex(-1);
    // Without states to choose from, the first step is skipped and the list of keys opens at once.
    if (def_.states.isEmpty()) {
        cboBuscar->show();
        cboBuscar->setFocus();
        return;
    }
    stateValue_ = QStringLiteral(" ");
    cboEstado->show();
    cboEstado->setFocus();
}

void DocumentForm::chooseState(int index) {
    flushSearch();
    if (state_ != State::Searching || index < 0 || index >= def_.states.size()) return;
    // The index fits def_.states because finishSetup() filled the list from it in the same order;
    // the keys work the same way.
    stateValue_ = def_.states[index].value;
    cboEstado->hide();
    cboBuscar->show();
    cboBuscar->setFocus();
}

void DocumentForm::chooseKey(int index) {
    flushSearch();
    if (state_ != State::Searching || index < 0 || index >= def_.keys.size()) return;
    key_ = index;
    cboBuscar->hide();
    tabs_->setCurrentIndex(0);
    if (def_.keys[index].date) {
        txtFecha->show();
        // The picker writes into the box, which would otherwise start the typing pause; the search
        // is run once, directly, after the picker returns.
        txtFecha->blockSignals(true);
        Calendario::pickInto(this, def_.datePickerPos, txtFecha);
        txtFecha->blockSignals(false);
        runSearch();
        txtFecha->setFocus();
    } else {
        txtBuscar->show();
        txtBuscar->setFocus();
    }
}

// Runs the search still waiting for the typing to pause, so a command acts on the rows for the
// text now in the box and no late search replaces its result.
void DocumentForm::flushSearch() { searchPause_->flush(); }

Rows DocumentForm::rowsShown() const { return listModel_->rows(); }

void DocumentForm::setListCaption(int column, const QString& caption) {
    listModel_->setCaption(column, caption);
}

void DocumentForm::runSearch() {
    // A direct call, as from chooseKey(), also drops a search still waiting, which would only
    // repeat this one.
    searchPause_->cancel();
    if (state_ != State::Searching || key_ < 0) return;
    const QString text = def_.keys[key_].date ? txtFecha->text() : txtBuscar->text();
    const Query q = search(stateValue_, key_, text);
    listModel_->setQuery(Store::current().db(), q.sql, q.params);
    showFirstFound();
}

// Previews the first row found, or an empty document when there is none, so old data does not stay
// beside an empty list.
void DocumentForm::showFirstFound() {
    doc_ = listModel_->rowCount() == 0 ? Document{}
                                       : load(listModel_->value(0, def_.kind->code).toLongLong());
    showDocument();
    setState(State::Searching); // "Modificar", "Eliminar" and the print wait for a click
}

void DocumentForm::clickRow(int row, int column) {
    flushSearch();
    // The row is checked after the flush, which may have shortened the list: a click on row 7 is
    // ignored if only 3 rows are left.
    if (editing() || row < 0 || row >= listModel_->rowCount()) return;
    // Columns declared with selects off do not open the row; a column number outside the declared
    // ones is let through.
    if (column >= 0 && column < def_.columns.size() && !def_.columns[column].selects) return;
    // The row clicked is shown whatever the state filter (a save lists its document without
    // one, and a filter of an earlier search need not fit it); the hook sees the document.
    showStored(listModel_->value(row, def_.kind->code).toLongLong());
    // showStored() has just hidden the search box, which may have held the focus.
    cmdNuevo->setFocus();
}

// Replaces the rows found by the one document and so ends a search. If the code loads nothing, the
// list is emptied too and the form goes Idle.
void DocumentForm::showStored(qint64 code) {
    doc_ = load(code);
    listRows(doc_.header.isEmpty() ? Rows{} : one(QStringLiteral("%%"), code));
    showDocument();
    setState(doc_.header.isEmpty() ? State::Idle : State::Shown);
}

void DocumentForm::listRows(const Rows& rows) { listModel_->setRows(rows); }

} // namespace velmor
