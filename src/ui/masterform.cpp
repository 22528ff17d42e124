#include "ui/masterform.h"
#include "ui/buttonbars.h"

#include "core/globals.h"
#include "ui/messages.h"
#include "ui/upperlineedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmor {

namespace {

QVariant defaultGet(QWidget* w) {
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    if (auto* c = qobject_cast<QComboBox*>(w)) {
        if (c->currentIndex() >= 0 && c->itemData(c->currentIndex()).isValid())
            return c->currentData();
        return c->currentText();
    }
    if (auto* b = qobject_cast<QCheckBox*>(w)) return b->isChecked() ? 1 : 0;
    if (auto* t = qobject_cast<QPlainTextEdit*>(w)) return t->toPlainText();
    if (auto* t = qobject_cast<QTextEdit*>(w)) return t->toPlainText();
    if (auto* s = qobject_cast<QSpinBox*>(w)) return s->value();
    return {};
}

void defaultSet(QWidget* w, const QVariant& v) {
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->setText(v.isValid() ? v.toString() : QString());
        e->setCursorPosition(0);
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        int i = -1;
        if (v.isValid()) {
            i = c->findData(v);
            if (i < 0) i = c->findText(v.toString(), Qt::MatchFixedString | Qt::MatchCaseSensitive);
        }
        if (i < 0 && c->isEditable())
            c->setEditText(v.toString());
        else
            c->setCurrentIndex(i);
    } else if (auto* b = qobject_cast<QCheckBox*>(w)) {
        b->setChecked(v.toInt() != 0);
    } else if (auto* t = qobject_cast<QPlainTextEdit*>(w)) {
        t->setPlainText(v.toString());
    } else if (auto* t = qobject_cast<QTextEdit*>(w)) {
        t->setPlainText(v.toString());
    } else if (auto* s = qobject_cast<QSpinBox*>(w)) {
        s->setValue(v.toInt());
    }
}

void setInputEnabled(QWidget* w, bool on) {
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        // Read-only rather than disabled, so the text stays legible.
        e->setReadOnly(!on);
        e->setEnabled(true);
        e->setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus);
        return;
    }
    w->setEnabled(on);
}

} // namespace

const QString invalidDateText =
    QStringLiteral("La fecha introducida no es válida. Introdúzcala como día/mes/año.");

QVariant dateFromBox(QWidget* w) {
    const QString t = qobject_cast<QLineEdit*>(w)->text().trimmed();
    const QDate d = QDate::fromString(t, "dd/MM/yyyy");
    return d.isValid() ? d.toString(Qt::ISODate) : QString();
}

void dateToBox(QWidget* w, const QVariant& v) {
    const QDate d = QDate::fromString(v.toString(), Qt::ISODate);
    qobject_cast<QLineEdit*>(w)->setText(d.isValid() ? d.toString("dd/MM/yyyy") : QString());
}

