#pragma once

#include "ui/listinglauncher.h"

namespace velmor {

// The listing launcher of the clientes: one record in its master form in consult mode, or
// the listing of them all.
class FrmLClientes : public ListingLauncher {
    Q_OBJECT
public:
    explicit FrmLClientes(QWidget* parent);
    static Definition definition();
    // The listing of every record, ready for the print service.
    static PrintJob listing();
};

} // namespace velmor
