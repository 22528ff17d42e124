#pragma once

#include "ui/controllist.h"

namespace velmor {

// The register of received invoices ("Facturas Recibidas"): supplier invoices of both states
// by date range and supplier, with base, VAT and total; an invoice opened from it leaves the
// list as it was until the filter runs again. Printed as lcontrolfp with the sums PBTT and PITT.
class FrmFacturasp : public ControlList {
    Q_OBJECT
public:
    explicit FrmFacturasp(QWidget* parent);
    static Definition definition();
};

} // namespace velmor