MasterForm::MasterForm(QWidget* parent, Definition def, Options opts)
    : Screen(parent, def.name, def.heading), def_(std::move(def)), opts_(std::move(opts)) {
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(screenTitle(this, def_.heading));

    content_ = new QVBoxLayout;
    outer->addLayout(content_, 1);

    auto* searchRow = new QHBoxLayout;
    searchBar = searchRow;
    cmdBuscar = pictureButton(this, "cmdBuscar", "Buscar", "iconos/buscar.png", 32);
    cboBuscar = new QComboBox(this);
    cboBuscar->setObjectName("cboBuscar");
    cboBuscar->setToolTip(def_.keyTooltip);
    cboBuscar->setMinimumWidth(160);
    txtBuscar = new UpperLineEdit(this, 40);
    txtBuscar->setObjectName("txtBuscar");
    searchRow->addWidget(cmdBuscar);
    searchRow->addWidget(cboBuscar);
    searchRow->addWidget(txtBuscar, 1);
    searchRow->addStretch(0);
    outer->addLayout(searchRow);

    list1 = new QTableWidget(this);
    list1->setObjectName("list1");
    list1->setColumnCount(def_.columns.size());
    QStringList headers;
    for (const auto& c : def_.columns)
        headers << c.caption;
    list1->setHorizontalHeaderLabels(headers);
    list1->setSelectionBehavior(QAbstractItemView::SelectRows);
    list1->setSelectionMode(QAbstractItemView::SingleSelection);
    list1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list1->verticalHeader()->hide();
    list1->horizontalHeader()->setStretchLastSection(true);
    list1->setMinimumHeight(140);
    for (int i = 0; i < def_.columns.size(); ++i)
        if (def_.columns[i].width > 0) list1->setColumnWidth(i, def_.columns[i].width);
    outer->addWidget(list1, 1);

    const EditBar bar = EditBar::add(this, outer);
    cmdNuevo = bar.nuevo;
    cmdModificar = bar.modificar;
    cmdBorrar = bar.eliminar;
    cmdAceptar = bar.guardar;
    cmdCancelar = bar.cancelar;
    cmdSalir = bar.volver;
    buttonBar = bar.row;
    buttons::onClick(cmdBuscar, this, &MasterForm::buscarPressed);
    connect(cboBuscar, qOverload<int>(&QComboBox::activated), this, &MasterForm::chooseKey);
    connect(txtBuscar, &QLineEdit::textChanged, this, [this] {
        // A search text left on screen with the record shown searches again.
        if (state_ == State::RecordShown && !txtBuscar->isHidden()) setState(State::Searching);
        if (state_ == State::Searching) buscar();
    });
    connect(list1, &QTableWidget::cellClicked, this, [this](int row, int) { clickRow(row); });
    setMinimumWidth(720);
}

void MasterForm::finishSetup() {
    for (const auto& k : def_.keys)
        cboBuscar->addItem(k.caption);
    cboBuscar->setCurrentIndex(-1);
    limpiar();
    clearBoxes();
    setState(State::Idle);
    switch (opts_.mode) {
    case Mode::Picker:
    case Mode::Consult: buscarPressed(); break; // both start as after "Buscar"
    case Mode::CreateOnMiss:
        nuevo();
        if (!def_.missKeyColumn.isEmpty()) setValue(def_.missKeyColumn, opts_.missKey.trimmed());
        break;
    default: break;
    }
}

void MasterForm::bind(const QString& column, QWidget* w, bool readOnly, Getter get, Setter set) {
    bindings_.append(
        {column, w, readOnly, get ? get : Getter(defaultGet), set ? set : Setter(defaultSet)});
}

QWidget* MasterForm::boundWidget(const QString& column) const {
    for (const auto& b : bindings_)
        if (b.column == column) return b.widget;
    return nullptr;
}

void MasterForm::require(const QString& column, const QString& message) {
    required_.append({column, message});
}

void MasterForm::editOnly(QWidget* w) { editOnly_.append(w); }

void MasterForm::addButton(QToolButton* b, std::function<bool(State)> enabledIn) {
    extras_.append({b, std::move(enabledIn)});
    buttonBar->insertWidget(buttonBar->count() - 2, b);
}

QToolButton* MasterForm::addPreviewButton(std::function<void()> onClick,
                                          std::function<bool()> alsoWhen) {
    auto* b = pictureButton(this, "cmdVista", "Vista Preliminar", "iconos/vista_preliminar.png");
    addButton(b, [this, alsoWhen](State s) {
        return s == State::RecordShown && currentCode() != 0 && (!alsoWhen || alsoWhen());
    });
    buttons::onCommand(b, this, [onClick] { onClick(); });
    return b;
}

void MasterForm::cpostal(QLineEdit* postal, QLineEdit* province) {
    connect(postal, &QLineEdit::textChanged, this, [province](const QString& t) {
        // vprovincias: the province of a two-character postal prefix.
        const QString cp = t.left(2);
        const QString name =
            cp.size() < 2
                ? QString()
                : scalar(Store::current().db(),
                         "SELECT provincia FROM provincias WHERE cp = :cp AND deleted = 0",
                         {{"cp", cp}})
                      .toString();
        province->setText(name);
    });
}

