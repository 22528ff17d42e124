#pragma once

#include "ui/masterform.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;

namespace velmor {

class LinkBox;
class PhotoFrame;

// Assessors (peritos): the insurance companies' loss adjusters, with their contact data,
// notes and photo.
class FrmPerito : public MasterForm {
    Q_OBJECT
public:
    explicit FrmPerito(QWidget* parent, Options opts = {});

    // Actions of the screen's own buttons, as the user triggers them.
    void examinar();
    void vistaPreliminar();

protected:
    void loaded(const Row& r) override;
    void stateChanged(State s) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QWidget* buildGeneral();
    QWidget* buildObservaciones();
    QWidget* buildFoto();
    void showPhoto();

    QTabWidget* tabs_;
    QToolButton* cmdVista_;
    QToolButton* cmdExaminar_;
    LinkBox* txtEmail_;
    QLineEdit* txtImagen_;
    PhotoFrame* imgFoto_;
};

} // namespace velmor
