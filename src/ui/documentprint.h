#pragma once

#include "core/document/document.h"
#include "core/store.h"
#include "ui/printservice.h"

#include <functional>
#include <initializer_list>

class QWidget;

namespace velmor {

class Scratch;

// What the prints of the documents (estimate, work order, delivery note, ticket, customer and
// supplier invoice) share: their part and labour lines copied into the print scratch table and
// read back as the layouts print them, the header's date and amounts, the author and the
// customer as printed, the account line of the payment method and the surname flag, and the
// run of a job that may find its document gone.
class DocumentPrint {
public:
    // A stored part line (venta, precio, cantidad, descuento, pretotal) and a stored labour
    // line (descripcio, precio, horas, minutos, total) as rows of the print scratch table,
    // tagged with the document (coduso) and the vehicle (codveh): the lines print the amounts
    // the document stores.
    static Row partLine(const Row& line, qint64 coduso, qint64 codveh);
    static Row labourLine(const Row& line, qint64 coduso, qint64 codveh);
    // The scratch rows of a document: its active part lines, then its active labour lines,
    // each in stored order, tagged with the header's `codeColumn` and its vehicle.
    static Rows scratchRows(const Document& d, const QString& codeColumn, const QString& partKind,
                            const QString& labourKind);

    // The scratch rows of one document as the layouts read them (descripcio, precio, canthor,
    // mi, descu, total), split where the part lines end: they come back in the order written.
    struct Lines {
        Report::RowSet parts;
        Report::RowSet labour;
    };
    static Lines lines(const Rows& printRows, qsizetype partCount);
    // The same handed to the job as "repuestos" and "manoobra".
    static void putLines(PrintJob& job, const Rows& printRows, qsizetype partCount);

    // A header as the layouts print it: the date (dd/mm/yyyy), the named amounts kept in cents
    // with the euro sign, and the VAT % "iv" without decimals; every other column as stored.
    static QVariantMap header(const Row& h, const QStringList& amounts);
    // An invoice's header: header() with what is still to pay ("porpagar": total − pagado,
    // with the euro sign) and the flag `paidFlag`, true when the state is `paidState`.
    static QVariantMap invoiceHeader(const Row& h, const QStringList& amounts,
                                     const QString& paidFlag, const QString& paidState);

    // A payment or collection (fecha, nombre: the method, precio) as the layouts print it.
    static QVariantMap payment(const Row& p);

    // The author of a document (vusuarios) with the name decoded; empty for none.
    static Row author(QSqlDatabase db, qint64 code);
    // The customer of that code as stored (vclientei), with "nombre_completo" (the name and
    // surnames that are not blank, one space apart; "" for none).
    static Row customer(QSqlDatabase db, qint64 code);

    // Sets the account line of the payment method `fpago` (the global values CUENTA and ICU)
    // from the party's account and the company's, and hands both to the layout.
    static void accountLine(PrintJob& job, QSqlDatabase libres, const QString& fpago,
                            const Row& party);
    // Sets APEL (false when the person has neither surname) and hands it to the layout.
    static void surnameFlag(PrintJob& job, const Row& person);

    // Makes the job and runs it through the print sequence; a StoreError while the job is
    // made (the document is gone, say) is shown as an information and nothing is printed.
    static PrintOutcome run(QWidget* parent, const std::function<PrintJob()>& makeJob);
    // The same for a print of lines copied into the scratch table: the rows `makeRows` gives
    // are written into a new print session, the job is made from that session and run, and the
    // rows are deleted at the end whatever happens. A StoreError while the rows are read or
    // written or the job is made is shown and nothing is printed. Returns false when the rows
    // could not be written or deleted, or the job could not be made.
    // The lines `makeRows` gives written into a new print session for `use` (a print, or a
    // chooser of prints), and deleted afterwards. A StoreError while the rows are read, written
    // or deleted is shown and the function returns false; `use` is not called when the rows
    // could not be written.
    static bool withScratch(QWidget* parent, QSqlDatabase db, const std::function<Rows()>& makeRows,
                            const std::function<void(const Scratch&)>& use);
    static bool runWithScratch(QWidget* parent, QSqlDatabase db,
                               const std::function<Rows()>& makeRows,
                               const std::function<PrintJob(const Scratch&)>& makeJob);
};

} // namespace velmor
