/*
 * Shows a bank's row in eight read-only boxes, each kept in a list with its column name, through
 * which showBank() fills them and field() reads them back.
 */
#include "ui/bankpanel.h"

#include "core/masterviews.h"
#include "ui/messages.h"
#include "ui/screenregistry.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace velmor {

BankPanel::BankPanel(QWidget* parent) : QGroupBox("Banco", parent) {
    setObjectName("pnlBanco");
    auto* g = new QGridLayout(this);
    const QList<QPair<QString, QString>> fields = {
        {"nombre", "Nombre"},         {"direccion", "Dirección"}, {"poblacion", "Población"},
        {"postal", "Código Postal"},  {"provincia", "Provincia"}, {"telefono1", "1º Telefono"},
        {"telefono2", "2º Telefono"}, {"gerente", "Gerente"}};
    int row = 0;
    for (const auto& [column, label] : fields) {
        auto* e = new QLineEdit(this);
        e->setObjectName("txtBanco_" + column);
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        // Two fields a line: "postal", the fourth, has index 3, so its label goes to row 1, column
        // 2 and its box to column 3.
        g->addWidget(new QLabel(label, this), row / 2, (row % 2) * 2, Qt::AlignRight);
        g->addWidget(e, row / 2, (row % 2) * 2 + 1);
        boxes_.append({column, e});
        ++row;
    }
}

void BankPanel::showBank(qint64 code) {
    // Kept before the read, so code() gives this code even when the read fails; the row is then
    // empty and the boxes go blank.
    code_ = code;
    Row r;
    try {
        r = MasterViews::bank(Store::current().db(), code);
    } catch (const StoreError& e) {
        Msg::info(this, e.message());
    }
    for (const auto& [column, box] : boxes_)
        box->setText(r.value(column).toString());
}

qint64 BankPanel::choose() {
    showBank(Screens::call("frmbancos", window(), {Screens::Mode::Picker}));
    return code_;
}

QString BankPanel::field(const QString& column) const {
    for (const auto& [c, box] : boxes_)
        if (c == column) return box->text();
    return {};
}

} // namespace velmor
