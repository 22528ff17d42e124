#include "ui/masterform.h"
#include "ui/buttonbars.h"

#include "core/access.h"
#include "core/globals.h"
#include "ui/guard.h"
#include "ui/keychooser.h"
#include "ui/messages.h"
#include "ui/recordlistmodel.h"
#include "ui/recordlistview.h"
#include "ui/searchpause.h"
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
#include <QTableView>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmor {

MasterForm::MasterForm(QWidget* parent, Definition def, Options opts)
    : EditScreen(parent, def.name, def.heading), def_(std::move(def)), opts_(std::move(opts)),
      // Opened by another screen to pick or to create a record, the screen changes records only
      // for a user who may open it from the menu; choosing one needs no more than the caller.
      changes_(opts_.mode == Mode::Normal || mayMaintain(def_.name)) {
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(screenTitle(this, def_.heading));

    content_ = new QVBoxLayout;
    outer->addLayout(content_, 1);

    auto* searchRow = new QHBoxLayout;
    searchBar = searchRow;
    cmdBuscar = pictureButton(this, "cmdBuscar", "Buscar", "iconos/buscar.png", 32);
    cboBuscar = new KeyChooser(this);
    cboBuscar->setObjectName("cboBuscar");
    cboBuscar->setToolTip(def_.keyTooltip);
    cboBuscar->setMinimumWidth(160);
    txtBuscar = new UpperLineEdit(this, 40);
    txtBuscar->setObjectName("txtBuscar");
    searchRow->addWidget(cmdBuscar);
    searchRow->addWidget(cboBuscar);
    if (!def_.searchCaption.isEmpty()) {
        searchCaption_ = new QLabel(def_.searchCaption, this);
        searchCaption_->setObjectName("lblBuscar");
        searchRow->addWidget(searchCaption_);
    }
    searchRow->addWidget(txtBuscar, 1);
    searchRow->addStretch(0);
    outer->addLayout(searchRow);

    list1 = pagedRecordList(this, def_.columns, listModel_);
    list1->verticalHeader()->setDefaultSectionSize(list1->fontMetrics().height() + 8);
    list1->setMinimumHeight(140);
    outer->addWidget(list1, 1);
    // The search button and a list shown only while searching keep their room while hidden,
    // so that a search, an edit or a card moves nothing on the screen.
    keepRoomWhenHidden(cmdBuscar);
    if (def_.behaviour.searchPanel == Behaviour::SearchPanel::WhileSearching)
        keepRoomWhenHidden(list1);

    addEditBar(outer);
    // Every slot runs inside the error boundary: a store failure is shown, never thrown on.
    buttons::onClick(cmdBuscar, this, &MasterForm::buscarPressed);
    connect(cboBuscar, qOverload<int>(&QComboBox::activated), this,
            guarded(this, [this](int i) { chooseKey(i); }));
    // Typing searches once the typing pauses; every command runs a pending search first.
    searchPause_ = new SearchPause(this, guarded(this, [this] {
                                       if (state_ == State::Searching) buscar();
                                   }));
    connect(txtBuscar, &QLineEdit::textChanged, this, guarded(this, [this] {
                // A search text left on screen with the record shown searches again.
                if (state_ == State::RecordShown && !txtBuscar->isHidden())
                    setState(State::Searching);
                if (state_ == State::Searching) searchPause_->typed();
            }));
    connect(list1, &QTableView::clicked, this,
            guarded(this, [this](const QModelIndex& i) { clickRow(i.row()); }));
    setMinimumWidth(720);
}

