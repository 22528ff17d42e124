#pragma once

#include <QLineEdit>

namespace velmor {

// A text box whose typed letters become upper case, limited to a number of characters,
// whose whole text is selected when it takes the focus.
class UpperLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit UpperLineEdit(QWidget* parent = nullptr, int maxLength = 32767, bool upper = true);

    // Shows every character as "*".
    void maskWithStars();

signals:
    void focusIn(Qt::FocusReason reason);
    void focusOut();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    bool upper_;
};

} // namespace velmor
