#pragma once

#include <QElapsedTimer>
#include <QLineEdit>

namespace velmor {

// The box a bar-code scanner types into: digits only, at most thirteen. As soon as the text
// is a complete product bar code (thirteen digits, the first not 0) the product code of
// characters 3 to 8 is handed out with scanned(); the box is then emptied and keeps the
// focus, ready for the next code. A scanner ends its code with Enter or Tab: that key is
// swallowed, so that it neither presses the screen's default button nor moves the cursor on.
//
//   auto* scan = new ScanBox(this);
//   connect(scan, &ScanBox::scanned, this, [this](qint64 code) { showPart(code); });
//   ...  scan->ready();  // after an action: emptied and focused (when usable)
class ScanBox : public QLineEdit {
    Q_OBJECT
public:
    explicit ScanBox(QWidget* parent);

    // Empties the box and gives it the focus, when it is shown and enabled.
    void ready();

signals:
    void scanned(qint64 productCode);

protected:
    bool event(QEvent* e) override;

private:
    void take(const QString& text);

    QElapsedTimer sinceScan_; // valid from a scan until the scanner's trailing key
};

} // namespace velmor
