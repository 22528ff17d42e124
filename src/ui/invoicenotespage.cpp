/*
 * Lets the user find delivery notes by dates or by number and attach them to the invoice, and
 * strike, restore or open the attached ones. The rules come from def_, whose functions search,
 * attach, toggle and list, while the page holds the widgets, editing_ and candidates_. A search
 * ends in list(), which fills list2 and candidates_ together, so that a clicked row leads back to
 * its record. Changes go into the document behind doc_; showAttached() then redraws from it and
 * notesChanged is emitted. The signal connections go through guarded(), so a failure becomes a
 * message.
 */
#include "ui/invoicenotespage.h"

#include "ui/calendario.h"
#include "ui/guard.h"
#include "ui/linemodel.h"
#include "ui/messages.h"
#include "ui/screen.h"

#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmor {

namespace {

QTableWidget* table(QWidget* parent, const QString& name,
                    const QList<InvoiceNotesPage::Column>& columns) {
    auto* t = new QTableWidget(parent);
    t->setObjectName(name);
    t->setColumnCount(columns.size());
    QStringList captions;
    for (const auto& c : columns)
        captions << c.caption;
    t->setHorizontalHeaderLabels(captions);
    // A width of 0 keeps Qt's default size; the last column stretches whatever its width.
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].width > 0) t->setColumnWidth(i, columns[i].width);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->verticalHeader()->hide();
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

// Makes an item for each column even when the value is empty, which showAttached() relies on when
// it colours the cells.
void fill(QTableWidget* t, const QList<InvoiceNotesPage::Column>& columns, int row, const Row& r) {
    for (int c = 0; c < columns.size(); ++c) {
        const QVariant v = r.value(columns[c].field);
        auto* item = new QTableWidgetItem(columns[c].format ? columns[c].format(v) : v.toString());
        t->setItem(row, c, item);
    }
}

QLineEdit* dateBox(QWidget* parent, const QString& name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setPlaceholderText("dd/mm/aaaa");
    e->setMaxLength(10);
    e->setFixedWidth(100);
    // This limits the characters, not the date: 99/99/9999 can be typed, and dateOf() then gives a
    // null date.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9/]{0,10}"), e));
    return e;
}

} // namespace

// The page keeps doc as a plain pointer and does not delete it, so the document must outlive its
// use here. Nothing is listed until showAttached() is called.
InvoiceNotesPage::InvoiceNotesPage(QWidget* parent, Definition def, Document* doc)
    : QWidget(parent), def_(std::move(def)), doc_(doc) {
    setObjectName("pnlAlbaranes");
    auto* v = new QVBoxLayout(this);

    auto* facturados = new QGroupBox("Albaranes de la Factura", this);
    auto* vf = new QVBoxLayout(facturados);
    grdAlbaranes = table(facturados, "grdAlbaranes", def_.attached);
    vf->addWidget(grdAlbaranes);
    v->addWidget(facturados, 1);

    auto* buscar = new QGroupBox(def_.searchTitle, this);
    auto* g = new QGridLayout(buscar);
    txtDesde = dateBox(buscar, "txtDesde");
    txtHasta = dateBox(buscar, "txtHasta");
    cmdDesde = pictureButton(buscar, "cmdDesde", "CALENDARIO", "iconos/calendario.png", 28);
    cmdHasta = pictureButton(buscar, "cmdHasta", "CALENDARIO", "iconos/calendario.png", 28);
    txtNumero = new QLineEdit(buscar);
    txtNumero->setObjectName("txtNumAlbaran");
    txtNumero->setFixedWidth(100);
    txtNumero->setValidator(
        new QRegularExpressionValidator(QRegularExpression("[0-9]{0,9}"), txtNumero));
    txtNumero->setText("0");
    g->addWidget(new QLabel("Desde Fecha :", buscar), 0, 0, Qt::AlignRight);
    g->addWidget(txtDesde, 0, 1);
    g->addWidget(cmdDesde, 0, 2);
    g->addWidget(new QLabel("Hasta Fecha :", buscar), 0, 3, Qt::AlignRight);
    g->addWidget(txtHasta, 0, 4);
    g->addWidget(cmdHasta, 0, 5);
    g->addWidget(new QLabel("Nº Albaran :", buscar), 0, 6, Qt::AlignRight);
    g->addWidget(txtNumero, 0, 7);
    g->setColumnStretch(8, 1);
    list2 = table(buscar, "list2", def_.candidates);
    g->addWidget(list2, 1, 0, 1, 9);
    v->addWidget(buscar, 1);

    for (QLineEdit* e : {txtDesde, txtHasta, txtNumero})
        e->installEventFilter(this);
    connect(txtDesde, &QLineEdit::textEdited, this, guarded(this, [this] { searchByDates(); }));
    connect(txtHasta, &QLineEdit::textEdited, this, guarded(this, [this] { searchByDates(); }));
    connect(txtNumero, &QLineEdit::textEdited, this, guarded(this, [this] { searchByNumber(); }));
    connect(cmdDesde, &QToolButton::clicked, this, guarded(this, [this] { pickFrom(); }));
    connect(cmdHasta, &QToolButton::clicked, this, guarded(this, [this] { pickTo(); }));
    // cellClicked gives a row and a column; guarded() passes on as many leading arguments as the
    // lambda takes, here the row.
    connect(list2, &QTableWidget::cellClicked, this,
            guarded(this, [this](int row) { clickCandidate(row); }));
    connect(grdAlbaranes, &QTableWidget::cellClicked, this,
            guarded(this, [this](int row, int column) { clickAttached(row, column); }));
    connect(grdAlbaranes, &QTableWidget::cellDoubleClicked, this,
            guarded(this, [this](int row, int column) { doubleClickAttached(row, column); }));
    setEditing(false);
}

