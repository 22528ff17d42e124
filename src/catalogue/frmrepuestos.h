#pragma once

#include "core/decimal.h"
#include "ui/pagedform.h"

#include <optional>

class QCheckBox;
class QComboBox;
class QSpinBox;

namespace velmor {

class RecordLink;
class ScanBox;

// The spare-parts inventory: each part's type and short description, sale description,
// colour, warranty, the model it fits, its costs and prices with and without VAT, its stock
// figures and their warnings, its supplier, notes and photo, over six pages; a scan box
// always ready for a bar-code scanner while browsing. Also the parts picker of the document
// screens (a clicked or saved part comes back) and the consult screen of the parts listing.
class FrmRepuestos : public PagedForm {
    Q_OBJECT
public:
    enum Page { General = 0, Precios, Existencias, Proveedor, Observaciones, Foto };
    enum Key { Fisico = 0, Tipo, Corta, Venta, Marca, Modelo, Motor, Anio };

    explicit FrmRepuestos(QWidget* parent, Options opts = {});

    ScanBox* scanBox() const { return scan_; }
    RecordLink* supplierLink() const { return supplier_; }
    // The default sale price that "Guardar" will store (pfinal).
    Decimal pfinal() const { return pfinal_; }

    // Actions of the screen's own controls, as the user triggers them.
    void chooseType(int index); // a type chosen in "Tipo"
    void chooseCorta(int index);
    void asistenteModelos();
    void scanned(qint64 code); // a complete bar code in the scan box

    // The warning texts of the stock figures.
    static const QString minimaText, agotadaText, maximaText;             // list click
    static const QString scanMinimaText, scanAgotadaText, scanMaximaText; // scan
    static const QString notFoundText, stockChangedText;

protected:
    void defaults(Row& r) override;
    void gather(Row& r) override;
    void loaded(const Row& r) override;
    void stateChanged(State s) override;
    void saved(qint64 code, bool wasNew) override;
    void rowClicked(const Row& r) override;
    void restFocus() override;
    qint64 writeRecord(WriteTxn& txn, Row& r, qint64 code, bool wasNew) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void pageChosen(int page) override;
    void pageShown(int page) override;

private:
    Tab buildGeneral();
    Tab buildPrecios();
    Tab buildExistencias();
    Tab buildProveedor();

    void fillCorta(const QString& storedText);
    void showModel();
    void recompute();                             // the VAT-inclusive amounts and the cost totals
    std::optional<Decimal> pfinalOfBoxes() const; // the price of the default kind typed
    void derivePfinal();
    void requireFields();
    void stockWarning(const Row& r, bool scan);

    qint64 type_ = 0, corta_ = 0, colour_ = 0, model_ = 1;
    qint64 actualLoaded_ = 0; // the stock read with the part being changed
    Decimal impuestos_, pfinal_;

    ScanBox* scan_;
    UpperLineEdit *txtFisico_, *txtVenta_;
    QComboBox *cboTipo_, *cboCorta_, *cboColor_, *cboPrecioventa_;
    QLineEdit *txtMarca_, *txtModelo_, *txtMotor_, *txtAnio_;
    QToolButton* cmdModelos_;
    QCheckBox* chkExento_;
    QLineEdit *txtImpuestos_, *txtCosto1_, *txtCosto2_, *txtCosto3_, *txtTotal1_, *txtTotal2_;
    QLineEdit *txtPrecioms_, *txtPreciomc_, *txtPrecioos_, *txtPreciooc_, *txtPrecioys_,
        *txtPrecioyc_;
    QLineEdit *txtActual_, *txtMinima_, *txtMaxima_;
    QCheckBox* chkExistn_;
    RecordLink* supplier_;
};

} // namespace velmor