qint64 MasterForm::currentCode() const {
    return record_.isEmpty() ? 0 : record_.value(def_.code).toLongLong();
}

QVariant MasterForm::value(const QString& column) const {
    for (const auto& b : bindings_)
        if (b.column == column) return b.get(b.widget);
    return {};
}

void MasterForm::setValue(const QString& column, const QVariant& v) {
    for (const auto& b : bindings_)
        if (b.column == column) b.set(b.widget, v);
}

void MasterForm::limpiar() {
    rows_.clear();
    record_.clear();
    fillList();
    txtBuscar->blockSignals(true);
    txtBuscar->clear();
    txtBuscar->blockSignals(false);
}

Rows MasterForm::selectRows(const QString& where, const QVariantMap& params) const {
    QString sql = def_.select + " WHERE t.deleted = 0";
    if (!where.isEmpty()) sql += " AND (" + where + ")";
    if (!def_.orderBy.isEmpty()) sql += " ORDER BY " + def_.orderBy;
    return rows(Store::current().db(), sql, params);
}

Rows MasterForm::searchRows(int key, const QString& text) {
    const QString col = def_.keys.value(key).column;
    const QString p = text.trimmed();
    return selectRows(QStringLiteral("%1 >= :p AND %1 < :pe").arg(col),
                      {{"p", p}, {"pe", prefixEnd(p)}});
}

void MasterForm::query(Query q, qint64 code, const QString& text) {
    if (q == Query::None) {
        rows_.clear();
        fillList();
        return;
    }
    try {
        switch (q) {
        case Query::One:
            rows_ = selectRows(QStringLiteral("t.%1 = :code").arg(def_.code), {{"code", code}});
            break;
        case Query::Prefix: rows_ = searchRows(key_, text); break;
        default: rows_ = selectRows(); break;
        }
    } catch (const StoreError& e) {
        rows_.clear();
        Msg::info(this, e.message());
    }
    fillList();
    if (q == Query::One) {
        record_ = rows_.isEmpty() ? Row() : rows_.first();
        if (record_.isEmpty())
            clearBoxes();
        else
            showRecord(record_);
    }
}

void MasterForm::fillList() {
    list1->setUpdatesEnabled(false);
    list1->clearContents();
    list1->setRowCount(rows_.size());
    for (int r = 0; r < rows_.size(); ++r)
        for (int c = 0; c < def_.columns.size(); ++c) {
            const auto& col = def_.columns[c];
            const QVariant v = rows_[r].value(col.field);
            list1->setItem(r, c, new QTableWidgetItem(col.format ? col.format(v) : v.toString()));
        }
    list1->setUpdatesEnabled(true);
}

void MasterForm::showRecord(const Row& r) {
    for (const auto& b : bindings_)
        b.set(b.widget, r.value(b.column));
    loaded(r);
}

void MasterForm::clearBoxes() {
    for (const auto& b : bindings_)
        b.set(b.widget, QVariant());
    loaded(Row());
}

void MasterForm::setState(State s) {
    state_ = s;
    const bool edit = editing();
    const bool consult = opts_.mode == Mode::Consult;
    const bool shown = s == State::RecordShown && currentCode() != 0;
    const bool newAllowed = !consult && !(opts_.mode == Mode::Picker && opts_.withholdNew);
    cmdNuevo->setEnabled(!edit && newAllowed);
    cmdModificar->setEnabled(shown && !consult);
    cmdBorrar->setEnabled(shown && !consult);
    cmdAceptar->setEnabled(edit);
    cmdCancelar->setEnabled(edit);
    cmdSalir->setEnabled(!edit);
    cmdBuscar->setVisible(!edit);
    cboBuscar->setVisible(s == State::KeyChoice);
    txtBuscar->setVisible(s == State::Searching);
    list1->setEnabled(!edit);
    for (const auto& b : bindings_)
        setInputEnabled(b.widget, edit && !b.readOnly);
    for (QWidget* w : editOnly_)
        w->setEnabled(edit);
    for (const auto& x : extras_)
        x.button->setEnabled(x.enabledIn(s));
    stateChanged(s);
}

