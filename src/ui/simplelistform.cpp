/*
 * Runs a lookup list and its editing in one screen, driven by a Definition that names the table,
 * its columns and the texts. loadAll reads the rows not marked deleted and showRows keeps them in
 * rows_, where index i is line i of list1, so a row number is enough to find the record to edit or
 * delete. nuevo and modificar shrink the list to one row and switch editing_ on; a save or
 * cancelar switches it off first and then reads the list again. finishSetup fills the screen and
 * has to run after the constructor has built the widgets.
 */
#include "ui/simplelistform.h"

#include "ui/buttonbars.h"
#include "ui/guard.h"

#include "ui/messages.h"
#include "ui/upperlineedit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmor {

// The base class is initialised first, so it reads def.name and def.heading before def is moved
// into def_. The body must therefore use def_, since def has been emptied by then. cboEleccion
// stays null when the definition has no choice, and the other methods test for that.
SimpleListForm::SimpleListForm(QWidget* parent, Definition def)
    : EditScreen(parent, def.name, def.heading), def_(std::move(def)) {
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(screenTitle(this, def_.heading));
    list1 = new QTableWidget(this);
    list1->setObjectName("list1");
    QStringList headers{def_.header};
    if (hasChoice()) headers << def_.choice.header;
    list1->setColumnCount(headers.size());
    list1->setHorizontalHeaderLabels(headers);
    list1->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    list1->horizontalHeader()->setStyleSheet("QHeaderView::section { font-weight: bold; }");
    list1->verticalHeader()->hide();
    list1->verticalHeader()->setDefaultSectionSize(24);
    list1->setShowGrid(hasChoice());
    list1->setSelectionBehavior(QAbstractItemView::SelectRows);
    list1->setSelectionMode(QAbstractItemView::SingleSelection);
    list1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list1->setMinimumHeight(220);
    outer->addWidget(list1, 1);
    // The inputs under the list, their captions in one column.
    auto* inputs = new QGridLayout;
    if (hasChoice()) {
        auto* l = new QLabel(def_.choice.label, this);
        cboEleccion = new QComboBox(this);
        cboEleccion->setObjectName("cboTipo");
        l->setBuddy(cboEleccion);
        inputs->addWidget(l, 0, 0);
        inputs->addWidget(cboEleccion, 0, 1);
    }
    txtNombre = new UpperLineEdit(this, def_.maxLength);
    txtNombre->setObjectName("txtNombre");
    inputs->addWidget(new QLabel(def_.label, this), 1, 0);
    inputs->addWidget(txtNombre, 1, 1);
    inputs->setColumnStretch(1, 1);
    outer->addLayout(inputs);
    addEditBar(outer);
    connect(list1, &QTableWidget::cellClicked, this,
            guarded(this, [this](int row) { clickRow(row); }));
    // Return in the name box saves; while viewing it has no effect, because guardar leaves at once
    // when editing_ is false.
    connect(txtNombre, &QLineEdit::returnPressed, this, guarded(this, [this] { guardar(); }));
    setMinimumWidth(hasChoice() ? 640 : 460);
}

// loadAll already selects the first row, but the drop-down is still empty then and findData finds
// nothing in it. Once loadChoices has filled it, showCurrent(0) runs again so that the first row's
// choice appears.
void SimpleListForm::finishSetup() {
    setEditing(false);
    loadAll();
    loadChoices();
    if (!rows_.isEmpty()) showCurrent(0);
}

void SimpleListForm::loadChoices() {
    if (!hasChoice()) return;
    // Every row of the other list, read once when the screen opens.
    const auto& c = def_.choice;
    // If the read fails, r stays empty: the message is shown and the drop-down is left without
    // items.
    Rows r;
    try {
        r = rows(Store::current().db(),
                 QStringLiteral("SELECT %1, %2 FROM %3 WHERE deleted = 0 ORDER BY %2, %1")
                     .arg(c.key, c.name, c.table));
    } catch (const StoreError& e) {
        Msg::info(this, e.message());
    }
    cboEleccion->clear();
    for (const Row& row : r)
        cboEleccion->addItem(row.value(c.name).toString(), row.value(c.key));
    // Adding the first item to an empty drop-down makes it current, so the selection is taken away
    // again; guardar relies on -1 meaning that nothing was chosen.
    cboEleccion->setCurrentIndex(-1);
}

