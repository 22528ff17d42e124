#pragma once

#include "core/series.h"
#include "ui/screen.h"
#include "ui/buttonbars.h"

#include <memory>

class QComboBox;
class QLineEdit;
class QToolButton;

namespace velmor {

class SettingsLock;

// "SERIES DE FACTURAS": reads and sets by hand the series counters: the next invoice number
// of the series chosen in the letter chooser, the next ticket number and the next
// delivery-note number. Two states: viewing (series "A" shown) and editing. Each counter is
// locked (a lock record, not a transaction) from its first change until "Guardar",
// "Cancelar" or the screen's close; a document on another workstation that takes a number of
// a locked counter meanwhile is told who holds it. Only the counters changed here are written.
class FrmSeries : public Screen {
    Q_OBJECT
public:
    explicit FrmSeries(QWidget* parent);
    ~FrmSeries() override;

    static void open(QWidget* parent);

    // Button actions, as the user triggers them.
    void modificar();
    void guardar();
    void cancelar();
    void volver();
    // Choosing a letter (only while editing): shows that series' next number; a number typed
    // for the former letter is dropped.
    void chooseLetter(const QString& letter);

    bool editing() const { return editing_; }
    QString letter() const;

protected:
    void reject() override; // Escape acts as "Volver" only where "Volver" is enabled

private:
    struct Counter {
        Series::Kind kind;
        QLineEdit* box = nullptr;
        std::unique_ptr<SettingsLock> lock;
        bool changed = false;
    };
    void load(const QString& letter);
    void setEditing(bool on);
    void edited(Counter& c);
    void releaseAll();
    void resetLock(Counter& c);

    bool editing_ = false;
    QComboBox* cboSerie_;
    Counter factura_, ticket_, albaran_;
    QToolButton *cmdModificar_, *cmdAceptar_, *cmdCancelar_, *cmdSalir_;
    SettingsBar bar_;
};

} // namespace velmor
