#pragma once

#include "ui/listinglauncher.h"

namespace velmor {

// The listing launcher of the suppliers: one supplier in its master form in consult mode, or
// the listing of them all.
class FrmLProveedores : public ListingLauncher {
    Q_OBJECT
public:
    explicit FrmLProveedores(QWidget* parent);
    static Definition definition();
    // The listing of every record, ready for the print service.
    static PrintJob listing();
};

} // namespace velmor
