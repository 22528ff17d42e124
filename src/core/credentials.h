#pragma once

#include <QString>

namespace velmor {

// The reversible scramble of user names: every character is shifted by a fixed amount, so
// the scramble of a prefix is the prefix of the scramble. Trailing blanks are dropped.
QString encript1(const QString& text);
QString desencript(const QString& scrambled);

// Completes a twelve-digit product code to EAN-13. With checkDigitOnly the thirteen digits
// are returned; otherwise the 16-character string for an EAN-13 bar-code font. A code whose
// trimmed length is not 12 gives the empty text and, when error is given, the message.
QString strToEan13(const QString& code, bool checkDigitOnly = false, QString* error = nullptr);
extern const char* const ean13LengthMessage;

// Passwords are kept as salted slow hashes (Argon2id), never in a reversible form.
QString hashPassword(const QString& password);
bool verifyPassword(const QString& password, const QString& hash);

} // namespace velmor
