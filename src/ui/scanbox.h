#pragma once

#include <QElapsedTimer>
#include <QLineEdit>
#include <QTimer>
#include <optional>

namespace velmor {

// The box a bar-code scanner types into: digits only, at most thirteen. As soon as the text
// is a complete product bar code (thirteen digits, the first not 0) the product code of
// characters 3 to 8 is handed out with scanned(); the box is then emptied and keeps the
// focus, ready for the next code. A box that is locked (disabled) is emptied: what was typed
// into it and not read as a code is not left on show.
//
// A scanner ends its code with Enter or Tab. That key is swallowed, so that it neither
// presses the screen's default button nor moves the cursor on, and the code is handed out
// when it arrives, or a moment after the thirteenth digit when none comes: so a notice that
// the code brings up is not closed at once by the scanner's own Enter.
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
    // Hands out at once a complete code that waits for the scanner's trailing key.
    void flush();
    // How long a complete code waits for the scanner's Enter or Tab.
    static constexpr int trailingKeyMs = 80;

signals:
    void scanned(qint64 productCode);

protected:
    bool event(QEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void take(const QString& text);
    void handOut();

    std::optional<qint64> pending_; // a complete code waiting for the scanner's trailing key
    QTimer wait_;
    QElapsedTimer sinceScan_; // from a hand-out until the scanner's late trailing key
};

} // namespace velmor
