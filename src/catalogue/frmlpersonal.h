#pragma once

#include "ui/listinglauncher.h"

namespace velmor {

// The listing launcher of the staff: one employee in its master form in consult mode, or the
// listing of them all.
class FrmLPersonal : public ListingLauncher {
    Q_OBJECT
public:
    explicit FrmLPersonal(QWidget* parent);
    static Definition definition();
    // The listing of every record, ready for the print service.
    static PrintJob listing();
};

} // namespace velmor
