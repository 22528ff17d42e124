#pragma once

#include "ui/masterform.h"
#include "ui/photopage.h"

#include <functional>

class QComboBox;
class QPlainTextEdit;
class QTabWidget;

namespace velmor {

class BankPanel;
class LinkBox;
class PhotoFrame;

// Suppliers: the workshop's suppliers of parts over five pages, with their type, payment
// terms, bank, e-mail and web links, a photo and the supplier card. Also the supplier picker
// (with or without "Nuevo"), the create-on-miss target of a typed N.I.F. and the consult
// screen of the supplier listing.
class FrmProveedor : public MasterForm {
    Q_OBJECT
public:
    enum Page { General = 0, Facturacion, Bancarios, Observaciones, Foto };
    enum Key { Nombre = 0, Tipo, Dni, Telefono };

    explicit FrmProveedor(QWidget* parent, Options opts = {});

    // The supplier picker: the clicked or saved supplier's code, 0 for none. `withholdNew`:
    // no supplier can be created from it.
    static qint64 pick(QWidget* parent, bool withholdNew = false);
    // Opens on a new supplier with that N.I.F.: the saved supplier's code (or, after
    // "Cancelar", the clicked one's), 0 for none.
    static qint64 createFromNif(QWidget* parent, const QString& nif);
    // Search, view and print only (the supplier listing launcher).
    static void consult(QWidget* parent);

    // The bank of the supplier on screen (as it will be saved), 0 = none.
    qint64 bank() const { return bank_; }
    QTabWidget* pages() const { return tabs_; }

    // Actions of the screen's own controls, as the user triggers them.
    void asistenteBancos();
    void examinar();
    void vistaPreliminar();
    void choosePage(int page); // a click on a page's tab

protected:
    void defaults(Row& r) override;
    void gather(Row& r) override;
    void loaded(const Row& r) override;
    void stateChanged(State s) override;
    void saved(qint64 code, bool wasNew) override;

private:
    QWidget* buildGeneral();
    QWidget* buildFacturacion();
    QWidget* buildBancarios();
    QWidget* buildObservaciones();
    QWidget* buildFoto();

    bool keepPage_ = false; // a page chosen by the user stays forward
    qint64 bank_ = 0;
    qint64 type_ = 0; // the supplier's type code, kept when the type list no longer has it

    QTabWidget* tabs_;
    QLineEdit* txtFecha_;
    LinkBox *txtEmail_, *txtWeb_;
    QComboBox *cboTipo_, *cboFpago_;
    BankPanel* bankPanel_;
    QToolButton* cmdBancos_;
    UpperLineEdit* txtCuenta_;
    QPlainTextEdit* txtObservacion_;
    PhotoPage photo_{};
};

} // namespace velmor