void MasterForm::finishSetup() {
    // Never narrower than its boxes ask: the minimum width set above would otherwise let the
    // layout cut them.
    setMinimumWidth(std::max(minimumWidth(), layout()->minimumSize().width()));
    for (const auto& k : def_.keys)
        cboBuscar->addItem(k.caption);
    cboBuscar->setCurrentIndex(-1);
    limpiar();
    clearBoxes();
    setState(State::Idle);
    if (opts_.mode == Mode::Consult && opts_.shown != 0) {
        // The card of one record: shown at once, no search.
        query(Query::One, opts_.shown);
        setState(State::RecordShown);
        return;
    }
    switch (opts_.mode) {
    case Mode::Picker:
    case Mode::Consult: buscarPressed(); break; // both start as after "Buscar"
    case Mode::CreateOnMiss:
        // Without the right to create, as the picker without "Nuevo": an existing record may
        // still be chosen.
        if (!changes_) {
            buscarPressed();
            break;
        }
        nuevo();
        if (!def_.missKeyColumn.isEmpty()) setValue(def_.missKeyColumn, opts_.missKey.trimmed());
        break;
    default: break;
    }
}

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

qint64 MasterForm::currentCode() const {
    return record_.isEmpty() ? 0 : record_.value(def_.code).toLongLong();
}

void MasterForm::flushSearch() { searchPause_->flush(); }

Rows MasterForm::rowsShown() const { return listModel_->rows(); }

void MasterForm::limpiar() {
    searchPause_->cancel();
    record_.clear();
    listModel_->clear();
    txtBuscar->blockSignals(true);
    txtBuscar->clear();
    txtBuscar->blockSignals(false);
}

QString MasterForm::selectFrom() const {
    return def_.select.isEmpty() ? QStringLiteral("SELECT t.* FROM %1 t").arg(def_.table)
                                 : def_.select;
}

Rows MasterForm::selectRows(const QString& where, const QVariantMap& params) const {
    QString sql = selectFrom() + " WHERE t.deleted = 0";
    if (!where.isEmpty()) sql += " AND (" + where + ")";
    if (!def_.orderBy.isEmpty()) sql += " ORDER BY " + def_.orderBy;
    return rows(Store::current().db(), sql, params);
}

QString MasterForm::listSql(const QString& where) const {
    // Only what the list shows: the code and the columns, from the instance's tables.
    QStringList select{QStringLiteral("t.%1 AS %1").arg(def_.code)};
    for (const auto& c : def_.columns)
        select << QStringLiteral("%1 AS %2")
                      .arg(c.expr.isEmpty() ? QStringLiteral("t.") + c.field : c.expr, c.field);
    const QString all = selectFrom();
    const qsizetype from = all.indexOf(QStringLiteral(" FROM "), 0, Qt::CaseInsensitive);
    QString sql = QStringLiteral("SELECT ") + select.join(QStringLiteral(", ")) + all.mid(from) +
                  QStringLiteral(" WHERE t.deleted = 0");
    if (!where.isEmpty()) sql += " AND (" + where + ")";
    if (!def_.orderBy.isEmpty()) sql += " ORDER BY " + def_.orderBy;
    return sql;
}

Row MasterForm::readRecord(qint64 code) const {
    const Rows r = selectRows(QStringLiteral("t.%1 = :code").arg(def_.code), {{"code", code}});
    return r.isEmpty() ? Row() : r.first();
}

void MasterForm::query(Query q, qint64 code, const QString& text) {
    try {
        switch (q) {
        case Query::None: listModel_->clear(); break;
        case Query::One: {
            // The list shows the one record, read whole for the boxes.
            const Row r = readRecord(code);
            listModel_->setRows(r.isEmpty() ? Rows() : Rows{r});
            break;
        }
        case Query::Prefix: {
            if (key_ < 0 || key_ >= def_.keys.size()) {
                listModel_->clear();
                break;
            }
            const auto& k = def_.keys[key_];
            const Search s = k.search ? k.search(text)
                                      : Search{prefixOn(k.column, "p"), prefixParams("p", text)};
            listModel_->setQuery(Store::current().db(), listSql(s.where), s.params);
            break;
        }
        case Query::All: listModel_->setQuery(Store::current().db(), listSql()); break;
        }
    } catch (const StoreError& e) {
        listModel_->clear();
        Msg::info(this, e.message());
    }
    if (q == Query::One) {
        record_ = listModel_->rowCount() == 0 ? Row() : listModel_->rows().first();
        if (record_.isEmpty())
            clearBoxes();
        else
            showRecord(record_);
    }
}

void MasterForm::showRecord(const Row& r) {
    fields_.show(r);
    loaded(r);
}