void MasterForm::buscarPressed() {
    // The master view goes to the none state: the list and the boxes (and the instance's
    // read-only panels) show nothing until a search runs.
    if (buscarClears) {
        limpiar();
        clearBoxes();
    }
    if (skipKeyChoice && !def_.keys.isEmpty()) {
        chooseKey(0);
        return;
    }
    setState(State::KeyChoice);
    cboBuscar->setCurrentIndex(-1);
    cboBuscar->setFocus();
}

void MasterForm::chooseKey(int index) {
    if (index < 0 || index >= def_.keys.size()) return;
    key_ = index;
    cboBuscar->setCurrentIndex(index);
    txtBuscar->blockSignals(true);
    txtBuscar->clear();
    txtBuscar->blockSignals(false);
    setState(State::Searching);
    txtBuscar->setFocus();
}

void MasterForm::buscar() {
    if (key_ < 0) return;
    query(Query::Prefix, 0, txtBuscar->text());
    // No record is current until a row is clicked.
    record_.clear();
    if (searchShowsFirst) {
        if (rows_.isEmpty())
            clearBoxes();
        else
            showRecord(rows_.first());
    }
}

void MasterForm::clickRow(int row) {
    if (editing() || row < 0 || row >= rows_.size()) return;
    const qint64 code = rows_[row].value(def_.code).toLongLong();
    query(Query::One, code);
    setState(State::RecordShown);
    cmdNuevo->setFocus();
    if (opts_.mode == Mode::Picker || opts_.mode == Mode::CreateOnMiss) closeWith(code);
}

void MasterForm::nuevo() {
    if (!cmdNuevo->isEnabled() && opts_.mode != Mode::CreateOnMiss) return;
    limpiar();
    isNew_ = true;
    Row d;
    defaults(d);
    for (const auto& b : bindings_)
        b.set(b.widget, d.value(b.column));
    loaded(d);
    setState(State::NewRecord);
    for (const auto& b : bindings_)
        if (!b.readOnly && b.widget->isEnabled()) {
            focusField(b.widget);
            break;
        }
}

void MasterForm::modificar() {
    if (!cmdModificar->isEnabled() || state_ != State::RecordShown || currentCode() == 0) return;
    isNew_ = false;
    setState(State::Changing);
    for (const auto& b : bindings_)
        if (!b.readOnly) {
            focusField(b.widget);
            break;
        }
}

void MasterForm::focusField(QWidget* w) {
    // Bring the page that holds the box forward first.
    for (QWidget* p = w; p && p != this; p = p->parentWidget()) {
        if (auto* stack = qobject_cast<QStackedWidget*>(p->parentWidget())) {
            if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()))
                tabs->setCurrentWidget(p);
        }
    }
    w->setFocus();
}

bool MasterForm::validar() {
    for (const auto& r : required_) {
        if (value(r.column).toString().trimmed().isEmpty()) {
            Msg::info(this, r.message, 3000);
            if (QWidget* w = boundWidget(r.column)) focusField(w);
            return false;
        }
    }
    // A typed date (a box with the dd/mm/yyyy mask) that is not a day of the calendar, such as
    // 31/02/2024, is refused rather than stored as the empty date.
    for (const auto& b : bindings_) {
        auto* e = qobject_cast<QLineEdit*>(b.widget);
        if (b.readOnly || !e || !e->inputMask().startsWith(QStringLiteral("99/99/9999"))) continue;
        const QString digits = QString(e->text()).remove('/').trimmed();
        if (digits.isEmpty() || QDate::fromString(e->text(), "dd/MM/yyyy").isValid()) continue;
        Msg::info(this, invalidDateText, 3000);
        focusField(e);
        return false;
    }
    return !extraValidation || extraValidation();
}

