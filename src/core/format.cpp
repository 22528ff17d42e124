/*
 * Writes amounts and dates as text and reads dates back. Both date readers test the shape with a
 * pattern first and then let QDate decide whether the day exists.
 */
#include "core/format.h"

#include <QRegularExpression>

namespace velmor::fmt {

QString money(const Decimal& amount) { return amount.toString(2) + QStringLiteral(" €"); }

QString number(const Decimal& value, int decimals) { return value.toString(decimals); }

QString date(const QDate& d) {
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QDate dateFromText(const QString& text, bool* ok) {
    const QString t = text.trimmed();
    if (ok) *ok = true;
    if (t.isEmpty()) return {};
    static const QRegularExpression form(QStringLiteral("^([0-9]{1,2})/([0-9]{1,2})/([0-9]{4})$"));
    const auto m = form.match(t);
    // Stays null when the pattern fails and turns invalid for 31/02/2024, so the one check below
    // covers both.
    QDate d;
    if (m.hasMatch())
        d = QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    if (!d.isValid() && ok) *ok = false;
    return d;
}

QString isoDate(const QDate& d) {
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

QDate dateFromIso(const QString& text) {
    static const QRegularExpression form(QStringLiteral("^[0-9]{4}-[0-9]{2}-[0-9]{2}$"));
    const QString t = text.trimmed();
    if (!form.match(t).hasMatch()) return {};
    return QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
}

QString storedMoney(const QVariant& cents) {
    // The column counts cents, so 123456 shows as 1.234,56 €; a null column converts to 0 and
    // shows as zero euros.
    return money(Decimal::fromStored(cents.toLongLong(), 2));
}

QString storedDate(const QVariant& iso) { return date(dateFromIso(iso.toString())); }

} // namespace velmor::fmt
