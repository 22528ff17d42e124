#include "sales/salesprint.h"

#include "core/credentials.h"
#include "core/decimal.h"
#include "core/format.h"
#include "core/globals.h"
#include "core/payment.h"
#include "core/scratch.h"
#include "sales/estimateviews.h"
#include "sales/salesdocument.h"

namespace velmor {

namespace {

Decimal stored(const QVariant& v) { return Decimal::fromStored(v.toLongLong(), 2); }
QVariant amount(const QVariant& v) { return QVariant::fromValue(stored(v)); }
QString money(const QVariant& v) { return fmt::money(stored(v)); }

QString fullName(const Row& r) {
    QStringList parts;
    for (const char* f : {"nombre", "apellido1", "apellido2"})
        if (!r.value(f).toString().trimmed().isEmpty()) parts << r.value(f).toString().trimmed();
    return parts.join(' ');
}

// The document's header as the layouts read it: the date in dd/mm/yyyy, the amounts with
// the euro sign, the percentages without decimals.
QVariantMap headerValues(const Row& h) {
    QVariantMap p = h;
    p["fecha"] = fmt::date(fmt::dateFromIso(h.value("fecha").toString()));
    p["fechfact"] = fmt::date(fmt::dateFromIso(h.value("fechfact").toString()));
    for (const char* f :
         {"subtotal", "descn", "base", "iva", "total", "pagado", "entregado", "devuelto"})
        p[f] = money(h.value(f));
    p["iv"] = fmt::number(stored(h.value("iv")), 0);
    p["de"] = fmt::number(stored(h.value("de")), 2);
    p["numero"] = SalesDocument::isTicket(h) ? h.value("tiket") : h.value("albaran");
    p["cobrado"] = h.value("estado").toString().trimmed() == QLatin1String("COBRADO");
    return p;
}

Row author(QSqlDatabase db, const Row& h) {
    Row u = EstimateViews::user(db, h.value("codusu").toLongLong());
    if (!u.isEmpty()) u["nombre"] = desencript(u.value("nombre").toString());
    return u;
}

// The print rows, part lines first: split at the document's count of part lines.
void putLines(PrintJob& job, const Document& d, const Rows& printRows) {
    const qsizetype partCount = d.active(SalesDocument::parts).size();
    Report::RowSet parts, labour;
    for (qsizetype i = 0; i < printRows.size(); ++i) {
        const Row& r = printRows[i];
        QVariantMap line;
        line["descripcio"] = r.value("descripcio");
        line["precio"] = amount(r.value("precio"));
        line["canthor"] = r.value("canthor").toLongLong();
        line["mi"] = r.value("mi").toLongLong();
        line["descu"] = amount(r.value("descu"));
        line["total"] = amount(r.value("total"));
        (i < partCount ? parts : labour).append(line);
    }
    job.rows["repuestos"] = parts;
    job.rows["manoobra"] = labour;
}

} // namespace

Rows SalesPrint::scratchRows(const Document& d) {
    const qint64 code = d.code("cod_alb");
    const qint64 vehicle = d.header.value("codveh").toLongLong();
    Rows out;
    for (const Line& l : d.active(SalesDocument::parts))
        out.append(Scratch::partLine(l.value("venta").toString(), stored(l.value("precio")),
                                     l.value("cantidad").toLongLong(), stored(l.value("descuento")),
                                     stored(l.value("pretotal")), code, vehicle));
    for (const Line& l : d.active(SalesDocument::labour))
        out.append(Scratch::labourLine(l.value("descripcio").toString(), stored(l.value("precio")),
                                       l.value("horas").toLongLong(),
                                       l.value("minutos").toLongLong(), code, vehicle));
    return out;
}

bool SalesPrint::fe(const QDate& day) {
    const bool lateDecember = day.month() == 12 && day.day() >= 15;
    const bool earlyJanuary = day.month() == 1 && day.day() <= 6;
    return !(lateDecember || earlyJanuary);
}

bool SalesPrint::fes(const QDate& day) { return !(day.month() == 2 && day.day() == 14); }

QString SalesPrint::ticketLayoutFor(const Document& ticket) {
    return ticket.header.value("descn").toLongLong() == 0 ? ticketLayout : discountTicketLayout;
}

PrintJob SalesPrint::noteJob(QSqlDatabase db, QSqlDatabase libres, const Document& note,
                             const Rows& printRows) {
    const Row& h = note.header;
    Row v = EstimateViews::vehicle(db, h.value("codveh").toLongLong());
    v["kilometraje"] = fmt::number(Decimal(v.value("kilometraje").toLongLong()), 0);
    // The vehicle's owner: the account of a direct debit and the surnames.
    const Row owner = first(db, "SELECT * FROM cliente WHERE cod_cliente = :c",
                            {{"c", v.value("cod_cliente_a").toLongLong()}});
    Row c = owner;
    c["nombre_completo"] = fullName(owner);

    const Row empresa = first(libres, "SELECT cuenta, bic FROM empresa LIMIT 1");
    setAccountLine(h.value("fpago").toString(), owner.value("cuenta").toString(),
                   owner.value("bic").toString(), empresa.value("cuenta").toString(),
                   empresa.value("bic").toString());
    G().setFlag("FACTU", !SalesDocument::collected(note));
    G().setFlag("APEL", !(owner.value("apellido1").toString().trimmed().isEmpty() &&
                          owner.value("apellido2").toString().trimmed().isEmpty()));

    PrintJob job{noteLayout};
    job.values["albaran"] = headerValues(h);
    job.values["vehiculo"] = v;
    job.values["cliente"] = c;
    job.values["usuario"] = author(db, h);
    job.values["CUENTA"] = G().flag("CUENTA");
    job.values["ICU"] = G().text("ICU");
    job.values["FACTU"] = G().flag("FACTU");
    job.values["APEL"] = G().flag("APEL");
    putLines(job, note, printRows);
    return job;
}

PrintJob SalesPrint::ticketJob(QSqlDatabase db, const Document& ticket, const Rows& printRows,
                               const QDate& today) {
    const Row& h = ticket.header;
    const Row u = author(db, h);
    PrintJob job{ticketLayoutFor(ticket)};
    job.purpose = PrintPurpose::Ticket;
    job.noPrinterText = PrintService::noPrinterText(PrintPurpose::Listing);
    job.needsLogo = false;
    job.preview = false;
    job.pageCountRun = false;
    job.values["tiket"] = headerValues(h);
    job.values["usuario"] = u;
    job.values["DE"] = fmt::number(stored(h.value("de")), 2);
    job.values["AD"] = u.value("nombre").toString();
    job.values["FE"] = fe(today);
    job.values["FES"] = fes(today);
    putLines(job, ticket, printRows);
    return job;
}

} // namespace velmor
