#pragma once

#include "core/document/document.h"
#include "core/document/documenttotals.h"
#include "core/store.h"
#include "core/view.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QSet>
#include <QStringList>
#include <QVector>

namespace velmor {

// The statements an invoice's notes run in the store, kept with the invoice's views. The
// reads bind :c, the invoice, and :p, a note; the writes, run inside the invoice's save or
// deletion, the same.
struct InvoiceNoteViews {
    View held;       // the note column of the invoice's live, active links
    View free;       // `free`: 1 when note :p may be held by invoice :c (see checkFree())
    QString mark;    // the invoice's marks into note :p, bound from the header's columns
    QString unlink;  // every live link of invoice :c deleted
    QString release; // note :p released, unless a live, active link holds it still
};

// The delivery notes grouped by an invoice (a customer's or a supplier's): link lines that
// copy each note's amounts when it is attached (subtotal, des, base, iva, total; borrar 1
// active / 0 struck), struck and restored while the invoice is edited, and dropped when the
// invoice changes its party. The invoice's totals are the invoice form of DocumentTotals over
// the active links at the invoice's own VAT rate `iv`; the links' own VAT is never summed.
// Inside the invoice's save the notes it holds carry its marks, the ones it no longer holds
// are released, and a note is held by one invoice at most.
//
//   const InvoiceNotes notes{.lineKind = "albaranes", .noteColumn = "codped", ...,
//                            .views = &SupplierInvoiceViews::noteLinks()};
//   notes.attach(d, candidate); // false: that note is attached already
//   notes.toggle(d, 0);         // struck; totals follow
//   notes.dropAll(d);           // a new party: no notes, amounts 0
//   notes.mark(db, d, before);  // in the save: the marks written, the dropped notes released
struct InvoiceNotes {
    QString lineKind;      // the line kind of the links in the invoice's DocumentKind
    QString noteColumn;    // the link's column holding the note's key ("codalb", "codped")
    QString discountField; // the invoice header's discount column ("descuento_a")
    // What a link copies of its candidate note: link column, the candidate row's column.
    QList<QPair<QString, QString>> copied;

    QString headerParty; // the invoice header's party column ("codcli")
    // The header's columns that the mark of a held note binds, under their own names.
    QStringList markedFrom;
    // Its statements in the store (InvoiceNoteViews above).
    const InvoiceNoteViews* views = nullptr;

    // A saved link dropped by a change of party: struck, hidden from the lists,
    // purged by the next save, which also releases its note.
    static inline const QString dropped = QStringLiteral("_soltado");

    // The search of candidate notes: the date range (bounds included; an invalid bound is
    // open) or, when not 0, the note number alone.
    struct Search {
        QDate from, to;
        qint64 number = 0;
    };
    // The values a candidate view binds for a search: :nn, the number (0: none), and :nf and
    // :nt, the dates (NULL: open), for the condition
    //   (:nn = 0 OR number = :nn) AND (:nn <> 0 OR ((:nf IS NULL OR date >= :nf) AND
    //   (:nt IS NULL OR date <= :nt)))
    static QVariantMap searchParams(const Search& s);

    // The indexes into d.of(lineKind) shown in the attached list (the dropped links left out).
    QVector<int> attached(const Document& d) const;
    // Appends the link copied from a candidate row and recomputes the totals. A note already
    // attached is not attached again (false); a struck one is restored instead.
    bool attach(Document& d, const Row& candidate) const;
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

    // The notes the stored invoice `code` holds (its live, active links).
    QSet<qint64> held(QSqlDatabase db, qint64 code) const;
    // Inside the save of invoice `code` (`before`: what held() said before it): refuses with
    // `takenText` (%1: the note's number) when the note of an active link is no longer free:
    // gone, of another party, not invoiceable, held by a live link of another invoice, or,
    // when this invoice did not hold it (:before 0), no longer unheld.
    void checkFree(QSqlDatabase db, const Document& d, qint64 code, const QSet<qint64>& before,
                   const char* takenText) const;
    // Inside the save, after the links are written: the invoice's marks into every note it
    // holds, and the notes of `before` it no longer holds released. Returns the notes held.
    QSet<qint64> mark(QSqlDatabase db, const Document& d, const QSet<qint64>& before) const;
    // Inside the delete of invoice `code`: its links deleted and their notes released.
    void releaseAll(QSqlDatabase db, qint64 code) const;

private:
    // Releases a note unless a live active link of some invoice still holds it.
    void release(QSqlDatabase db, qint64 note) const;
};

} // namespace velmor
