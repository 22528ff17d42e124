#pragma once

#include "ui/screen.h"

class QToolButton;

namespace velmor {

// "ACERCA DE": the maker, the user logged in, the version, the install folder and the legal
// notice; links to the maker's e-mail and web site and to the data-protection notice.
class FrmAcercade : public Screen {
    Q_OBJECT
public:
    explicit FrmAcercade(QWidget* parent);

protected:
    void showEvent(QShowEvent* e) override;

private:
    QToolButton* cmdSalir_;
};

} // namespace velmor
