#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace velmor {

// The EAN-13 bars (with the digits under them) of a thirteen-digit code, drawn black on white
// into an image of the given size, to embed in a layout (Report::setImage). The bars keep
// their proportions and are centred. A code that is not thirteen digits with the right check
// digit gives a null image and, when error is given, the reason.
QImage ean13Image(const QString& thirteenDigits, QSize size, QString* error = nullptr);

} // namespace velmor
