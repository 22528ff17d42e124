#pragma once

#include "ui/pagedform.h"

namespace velmor {

class RecordLink;

// Insurance companies, with their contact data, notes and the one assessor recorded for
// each, who is looked up by DNI, picked or created from the page "Perito".
class FrmSeguro : public PagedForm {
    Q_OBJECT
public:
    explicit FrmSeguro(QWidget* parent, Options opts = {});

    // The page "Perito": the link to the assessor screen's records, and the assessor linked
    // to the record on screen or being edited (0 = none).
    RecordLink* assessorLink() const { return perito_; }
    qint64 assessor() const;

    void vistaPreliminar();

private:
    Tab buildGeneral();
    Tab buildPerito();

    QToolButton* cmdVista_;
    RecordLink* perito_;
};

} // namespace velmor
