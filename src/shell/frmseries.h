#pragma once

#include "core/series.h"
#include "ui/settingsform.h"

#include <memory>

class QComboBox;
class QLineEdit;
class QToolButton;

namespace velmor {

class SettingsLock;

// "SERIES DE FACTURAS": reads and sets by hand the series counters: the next invoice number
// of the series chosen in the letter chooser, the next ticket number and the next
// delivery-note number. Series "A" is shown whenever the screen enters viewing. Each counter is
// locked (a lock record, not a transaction) from its first change until "Guardar",
// "Cancelar" or the screen's close; a document on another workstation that takes a number of
// a locked counter meanwhile is told who holds it. Only the counters changed here are written.
class FrmSeries : public SettingsForm {
    Q_OBJECT
public:
    explicit FrmSeries(QWidget* parent);
    ~FrmSeries() override;

    static void open(QWidget* parent);

    // Choosing a letter (only while editing): shows that series' next number; a number typed
    // for the former letter is dropped.
    void chooseLetter(const QString& letter);

    QString letter() const;

private:
    struct Counter {
        Series::Kind kind;
        QLineEdit* box = nullptr;
        std::unique_ptr<SettingsLock> lock;
        bool changed = false;
    };
    void showRecord(const Row& r) override; // series "A" and the two other counters
    QString store(const Row& r) override;
    void editingChanged(bool on) override;
    void startEditing() override;
    void load(const QString& letter);
    void edited(Counter& c);
    void resetLock(Counter& c);

    QComboBox* cboSerie_;
    Counter factura_, ticket_, albaran_;
};

} // namespace velmor
