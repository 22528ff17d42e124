#pragma once

#include "ui/listinglauncher.h"

namespace velmor {

// The listing launcher of the spare-parts inventory: one part in its master
// form in consult mode, or the listing of them all.
class FrmLRepuestos : public ListingLauncher {
    Q_OBJECT
public:
    explicit FrmLRepuestos(QWidget* parent);
    static Definition definition();
    // The listing of every record, ready for the print service.
    static PrintJob listing();
};

} // namespace velmor
