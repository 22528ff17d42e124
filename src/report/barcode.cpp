#include "report/barcode.h"

#include <QPainter>
#include <cmath>
#include <memory>
#include <zint.h>

namespace velmor {

namespace {

using Symbol = std::unique_ptr<zint_symbol, void (*)(zint_symbol*)>;

bool checkDigitOk(const QString& code) {
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += (code[i].unicode() - u'0') * (i % 2 == 0 ? 1 : 3);
    return (10 - sum % 10) % 10 == code[12].unicode() - u'0';
}

// Encodes at a zint scale (0.5 steps; 1 = two pixels per module) and bar height (modules).
QImage render(const QByteArray& digits, float scale, float height) {
    Symbol s(ZBarcode_Create(), ZBarcode_Delete);
    if (!s) return {};
    s->symbology = BARCODE_EANX;
    s->scale = scale;
    if (height > 0) s->height = height;
    s->show_hrt = 1;
    s->output_options |= BARCODE_QUIET_ZONES; // the white margins a scanner needs
    if (ZBarcode_Encode_and_Buffer(s.get(), reinterpret_cast<const unsigned char*>(digits.data()),
                                   int(digits.size()), 0) >= ZINT_ERROR ||
        !s->bitmap)
        return {};
    QImage img(s->bitmap, s->bitmap_width, s->bitmap_height, s->bitmap_width * 3,
               QImage::Format_RGB888);
    return img.copy(); // the bitmap belongs to the symbol
}

} // namespace

QImage ean13Image(const QString& thirteenDigits, QSize size, QString* error) {
    auto failed = [&](const QString& why) {
        if (error) *error = why;
        return QImage();
    };
    const QString code = thirteenDigits.trimmed();
    bool digitsOnly = code.size() == 13;
    for (const QChar c : code)
        digitsOnly = digitsOnly && c >= u'0' && c <= u'9';
    if (!digitsOnly) return failed(QStringLiteral("El código EAN-13 debe tener 13 cifras."));
    if (!checkDigitOk(code))
        return failed(QStringLiteral("El dígito de control del código EAN-13 no es correcto."));
    if (size.width() < 1 || size.height() < 1)
        return failed(QStringLiteral("El tamaño de la imagen del código no es válido."));

    const QByteArray digits = code.toLatin1();
    // A first pass at the smallest scale measures the symbol: its modules across and the
    // height its digits take, so that the bars can be made as tall as the image allows.
    const QImage probe = render(digits, 0.5f, 50);
    if (probe.isNull()) return failed(QStringLiteral("No se ha podido dibujar el código EAN-13."));
    const qreal modules = probe.width();           // at scale 0.5 one pixel per module
    const qreal textModules = probe.height() - 50; // what is not bars
    const qreal wantedHeight = modules * size.height() / size.width() - textModules;
    const float barHeight = float(std::clamp(wantedHeight, 15.0, 300.0));
    // The most whole pixels per module that fit the width (scale 0.5 per pixel), so that
    // every bar stays a whole number of pixels wide.
    const float scale = std::max(1.0f, float(std::floor(size.width() / modules))) / 2;
    QImage bars = render(digits, scale, barHeight);
    if (bars.isNull()) return failed(QStringLiteral("No se ha podido dibujar el código EAN-13."));
    if (bars.width() > size.width() || bars.height() > size.height())
        bars = bars.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);

    QImage out(size, QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter p(&out);
    p.drawImage((size.width() - bars.width()) / 2, (size.height() - bars.height()) / 2, bars);
    p.end();
    if (error) error->clear();
    return out;
}

} // namespace velmor