Row MasterForm::gatherRow() {
    Row r;
    for (const auto& b : bindings_)
        if (b.column != def_.code) r.insert(b.column, b.get(b.widget));
    gather(r);
    return r;
}

void MasterForm::guardar() {
    if (!editing()) return;
    if (!validar()) return;
    const bool wasNew = isNew_;
    Row r = gatherRow();
    qint64 code = wasNew ? 0 : currentCode();
    try {
        QSqlDatabase db = Store::current().db();
        WriteTxn txn(db);
        if (wasNew) {
            if (def_.tableAssignedKey) {
                r.remove(def_.code);
                code = insertRow(db, def_.table, r);
            } else {
                // Taken inside the write transaction, so two workstations never get the same
                // code. The numbering keeps a high-water mark: a code purged by the exit
                // maintenance is not handed out again, so a code printed on an old card or
                // document never comes to name another record.
                code = nextCode(db, def_.table, def_.code);
                r.insert(def_.code, code);
                insertRow(db, def_.table, r);
            }
        } else {
            // Forced over what other workstations stored, but never into a deleted row.
            updateLiveRow(db, def_.table, def_.code, code, r);
        }
        txn.commit();
    } catch (const StoreError& e) {
        // The engine's own text; when another workstation holds the database past the busy
        // timeout, the store's Spanish notice saying so (the transaction is rolled back whole,
        // so no code is used up).
        Msg::info(this, e.message());
        commitFailed(wasNew);
        if (saveReturnsPick && (opts_.mode == Mode::Picker || opts_.mode == Mode::CreateOnMiss))
            closeWith(0);
        return;
    }
    isNew_ = false;
    query(Query::One, code);
    setState(State::RecordShown);
    cmdNuevo->setFocus();
    saved(code, wasNew);
    if (saveReturnsPick && (opts_.mode == Mode::Picker || opts_.mode == Mode::CreateOnMiss))
        closeWith(code);
}

void MasterForm::commitFailed(bool wasNew) {
    const qint64 code = wasNew ? 0 : currentCode();
    cancelar();
    if (failedChangeShowsStored && code != 0) {
        query(Query::One, code);
        if (currentCode() != 0) setState(State::RecordShown);
    }
}

void MasterForm::cancelar() {
    isNew_ = false;
    limpiar();
    clearBoxes();
    setState(State::Idle);
    cmdNuevo->setFocus();
}

void MasterForm::eliminar() {
    // Only while the button is offered (never in consult or vehicle-pick mode, never in editing).
    if (opts_.mode == Mode::Consult || editing()) return;
    if (state_ == State::RecordShown && !cmdBorrar->isEnabled()) return;
    bool there = !record_.isEmpty() && currentCode() != 0;
    if (there) {
        // The record may have been deleted on another workstation since it was shown.
        try {
            there = scalar(Store::current().db(),
                           QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = :c AND deleted = 0")
                               .arg(def_.table, def_.code),
                           {{"c", currentCode()}})
                        .toInt() > 0;
        } catch (const StoreError& e) {
            Msg::info(this, e.message());
            return;
        }
    }
    if (!there) {
        Msg::info(this, def_.deleteNothing);
        return;
    }
    if (!Msg::ask(this, def_.deleteQuestion)) return;
    try {
        QSqlDatabase db = Store::current().db();
        WriteTxn txn(db);
        markDeleted(db, def_.table, def_.code, currentCode());
        txn.commit();
    } catch (const StoreError& e) {
        Msg::info(this, e.message());
        cancelar();
        return;
    }
    limpiar();
    clearBoxes();
    setState(State::Idle);
}

void MasterForm::volver() {
    if (editing()) return;
    limpiar();
    leaving();
    closeWith(0);
}

void MasterForm::closeWith(qint64 code) {
    result_ = code;
    accept();
}

void MasterForm::reject() {
    if (cmdSalir->isEnabled()) volver();
}

} // namespace velmor
