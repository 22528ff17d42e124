#pragma once

#include "core/store.h"

#include <QString>
#include <optional>

namespace velmor {

// The product code of a part and the internal bar code made from it: "19", the code padded
// with zeros to six digits, "09", "09" (twelve digits, producto.cod_barras), completed to
// EAN-13 by its check digit when printed. A scan box reads characters 3 to 8 back.
class ProductCode {
public:
    static constexpr qint64 maxCode = 999999; // six digits of the bar code

    // The code of a new part, by first-save numbering; call it inside the WriteTxn that writes
    // the part. Beyond 999999 the part is refused with StoreError(fullText).
    static qint64 take(WriteTxn& txn);
    static const char* const fullText;

    // The twelve digits of cod_barras; empty for a code outside 1 to 999999.
    static QString barras(qint64 code);
    // The thirteen digits with the EAN-13 check digit; empty for a code outside 1 to 999999.
    static QString ean13(qint64 code);

    // The product code read from a scan box: thirteen digits whose first is not 0 give the
    // number formed by characters 3 to 8 (whatever the others hold); anything else (twelve
    // digits or fewer, a leading 0, other characters) gives nothing yet.
    static std::optional<qint64> fromScan(const QString& text);
};

} // namespace velmor
