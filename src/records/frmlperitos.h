#pragma once

#include "ui/listinglauncher.h"

namespace velmor {

// The listing launcher of the peritos: one record in its master form in consult mode, or
// the listing of them all.
class FrmLPeritos : public ListingLauncher {
    Q_OBJECT
public:
    explicit FrmLPeritos(QWidget* parent);
    static Definition definition();
    // The listing of every record, ready for the print service.
    static PrintJob listing();
};

} // namespace velmor
