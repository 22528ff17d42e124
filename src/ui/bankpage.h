#pragma once

#include "ui/bankpanel.h"
#include "ui/formfields.h"
#include "ui/screen.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmor {

// The bank page of a record screen: its heading, the IBAN and BIC boxes, the "Asistente de
// Bancos" button and the panel of the chosen bank (above the boxes where `panelFirst`). The
// boxes show the record's columns `cuenta` and `bic`; the button works only while editing.
struct BankPage {
    QWidget* page;
    UpperLineEdit* cuenta;
    UpperLineEdit* bic;
    QToolButton* bancos;
    BankPanel* panel;

    static BankPage build(QWidget* parent, const QString& heading, bool panelFirst,
                          Binder& fields) {
        BankPage b;
        b.page = new QWidget(parent);
        auto* v = new QVBoxLayout(b.page);
        v->addWidget(pageHeading(b.page, heading));
        // Made in the order shown, so that the focus moves down the page.
        if (panelFirst) v->addWidget(b.panel = new BankPanel(b.page));
        auto* g = new QGridLayout;
        b.cuenta = addBox(b.page, g, 0, 0, "IBAN", "txtCuenta", 24);
        b.bic = addBox(b.page, g, 1, 0, "BIC", "txtBic", 11);
        g->setColumnStretch(1, 1);
        v->addLayout(g);
        auto* row = new QHBoxLayout;
        b.bancos = pictureButton(b.page, "cmdBancos", "Asistente de Bancos", "iconos/banco.png", 48,
                                 "Asistente de Bancos");
        row->addWidget(b.bancos);
        row->addStretch(1);
        v->addLayout(row);
        if (!panelFirst) v->addWidget(b.panel = new BankPanel(b.page));
        v->addStretch(1);
        fields.editOnly(b.bancos);
        fields.bind("cuenta", b.cuenta);
        fields.bind("bic", b.bic);
        return b;
    }
};

} // namespace velmor
