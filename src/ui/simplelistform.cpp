#include "ui/simplelistform.h"
#include "ui/buttonbars.h"

#include "ui/messages.h"
#include "ui/upperlineedit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmor {

SimpleListForm::SimpleListForm(QWidget* parent, Definition def)
    : Screen(parent, def.name, def.heading), def_(std::move(def)) {
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(screenTitle(this, def_.heading));
    extra_ = new QVBoxLayout;
    outer->addLayout(extra_);
    auto* header = new QLabel(def_.header, this);
    header->setStyleSheet("font-weight: bold; background: #e6ebf1; padding: 3px;");
    outer->addWidget(header);
    list1 = new QListWidget(this);
    list1->setObjectName("list1");
    list1->setMinimumHeight(220);
    outer->addWidget(list1, 1);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(def_.label, this));
    txtNombre = new UpperLineEdit(this, def_.maxLength);
    txtNombre->setObjectName("txtNombre");
    row->addWidget(txtNombre, 1);
    outer->addLayout(row);
    const EditBar bar = EditBar::add(this, outer);
    cmdNuevo = bar.nuevo;
    cmdModificar = bar.modificar;
    cmdBorrar = bar.eliminar;
    cmdAceptar = bar.guardar;
    cmdCancelar = bar.cancelar;
    cmdSalir = bar.volver;
    connect(list1, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* it) { clickRow(list1->row(it)); });
    connect(txtNombre, &QLineEdit::returnPressed, this, &SimpleListForm::guardar);
    setMinimumWidth(460);
}

void SimpleListForm::finishSetup() {
    setEditing(false);
    loadAll();
}

void SimpleListForm::setFilter(const QString& column, const QVariant& value) {
    filterColumn_ = column;
    filterValue_ = value;
    if (!editing_) loadAll();
}

void SimpleListForm::loadAll(qint64 current) {
    QString sql = QStringLiteral("SELECT %1, %2 FROM %3 WHERE deleted = 0")
                      .arg(def_.key, def_.column, def_.table);
    QVariantMap params;
    if (!filterColumn_.isEmpty()) {
        sql += QStringLiteral(" AND %1 = :f").arg(filterColumn_);
        params["f"] = filterValue_;
    }
    sql += QStringLiteral(" ORDER BY %1, %2").arg(def_.column, def_.key);
    Rows r;
    try {
        r = rows(Store::current().db(), sql, params);
    } catch (const StoreError& e) {
        Msg::info(this, e.message());
    }
    showRows(r);
    int at = rows_.isEmpty() ? -1 : 0;
    for (int i = 0; i < rows_.size(); ++i)
        if (current != 0 && rows_[i].value(def_.key).toLongLong() == current) at = i;
    if (at >= 0)
        clickRow(at);
    else
        txtNombre->clear();
    validar();
}

void SimpleListForm::showRows(const Rows& r) {
    rows_ = r;
    list1->clear();
    for (const Row& row : rows_)
        list1->addItem(row.value(def_.column).toString());
}

QStringList SimpleListForm::names() const {
    QStringList out;
    for (int i = 0; i < list1->count(); ++i)
        out << list1->item(i)->text();
    return out;
}

int SimpleListForm::currentRow() const { return list1->currentRow(); }

void SimpleListForm::clickRow(int row) {
    if (editing_ || row < 0 || row >= rows_.size()) return;
    list1->setCurrentRow(row);
    txtNombre->setText(rows_[row].value(def_.column).toString());
    validar();
}

void SimpleListForm::validar() {
    const bool current = !editing_ && list1->currentRow() >= 0 && !txtNombre->text().isEmpty();
    cmdModificar->setEnabled(current);
    cmdBorrar->setEnabled(current);
}

void SimpleListForm::setEditing(bool on) {
    editing_ = on;
    list1->setEnabled(!on);
    txtNombre->setReadOnly(!on);
    txtNombre->setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus);
    cmdAceptar->setEnabled(on);
    cmdCancelar->setEnabled(on);
    cmdNuevo->setEnabled(!on);
    cmdSalir->setEnabled(!on);
    if (on) {
        cmdModificar->setEnabled(false);
        cmdBorrar->setEnabled(false);
        txtNombre->setFocus();
    } else {
        validar();
    }
}

void SimpleListForm::nuevo() {
    if (editing_) return;
    isNew_ = true;
    editKey_ = 0;
    showRows({Row{{def_.column, QString()}}});
    list1->setCurrentRow(0);
    txtNombre->clear();
    setEditing(true);
}

void SimpleListForm::modificar() {
    const int row = list1->currentRow();
    if (editing_ || row < 0 || row >= rows_.size()) return;
    isNew_ = false;
    editKey_ = rows_[row].value(def_.key).toLongLong();
    const Row current = rows_[row];
    showRows({current});
    list1->setCurrentRow(0);
    txtNombre->setText(current.value(def_.column).toString());
    setEditing(true);
    if (!def_.renameWarning.isEmpty()) Msg::stop(this, def_.renameWarning);
    txtNombre->setFocus();
}

void SimpleListForm::guardar() {
    if (!editing_) return;
    const QString name = txtNombre->text().trimmed();
    if (name.isEmpty()) {
        Msg::info(this, def_.emptyName, 3000);
        txtNombre->setFocus();
        return;
    }
    qint64 key = editKey_;
    try {
        QSqlDatabase db = Store::current().db();
        WriteTxn txn(db);
        Row values{{def_.column, name}};
        if (!filterColumn_.isEmpty()) values.insert(filterColumn_, filterValue_);
        if (isNew_) {
            key = insertRow(db, def_.table, values);
        } else {
            // Forced over what other workstations stored, but never into a deleted row.
            updateLiveRow(db, def_.table, def_.key, key, values);
        }
        txn.commit();
    } catch (const StoreError& e) {
        Msg::info(this, e.message());
        cancelar();
        return;
    }
    setEditing(false);
    loadAll(key);
    cmdNuevo->setFocus();
}

void SimpleListForm::cancelar() {
    setEditing(false);
    loadAll();
    cmdNuevo->setFocus();
}

void SimpleListForm::eliminar() {
    if (editing_) return;
    const int row = list1->currentRow();
    if (row < 0 || row >= rows_.size()) {
        Msg::info(this, def_.deleteNothing);
        return;
    }
    if (!Msg::ask(this, def_.deleteQuestion)) return;
    try {
        QSqlDatabase db = Store::current().db();
        WriteTxn txn(db);
        markDeleted(db, def_.table, def_.key, rows_[row].value(def_.key));
        txn.commit();
    } catch (const StoreError& e) {
        Msg::info(this, e.message());
        cancelar();
        return;
    }
    loadAll();
}

void SimpleListForm::volver() {
    if (editing_) return;
    showRows({});
    accept();
}

void SimpleListForm::reject() {
    if (!editing_) volver();
}

} // namespace velmor
