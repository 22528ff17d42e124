#pragma once

#include "core/store.h"
#include "ui/editscreen.h"

class QComboBox;
class QTableWidget;
class QToolButton;
class QVBoxLayout;

namespace velmor {

class UpperLineEdit;

// The design of every lookup list that holds a name and a table-assigned key: one list of
// every name, one name box and six buttons; no search and no picker mode. A list whose rows
// also belong to a row of another list (the short descriptions of a part type) declares that
// choice: a drop-down of the other list's names before the name box, and a second list column
// with the chosen row's name.
class SimpleListForm : public EditScreen {
    Q_OBJECT
public:
    struct Definition {
        QString name;    // "frmfpago"
        QString heading; // "FORMAS DE PAGO"
        QString table;   // "fpago"
        QString key;     // "cod_pa"
        QString column;  // "nombre"
        QString header;  // "FORMA DE PAGO"
        QString label;   // "Forma de Pago"
        int maxLength = 30;
        QString emptyName;      // "Introduzca la forma de pago"
        QString deleteQuestion; // "¿Está seguro que desea eliminar la Forma de Pago ...?"
        QString deleteNothing;  // "Seleccione la Forma de Pago que desee eleminar"
        QString renameWarning;  // a stop box on "Modificar" (empty: none)
        struct Choice {
            QString column;     // "ctipop": the chosen row's key, stored with the name
            QString table;      // "tipop": the list it is chosen from
            QString key;        // "ctipop"
            QString name;       // "tipo"
            QString label;      // "Tipo de Repuesto"
            QString header;     // "TIPO DE REPUESTO"
            QString emptyValue; // "Introduzca el tipo de repuesto": tested before the name
        };
        Choice choice = {}; // none while choice.column is empty
    };

    bool editing() const { return editing_; }
    QStringList names() const; // the names the list shows
    // The chosen row's names the second column shows (with a choice).
    QStringList choiceNames() const;
    int currentRow() const;
    void clickRow(int row);
    void nuevo() override;
    void modificar() override;
    void eliminar() override;
    void guardar() override;
    void cancelar() override;
    void volver() override;

protected:
    SimpleListForm(QWidget* parent, Definition def);
    void finishSetup();
    // A filter of the list (e.g. the short descriptions of one part type): an extra condition
    // on a column of the table, and the value a new row takes.
    void setFilter(const QString& column, const QVariant& value);

    QTableWidget* list1;
    UpperLineEdit* txtNombre;
    QComboBox* cboEleccion = nullptr; // the choice's drop-down (objectName "cboTipo")

private:
    // Every row, the first one current.
    void loadAll();
    void showRows(const Rows& rows);
    void setEditing(bool on);
    void validar();
    bool hasChoice() const { return !def_.choice.column.isEmpty(); }
    void loadChoices();
    void showCurrent(int row);

    Definition def_;
    Rows rows_;
    bool editing_ = false;
    bool isNew_ = false;
    qint64 editKey_ = 0;
    QString filterColumn_;
    QVariant filterValue_;
};

} // namespace velmor
