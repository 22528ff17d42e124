/*
 * Numbers new parts and converts a part's number to its bar code digits and back. take() refuses a
 * number that barras() could not fit in six digits, and fromScan() cuts out the same six digits
 * that barras() puts after the 19.
 */
#include "core/document/productcode.h"

#include "core/credentials.h"

namespace velmor {

const char* const ProductCode::fullText =
    "No se puede dar de alta el repuesto: el inventario ha llegado al código 999999, el mayor "
    "que admite el código de barras de las etiquetas.";

qint64 ProductCode::take(WriteTxn& txn) {
    const qint64 code = nextCode(txn.db(), "producto", "cod_producto");
    if (code > maxCode) throw StoreError(QString::fromUtf8(fullText));
    return code;
}

QString ProductCode::barras(qint64 code) {
    if (code < 1 || code > maxCode) return {};
    // Code 123 becomes 19, 000123 and 0909, that is 190001230909.
    return QStringLiteral("19%1").arg(code, 6, 10, QChar('0')) + QStringLiteral("0909");
}

QString ProductCode::ean13(qint64 code) {
    const QString b = barras(code);
    return b.isEmpty() ? QString() : strToEan13(b, true);
}

std::optional<qint64> ProductCode::fromScan(const QString& text) {
    const QString t = text.trimmed();
    if (t.size() != 13 || t.at(0) == QChar('0')) return std::nullopt;
    for (QChar c : t)
        if (c < QChar('0') || c > QChar('9')) return std::nullopt;
    // Index 2 skips the 19, so 190001230909 and its check digit give 000123, read as 123.
    return t.mid(2, 6).toLongLong();
}

} // namespace velmor
