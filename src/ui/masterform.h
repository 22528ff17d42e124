#pragma once

#include "core/store.h"
#include "ui/binder.h"
#include "ui/editscreen.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

class QComboBox;
class QLineEdit;
class QLabel;
class QTableView;
class QTimer;
class QToolButton;
class QVBoxLayout;
class QHBoxLayout;

namespace velmor {

class RecordListModel;
class SearchPause;
class UpperLineEdit;

// The record-maintenance design shared by every master screen: search by one of a few keys,
// show one record, create, change and delete records, with picker, create-on-miss and consult
// modes. An instance declares its record, pages, keys, list columns and required fields.
class MasterForm : public EditScreen {
    Q_OBJECT
public:
    enum class State { Idle, KeyChoice, Searching, RecordShown, NewRecord, Changing };
    enum class Mode {
        Normal,       // maintenance
        Picker,       // choose a record; its code is the result
        CreateOnMiss, // opens on a new record carrying a typed key; the saved code is the result
        Consult       // search, view and print only
    };
    enum class Query { None, One, Prefix, All };

    struct Options {
        Mode mode = Mode::Normal;
        bool withholdNew = false; // picker without "Nuevo"
        QString missKey;          // create-on-miss: the typed key
        // Consult mode on one record (a card): the record shown at once, without a search;
        // only the instance's own buttons and "Volver" respond.
        qint64 shown = 0;
    };

    // How an instance departs from the common design. Every default is the common case, so
    // an instance names only what is its own.
    struct Behaviour {
        // "Buscar" empties the list and the boxes at once, or keeps the list until the search
        // text first changes.
        enum class OnBuscar { Clears, KeepsList } onBuscar = OnBuscar::Clears;
        // The search key is chosen in cboBuscar, or the first key is searched straight away.
        enum class KeyChoice { Chooser, FirstKey } keyChoice = KeyChoice::Chooser;
        // While searching the boxes show the first row found (not current: "Modificar" and
        // "Eliminar" wait for a click), or nothing.
        enum class WhileSearching {
            ShowsFirstFound,
            ShowsNothing
        } whileSearching = WhileSearching::ShowsFirstFound;
        // The search text and the list are always in their place, or shown only from "Buscar"
        // until something else than a click on a found row happens (with the caption
        // Definition::searchCaption before the text).
        enum class SearchPanel { Always, WhileSearching } searchPanel = SearchPanel::Always;
        // A change that could not be stored leaves the record shown as it is stored, or the
        // screen Idle as after "Cancelar".
        enum class RefusedChange {
            ShowsStored,
            Cancels
        } refusedChange = RefusedChange::ShowsStored;
        // Picker mode, after "Guardar": returns the saved record (0 when the save failed),
        // returns the record shown afterwards (the stored one after a refused change), or
        // stays open (the picker returns on a click only).
        enum class PickerSave {
            ReturnsSaved,
            ReturnsShown,
            StaysOpen
        } pickerSave = PickerSave::ReturnsSaved;
    };

    // The conditions of one search, on top of "t.deleted = 0": an SQL condition written by
    // the program with its values bound by name.
    struct Search {
        QString where;
        QVariantMap params;
    };

    // The code chosen or created (0 = nothing). The screen instance returns it to its caller
    // (read after exec()), instead of leaving it in a shared global value such as L, N or ML
    // that other code also uses as scratch; the mode is likewise passed in Options rather than
    // through picker flags, so no flag has to be put back after the screen closes.
    qint64 result() const { return result_; }
    // Opens a master form of type F with `opts` and gives back its result.
    template <class F> static qint64 runScreen(QWidget* parent, Options opts = {}) {
        F f(parent, std::move(opts));
        f.exec();
        return f.result();
    }
    State state() const { return state_; }
    Mode mode() const { return opts_.mode; }
    // Whether "Nuevo", "Modificar" and "Eliminar" are offered at all: always for maintenance;
    // in a picker or create-on-miss call, only to a user whose type may open this screen.
    bool changesRecords() const { return changes_; }
    // The record on screen (from the store), empty when none.
    const Row& record() const { return record_; }
    // The record's boxes, as they stand (for a look from outside the screen).
    const Binder& boxes() const { return fields_; }
    qint64 currentCode() const;

    // Button actions, as the user triggers them.
    void nuevo() override;
    void modificar() override;
    void eliminar() override;
    void guardar() override;
    void cancelar() override;
    void volver() override;
    void buscarPressed();
    void chooseKey(int index);
    void clickRow(int row);
    // The four query states of the master view.
    void query(Query q, qint64 code = 0, const QString& text = {});
    // The rows the list has read so far (the code and the list's columns).
    Rows rowsShown() const;
    // Runs at once a search that typing left pending (every command does so first).
    Q_INVOKABLE void flushSearch();

