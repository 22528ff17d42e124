#pragma once

#include "ui/listinglauncher.h"

namespace velmor {

// The listing launcher of the compañías de seguros: one record in its master form in consult mode,
// or the listing of them all.
class FrmLSeguros : public ListingLauncher {
    Q_OBJECT
public:
    explicit FrmLSeguros(QWidget* parent);
    static Definition definition();
    // The listing of every record, ready for the print service.
    static PrintJob listing();
};

} // namespace velmor
