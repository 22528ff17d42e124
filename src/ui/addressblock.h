#pragma once

#include <QString>

class QComboBox;
class QGridLayout;
class QWidget;

namespace velmor {

class Binder;
class UpperLineEdit;

// The postal address of a record (customers, insurers, assessors, banks, the workshop; later
// suppliers and staff): "Dirección", "Población", "Código Postal" (five digits) with
// "Provincia" filled from the code's first two digits and never typed, and where the record
// has one the "País" chooser over the country list.
//
// The boxes go into the screen's own grid of label and box columns, from `row` on:
//   Dirección (both columns)
//   Población | Código Postal        (Código Postal | Población with postalFirst)
//   Provincia | País
// bindTo() binds them to the record's columns: the province is shown, never typed, and a
// stored country that the list no longer holds is shown and kept.
//
//   AddressBlock address(page, grid, 4, {.country = true, .postalName = "txtC_postal"});
//   address.bindTo(fields());                          // direccion, poblacion, c_postal, ...
//   bank.bindTo(fields(), {.postal = "postal"});        // the bank's own column names
class AddressBlock {
public:
    struct Options {
        int addressLength = 40;
        int townLength = 25;
        bool postalFirst = false;
        bool country = false;
        QString postalName = QStringLiteral("txtPostal");
    };
    AddressBlock(QWidget* parent, QGridLayout* grid, int row, Options options);
    AddressBlock(QWidget* parent, QGridLayout* grid, int row)
        : AddressBlock(parent, grid, row, Options()) {}

    struct Columns {
        QString direccion = QStringLiteral("direccion");
        QString poblacion = QStringLiteral("poblacion");
        QString postal = QStringLiteral("c_postal");
        QString provincia = QStringLiteral("provincia");
        QString pais = QStringLiteral("pais");
    };
    void bindTo(Binder& binder, const Columns& columns) const;
    void bindTo(Binder& binder) const { bindTo(binder, Columns()); }

    // The grid rows the block takes.
    static constexpr int rows = 3;

    UpperLineEdit* direccion;
    UpperLineEdit* poblacion;
    UpperLineEdit* postal;
    UpperLineEdit* provincia;
    QComboBox* pais = nullptr; // only with Options::country
};

} // namespace velmor
