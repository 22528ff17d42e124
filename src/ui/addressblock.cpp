/*
 * Lays out the address boxes in the screen's grid and ties them to a record's columns. Each change
 * of the postal code looks up the province in the store, whether the user typed it or the binder
 * loaded it. The block only points to widgets that the parent owns, and the signal handler
 * captures the province box instead of the block.
 */
#include "ui/addressblock.h"

#include "core/masterviews.h"
#include "ui/binder.h"
#include "ui/formfields.h"
#include "ui/messages.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

namespace velmor {

void AddressBlock::bindTo(Binder& b, const Columns& c) const {
    b.bind(c.direccion, direccion);
    b.bind(c.poblacion, poblacion);
    // The postal code before the province: the stored province is the one shown.
    b.bind(c.postal, postal);
    b.bind(c.provincia, provincia, {}, Binder::Shown);
    if (!pais) return;
    b.bind(c.pais, pais,
           {[](QWidget* w) -> QVariant { return static_cast<QComboBox*>(w)->currentText(); },
            [](QWidget* w, const QVariant& v) {
                // The name must match a list entry exactly, case included. One that is absent is
                // appended and selected: with 3 entries it becomes index 3, and it stays in the
                // list for later records. An empty name selects nothing.
                auto* box = static_cast<QComboBox*>(w);
                const QString name = v.toString().trimmed();
                int i = name.isEmpty()
                            ? -1
                            : box->findText(name, Qt::MatchFixedString | Qt::MatchCaseSensitive);
                if (i < 0 && !name.isEmpty()) {
                    box->addItem(name);
                    i = box->count() - 1;
                }
                box->setCurrentIndex(i);
            }});
}

AddressBlock::AddressBlock(QWidget* parent, QGridLayout* g, int row, Options o) {
    direccion = addBox(parent, g, row, 0, "Dirección", "txtDireccion", o.addressLength, true, 2);
    // The two columns always add up to 1: with postalFirst the town takes 1 and the code 0,
    // otherwise the reverse.
    const int townCol = o.postalFirst ? 1 : 0;
    poblacion = addBox(parent, g, row + 1, townCol, "Población", "txtPoblacion", o.townLength);
    postal = addBox(parent, g, row + 1, 1 - townCol, "Código Postal", o.postalName, 5);
    digitsOnly(postal, 5);
    provincia = addBox(parent, g, row + 2, 0, "Provincia", "txtProvincia", 25);
    provincia->setReadOnly(true);
    provincia->setFocusPolicy(Qt::ClickFocus);
    if (o.country) {
        auto* l = new QLabel("País", parent);
        pais = new QComboBox(parent);
        pais->setObjectName("cboPais");
        try {
            // If the list cannot be read the chooser still exists, and loading a record adds its
            // stored country.
            pais->addItems(MasterViews::countries(Store::current().db()));
        } catch (const StoreError& e) {
            Msg::info(parent, e.message());
        }
        // Filling an empty combo box selects its first entry; this clears it so that no country is
        // preset.
        pais->setCurrentIndex(-1);
        l->setBuddy(pais);
        g->addWidget(l, row + 2, 2, Qt::AlignRight);
        g->addWidget(pais, row + 2, 3);
    }
    // Every change of the postal code fills the province. A store that cannot answer (another
    // workstation holding the database) says so and leaves the province blank.
    UpperLineEdit* province = provincia;
    // With the province box as context, the connection ends when that box is destroyed.
    QObject::connect(postal, &QLineEdit::textChanged, province, [province](const QString& t) {
        QString name;
        try {
            name = MasterViews::province(Store::current().db(), t);
        } catch (const StoreError& e) {
            Msg::info(province, e.message());
        }
        province->setText(name);
    });
}

} // namespace velmor