    struct Definition {
        QString name;    // objectName, e.g. "frmbancos"
        QString heading; // e.g. "BANCOS"
        QString table;   // e.g. "banco"
        QString code;    // code column, e.g. "cod_banc"
        // SELECT list and FROM clause, from the subsystem's views, where the record joins
        // other tables; the base table has the alias t. Empty: every column of the table.
        QString select;
        QString orderBy; // e.g. "t.nombre"
        struct Key {
            QString caption;
            QString column; // e.g. "t.nombre"
            // The search on this key for the typed text. Default: the rows whose column
            // begins with the trimmed text (exact, case-sensitive, on the column's index).
            std::function<Search(const QString& text)> search = {};
        };
        QList<Key> keys;
        struct Column {
            QString caption;
            QString field; // name in the SELECT result
            int width = 0;
            // The text the list shows for the field's value (default: the value as text).
            std::function<QString(const QVariant&)> format = {};
            // The SQL expression of the field (default: t.<field>), for a field of a joined
            // table; the list reads only these columns.
            QString expr = {};
        };
        QList<Column> columns;
        QString deleteQuestion; // "¿Está seguro que desea eliminar el Banco seleccionado?"
        QString deleteNothing;  // "Seleccione el Banco que desee eleminar"
        QString keyTooltip = QStringLiteral("Eliga una opción");
        bool tableAssignedKey = false; // the database gives the key (no first-save numbering)
        QString missKeyColumn;         // create-on-miss: the column that takes the typed key
        QString searchCaption;         // before the search text (e.g. "DATO A BUSCAR :")
        Behaviour behaviour = {};
    };

protected:
    MasterForm(QWidget* parent, Definition def, Options opts);

    // Call at the end of the instance's constructor, once the content is built and bound.
    void finishSetup();

    // The area where the instance puts its record boxes or pages.
    QVBoxLayout* contentLayout() const { return content_; }
    // The record's boxes: bindings, inputs, required fields (tested at "Guardar").
    Binder& fields() { return fields_; }
    // A button of the instance, enabled in the states where `enabledIn` says so.
    void addButton(QToolButton* b, std::function<bool(State)> enabledIn);
    // The record's own print ("Vista Preliminar"), offered while a record is shown (and
    // `alsoWhen` allows it).
    QToolButton* addPreviewButton(std::function<void()> onClick,
                                  std::function<bool()> alsoWhen = {});

    // What the instance adds to the record's life; none of them changes the controls of the
    // design, which follow the state, the mode and the behaviour.
    virtual void defaults(Row& r) { Q_UNUSED(r); }     // values of a new record
    virtual void gather(Row& r) { Q_UNUSED(r); }       // values not bound to a widget
    virtual void loaded(const Row& r) { Q_UNUSED(r); } // after a record is shown or cleared
    // After the controls are set for a state: the instance's own widgets (pages, panels).
    virtual void stateChanged(State s) { Q_UNUSED(s); }
    virtual void saved(qint64 code, bool wasNew) {
        Q_UNUSED(code);
        Q_UNUSED(wasNew);
    }
    // When the screen is left with "Volver" (not when it closes with a pick).
    virtual void leaving() {}
    // Runs the write of a save or a delete inside its transaction; an instance may check what
    // the write leaves and throw StoreError to refuse it (then nothing is stored).
    virtual void guardWrite(QSqlDatabase db, const std::function<void()>& write) {
        Q_UNUSED(db);
        write();
    }
    // After a click on a list row has shown its record (in picker mode, before the screen
    // closes with it).
    virtual void rowClicked(const Row& r) { Q_UNUSED(r); }
    // Where the cursor rests after a record is shown, saved or cleared (default: "Nuevo").
    virtual void restFocus();
    // Writes the gathered record inside the save's transaction and gives back its code:
    // by default a new record takes its code by first-save numbering (or from the table)
    // and a change is forced over what other workstations stored, never into a deleted row.
    // A StoreError thrown here fails the save with its text.
    virtual qint64 writeRecord(WriteTxn& txn, Row& r, qint64 code, bool wasNew);

    void closeWith(qint64 code);
    QVariant value(const QString& column) const { return fields_.value(column); }
    void setValue(const QString& column, const QVariant& v) { fields_.setValue(column, v); }
    void limpiar();
    void clearBoxes();
    void setState(State s);
    bool editing() const { return state_ == State::NewRecord || state_ == State::Changing; }

    QToolButton* cmdBuscar;
    QComboBox* cboBuscar;
    UpperLineEdit* txtBuscar;
    QTableView* list1;
    QHBoxLayout* searchBar;

    Definition def_;
    Options opts_;
    const bool changes_;

protected:
    // Runs the search for the text of the search box (again, when a key's answer came later).
    void buscar();

private:
    struct Extra {
        QToolButton* button;
        std::function<bool(State)> enabledIn;
    };
    // The SELECT list and FROM clause of the record (Definition::select).
    QString selectFrom() const;
    Rows selectRows(const QString& where = {}, const QVariantMap& params = {}) const;
    void commitFailed(bool wasNew);
    QString listSql(const QString& where = {}) const;
    Row readRecord(qint64 code) const;
    void showRecord(const Row& r);
    bool validar();
    Row gatherRow();

    State state_ = State::Idle;
    Binder fields_;
    QList<Extra> extras_;
    QLabel* searchCaption_ = nullptr;
    bool panel_ = false; // the search panel, where it is shown only while searching
    QVBoxLayout* content_;
    RecordListModel* listModel_;
    SearchPause* searchPause_;
    Row record_;
    qint64 result_ = 0;
    bool isNew_ = false;
    int key_ = -1;
};

} // namespace velmor
