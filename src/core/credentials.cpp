/*
 * Scrambles user names, completes bar codes and hashes passwords. The name scramble is a
 * reversible character shift, while passwords go through libsodium and can only be verified; both
 * password functions trim the text and leave upper case to the caller.
 */
#include "core/credentials.h"

#include <sodium.h>
#include <stdexcept>

namespace velmor {

namespace {
constexpr int shift = 17;

// "AB " has two characters after trimming, so a shift of 17 gives "RS", and -17 turns that back
// into "AB".
QString shifted(const QString& text, int by) {
    // Count the characters without leading and trailing blanks, and shift that many from the
    // start of the text (leading blanks included).
    const int n = text.trimmed().size();
    QString out;
    out.reserve(n);
    for (int i = 0; i < n; ++i)
        out.append(QChar(char16_t(text.at(i).unicode() + by)));
    return out;
}

// EAN-13 parity of the left half for each first digit: 'A' odd (L), 'B' even (G).
const char* const parity[10] = {"AAAAAA", "AABABB", "AABBAB", "AABBBA", "ABAABB",
                                "ABBAAB", "ABBBAA", "ABABAB", "ABABBA", "ABBABA"};

int digit(QChar c) { return c.isDigit() && c.unicode() < 128 ? c.unicode() - '0' : 0; }

void initSodium() {
    static const bool ok = sodium_init() >= 0;
    if (!ok) throw std::runtime_error("libsodium could not be initialised");
}
} // namespace

const char* const ean13LengthMessage = "EL CODIGO DE BARRAS TIENE QUE TENER UN LARGO DE 12 NUMEROS";

QString encript1(const QString& text) { return shifted(text, shift); }
QString desencript(const QString& scrambled) { return shifted(scrambled, -shift); }

QString strToEan13(const QString& code, bool checkDigitOnly, QString* error) {
    const QString c = code.trimmed();
    if (c.size() != 12) {
        if (error) *error = QString::fromUtf8(ean13LengthMessage);
        return {};
    }
    // Weights alternate 1 and 3: 123456789012 sums to 26 + 3 × 22 = 92, so the check digit is 8. A
    // multiple of ten gives 0, not 10.
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += digit(c.at(i)) * (i % 2 == 0 ? 1 : 3);
    const int check = sum % 10 == 0 ? 0 : 10 - sum % 10;
    const QString full = c + QChar('0' + check);
    if (checkDigitOnly) return full;

    int d[13];
    for (int i = 0; i < 13; ++i)
        d[i] = digit(full.at(i));
    QString s;
    // The first digit gets a character of its own and picks the parity pattern of the next six:
    // 1234567890128 becomes $!23E5GH-ijabci! here.
    s += QChar(35 + d[0]);
    s += '!';
    for (int i = 1; i <= 6; ++i)
        s += QChar((parity[d[0]][i - 1] == 'A' ? 48 : 65) + d[i]);
    s += '-';
    for (int i = 7; i <= 12; ++i)
        s += QChar(97 + d[i]);
    s += '!';
    return s;
}

QString hashPassword(const QString& password) {
    initSodium();
    const QByteArray p = password.trimmed().toUtf8();
    // Each call draws a new salt, so equal passwords give different texts; compare them through
    // verifyPassword(), never as strings.
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, p.constData(), p.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("out of memory while hashing a password");
    return QString::fromLatin1(out);
}

bool verifyPassword(const QString& password, const QString& hash) {
    initSodium();
    const QByteArray p = password.trimmed().toUtf8();
    const QByteArray h = hash.toLatin1();
    if (h.isEmpty()) return false;
    return crypto_pwhash_str_verify(h.constData(), p.constData(), p.size()) == 0;
}

} // namespace velmor
