#pragma once

#include "ui/settingsform.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QToolButton;

namespace velmor {

class BankPanel;

// "DATOS DE EMPRESA": the one record of the workshop itself (table empresa of the settings
// database), on two pages, "Datos Generales" and "Datos Bancarios". Two states: viewing and
// editing ("Modificar" ... "Guardar" or "Cancelar").
class FrmTaller : public SettingsForm {
    Q_OBJECT
public:
    // firstRun: the first configuration of the installation: the screen opens in editing with
    // the logo preset to Logo/LOGOTIPO.BMP of the data folder, and closes after its save.
    explicit FrmTaller(QWidget* parent, bool firstRun = false);
    ~FrmTaller() override;

    // A click on the logo picture (only while editing): the system file chooser.
    void chooseLogo();
    // "Asistente de Bancos" (only while editing): the bank picker.
    void chooseBank();

    // The logo path and bank code in the edit buffer.
    const QString& logoPath() const { return logo_; }
    qint64 bankCode() const { return codban_; }

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QWidget* buildGeneral();
    QWidget* buildBank();
    void showRecord(const Row& r) override;
    Row gather() const override;
    void editingChanged(bool on) override;
    void startEditing() override;
    void backToViewing() override;
    void saved() override;
    void showLogo();

    QString logo_;
    qint64 codban_ = 0;

    QTabWidget* pagina_;
    QLineEdit *txtNombre_, *txtCuenta_;
    QComboBox* cboEjercicio_;
    QLabel* imgLogo_;
    BankPanel* banco_;
    QToolButton* cmdBanco_;
};

} // namespace velmor
