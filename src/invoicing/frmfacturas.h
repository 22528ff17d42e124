#pragma once

#include "ui/controllist.h"

namespace velmor {

// The register of issued invoices ("Facturas Emitidas"): customer invoices of both states by
// date range, series and customer, with base, VAT and total; an invoice opened from it leaves
// the list as it was until a filter changes. Printed as lcontrolf with the sums BTT and ITT.
class FrmFacturas : public ControlList {
    Q_OBJECT
public:
    explicit FrmFacturas(QWidget* parent);
    static Definition definition();
};

} // namespace velmor
