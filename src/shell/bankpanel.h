#pragma once

#include <QGroupBox>

class QLineEdit;

namespace velmor {

// The read-only panel of a record's bank: shows the bank of a code, or nothing (code 0, a
// deleted or missing bank).
class BankPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit BankPanel(QWidget* parent);
    void showBank(qint64 code);
    qint64 code() const { return code_; }
    QString field(const QString& column) const;

private:
    qint64 code_ = 0;
    QList<QPair<QString, QLineEdit*>> boxes_;
};

} // namespace velmor
