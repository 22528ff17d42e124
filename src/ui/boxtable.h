#pragma once

#include "ui/binder.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class QBoxLayout;
class QGridLayout;
class QGroupBox;
class QLineEdit;

namespace velmor {

// The boxes of a page declared as a table, one line a box: its caption, name, the column it
// shows, its kind, length, cell and width. build() makes the widgets, lays them out in a grid
// (in a frame, or bare) and binds them to the screen's Binder in the order of the table; the
// picture buttons of the table (pickers, pressed only while editing) follow the boxes. What
// is a screen's own (the handlers of a box or a button, the items of a list read later) is a
// few lines after the build, on the widgets it gives back by name.
//
//   using B = BoxTable::Box;
//   BoxTable t{.title = "Datos del Vehículo"};
//   t.boxes = {
//       // caption, name, column, kind, access, length, cell (row, column), width (min, max)
//       {"Número", "txtNumero", "cod_presu", B::Number, B::Shown, 10, {0, 1}, {0, 110}},
//       {"Fecha", "txtFechaP", "fecha", B::Date, B::Typed, 10, {0, 3}, {0, 110}},
//       {"Marca", "txtMarca", "marca", B::Upper, B::Linked, 0, {1, 1}},
//   };
//   t.buttons = {{"cmdVehiculos", "Asistente de Vehículos", "iconos/vehiculos.png", {0, 4, 3, 1}}};
//   const BoxTable::Built b = t.build(page, header());
//   b.addTo(pageLayout);
//   buttons::onClick(b.get<QToolButton>("cmdVehiculos"), this, &FrmX::pickVehicle);
struct BoxTable {
    // A cell of the grid: a box stands in it, its caption in the cell at its left.
    struct Cell {
        int row = 0, column = 0;
        int rows = 1, columns = 1;
    };
    // The box's narrowest and widest (0: as the layout gives); the same twice fixes it.
    struct Width {
        int min = 0, max = 0;
    };
    struct Box {
        enum Kind {
            Text,    // a text box, its letters as typed
            Upper,   // a text box whose letters become capitals
            Digits,  // a text of digits only, at most `length`
            Number,  // a whole number, blank for 0; typed, digits only
            Date,    // a day typed as dd/mm/yyyy; the column holds it as an ISO date
            Amount,  // an amount of two decimals, the column holding it in cents
            Names,   // a drop-down of names: the name chosen is the value (a stored name
                     // that the list no longer offers is kept)
            Choice,  // a drop-down that reads and shows the value as its items do
            Code,    // a drop-down of record codes (its items carry them), kept in more.code
            Check,   // a check box (the caption is its own), 1 or 0
            Caption, // a caption of its own, with a name, bound to nothing
        };
        enum Access {
            Typed,  // typed while the record is edited
            Shown,  // shown, never typed
            Input,  // typed while editing, bound to no column (the key of a linked record)
            Linked, // shows a column of a linked record, never typed; not in the Binder
            Free,   // typed while editing; the screen reads and shows it itself
        };
        // What few boxes need.
        struct More {
            QStringList items = {};   // a drop-down's items, none chosen
            QString mask = {};        // an input mask ("99/99/9999")
            QString pattern = {};     // a regular expression of what may be typed
            bool plain = false;       // a plain text box: no capitals, no selection on entry
            Binder::Field field = {}; // how the value is read and shown, instead of the kind's
            qint64* code = nullptr;   // a Code list's code
        };
        QString caption; // empty: none
        QString name;    // the objectName
        QString column;  // the column shown; empty: none
        Kind kind = Upper;
        Access access = Typed;
        int length = 0; // the most characters typed (0: 240)
        Cell at = {};
        Width width = {};
        More more = {};
    };
    // A picture button of the table, pressed only while editing (a picker).
    struct Button {
        QString name;
        QString tooltip;
        QString icon; // a picture of "fotos e iconos"
        Cell at;
        int size = 40;
    };

    QString title = {}; // the frame's caption
    bool framed = true; // in a frame (a group box), or bare in the page
    QList<Box> boxes = {};
    QList<Button> buttons = {};
    QList<int> stretch = {}; // the grid's columns that take the room left

    // The widgets a table made.
    class Built {
    public:
        // The frame (none when bare) and the grid.
        QGroupBox* frame() const { return frame_; }
        QGridLayout* grid() const { return grid_; }
        // The frame, or the bare grid, added to a page's layout.
        void addTo(QBoxLayout* into, int stretch = 0) const;
        // The widget of that name (a box, a caption, a button).
        template <class T = QWidget> T* get(const QString& name) const {
            return qobject_cast<T*>(widgets_.value(name));
        }
        // The Linked boxes, each with the column of the linked record it shows.
        const QList<QPair<QString, QLineEdit*>>& linked() const { return linked_; }

    private:
        friend struct BoxTable;
        QGroupBox* frame_ = nullptr;
        QGridLayout* grid_ = nullptr;
        QHash<QString, QWidget*> widgets_;
        QList<QPair<QString, QLineEdit*>> linked_;
    };

    // The table's widgets on `parent`, bound to `binder`.
    Built build(QWidget* parent, Binder& binder) const;
};

} // namespace velmor