void MasterForm::clearBoxes() {
    fields_.show(Row());
    loaded(Row());
}

void MasterForm::setState(State s) {
    // The search panel, where it comes and goes: shown by a search, kept while a record
    // clicked in it is shown, put away by everything else.
    if (s == State::KeyChoice || s == State::Searching)
        panel_ = true;
    else if (s != State::RecordShown)
        panel_ = false;
    state_ = s;
    const bool edit = editing();
    const bool consult = opts_.mode == Mode::Consult;
    const bool card = consult && opts_.shown != 0;
    const bool shown = s == State::RecordShown && currentCode() != 0;
    const bool newAllowed =
        !consult && changes_ && !(opts_.mode == Mode::Picker && opts_.withholdNew);
    const bool panelAlways = def_.behaviour.searchPanel == Behaviour::SearchPanel::Always;
    cmdNuevo->setEnabled(!edit && newAllowed);
    cmdModificar->setEnabled(shown && !consult && changes_);
    cmdBorrar->setEnabled(shown && !consult && changes_);
    cmdAceptar->setEnabled(edit);
    cmdCancelar->setEnabled(edit);
    cmdSalir->setEnabled(!edit);
    cmdBuscar->setVisible(!edit && !card);
    cmdBuscar->setEnabled(!card);
    cboBuscar->setVisible(s == State::KeyChoice);
    txtBuscar->setVisible(panelAlways ? s == State::Searching : panel_);
    if (searchCaption_) searchCaption_->setVisible(txtBuscar->isVisibleTo(this));
    if (!panelAlways) list1->setVisible(panel_);
    list1->setEnabled(!edit && !card);
    fields_.setEditing(edit);
    for (const auto& x : extras_)
        x.button->setEnabled(x.enabledIn(s));
    stateChanged(s);
}

void MasterForm::buscarPressed() {
    flushSearch();
    // The master view goes to the none state: the list and the boxes (and the instance's
    // read-only panels) show nothing until a search runs.
    if (opts_.mode == Mode::Consult && opts_.shown != 0) return;
    if (def_.behaviour.onBuscar == Behaviour::OnBuscar::Clears) {
        limpiar();
        clearBoxes();
    }
    if (def_.behaviour.keyChoice == Behaviour::KeyChoice::FirstKey && !def_.keys.isEmpty()) {
        chooseKey(0);
        return;
    }
    setState(State::KeyChoice);
    cboBuscar->setCurrentIndex(-1);
    cboBuscar->setFocus();
}

void MasterForm::chooseKey(int index) {
    flushSearch();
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
    searchPause_->cancel();
    if (key_ < 0) return;
    query(Query::Prefix, 0, txtBuscar->text());
    // No record is current until a row is clicked.
    record_.clear();
    if (def_.behaviour.whileSearching == Behaviour::WhileSearching::ShowsFirstFound) {
        Row first;
        try {
            if (listModel_->rowCount() > 0)
                first = readRecord(listModel_->value(0, def_.code).toLongLong());
        } catch (const StoreError& e) {
            Msg::info(this, e.message());
        }
        if (first.isEmpty())
            clearBoxes();
        else
            showRecord(first);
    }
}

void MasterForm::clickRow(int row) {
    flushSearch();
    if (editing() || !list1->isEnabled() || row < 0 || row >= listModel_->rowCount()) return;
    const qint64 code = listModel_->value(row, def_.code).toLongLong();
    query(Query::One, code);
    setState(State::RecordShown);
    restFocus();
    rowClicked(record_);
    if (opts_.mode == Mode::Picker || opts_.mode == Mode::CreateOnMiss) closeWith(code);
}

void MasterForm::nuevo() {
    flushSearch();
    if (!changes_ || (!cmdNuevo->isEnabled() && opts_.mode != Mode::CreateOnMiss)) return;
    limpiar();
    isNew_ = true;
    Row d;
    defaults(d);
    fields_.show(d);
    loaded(d);
    setState(State::NewRecord);
    fields_.focusFirst(true);
}

