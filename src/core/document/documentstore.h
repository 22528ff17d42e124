#pragma once

#include "core/document/document.h"
#include "core/document/documentkind.h"
#include "core/store.h"

#include <QSet>
#include <functional>

namespace velmor {

// A save refused by the guard of its kind (DocumentKind::guard): the stored document has
// reached, since the copy was read, a state that forbids what the save would do. Nothing was
// written; the screen shows the document as stored now. The message says what happened and
// that.
class StaleCopyError : public StoreError {
public:
    explicit StaleCopyError(const QString& happened);
};

// Loads, saves and deletes documents of any kind. A save and a delete are each ONE write
// transaction: all of it is stored, or nothing (a failure anywhere rolls back the key, the
// series number, the header, every line, the purge, the stock and the marks alike).
//
//   Document d = DocumentStore::load(db, kind, 12);
//   d.of("repuestos")[0].active = false;             // struck
//   DocumentStore::save(db, kind, d);                // stored, purged, re-read
//
// The steps of a save, in their order (save()); a kind's own rules come in as SaveSteps:
//   guard     a stored document: refused when deleted elsewhere, by the guard of its kind
//             (DocumentKind::guard, StaleCopyError), then by SaveSteps::guard
//   key       a new document: its key, by first-save numbering
//   number    SaveSteps::number: the numbers in its header
//   refigure  the line amounts and the header's figures, against the document as stored
//   header    written (of a stored document, what changed)
//   lines     SaveSteps::lines, then every line written, linked, with its struck flag
//   stock     SaveSteps::stock, on the lines as written, the struck ones still there: what
//             a struck line took is given back before it is purged
//   purge     the struck lines
//   marks     SaveSteps::marks: on the documents this one touches
//   read back the document as stored, into the caller's copy; then the commit
class DocumentStore {
public:
    struct SaveSteps {
        // A stored document, once it has passed the guard of its kind: given its header as
        // stored now, refuses the save (throws StoreError: a saved ticket made a delivery
        // note), or holds the copy to what the stored document still lets change (an order
        // read as received: its delivery-note number alone).
        std::function<void(WriteTxn&, const Row& stored, Document& work)> guard;
        // The numbers in the header: those of a new document (`stored` nullptr) taken from
        // its series (Series::take); those a stored one keeps, from `stored`, whatever the
        // copy says.
        std::function<void(WriteTxn&, Document& work, const Row* stored)> number;
        // Before the lines are written, the header written: what the lines may hold, read
        // in the store as it is before they are written (the notes an invoice held; each
        // note it links still free, or StoreError).
        std::function<void(WriteTxn&, const Document& work, bool isNew)> lines;
        // After every line is written, before the struck lines are purged: what the lines
        // take from stock or put into it (SalesStockPlan::ofSave(txn, code).apply(txn); an
        // order's arrival). Gives the keys of the document's lines whose rows it changed (a
        // key is read again in every kind).
        std::function<QSet<qint64>(WriteTxn&, const Document& work)> stock;
        // Last, after the purge: marks on the documents this one touches (notes invoiced,
        // orders received, the delivery note of an accepted estimate).
        std::function<void(WriteTxn&, const Document& work)> marks;
    };

    // A new document of the kind: `header` as given, the company's VAT rate (Tablas Libres)
    // in `iv`, and an empty list of each line kind. Nothing is reserved.
    static Document fresh(QSqlDatabase libres, const DocumentKind& kind, const Row& header);

    // The live document of that code; an empty header (no code) when there is none.
    static Document load(QSqlDatabase db, const DocumentKind& kind, qint64 code);

    // Stores the document in the steps above: a stored one first passes its guards against
    // its header as stored now, a new one (code 0) takes its key; the line amounts and the
    // header totals are refigured against the document as the store holds it (refigure()).
    // On success `doc` is the document as stored (re-read) and its code is returned. Throws
    // StoreError (StaleCopyError: refused by the guard of its kind) and leaves the database
    // and `doc` as they were.
    static qint64 save(QSqlDatabase db, const DocumentKind& kind, Document& doc,
                       const SaveSteps& steps = {});

    // Deletes the document and all its lines in one transaction; `before` runs first inside
    // it (the stock a sales document gives back). Throws StoreError; nothing is then deleted.
    static void remove(QSqlDatabase db, const DocumentKind& kind, qint64 code,
                       const std::function<void(WriteTxn&)>& before = {});

    // The line amounts of its kind recomputed from the line's own fields (pretotal and coste
    // of a part line, total of a labour line); the other fields are left as they are.
    static void recompute(const LineKind& kind, Line& line);

    // Whether the figures of `doc` have to be worked out again: it is new (`stored` nullptr),
    // or its VAT % (iv) or a line the figures read differs from `stored`, the same document as
    // stored: a line added, struck or restored, or one of its summed columns changed.
    static bool refigured(const DocumentKind& kind, const Document& doc, const Document* stored);
    // The amounts of a document as a screen shows them and a save stores them. When
    // refigured(): every line's own amounts (recompute()) and the header's figures
    // (kind.totals) worked out from the lines. Otherwise the lines' amounts and the header's
    // figures are those `stored` holds, whatever rule worked them out when it was stored, so
    // that opening, modifying and saving a document without changing what it sums never moves
    // a figure. Then the header fields that follow (kind.settled) in either case.
    static void refigure(const DocumentKind& kind, Document& doc, const Document* stored);
};

} // namespace velmor
