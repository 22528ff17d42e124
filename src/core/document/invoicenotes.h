#pragma once

#include "core/document/document.h"
#include "core/document/documenttotals.h"
#include "core/store.h"

#include <QDate>
#include <QSet>
#include <QVector>

namespace velmor {

// The delivery notes grouped by an invoice (a customer's or a supplier's): link lines that
// copy each note's amounts when it is attached (subtotal, des, base, iva, total; borrar 1
// active / 0 struck), struck and restored while the invoice is edited, and dropped when the
// invoice changes its party. The invoice's totals are the invoice form of DocumentTotals over
// the active links at the invoice's own VAT rate `iv`; the links' own VAT is never summed.
//
//   const InvoiceNotes notes{"albaranes", "codped", "descuento"};
//   notes.attach(d, link);      // false: that note is attached already
//   notes.toggle(d, 0);         // struck; totals follow
//   notes.dropAll(d);           // a new party: no notes, amounts 0
struct InvoiceNotes {
    QString lineKind;      // the line kind of the links in the invoice's DocumentKind
    QString noteColumn;    // the link's column holding the note's key ("codalb", "codped")
    QString discountField; // the invoice header's discount column ("descuento_a")

    // A saved link dropped by a change of party: struck, hidden from the lists,
    // purged by the next save, which also releases its note.
    static inline const QString dropped = QStringLiteral("_soltado");

    // The search of candidate notes: the date range (bounds included; an invalid bound is
    // open) or, when not 0, the note number alone.
    struct Search {
        QDate from, to;
        qint64 number = 0;
    };
    // The condition of a search on the notes' date and number columns, with its parameters
    // added to `params` (":nf", ":nt", ":nn").
    static QString condition(const Search& s, const QString& dateColumn,
                             const QString& numberColumn, QVariantMap& params);

    // The indexes into d.of(lineKind) shown in the attached list (the dropped links left out).
    QVector<int> attached(const Document& d) const;
    // Appends the link and recomputes the totals. A note already attached is not attached
    // again (false); a struck one is restored instead.
    bool attach(Document& d, const Line& link) const;
    // Strikes or restores the link at `index` of attached(); totals follow.
    void toggle(Document& d, int index) const;
    // The keys of the notes the invoice holds now (its active links).
    QSet<qint64> live(const Document& d) const;

    DocumentTotals totals(const Document& d) const;
    // The header fields as stored: subtotal, the discount field, base, iva, total.
    Row totalsFields(const Document& d) const;
    // Puts totalsFields() into the header.
    void recompute(Document& d) const;

    // A change of party: every note leaves the invoice. The saved links are struck and
    // dropped (released by the save only), the ones added since are discarded; pagado is 0 and
    // the totals are recomputed.
    void dropAll(Document& d) const;
};

} // namespace velmor