void MasterForm::modificar() {
    flushSearch();
    if (!changes_ || !cmdModificar->isEnabled() || state_ != State::RecordShown ||
        currentCode() == 0)
        return;
    isNew_ = false;
    setState(State::Changing);
    fields_.focusFirst(false);
}

bool MasterForm::validar() { return fields_.validate(this); }

Row MasterForm::gatherRow() {
    Row r = fields_.gather(def_.code);
    gather(r);
    return r;
}

void MasterForm::guardar() {
    flushSearch();
    if (!editing() || !changes_) return;
    if (!validar()) return;
    const bool wasNew = isNew_;
    Row r = gatherRow();
    qint64 code = wasNew ? 0 : currentCode();
    try {
        QSqlDatabase db = Store::current().db();
        WriteTxn txn(db);
        guardWrite(db, [&] { code = writeRecord(txn, r, code, wasNew); });
        txn.commit();
    } catch (const StoreError& e) {
        // The engine's own text; when another workstation holds the database past the busy
        // timeout, the store's Spanish notice saying so (the transaction is rolled back whole,
        // so no code is used up).
        Msg::info(this, e.message());
        commitFailed(wasNew);
        if (opts_.mode == Mode::CreateOnMiss) closeWith(0);
        if (opts_.mode == Mode::Picker) {
            switch (def_.behaviour.pickerSave) {
            case Behaviour::PickerSave::ReturnsSaved: closeWith(0); break;
            case Behaviour::PickerSave::ReturnsShown: closeWith(currentCode()); break;
            case Behaviour::PickerSave::StaysOpen: break;
            }
        }
        return;
    }
    isNew_ = false;
    query(Query::One, code);
    setState(State::RecordShown);
    restFocus();
    saved(code, wasNew);
    if (opts_.mode == Mode::CreateOnMiss ||
        (opts_.mode == Mode::Picker &&
         def_.behaviour.pickerSave != Behaviour::PickerSave::StaysOpen))
        closeWith(code);
}

qint64 MasterForm::writeRecord(WriteTxn& txn, Row& r, qint64 code, bool wasNew) {
    QSqlDatabase db = txn.db();
    if (wasNew) {
        if (def_.tableAssignedKey) {
            r.remove(def_.code);
            return insertRow(db, def_.table, r);
        }
        // Taken inside the write transaction, so two workstations never get the same
        // code. The numbering keeps a high-water mark: a code purged by the exit
        // maintenance is not handed out again, so a code printed on an old card or
        // document never comes to name another record.
        code = nextCode(db, def_.table, def_.code);
        r.insert(def_.code, code);
        insertRow(db, def_.table, r);
        return code;
    }
    // Forced over what other workstations stored, but never into a deleted row.
    updateLiveRow(db, def_.table, def_.code, code, r);
    return code;
}

void MasterForm::restFocus() { cmdNuevo->setFocus(); }

void MasterForm::commitFailed(bool wasNew) {
    const qint64 code = wasNew ? 0 : currentCode();
    cancelar();
    if (def_.behaviour.refusedChange == Behaviour::RefusedChange::ShowsStored && code != 0) {
        query(Query::One, code);
        if (currentCode() != 0) setState(State::RecordShown);
    }
}

void MasterForm::cancelar() {
    flushSearch();
    isNew_ = false;
    limpiar();
    clearBoxes();
    setState(State::Idle);
    restFocus();
}

void MasterForm::eliminar() {
    flushSearch();
    // Only while the button is offered (never in consult or vehicle-pick mode, never in editing,
    // never to a user who may not change the records).
    if (opts_.mode == Mode::Consult || editing() || !changes_) return;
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
    if (!deleteAsked(there, def_.deleteNothing, def_.deleteQuestion, [this](QSqlDatabase db) {
            guardWrite(db, [&] { markDeleted(db, def_.table, def_.code, currentCode()); });
        }))
        return;
    limpiar();
    clearBoxes();
    setState(State::Idle);
}

void MasterForm::volver() {
    flushSearch();
    if (editing()) return;
    limpiar();
    leaving();
    closeWith(0);
}

void MasterForm::closeWith(qint64 code) {
    result_ = code;
    accept();
}

} // namespace velmor
