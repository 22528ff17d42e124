#pragma once

#include "ui/pagedform.h"

class QLineEdit;
class QStackedWidget;

namespace velmor {

class PhotoFrame;

// The workshop's staff: names, DNI, social-security number, address, phones, status, the
// occupations each employee has in the workshop, bank, notes and photo; prints the employee's
// card.
class FrmPersonal : public PagedForm {
    Q_OBJECT
public:
    explicit FrmPersonal(QWidget* parent, Options opts = {});

    enum Page { General, Bancarios, Observaciones, Foto };
    // The occupation flags: column and caption.
    static const QList<QPair<QString, QString>>& occupations();

    // Actions of the screen's own controls, as the user triggers them.
    void examinar();
    void vistaPreliminar();

protected:
    void defaults(Row& r) override;
    void loaded(const Row& r) override;
    void stateChanged(State s) override;
    void pageChosen(int page) override;
    void pageShown(int page) override;

private:
    Tab buildGeneral();
    Tab buildFoto();
    void personal();  // the search list in the place of the occupations
    void personalb(); // the occupations in the place of the search list

    QStackedWidget* stack_;
    QLineEdit* txtNombre_;
    QLineEdit* txtImagen_;
    PhotoFrame* imgFoto_;
    QToolButton* cmdExaminar_;
};

} // namespace velmor
