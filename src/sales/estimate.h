#pragma once

#include "core/document/document.h"
#include "core/document/documentkind.h"
#include "core/document/documenttotals.h"
#include "core/store.h"

#include <QDateTime>
#include <functional>
#include <optional>

namespace velmor {

// The estimate, which is also the work order: header `presupuesto`, part lines `repuestosp`,
// labour lines `manoobrap`, staff lines `personalp`. Load, save and delete are one command
// each; an estimate that is not accepted never moves stock.
class Estimate {
public:
    // Line kinds of the document.
    static inline const QString parts = QStringLiteral("repuestos");
    static inline const QString labour = QStringLiteral("mano");
    static inline const QString staff = QStringLiteral("personal");

    static const DocumentKind& kind();

    // A new estimate: author `user`, state "N", dated `now` with its time of creation, and
    // the VAT rate of the company record.
    static Document fresh(QSqlDatabase libres, qint64 user, const QDateTime& now);
    // The time of creation as stored in `hora` (C(6)): a blank, the hours of the 12-hour
    // clock, a colon and the minutes: 14:30 is " 02:30".
    static QString hora(const QDateTime& now);

    // The totals of the document's active lines with its own VAT rate.
    static DocumentTotals totals(const Document& d);

    // Why the document may not be saved yet, in the order tested: no customer (an unknown
    // plate leaves none), then nothing of any amount among the active lines.
    struct Refusal {
        enum class Page { Principal, Detalles };
        QString text;
        Page page;
    };
    static std::optional<Refusal> refusal(const Document& d);
    static const char* const noVehicleText;
    static const char* const noLinesText;
    static const char* const acceptedElsewhereText;

    // What the save of an estimate stored as accepted also does, inside its transaction
    // (the delivery note written at the acceptance, its stock). Called only when the saved
    // state is "A" and the one the copy was read in (and is still stored) was not.
    using Acceptance = std::function<void(WriteTxn&, const Document&)>;

    // Stores the estimate in one transaction: number of a new one, header with its totals
    // recomputed from the lines being saved, every line, the purge of the struck lines,
    // and the acceptance when it is being accepted. Refuses (StoreError) what refusal()
    // refuses, and a copy read before the estimate was accepted elsewhere (StaleCopyError,
    // acceptedElsewhereText).
    // On success `d` is the stored estimate. Throws StoreError, storing nothing.
    static qint64 save(QSqlDatabase db, Document& d, const Acceptance& acceptance = {});
    static Document load(QSqlDatabase db, qint64 code);
    // Deletes the estimate with all its lines in one transaction.
    static void remove(QSqlDatabase db, qint64 code);
    static bool accepted(const Document& d);
    static bool accepted(const Row& header);

    // The lines the screen adds.
    // A part line copied from a product (a row of EstimateViews::product), codpro as given.
    static Line partFromProduct(const Row& product, qint64 codpro);
    // The parts picker: a stock-managed product with a stock of 0 or less is refused
    // (nothing); a product that is not stock-managed gets product code 0.
    static std::optional<Line> pickedPart(const Row& product);
    // The scan box: the line (if any) and the warning to show (if any).
    struct Scan {
        std::optional<Line> line;
        QString warning; // empty: none
        int timeoutMs = 0;
        bool information = false; // an information notice rather than a warning
    };
    static Scan scannedPart(const Row& product); // an empty row: no such product
    static const char* const minimumStockText;
    static const char* const soldOutText;
    static const char* const unknownPartText;
    static Line freePart();
    static Line labourFromJob(const Row& job);
    static Line paintLine(const QString& job);
    static Line freeLabour();
    static Line staffFromPerson(const Row& person);
};

} // namespace velmor