void InvoiceNotesPage::setEditing(bool on) {
    editing_ = on;
    // grdAlbaranes is left out because it takes clicks in both states: opening a note while not
    // editing, striking or restoring while editing.
    for (QWidget* w : {static_cast<QWidget*>(txtDesde), static_cast<QWidget*>(txtHasta),
                       static_cast<QWidget*>(txtNumero), static_cast<QWidget*>(cmdDesde),
                       static_cast<QWidget*>(cmdHasta), static_cast<QWidget*>(list2)})
        w->setEnabled(on);
}

void InvoiceNotesPage::clearSearch() {
    setQuietly(txtNumero, "0");
    setQuietly(txtDesde, {});
    setQuietly(txtHasta, {});
    list({});
}

void InvoiceNotesPage::showAttached() {
    const QVector<int> shown = def_.listed(*doc_);
    const QVector<Line> ls = doc_->of(def_.lineKind);
    grdAlbaranes->setRowCount(0);
    grdAlbaranes->setRowCount(shown.size());
    for (int r = 0; r < shown.size(); ++r) {
        // listed() gives positions among the lines of lineKind, not table rows: with shown = {0,
        // 2}, table row 1 shows ls[2].
        const Line& l = ls[shown[r]];
        fill(grdAlbaranes, def_.attached, r, l.fields);
        const QColor colour = l.active ? LineModel::activeColor : LineModel::struckColor;
        for (int c = 0; c < def_.attached.size(); ++c)
            grdAlbaranes->item(r, c)->setBackground(colour);
    }
}

bool InvoiceNotesPage::partyChosen() {
    // A definition without hasParty counts as having no party, so the warning appears and the
    // caller stops.
    if (def_.hasParty && def_.hasParty()) return true;
    Msg::warn(this, def_.noPartyText, 3000);
    return false;
}

QDate InvoiceNotesPage::dateOf(const QLineEdit* box) {
    return QDate::fromString(box->text().trimmed(), "dd/MM/yyyy");
}

void InvoiceNotesPage::searchByDates() {
    if (!editing_ || !partyChosen()) return;
    setQuietly(txtNumero, "0");
    // This runs at each typed character: while txtDesde holds "15/03/20", dateOf() gives a null
    // date and that bound stays open until the year is complete.
    list(def_.find(InvoiceNotes::Search{dateOf(txtDesde), dateOf(txtHasta), 0}));
}

