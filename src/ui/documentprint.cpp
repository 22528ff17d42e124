/*
 * Turns stored documents into the values and row sets the print layouts read, and runs the
 * resulting jobs. Lines make a round trip: scratchRows() lists a document's active lines,
 * withScratch() writes such rows to the scratch table, and lines() splits the printed rows by
 * position alone into parts and labour. Stored amounts are whole hundredths and pass through
 * stored() before any arithmetic or formatting. accountLine() and surnameFlag() work through the
 * globals of G(), which they set first and then copy into the job.
 */
#include "ui/documentprint.h"

#include "core/credentials.h"
#include "core/decimal.h"
#include "core/document/documentcolumns.h"
#include "core/format.h"
#include "core/globals.h"
#include "core/masterviews.h"
#include "core/payment.h"
#include "core/scratch.h"
#include "core/settingsviews.h"
#include "ui/messages.h"

namespace velmor {

namespace {

// 1250 becomes 12.50. A missing or null column converts to 0 and so gives 0.00.
Decimal stored(const QVariant& v) { return Decimal::fromStored(v.toLongLong(), 2); }
QVariant amount(const QVariant& v) { return QVariant::fromValue(stored(v)); }

bool blank(const QVariant& v) { return v.toString().trimmed().isEmpty(); }

} // namespace

Row DocumentPrint::partLine(const Row& line, qint64 coduso, qint64 codveh) {
    using C = PartLineCols;
    // The quantity is a plain whole number, so it skips stored(), which would divide it by a
    // hundred.
    return Scratch::partLine(line.value(C::venta).toString(), stored(line.value(C::precio)),
                             line.value(C::cantidad).toLongLong(), stored(line.value(C::descuento)),
                             stored(line.value(C::pretotal)), coduso, codveh);
}

Row DocumentPrint::labourLine(const Row& line, qint64 coduso, qint64 codveh) {
    using C = LabourLineCols;
    return Scratch::labourLine(line.value(C::descripcio).toString(), stored(line.value(C::precio)),
                               line.value(C::horas).toLongLong(),
                               line.value(C::minutos).toLongLong(), stored(line.value(C::total)),
                               coduso, codveh);
}

Rows DocumentPrint::scratchRows(const Document& d, const QString& codeColumn,
                                const QString& partKind, const QString& labourKind) {
    const qint64 code = d.code(codeColumn);
    // Estimates and sales documents, the documents printed this way, name their vehicle alike.
    const qint64 vehicle = d.header.value(SalesCols::codveh).toLongLong();
    Rows out;
    // Parts must go first: lines() tells the two kinds apart only by how many rows precede the
    // labour.
    for (const Line& l : d.active(partKind))
        out.append(partLine(l.fields, code, vehicle));
    for (const Line& l : d.active(labourKind))
        out.append(labourLine(l.fields, code, vehicle));
    return out;
}

DocumentPrint::Lines DocumentPrint::lines(const Rows& printRows, qsizetype partCount) {
    Lines out;
    // With partCount 2 and five rows, rows 0 and 1 are parts and 2 to 4 labour. partCount must
    // therefore equal the number of part lines written; a larger one would turn labour into parts.
    for (qsizetype i = 0; i < printRows.size(); ++i) {
        const Row& r = printRows[i];
        (i < partCount ? out.parts : out.labour) << QVariantMap{
            {"descripcio", r.value("descripcio")},        {"precio", amount(r.value("precio"))},
            {"canthor", r.value("canthor").toLongLong()}, {"mi", r.value("mi").toLongLong()},
            {"descu", amount(r.value("descu"))},          {"total", amount(r.value("total"))}};
    }
    return out;
}

void DocumentPrint::putLines(PrintJob& job, const Rows& printRows, qsizetype partCount) {
    Lines l = lines(printRows, partCount);
    job.rows["repuestos"] = std::move(l.parts);
    job.rows["manoobra"] = std::move(l.labour);
}

QVariantMap DocumentPrint::header(const Row& h, const QStringList& amounts) {
    QVariantMap p = h;
    p[HeaderCols::fecha] = fmt::dateFromIso(h.value(HeaderCols::fecha).toString());
    // Values are read from `h`, not from the copy, so a column named twice is still formatted from
    // its stored number.
    for (const QString& f : amounts)
        p[f] = fmt::storedMoney(h.value(f));
    // Set after the amounts, so the VAT % keeps this form even if `amounts` names it: 2100 is
    // 21.00 and prints without its decimals.
    p[HeaderCols::iv] = fmt::number(stored(h.value(HeaderCols::iv)), 0);
    return p;
}

QVariantMap DocumentPrint::payment(const Row& p) {
    using C = PaymentLineCols;
    return {{C::fecha, fmt::dateFromIso(p.value(C::fecha).toString())},
            {C::nombre, p.value(C::nombre)},
            {C::precio, fmt::storedMoney(p.value(C::precio))}};
}

QVariantMap DocumentPrint::invoiceHeader(const Row& h, const QStringList& amounts,
                                         const QString& paidFlag, const QString& paidState) {
    QVariantMap p = header(h, amounts);
    using H = InvoiceHeaderCols;
    // Subtracts the stored figures of `h`, since `p` may already hold them as formatted text:
    // 12100 less 5000 leaves 71.00 to pay.
    p["porpagar"] = fmt::money(stored(h.value(H::total)) - stored(h.value(H::pagado)));
    p[paidFlag] = h.value(H::estado).toString() == paidState;
    return p;
}

Row DocumentPrint::author(QSqlDatabase db, qint64 code) {
    Row u = MasterViews::user(db, code);
    // Assigning to an empty row would add a "nombre" key, and callers could no longer recognise a
    // missing author by isEmpty().
    if (!u.isEmpty()) u["nombre"] = desencript(u.value("nombre").toString());
    return u;
}

Row DocumentPrint::customer(QSqlDatabase db, qint64 code) {
    Row c = MasterViews::customerAsStored(db, code);
    QStringList names;
    for (const char* f : {"nombre", "apellido1", "apellido2"})
        if (!blank(c.value(f))) names << c.value(f).toString().trimmed();
    // Set even when no customer was found, so the returned row is never empty, unlike that of
    // author().
    c["nombre_completo"] = names.join(' ');
    return c;
}

void DocumentPrint::accountLine(PrintJob& job, QSqlDatabase libres, const QString& fpago,
                                const Row& party) {
    const Row empresa = SettingsViews::company(libres);
    // Has to run before the two reads below, which copy the globals it sets into the job.
    setAccountLine(fpago, party.value("cuenta").toString(), party.value("bic").toString(),
                   empresa.value("cuenta").toString(), empresa.value("bic").toString());
    job.values["CUENTA"] = G().flag("CUENTA");
    job.values["ICU"] = G().text("ICU");
}

void DocumentPrint::surnameFlag(PrintJob& job, const Row& person) {
    // Written for both outcomes, so the flag of a previously printed person cannot linger.
    G().setFlag("APEL", !blank(person.value("apellido1")) || !blank(person.value("apellido2")));
    job.values["APEL"] = G().flag("APEL");
}

PrintOutcome DocumentPrint::run(QWidget* parent, const std::function<PrintJob()>& makeJob) {
    PrintJob job;
    try {
        // Only the making of the job is guarded here; a StoreError thrown by the print run itself
        // would reach the caller.
        job = makeJob();
    } catch (const StoreError& e) {
        Msg::info(parent, e.message());
        return PrintOutcome::Failed;
    }
    return PrintService::run(parent, job);
}

bool DocumentPrint::withScratch(QWidget* parent, QSqlDatabase db,
                                const std::function<Rows()>& makeRows,
                                const std::function<void(const Scratch&)>& use) {
    Scratch scratch(db);
    try {
        // makeRows() is called inside the try so that a failed read of the document is reported
        // like a failed write.
        scratch.write(makeRows());
    } catch (const StoreError& e) {
        Msg::info(parent, e.message());
        return false; // the rows written so far go with the print session
    }
    // `use` must deal with its own StoreError, as the callback in runWithScratch() does: this call
    // is outside both try blocks, and remove() is reached only once it returns.
    use(scratch);
    try {
        scratch.remove();
    } catch (const StoreError& e) {
        Msg::info(parent, e.message());
        return false;
    }
    return true;
}

bool DocumentPrint::runWithScratch(QWidget* parent, QSqlDatabase db,
                                   const std::function<Rows()>& makeRows,
                                   const std::function<PrintJob(const Scratch&)>& makeJob) {
    // The callback returns nothing, so it reports through this variable; it stays false when the
    // rows could not be written, because the callback is then not called.
    bool made = false;
    const bool removed = withScratch(parent, db, makeRows, [&](const Scratch& scratch) {
        PrintJob job;
        try {
            job = makeJob(scratch);
        } catch (const StoreError& e) {
            Msg::info(parent, e.message());
            // Leaves only the callback: withScratch() carries on and deletes the rows.
            return;
        }
        // Records that the job was made, not that it was printed: the outcome of the print run is
        // not looked at.
        made = true;
        PrintService::run(parent, job);
    });
    return removed && made;
}

} // namespace velmor
