#pragma once

#include "ui/masterform.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QStackedWidget;
class QTabWidget;

namespace velmor {

class BankPanel;
class PhotoFrame;

// The workshop's staff: names, DNI, social-security number, address, phones, status, the
// occupations each employee has in the workshop, bank, notes and photo; prints the employee's
// card.
class FrmPersonal : public MasterForm {
    Q_OBJECT
public:
    explicit FrmPersonal(QWidget* parent, Options opts = {});

    enum Page { General, Bancarios, Observaciones, Foto };
    // The occupation flags: column and caption.
    static const QList<QPair<QString, QString>>& occupations();

    // Actions of the screen's own controls, as the user triggers them.
    void asistenteBancos();
    void examinar();
    void vistaPreliminar();
    void choosePage(int page);

protected:
    void defaults(Row& r) override;
    void gather(Row& r) override;
    void loaded(const Row& r) override;
    void stateChanged(State s) override;
    void saved(qint64 code, bool wasNew) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QWidget* buildGeneral();
    QWidget* buildBancarios();
    QWidget* buildObservaciones();
    QWidget* buildFoto();
    void personal();  // the search list in the place of the occupations
    void personalb(); // the occupations in the place of the search list
    void focusIfUsable(QWidget* w);

    QTabWidget* tabs_;
    QStackedWidget* stack_;
    QLineEdit* txtNombre_;
    QLineEdit* txtCuenta_;
    QPlainTextEdit* txtObservacion_;
    QLineEdit* txtImagen_;
    PhotoFrame* imgFoto_;
    BankPanel* bankPanel_;
    QToolButton* cmdBancos_;
    QToolButton* cmdExaminar_;
    qint64 bank_ = 0;
    bool keepPage_ = false;
};

} // namespace velmor
