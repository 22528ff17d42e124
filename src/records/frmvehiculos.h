#pragma once

#include "ui/masterform.h"

#include <QDate>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;

namespace velmor {

class LinkBox;
class PhotoFrame;

// Vehicles: the customers' vehicles with their owner, make and model, insurer, technical
// data, equipment, ITV date, sale state and photos, over four pages.
class FrmVehiculos : public MasterForm {
    Q_OBJECT
public:
    explicit FrmVehiculos(QWidget* parent, Options opts = {}, qint64 cardVehicle = 0);

    // The vehicle picker of the sales screens ("Nuevo" withheld): the chosen vehicle's code
    // (also left in VH), 0 for none.
    static qint64 pick(QWidget* parent);
    // The read-only card of one vehicle (the customer screen's list of vehicles): only
    // "Vista Preliminar" and "Volver" respond.
    static void showOne(QWidget* parent, qint64 code);
    // Search, view and print only (the vehicle listing launcher).
    static void consult(QWidget* parent);

    // The screens this one opens, replaceable (the insurer's are set by the insurance-company
    // screen when it registers; while they are unset its button does nothing and a CIF that
    // is not found brings the former one back).
    static std::function<qint64(QWidget*)> customerPicker;
    static std::function<qint64(QWidget*, const QString& dni)> customerCreateFromDni;
    static std::function<qint64(QWidget*)> modelPicker;
    static std::function<qint64(QWidget*)> insurerPicker;
    static std::function<qint64(QWidget*, const QString& cif)> insurerCreateFromCif;
    static std::function<QDate(QWidget*, int pos)> datePicker;

    // The owner, insurer and model of the record being shown or edited (0 = none).
    qint64 owner() const { return owner_; }
    qint64 insurer() const { return insurer_; }
    qint64 model() const { return model_; }
    bool cardMode() const { return card_ != 0; }

    // Actions of the screen's own controls, as the user triggers them.
    void lookupOwner();   // the DNI box loses the cursor
    void lookupInsurer(); // the CIF box loses the cursor
    void asistenteClientes();
    void asistenteSeguros();
    void marcasModelos();
    void fechaItv(); // a click on the ITV date box
    void examinar(int photo);
    void vistaPreliminar();

protected:
    void defaults(Row& r) override;
    void gather(Row& r) override;
    void loaded(const Row& r) override;
    void stateChanged(State s) override;
    void saved(qint64 code, bool wasNew) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QWidget* buildGeneral();
    QWidget* buildTecnicos();
    QWidget* buildObservaciones();
    QWidget* buildFotos();
    void showOwner(qint64 code);
    void showInsurer(qint64 code);
    void showModel(qint64 code);
    void clearPanel(const QList<QLineEdit*>& boxes);
    void priceRule();
    void loadPhotos();
    void focusOn(int page, QWidget* w);

    qint64 card_ = 0; // the vehicle of the card (consult of one record)
    qint64 owner_ = 0, insurer_ = 0, model_ = 0;
    QString ownerDni_, insurerCif_; // the keys of the records shown in the panels
    bool looking_ = false;

    QTabWidget* tabs_;
    QToolButton* cmdVista_;
    // Datos Generales
    UpperLineEdit* txtDni_;
    QToolButton* cmdClientes_;
    QList<QLineEdit*> ownerBoxes_;
    LinkBox *ownerEmail_, *ownerWeb_;
    UpperLineEdit* txtCif_;
    QToolButton* cmdSeguros_;
    QList<QLineEdit*> insurerBoxes_;
    LinkBox *insurerEmail_, *insurerWeb_;
    // Datos Técnicos
    UpperLineEdit* txtMatricula_;
    UpperLineEdit* txtSerial_;
    QComboBox* cboEstado_;
    QLabel* lblPrecio_;
    QLineEdit* txtPrecio_;
    QLabel* lblEuro_;
    QLineEdit* txtItv_;
    QLineEdit* txtPotencia_;
    QToolButton* cmdModelo_;
    QList<QLineEdit*> modelBoxes_;
    // Observaciones
    QPlainTextEdit* txtObservacion_;
    // Fotos
    QList<PhotoFrame*> photoFrames_;
    QList<QLineEdit*> photoPaths_;
    QList<QToolButton*> photoButtons_;
};

} // namespace velmor
