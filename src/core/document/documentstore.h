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
// A kind's own rules (series numbers, stock, marks on other documents, acceptance) come in
// as the steps of one save, run inside its transaction.
class DocumentStore {
public:
    struct SaveSteps {
        // Before the header is written, once the key is taken or the stored document has
        // passed the guard of its kind: e.g. the series number of a new document
        // (Series::take) into the header.
        std::function<void(WriteTxn&, Document&, bool isNew)> numbered;
        // After the header and every line are written, before the struck lines are purged:
        // the stock plan (SalesStockPlan::ofSave(txn, code).apply(txn)). Gives the keys of
        // the document's lines whose rows it changed (a key is read again in every kind).
        std::function<QSet<qint64>(WriteTxn&, const Document&)> stock;
        // Last, after the purge: marks on the documents this one touches (notes invoiced,
        // orders received, the delivery note of an accepted estimate).
        std::function<void(WriteTxn&, const Document&)> marks;
    };

    // A new document of the kind: `header` as given, the company's VAT rate (Tablas Libres)
    // in `iv`, and an empty list of each line kind. Nothing is reserved.
    static Document fresh(QSqlDatabase libres, const DocumentKind& kind, const Row& header);

    // The live document of that code; an empty header (no code) when there is none.
    static Document load(QSqlDatabase db, const DocumentKind& kind, qint64 code);

    // Stores the document: a stored one first passes the guard of its kind against its
    // header as stored now (refused with StaleCopyError), a new one (code 0) takes its key by
    // first-save numbering; the line amounts and the header totals are refigured against the
    // document as the store holds it (refigure()); every line is written linked to the
    // document with its struck flag; the struck lines are then purged. On success `doc` is
    // the document as stored (re-read) and its code is returned. Throws StoreError and leaves
    // the database and `doc` as they were.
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
