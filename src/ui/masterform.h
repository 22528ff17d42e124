#pragma once

#include "core/store.h"
#include "ui/screen.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

class QComboBox;
class QLineEdit;
class QLabel;
class QTableWidget;
class QToolButton;
class QVBoxLayout;
class QHBoxLayout;

namespace velmor {

class UpperLineEdit;

// The record-maintenance design shared by every master screen: search by one of a few keys,
// show one record, create, change and delete records, with picker, create-on-miss and consult
// modes. An instance declares its record, pages, keys, list columns and required fields.
class MasterForm : public Screen {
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
    };

    // The code chosen or created (0 = nothing). The screen instance returns it to its caller
    // (read after exec()), instead of leaving it in a shared global value such as L, N or ML
    // that other code also uses as scratch; the mode is likewise passed in Options rather than
    // through picker flags, so no flag has to be put back after the screen closes.
    qint64 result() const { return result_; }
    State state() const { return state_; }
    Mode mode() const { return opts_.mode; }
    // The record on screen (from the store), empty when none.
    const Row& record() const { return record_; }
    qint64 currentCode() const;

    // Button actions, as the user triggers them.
    void nuevo();
    void modificar();
    void eliminar();
    void guardar();
    void cancelar();
    void volver();
    void buscarPressed();
    void chooseKey(int index);
    void clickRow(int row);
    // The four query states of the master view.
    void query(Query q, qint64 code = 0, const QString& text = {});
    Rows rowsShown() const { return rows_; }

    struct Definition {
        QString name;    // objectName, e.g. "frmbancos"
        QString heading; // e.g. "BANCOS"
        QString table;   // e.g. "banco"
        QString code;    // code column, e.g. "cod_banc"
        // SELECT list and FROM clause; the base table has the alias t.
        QString select;  // e.g. "SELECT t.* FROM banco t"
        QString orderBy; // e.g. "t.nombre"
        struct Key {
            QString caption;
            QString column; // e.g. "t.nombre"
        };
        QList<Key> keys;
        struct Column {
            QString caption;
            QString field; // name in the SELECT result
            int width = 0;
            // The text the list shows for the field's value (default: the value as text).
            std::function<QString(const QVariant&)> format = {};
        };
        QList<Column> columns;
        QString deleteQuestion; // "¿Está seguro que desea eliminar el Banco seleccionado?"
        QString deleteNothing;  // "Seleccione el Banco que desee eleminar"
        QString keyTooltip = QStringLiteral("Eliga una opción");
        bool tableAssignedKey = false; // the database gives the key (no first-save numbering)
        QString missKeyColumn;         // create-on-miss: the column that takes the typed key
    };

protected:
    MasterForm(QWidget* parent, Definition def, Options opts);

    // Call at the end of the instance's constructor, once the content is built and bound.
    void finishSetup();

    // The area where the instance puts its record boxes or pages.
    QVBoxLayout* contentLayout() const { return content_; }
    // Binds a widget to a column of the record. A read-only binding is shown, never typed.
    using Getter = std::function<QVariant(QWidget*)>;
    using Setter = std::function<void(QWidget*, const QVariant&)>;
    void bind(const QString& column, QWidget* w, bool readOnly = false, Getter get = {},
              Setter set = {});
    QWidget* boundWidget(const QString& column) const;
    // A required field, tested at "Guardar" in the order of these calls.
    void require(const QString& column, const QString& message);
    // Tested together with the required fields (return false after showing a message).
    std::function<bool()> extraValidation;
    // A widget enabled only while a record is being edited.
    void editOnly(QWidget* w);
    // A button of the instance, enabled in the states where `enabledIn` says so.
    void addButton(QToolButton* b, std::function<bool(State)> enabledIn);
    // The record's own print ("Vista Preliminar"), offered while a record is shown (and
    // `alsoWhen` allows it).
    QToolButton* addPreviewButton(std::function<void()> onClick,
                                  std::function<bool()> alsoWhen = {});
    // Postal code box that fills the province box.
    void cpostal(QLineEdit* postal, QLineEdit* province);

