/*
 * Turns what is typed into the box into one scanned() for each complete code. A text change runs
 * take(), which sets or drops pending_ and starts or stops wait_ with it. The code leaves through
 * handOut(), reached by the timer, by the trailing key in event() or by flush(), whichever comes
 * first, and ready() then empties the box.
 */
#include "ui/scanbox.h"

#include "core/document/productcode.h"

#include <QKeyEvent>
#include <QRegularExpressionValidator>

namespace velmor {

namespace {
// A key pressed this long after a hand-out is the user's own.
constexpr qint64 lateKeyMs = 500;

bool trailingKey(int k) { return k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Tab; }
} // namespace

ScanBox::ScanBox(QWidget* parent) : QLineEdit(parent) {
    setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,13}"), this));
    setMaxLength(13);
    setToolTip(QStringLiteral("Código de barras"));
    wait_.setSingleShot(true);
    wait_.setInterval(trailingKeyMs);
    connect(&wait_, &QTimer::timeout, this, &ScanBox::handOut);
    connect(this, &QLineEdit::textChanged, this, &ScanBox::take);
}

void ScanBox::take(const QString& text) {
    pending_ = ProductCode::fromScan(text);
    if (pending_)
        wait_.start();
    else
        wait_.stop();
}

void ScanBox::handOut() {
    wait_.stop();
    if (!pending_) return;
    const qint64 code = *pending_;
    // Dropped before scanned() goes out, so that a flush() called from a slot finds nothing and
    // the code is not handed out twice.
    pending_.reset();
    sinceScan_.start();
    emit scanned(code);
    ready();
}

void ScanBox::flush() {
    if (pending_) handOut();
}

void ScanBox::ready() {
    wait_.stop();
    pending_.reset();
    // Emptying is not typing: the block keeps textChanged from running take() again.
    blockSignals(true);
    clear();
    blockSignals(false);
    if (isVisible() && isEnabled() && !isReadOnly()) setFocus(Qt::OtherFocusReason);
}

void ScanBox::changeEvent(QEvent* e) {
    QLineEdit::changeEvent(e);
    if (e->type() == QEvent::EnabledChange && !isEnabled() && !text().isEmpty()) {
        wait_.stop();
        clear();
    }
}

bool ScanBox::event(QEvent* e) {
    // Tab never reaches keyPressEvent (the widget moves the focus first): look here.
    if (e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (pending_ && trailingKey(k)) {
            e->accept();
            handOut();
            return true;
        }
        // The first key press to get here after a hand-out ends the watch: Enter at 300 ms is
        // swallowed, Enter at 500 ms goes on as usual, and so does a digit at 300 ms.
        if (sinceScan_.isValid()) {
            const bool late = sinceScan_.elapsed() >= lateKeyMs;
            sinceScan_.invalidate();
            if (!late && trailingKey(k)) {
                e->accept();
                return true;
            }
        }
    }
    return QLineEdit::event(e);
}

} // namespace velmor