void InvoiceNotesPage::searchByNumber() {
    if (!editing_ || !partyChosen()) return;
    setQuietly(txtDesde, {});
    setQuietly(txtHasta, {});
    const qint64 number = txtNumero->text().toLongLong();
    // An emptied box converts to 0 as well, so it clears the list without calling find().
    list(number == 0 ? Rows{} : def_.find(InvoiceNotes::Search{{}, {}, number}));
}

void InvoiceNotesPage::pickFrom() { pick(txtDesde, def_.fromPickerPos); }

void InvoiceNotesPage::pickTo() { pick(txtHasta, def_.toPickerPos); }

void InvoiceNotesPage::pick(QLineEdit* box, int pos) {
    if (!editing_ || !partyChosen()) return;
    box->blockSignals(true);
    Calendario::pickInto(this, pos, box);
    box->blockSignals(false);
    // The box's signals were blocked while the picker wrote into it, so the search has to be
    // started here; it also sets the number box to 0.
    searchByDates();
    box->setFocus();
}

void InvoiceNotesPage::clickCandidate(int row) {
    if (!editing_ || row < 0 || row >= candidates_.size()) return;
    def_.attach(*doc_, candidates_[row]); // a note attached already: nothing
    showAttached();
    emit notesChanged();
    // clearSearch() would empty the candidate list as well; here it stays, so that another note
    // can be attached with the next click.
    setQuietly(txtNumero, "0");
    setQuietly(txtDesde, {});
    setQuietly(txtHasta, {});
}

void InvoiceNotesPage::clickAttached(int row, int column) {
    if (editing_ || row < 0 || row >= grdAlbaranes->rowCount()) return;
    // Columns count from 0, so with four attached columns a click in column 3 is ignored.
    if (column >= def_.attached.size() - 1) return; // the total takes no click
    const QVector<int> shown = def_.listed(*doc_);
    // The table is refilled only by showAttached(), so the document may list fewer notes by now
    // than the table has rows.
    if (row >= shown.size()) return;
    emit openRequested(doc_->of(def_.lineKind)[shown[row]].value(def_.noteColumn).toLongLong());
}

void InvoiceNotesPage::doubleClickAttached(int row, int column) {
    // A double click also sends cellClicked, but the opposite tests of editing_ let just one of
    // the two handlers act.
    if (!editing_ || row < 0 || row >= grdAlbaranes->rowCount()) return;
    if (column >= def_.attached.size() - 1) return;
    // toggle() takes the listed row itself, unlike clickAttached(), which maps the row through
    // listed() to reach the line.
    def_.toggle(*doc_, row);
    showAttached();
    emit notesChanged();
    cmdDesde->setFocus();
}

void InvoiceNotesPage::list(const Rows& rs) {
    // candidates_ must keep the same order as the rows of list2, because clickCandidate() uses the
    // table row as its index.
    candidates_ = rs;
    list2->setRowCount(0);
    list2->setRowCount(rs.size());
    for (int r = 0; r < rs.size(); ++r)
        fill(list2, def_.candidates, r, rs[r]);
}

void InvoiceNotesPage::setQuietly(QLineEdit* box, const QString& text) {
    // Blocking silences textChanged; textEdited, which starts the searches, comes from the user's
    // editing and not from setText().
    box->blockSignals(true);
    box->setText(text);
    box->blockSignals(false);
}

bool InvoiceNotesPage::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::FocusIn && editing_) {
        // The focus coming back from a message or the date picker is no entering.
        const auto reason = static_cast<QFocusEvent*>(e)->reason();
        // Without this test, closing the warning of partyChosen() could return the focus to the
        // box, count as entering it and show the warning again.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            if (o == txtNumero) {
                // Without a party the other boxes keep their text. Entering a box only resets
                // them; the list changes with the next search.
                if (partyChosen()) {
                    setQuietly(txtDesde, {});
                    setQuietly(txtHasta, {});
                }
            } else if (o == txtDesde || o == txtHasta) {
                if (partyChosen()) setQuietly(txtNumero, "0");
            }
        }
    }
    // The base filter returns false, so the box still receives the event and takes the focus as
    // usual.
    return QWidget::eventFilter(o, e);
}

} // namespace velmor
