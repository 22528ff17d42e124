#include "ui/scanbox.h"

#include "core/document/productcode.h"

#include <QKeyEvent>
#include <QRegularExpressionValidator>

namespace velmor {

namespace {
// A scanner sends its trailing key right after the digits; a key pressed later is the user's.
constexpr qint64 trailingKeyMs = 1000;
} // namespace

ScanBox::ScanBox(QWidget* parent) : QLineEdit(parent) {
    setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,13}"), this));
    setMaxLength(13);
    setToolTip(QStringLiteral("Código de barras"));
    connect(this, &QLineEdit::textChanged, this, &ScanBox::take);
}

void ScanBox::take(const QString& text) {
    const auto code = ProductCode::fromScan(text);
    if (!code) return;
    sinceScan_.start();
    emit scanned(*code);
    ready();
}

void ScanBox::ready() {
    blockSignals(true);
    clear();
    blockSignals(false);
    if (isVisible() && isEnabled() && !isReadOnly()) setFocus(Qt::OtherFocusReason);
}

bool ScanBox::event(QEvent* e) {
    // Tab never reaches keyPressEvent (the widget moves the focus first): look here.
    if (e->type() == QEvent::KeyPress && sinceScan_.isValid()) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        const bool trailing = sinceScan_.elapsed() < trailingKeyMs;
        sinceScan_.invalidate();
        if (trailing && (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Tab)) {
            e->accept();
            return true;
        }
    }
    return QLineEdit::event(e);
}

} // namespace velmor
