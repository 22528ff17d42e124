#pragma once

#include "core/store.h"
#include "ui/screen.h"
#include "ui/buttonbars.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QToolButton;

namespace velmor {

class BankPanel;

// "DATOS DE EMPRESA": the one record of the workshop itself (table empresa of the settings
// database), on two pages, "Datos Generales" and "Datos Bancarios". Two states: viewing and
// editing ("Modificar" ... "Guardar" or "Cancelar"). The save is not forced: when another
// workstation changed the record after this screen read it, the save is refused and the screen
// stays in editing with the values typed.
class FrmTaller : public Screen {
    Q_OBJECT
public:
    // firstRun: the first configuration of the installation: the screen opens in editing with
    // the logo preset to Logo/LOGOTIPO.BMP of the data folder, and closes after its save.
    explicit FrmTaller(QWidget* parent, bool firstRun = false);
    ~FrmTaller() override;

    // The screen as the menu and the main window open it (in its first-run mode while the
    // installation is not yet configured, CONFIGU false).
    static void open(QWidget* parent);
    // The first-run configuration's step: opens in editing, closes after a successful save
    // (or with "Volver" after "Cancelar").
    static void runFirstRun(QWidget* parent);

    // Button actions, as the user triggers them.
    void modificar();
    void guardar();
    void cancelar();
    void volver();
    // A click on the logo picture (only while editing): the system file chooser.
    void chooseLogo();
    // "Asistente de Bancos" (only while editing): the bank picker.
    void chooseBank();

    bool editing() const { return editing_; }
    bool firstRun() const { return firstRun_; }
    // The record as read from the store (the values a "Cancelar" brings back).
    const Row& record() const { return read_; }
    // The logo path and bank code in the edit buffer.
    const QString& logoPath() const { return logo_; }
    qint64 bankCode() const { return codban_; }

protected:
    void showEvent(QShowEvent* e) override;
    void reject() override; // Escape acts as "Volver" only where "Volver" is enabled
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QWidget* buildGeneral();
    QWidget* buildBank();
    void load();                   // reads the record and shows it
    void showRecord(const Row& r); // the record into the boxes
    Row gather() const;            // the boxes into a record
    void setEditing(bool on);
    void showLogo();
    bool validar();

    bool firstRun_;
    bool editing_ = false;
    Row read_;
    QString logo_;
    qint64 codban_ = 0;

    QTabWidget* pagina_;
    QLineEdit *txtNombre_, *txtCif_, *txtDireccion_, *txtPoblacion_, *txtPostal_, *txtProvincia_,
        *txtTelefono1_, *txtTelefono2_, *txtFax_, *txtEmail_, *txtWeb_, *txtIva_, *txtCuenta_,
        *txtBic_;
    QComboBox* cboEjercicio_;
    QLabel* imgLogo_;
    BankPanel* banco_;
    QToolButton *cmdBanco_, *cmdModificar_, *cmdAceptar_, *cmdCancelar_, *cmdSalir_;
    SettingsBar bar_;
};

} // namespace velmor
