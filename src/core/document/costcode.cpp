/*
 * Turns a cost into letters by a key word; encode() takes the word as an argument and reads no
 * settings itself.
 */
#include "core/document/costcode.h"

#include "core/settingsviews.h"

namespace velmor {

QString CostCode::word(QSqlDatabase libres) {
    return SettingsViews::installation(libres).value("palabra").toString();
}

QString CostCode::encode(const Decimal& cost, const QString& word) {
    // Rounded once here, so the digits below come from whole cents: 2,345 gives 235.
    const qint64 cents = cost.toStored(2);
    const qint64 whole = (cents < 0 ? -cents : cents) / 100;
    const qint64 frac = (cents < 0 ? -cents : cents) % 100;
    // The sign comes from the cents: -0,50 has whole part 0, which carries none.
    const QString text = (cents < 0 ? QStringLiteral("-") : QString()) + QString::number(whole) +
                         '.' + QStringLiteral("%1").arg(frac, 2, 10, QChar('0'));
    QString out;
    for (QChar c : text) {
        if (c < QChar('0') || c > QChar('9')) {
            out += c;
            continue;
        }
        const int d = c.unicode() - '0';
        const int at = d == 0 ? 9 : d - 1;
        if (at < word.size() && word.at(at) != QChar(' ')) out += word.at(at);
    }
    return out.trimmed();
}

} // namespace velmor
