#pragma once

#include "core/store.h"
#include "ui/screenregistry.h"

#include <QGroupBox>
#include <functional>

class QLineEdit;
class QToolButton;

namespace velmor {

class Binder;
class UpperLineEdit;

// A record's link to a record of another table (a vehicle's owner and insurer, an insurer's
// assessor; later a document's party and vehicle): a key box (DNI, CIF, plate) bound to no
// column, a picker button and a read-only panel with the linked record's fields.
//
// - Leaving the key box (Tab, a click elsewhere, Enter) while editing looks the typed key up
//   exactly: found, the first record becomes the link; not found, the definition's question
//   is asked and "Sí" opens the linked record's screen on a new record carrying the key (its
//   saved code, or 0, becomes the link); "No" puts back the key of the record in the panel.
//   Without a question nothing is offered: the key of the linked record comes back.
//   A blank box changes nothing. A look-up the store cannot answer shows its text and offers
//   nothing.
// - The picker button empties the panel and opens the linked screen as a picker: a code
//   becomes the link; 0 keeps the link, and the panel and the key box show it again (or
//   unlinks it where the definition says pickerNoneUnlinks).
// - Screens are opened through the screen registry by name, so tests put doubles there.
// - A command of the screen first runs the pending look-up of the key box being left
//   (runPendingLookup, through PendingInput): the picture buttons take no focus, so the box
//   is never left by them.
//
//   RecordLink::Definition d;
//   d.objectName = "pnlCliente"; d.title = "Datos del Cliente (Propietario)";
//   d.key = {"D.N.I / N.I.F", "txtDni", "dni", 9};
//   d.picker = {"cmdClientes", "Asistente de Clientes", "iconos/cliente.png"};
//   d.screen = "frmclientes";
//   d.createQuestion = "¿Desea dar de alta el Cliente del Vehículo?";
//   d.find = &VehicleViews::customerByDni;   // first code of the key, 0 when none
//   d.read = &CustomerViews::customer;       // the record of a code, empty for none
//   d.fields = {{"nombre", "Nombre", "txtClienteNombre", 1, 0, 2}, ...};
//   owner = new RecordLink(page, d);
//   ...  owner->setCode(record code);  owner->setEditing(editing);  r["cod_cliente"] =
//   owner->code();
class RecordLink : public QGroupBox {
    Q_OBJECT
public:
    struct Key {
        QString label;      // "D.N.I / N.I.F"
        QString objectName; // "txtDni"
        QString column;     // the linked record's column shown in the box: "dni"
        int length = 9;
    };
    struct Picker {
        QString objectName; // "cmdClientes"
        QString tooltip;    // "Asistente de Clientes"
        QString icon;       // a picture of "fotos e iconos"
        QString caption;    // shown beside the picture when not empty
    };
    struct Field {
        enum class Kind { Text, Email, Web };
        QString column;
        QString label;
        QString objectName;
        // The place in the panel's grid: rows from 1 (the key is row 0), two columns of
        // label and box; `span` columns wide.
        int row = 1, col = 0, span = 1;
        Kind kind = Kind::Text;
    };
    struct Definition {
        QString objectName;
        QString title; // the panel's caption; empty for a plain frame
        Key key;
        Picker picker;
        QString screen;         // the linked records' screen in the registry
        QString createQuestion; // asked when a typed key is not found
        QList<Field> fields;
        std::function<qint64(QSqlDatabase, const QString& key)> find;
        std::function<Row(QSqlDatabase, qint64 code)> read;
        // After the picker, the cursor goes to the key box (leaving it looks the key up).
        bool focusKeyAfterPicker = false;
        // Leaving the picker without a choice unlinks the record (the panel and key empty).
        bool pickerNoneUnlinks = false;
        // The mode the picker is opened in (PickerWithoutNew: "Nuevo" withheld there).
        Screens::Mode pickerMode = Screens::Mode::Picker;
        // Every change of the key box shows in the panel the record of exactly that key, or
        // nothing; leaving the box with no such record shows the link again.
        bool previewWhileTyping = false;
    };

    RecordLink(QWidget* parent, Definition def);

    // The linked record's code, 0 = none.
    qint64 code() const { return code_; }
    // Follows a record (shown or cleared by the screen): the panel and the key box show the
    // record of the code; 0 empties both.
    void setCode(qint64 code);
    // The key box and the picker are usable only while the screen edits its record.
    void setEditing(bool on);
    bool editing() const;
    // Binds the link to a column of the record (see above); an empty message: not required.
    void bindTo(Binder& binder, const QString& column, const QString& requiredMessage = {});

    // As the user triggers them.
    void lookup(); // the key box is left
    void pick();   // the picker button

    QLineEdit* keyBox() const;
    QToolButton* pickerButton() const { return picker_; }
    // The linked records' screen in the registry.
    const QString& linkedScreen() const { return def_.screen; }
    // Whether the last link came from the picker (else from the key box).
    bool picked() const { return picked_; }
    // The value the panel shows for a column of the linked record.
    QString field(const QString& column) const;

    // Runs the look-up that leaving the key box would run, when the box has the focus of the
    // screen's window and has not been looked up since it took it: every command of a screen
    // calls this first. True when a look-up ran.
    static bool runPendingLookup(QWidget* screen);

signals:
    // The user linked another record (a look-up, a creation, the picker).
    void changed(qint64 code);
    // A link box of the panel opened its address (the screen moves the cursor on); a click
    // on a blank one does nothing.
    void followed();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void link(qint64 code);
    void showRecord(qint64 code);
    void preview(const QString& typed);
    bool pending() const;
    // Whether a key that is not found is offered for creation: the link asks it, and the
    // logged-in user may keep the linked records.
    bool mayCreate() const;

    Definition def_;
    qint64 code_ = 0;
    QString shownKey_;     // the key of the record in the panel
    bool busy_ = false;    // a look-up or picker is running (its windows take the focus)
    bool resolved_ = true; // the key box was looked up since it took the focus
    bool picked_ = false;
    UpperLineEdit* key_;
    QToolButton* picker_;
    QList<QPair<QString, QLineEdit*>> boxes_;
};

} // namespace velmor
