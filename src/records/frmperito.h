#pragma once

#include "ui/pagedform.h"

class QLineEdit;

namespace velmor {

class PhotoFrame;

// Assessors (peritos): the insurance companies' loss adjusters, with their contact data,
// notes and photo.
class FrmPerito : public PagedForm {
    Q_OBJECT
public:
    enum Page { General = 0, Observaciones, Foto };

    explicit FrmPerito(QWidget* parent, Options opts = {});

    // Actions of the screen's own buttons, as the user triggers them.
    void examinar();
    void vistaPreliminar();

protected:
    void loaded(const Row& r) override;
    void stateChanged(State s) override;
    void pageShown(int page) override;

private:
    Tab buildGeneral();
    Tab buildFoto();
    void showPhoto();

    QToolButton* cmdVista_;
    QToolButton* cmdExaminar_;
    QLineEdit* txtImagen_;
    PhotoFrame* imgFoto_;
};

} // namespace velmor
