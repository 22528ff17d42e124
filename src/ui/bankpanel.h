#pragma once

#include <QList>
#include <QPair>

#include <QGroupBox>

class QLineEdit;

namespace velmor {

// The read-only panel of a record's bank (customers, the workshop; later suppliers and staff):
// the bank of a code, or nothing (code 0, a deleted or missing bank). choose() is the
// "Asistente de Bancos": the bank screen as a picker, through the screen registry.
class BankPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit BankPanel(QWidget* parent);
    void showBank(qint64 code);
    qint64 code() const { return code_; }
    QString field(const QString& column) const;

    // Opens the bank picker and shows its answer, which is the record's bank as it comes:
    // "Volver" (0) leaves the record without bank until its "Guardar".
    qint64 choose();

private:
    qint64 code_ = 0;
    QList<QPair<QString, QLineEdit*>> boxes_;
};

} // namespace velmor
