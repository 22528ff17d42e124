#pragma once

#include "ui/pagedform.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace velmor {

class DateBox;
class RecordLink;
class PhotoFrame;

// Vehicles: the customers' vehicles with their owner, make and model, insurer, technical
// data, equipment, ITV date, sale state and photos, over four pages.
class FrmVehiculos : public PagedForm {
    Q_OBJECT
public:
    explicit FrmVehiculos(QWidget* parent, Options opts = {}, qint64 cardVehicle = 0);

    // The vehicle picker of the sales screens ("Nuevo" withheld): the chosen vehicle's code
    // (also left in VH), 0 for none.
    static qint64 pick(QWidget* parent);
    // The read-only card of one vehicle (the customer screen's list of vehicles): only
    // "Vista Preliminar" and "Volver" respond.
    static void showOne(QWidget* parent, qint64 code);

    // The owner and insurer panels (record links of the customer and insurance-company
    // screens), and the owner, insurer and model of the record being shown or edited.
    RecordLink* ownerLink() const { return owner_; }
    RecordLink* insurerLink() const { return insurer_; }
    qint64 owner() const;
    qint64 insurer() const;
    qint64 model() const { return model_; }
    bool cardMode() const { return card_ != 0; }

    // Actions of the screen's own controls, as the user triggers them.
    void marcasModelos();
    void fechaItv(); // a click on the ITV date box
    void examinar(int photo);
    void vistaPreliminar();

protected:
    void defaults(Row& r) override;
    void gather(Row& r) override;
    void loaded(const Row& r) override;
    void stateChanged(State s) override;
    void pageShown(int page) override;

private:
    QWidget* buildGeneral();
    QWidget* buildTecnicos();
    QWidget* buildObservaciones();
    QWidget* buildFotos();
    void showModel(qint64 code);
    void clearPanel(const QList<QLineEdit*>& boxes);
    void priceRule();
    void loadPhotos();
    void focusOn(int page, QWidget* w);

    qint64 card_ = 0; // the vehicle of the card (consult of one record)
    qint64 model_ = 0;

    QToolButton* cmdVista_;
    RecordLink *owner_, *insurer_;
    // Datos Técnicos
    UpperLineEdit* txtMatricula_;
    UpperLineEdit* txtSerial_;
    QComboBox* cboEstado_;
    QLabel* lblPrecio_;
    QLineEdit* txtPrecio_;
    QLabel* lblEuro_;
    DateBox* txtItv_;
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