    // Hooks.
    virtual void defaults(Row& r) { Q_UNUSED(r); }      // values of a new record
    virtual void gather(Row& r) { Q_UNUSED(r); }        // values not bound to a widget
    virtual void loaded(const Row& r) { Q_UNUSED(r); }  // after a record is shown or cleared
    virtual void stateChanged(State s) { Q_UNUSED(s); } // after the controls are set
    virtual void saved(qint64 code, bool wasNew) {
        Q_UNUSED(code);
        Q_UNUSED(wasNew);
    }
    // When the screen is left with "Volver" (not when it closes with a pick).
    virtual void leaving() {}
    // The rows of a search by key `key` (an index of Definition::keys) for the typed text.
    // Default: the rows whose key column begins with the trimmed text (exact prefix).
    virtual Rows searchRows(int key, const QString& text);
    // Runs the instance's SELECT with a condition on top of "t.deleted = 0", in list order.
    Rows selectRows(const QString& where = {}, const QVariantMap& params = {}) const;
    // After a failed commit of a change (default: "Cancelar").
    virtual void commitFailed(bool wasNew);
    // Whether "Buscar" clears the list first.
    bool buscarClears = true;
    // Whether a save in picker mode returns the record (the accounts screen returns on a click);
    // when it does not, a failed commit does not close the screen either.
    bool saveReturnsPick = true;
    // Whether a change that could not be stored leaves the record shown as it is stored
    // (the registers of customers, vehicles, models, insurers and assessors) instead of Idle.
    bool failedChangeShowsStored = false;
    // Whether the boxes show the first row found while searching (the record is not current:
    // "Modificar" and "Eliminar" wait for a click).
    bool searchShowsFirst = false;
    // Whether "Buscar" goes straight to the search text on the first key (no key chooser).
    bool skipKeyChoice = false;

    void setResult(qint64 code) { result_ = code; }
    void closeWith(qint64 code);
    QVariant value(const QString& column) const; // the value on screen for a bound column
    void setValue(const QString& column, const QVariant& v);
    void limpiar();
    void clearBoxes();
    void setState(State s);
    bool editing() const { return state_ == State::NewRecord || state_ == State::Changing; }

    QToolButton* cmdNuevo;
    QToolButton* cmdModificar;
    QToolButton* cmdBorrar;
    QToolButton* cmdAceptar;
    QToolButton* cmdCancelar;
    QToolButton* cmdSalir;
    QToolButton* cmdBuscar;
    QComboBox* cboBuscar;
    UpperLineEdit* txtBuscar;
    QTableWidget* list1;
    QHBoxLayout* searchBar;
    QHBoxLayout* buttonBar;

    Definition def_;
    Options opts_;

protected:
    void reject() override; // Escape acts as "Volver" only where "Volver" is enabled

private:
    struct Binding {
        QString column;
        QWidget* widget;
        bool readOnly;
        Getter get;
        Setter set;
    };
    struct Required {
        QString column;
        QString message;
    };
    struct Extra {
        QToolButton* button;
        std::function<bool(State)> enabledIn;
    };
    void fillList();
    void showRecord(const Row& r);
    bool validar();
    Row gatherRow();
    void focusField(QWidget* w);
    void buscar();

    State state_ = State::Idle;
    QList<Binding> bindings_;
    QList<Required> required_;
    QList<QWidget*> editOnly_;
    QList<Extra> extras_;
    QVBoxLayout* content_;
    Rows rows_;
    Row record_;
    qint64 result_ = 0;
    bool isNew_ = false;
    int key_ = -1;
};

// The message of a typed date that is not a day of the calendar.
extern const QString invalidDateText;

// Field helpers for bindings.
QVariant dateFromBox(QWidget* w);
void dateToBox(QWidget* w, const QVariant& v);

} // namespace velmor
