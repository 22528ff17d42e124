#pragma once

#include "ui/pagedform.h"

class QComboBox;

namespace velmor {

// Suppliers: the workshop's suppliers of parts over five pages, with their type, payment
// terms, bank, e-mail and web links, a photo and the supplier card. Also the supplier picker
// (with or without "Nuevo"), the create-on-miss target of a typed N.I.F. and the consult
// screen of the supplier listing.
class FrmProveedor : public PagedForm {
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

    void vistaPreliminar();

protected:
    void defaults(Row& r) override;
    void gather(Row& r) override;

private:
    Tab buildGeneral();
    Tab buildFacturacion();

    qint64 type_ = 0; // the supplier's type code, kept when the type list no longer has it

    QLineEdit* txtFecha_;
    QComboBox *cboTipo_, *cboFpago_;
};

} // namespace velmor