// During an edit the new filter is just kept, because a reload would replace the single row being
// edited; the next loadAll applies it.
void SimpleListForm::setFilter(const QString& column, const QVariant& value) {
    filterColumn_ = column;
    filterValue_ = value;
    if (!editing_) loadAll();
}

void SimpleListForm::loadAll() {
    // For table fpago with key cod_pa and column nombre, and neither choice nor filter, the text
    // becomes: SELECT t.cod_pa, t.nombre FROM fpago t WHERE t.deleted = 0 ORDER BY t.nombre,
    // t.cod_pa. The key at the end gives equal names a fixed order.
    QString sql = QStringLiteral("SELECT t.%1, t.%2").arg(def_.key, def_.column);
    if (hasChoice()) {
        // The chosen row's name; a row whose chosen row was deleted is listed without it.
        const auto& c = def_.choice;
        sql += QStringLiteral(", t.%1 AS choice_key, c.%2 AS choice_name FROM %3 t LEFT JOIN %4 c"
                              " ON c.%5 = t.%1 AND c.deleted = 0")
                   .arg(c.column, c.name, def_.table, c.table, c.key);
    } else {
        sql += QStringLiteral(" FROM %1 t").arg(def_.table);
    }
    sql += QStringLiteral(" WHERE t.deleted = 0");
    QVariantMap params;
    if (!filterColumn_.isEmpty()) {
        // The column name goes into the SQL text as it stands, while the value is bound as :f.
        sql += QStringLiteral(" AND t.%1 = :f").arg(filterColumn_);
        params["f"] = filterValue_;
    }
    sql += QStringLiteral(" ORDER BY t.%1, t.%2").arg(def_.column, def_.key);
    Rows r;
    try {
        r = rows(Store::current().db(), sql, params);
    } catch (const StoreError& e) {
        Msg::info(this, e.message());
    }
    // After a failed read r is empty, so the list is cleared, the inputs go blank and validar
    // turns the two row buttons off.
    showRows(r);
    if (!rows_.isEmpty())
        clickRow(0);
    else
        showCurrent(-1);
    validar();
}

// Puts an item in each cell of the columns in use, which lets names() and choiceNames() read the
// items without a null test.
void SimpleListForm::showRows(const Rows& r) {
    rows_ = r;
    list1->clearContents();
    list1->setRowCount(rows_.size());
    for (int i = 0; i < rows_.size(); ++i) {
        list1->setItem(i, 0, new QTableWidgetItem(rows_[i].value(def_.column).toString()));
        if (hasChoice())
            list1->setItem(i, 1, new QTableWidgetItem(rows_[i].value("choice_name").toString()));
    }
}

QStringList SimpleListForm::names() const {
    QStringList out;
    for (int i = 0; i < list1->rowCount(); ++i)
        out << list1->item(i, 0)->text();
    return out;
}

QStringList SimpleListForm::choiceNames() const {
    QStringList out;
    // Without a choice there is no column 1 and item(i, 1) would be null, so hasChoice() ends the
    // loop before the first access.
    for (int i = 0; hasChoice() && i < list1->rowCount(); ++i)
        out << list1->item(i, 1)->text();
    return out;
}

void SimpleListForm::showCurrent(int row) {
    // A row number outside rows_, such as -1, gives an empty Row, which blanks the name and clears
    // the choice.
    const Row r = row >= 0 && row < rows_.size() ? rows_[row] : Row();
    txtNombre->setText(r.value(def_.column).toString());
    if (hasChoice()) {
        const QVariant k = r.value("choice_key");
        // A key whose row in the other list was deleted is not among the items, so findData
        // returns -1 and the drop-down shows nothing.
        cboEleccion->setCurrentIndex(k.isValid() ? cboEleccion->findData(k.toLongLong()) : -1);
    }
}

// The table can keep a current cell with nothing selected, so the selection is tested first and -1
// stands for no row.
int SimpleListForm::currentRow() const {
    return list1->selectionModel()->hasSelection() ? list1->currentRow() : -1;
}

void SimpleListForm::clickRow(int row) {
    // Because clicks are ignored while editing, callers must set editing_ to false before loadAll,
    // or the first row would not be selected.
    if (editing_ || row < 0 || row >= rows_.size()) return;
    list1->setCurrentCell(row, 0);
    showCurrent(row);
    validar();
}

