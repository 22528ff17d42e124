/*
 * Makes a line edit act as a link while it is read-only. Switching the read-only state reaches
 * changeEvent(), which restyles the box; a left press or arrival by Tab runs follow(), which opens
 * target() and then emits followed().
 */
#include "ui/linkbox.h"

#include "ui/platform.h"

#include <QFocusEvent>
#include <QMouseEvent>
#include <QPalette>

namespace velmor {

LinkBox::LinkBox(QWidget* parent, Kind kind, int maxLength) : QLineEdit(parent), kind_(kind) {
    setMaxLength(maxLength);
    setToolTip(kind == Kind::Email ? QStringLiteral("Enviar un correo electrónico")
                                   : QStringLiteral("Abrir la página web"));
    // A new line edit is editable, so this sets the plain look; the link look comes with the first
    // setReadOnly(true).
    showAsLink();
}

void LinkBox::showAsLink() {
    const bool link = isReadOnly();
    QFont f = font();
    f.setUnderline(link);
    setFont(f);
    QPalette p = palette();
    p.setColor(QPalette::Text, link ? QColor(0x2c, 0x52, 0x82) : QColor(Qt::black));
    setPalette(p);
    setCursor(link ? Qt::PointingHandCursor : Qt::IBeamCursor);
}

void LinkBox::changeEvent(QEvent* e) {
    QLineEdit::changeEvent(e);
    if (e->type() == QEvent::ReadOnlyChange) showAsLink();
}

QString LinkBox::target() const {
    const QString address = text().trimmed();
    if (address.isEmpty()) return {};
    return kind_ == Kind::Email ? QStringLiteral("mailto:") + address : webUrl(address);
}

bool LinkBox::follow() {
    const QString t = target();
    bool opened = false;
    if (!t.isEmpty())
        opened = kind_ == Kind::Email ? openMailOrSay(window(), t) : openWebPageOrSay(window(), t);
    emit followed();
    return opened;
}

void LinkBox::mousePressEvent(QMouseEvent* e) {
    // The line edit finishes its own handling first, because a slot on followed() may move the
    // focus elsewhere.
    QLineEdit::mousePressEvent(e);
    if (isReadOnly() && e->button() == Qt::LeftButton) follow();
}

void LinkBox::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    // A click is handled on the press; the window coming back is no click.
    if (isReadOnly() &&
        (e->reason() == Qt::TabFocusReason || e->reason() == Qt::BacktabFocusReason))
        follow();
}

} // namespace velmor