void SimpleListForm::validar() {
    const bool current = !editing_ && currentRow() >= 0 && !txtNombre->text().isEmpty();
    cmdModificar->setEnabled(current);
    cmdBorrar->setEnabled(current);
}

void SimpleListForm::setEditing(bool on) {
    editing_ = on;
    list1->setEnabled(!on);
    txtNombre->setReadOnly(!on);
    // Without a focus policy, Tab and clicks pass over the name box while viewing.
    txtNombre->setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus);
    if (cboEleccion) cboEleccion->setEnabled(on);
    cmdAceptar->setEnabled(on);
    cmdCancelar->setEnabled(on);
    cmdNuevo->setEnabled(!on);
    cmdSalir->setEnabled(!on);
    if (on) {
        cmdModificar->setEnabled(false);
        cmdBorrar->setEnabled(false);
        // The first input: the choice, else the name.
        if (cboEleccion)
            cboEleccion->setFocus();
        else
            txtNombre->setFocus();
    } else {
        validar();
    }
}

void SimpleListForm::nuevo() {
    if (editing_) return;
    isNew_ = true;
    editKey_ = 0;
    // The list in the none state, holding only the blank row appended for the new name.
    showRows({Row{{def_.column, QString()}}});
    list1->setCurrentCell(0, 0);
    showCurrent(0);
    setEditing(true);
}

void SimpleListForm::modificar() {
    const int row = currentRow();
    if (editing_ || row < 0 || row >= rows_.size()) return;
    isNew_ = false;
    // The key and the row are copied before showRows replaces rows_, after which the old row
    // number no longer fits.
    editKey_ = rows_[row].value(def_.key).toLongLong();
    const Row current = rows_[row];
    showRows({current});
    list1->setCurrentCell(0, 0);
    showCurrent(0);
    setEditing(true);
    if (!def_.renameWarning.isEmpty()) Msg::stop(this, def_.renameWarning);
    // The warning box may have taken the focus, so it is put on the first input again.
    if (cboEleccion)
        cboEleccion->setFocus();
    else
        txtNombre->setFocus();
}

void SimpleListForm::guardar() {
    if (!editing_) return;
    // Trimming first makes a name of spaces count as empty.
    const QString name = txtNombre->text().trimmed();
    if (hasChoice() && cboEleccion->currentIndex() < 0) {
        Msg::info(this, def_.choice.emptyValue, 3000);
        cboEleccion->setFocus();
        return;
    }
    if (name.isEmpty()) {
        Msg::info(this, def_.emptyName, 3000);
        txtNombre->setFocus();
        return;
    }
    const qint64 key = editKey_;
    try {
        QSqlDatabase db = Store::current().db();
        WriteTxn txn(db);
        Row values{{def_.column, name}};
        // A new or changed row takes the filter's value, so it still belongs to the filtered list
        // after the reload.
        if (!filterColumn_.isEmpty()) values.insert(filterColumn_, filterValue_);
        if (hasChoice()) values.insert(def_.choice.column, cboEleccion->currentData());
        if (isNew_) {
            insertRow(db, def_.table, values);
        } else {
            // Forced over what other workstations stored, but never into a deleted row.
            updateLiveRow(db, def_.table, def_.key, key, values);
        }
        txn.commit();
    } catch (const StoreError& e) {
        Msg::info(this, e.message());
        // A failed save ends the edit: the typed values are dropped and the stored rows are shown
        // again.
        cancelar();
        return;
    }
    // Every row listed again, the first one current, whichever row was saved.
    setEditing(false);
    loadAll();
    cmdNuevo->setFocus();
}

void SimpleListForm::cancelar() {
    setEditing(false);
    loadAll();
    cmdNuevo->setFocus();
}

void SimpleListForm::eliminar() {
    if (editing_) return;
    const int row = currentRow();
    // The row number is tested here, and the lambda uses it on rows_ unchecked, so it may run just
    // for a valid row. The list is read again when deleteAsked returns true.
    if (deleteAsked(row >= 0 && row < rows_.size(), def_.deleteNothing, def_.deleteQuestion,
                    [this, row](QSqlDatabase db) {
                        markDeleted(db, def_.table, def_.key, rows_[row].value(def_.key));
                    }))
        loadAll();
}

void SimpleListForm::volver() {
    if (editing_) return;
    showRows({});
    accept();
}

} // namespace velmor
