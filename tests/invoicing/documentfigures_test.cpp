// The figures of estimates, tickets, delivery notes and customer invoices add up to the cent,
// as the store holds them and as they print, over many random documents.
#include "core/document/partline.h"
#include "core/scratch.h"
#include "invoicing/customerinvoice.h"
#include "invoicing/invoicecollections.h"
#include "invoicing/invoiceprint.h"
#include "invoicingfixture.h"
#include "sales/estimate.h"
#include "sales/estimateprint.h"
#include "sales/noteinvoicing.h"
#include "sales/salesdocument.h"
#include "sales/salesprint.h"
#include "support/figurescheck.h"
#include "ui/printservice.h"

using namespace velmor;
using namespace velmor::test;

namespace {

class DocumentFiguresTest : public InvoicingTest {
protected:
    void SetUp() override {
        InvoicingTest::SetUp();
        // The print checks need the real report layouts, taken here from the source tree.
        Report::setDefaultFolder(VELMOR_SOURCE_DIR "/informes");
    }
    // Gives the filled-in report as HTML, in which the printed figures can be searched as text.
    static QString body(const PrintJob& job) { return PrintService::fill(job).bodyHtml(); }

    // Random lines of `d`: parts and labour (some struck, the first never), at a random rate.
    void fill(Document& d, const QString& parts, const QString& labour, bool refunds) {
        // The rate is drawn per document, so the rounding of the VAT is tried at different
        // percentages.
        d.header["iv"] = dice.vat();
        // One to six parts, never none, so that change has a part to work on.
        for (qint64 n = 1 + dice.below(6); n > 0; --n) {
            Line l = PartLine::newLine(PartLine::generic(), {{"codpro", 0}});
            l.fields.insert(dice.part(refunds));
            // The list is empty just for the first part, which therefore stays active. The others
            // may be struck, and a struck line must not count in the totals.
            l.active = d.of(parts).isEmpty() || !dice.chance(15);
            d.of(parts) << l;
        }
        // Zero to three labour lines, so documents without labour are covered too.
        for (qint64 n = dice.below(4); n > 0; --n) {
            Line l;
            l.fields = {{"tipo", "MECANICA"}, {"descripcio", "MANO DE OBRA"}};
            l.fields.insert(dice.labour(refunds));
            l.active = !dice.chance(15);
            d.of(labour) << l;
        }
    }
    // A line of a saved document changed as a user may: a quantity, a discount or minutes
    // typed, a line struck, or one added.
    void change(Document& d, const QString& parts, const QString& labour) {
        // Needs at least one part, or the random index would have nothing to pick; fill sees to
        // that by never striking its first.
        QVector<Line>& ps = d.of(parts);
        switch (dice.below(4)) {
        case 0: ps[dice.below(ps.size())].fields["cantidad"] = 1 + dice.below(9); break;
        case 1:
            ps[dice.below(ps.size())].fields["descuento"] = dice.part().value("descuento");
            break;
        case 2:
            // A lone part is left alone, so the document keeps at least one live part after the
            // change.
            if (ps.size() > 1) ps.last().active = false;
            break;
        default: {
            Line l;
            l.fields = {{"tipo", "CHAPA"}, {"descripcio", "AÑADIDA"}};
            l.fields.insert(dice.labour());
            d.of(labour) << l;
        }
        }
    }
    // The stored document of that key adds up, its live lines too; their totals.
    QList<qint64> expectStoredAddsUp(const QString& table, const QString& key, qint64 code,
                                     const QString& discount, const QString& partTable,
                                     const QString& partLink, const QString& labourTable,
                                     const QString& labourLink) {
        // Reads the row back from the store instead of using the document in memory, so a figure
        // worked out well but stored wrongly is caught. The discount column is passed in because
        // its name differs: descclie in estimates, descn in notes.
        const Row h = first(db(), QStringLiteral("SELECT * FROM %1 WHERE %2 = :c").arg(table, key),
                            {{"c", code}});
        const Rows parts = liveLines(db(), partTable, partLink, code);
        const Rows labour = liveLines(db(), labourTable, labourLink, code);
        expectAddsUp(h, discount);
        expectLinesAddUp(h, discount, parts, labour);
        QList<qint64> totals;
        // The line total is in pretotal for parts and in total for labour. The list returned holds
        // the live lines, which are the ones expected on paper.
        for (const Row& r : parts)
            totals << r.value("pretotal").toLongLong();
        for (const Row& r : labour)
            totals << r.value("total").toLongLong();
        return totals;
    }

    // The test framework builds a new fixture for each test, so the dice start from the same 41
    // each time and a test draws the same documents whichever tests ran before it.
    FigureDice dice{41};
};

} // namespace

TEST_F(DocumentFiguresTest, EstimatesAddUpAsStoredAndPrinted) {
    for (int i = 0; i < 80; ++i) {
        SCOPED_TRACE(i);
        Document d = Estimate::fresh(libres(), 1, QDateTime(today, QTime(9, 0)));
        d.header["codveh"] = 45;
        d.header["cod_cliente"] = 5;
        fill(d, Estimate::parts, Estimate::labour, false);
        const qint64 code = Estimate::save(db(), d);
        // One document in three is changed and saved again, so that updating a stored document is
        // checked as well as inserting one.
        if (i % 3 == 0) {
            change(d, Estimate::parts, Estimate::labour);
            Estimate::save(db(), d);
        }
        const QList<qint64> totals =
            expectStoredAddsUp("presupuesto", "cod_presu", code, "descclie", "repuestosp",
                               "codpresup", "manoobrap", "codpresu");
        const Row h = d.header;
        qint64 parts = 0, labour = 0;
        // The header's parts figure is price by quantity, before the line discounts: two units at
        // 10,00 count as 20,00 whatever their discount. Labour is the sum of the line totals.
        for (const Row& r : liveLines(db(), "repuestosp", "codpresup", code))
            parts += r.value("precio").toLongLong() * r.value("cantidad").toLongLong();
        for (const Row& r : liveLines(db(), "manoobrap", "codpresu", code))
            labour += r.value("total").toLongLong();
        EXPECT_EQ(h.value("repuesto").toLongLong(), parts);
        EXPECT_EQ(h.value("mano").toLongLong(), labour);
        // The job is made from the document after its last save, so the paper is compared with the
        // same figures that were stored.
        const PrintJob job = EstimatePrint::job(db(), EstimatePrint::estimateLayout, d,
                                                EstimatePrint::scratchRows(d));
        expectPrinted(body(job), h,
                      {"repuesto", "mano", "subtotal", "descclie", "base", "iva", "total"}, totals);
    }
}

TEST_F(DocumentFiguresTest, TicketsAndDeliveryNotesAddUpAsStoredAndPrinted) {
    const Row vehicle{{"cod_vehiculo", 45},
                      {"cod_cliente_a", 5},
                      {"serie", "B"},
                      {"fpago", "CONTADO"},
                      {"descuento", 0}};
    for (int i = 0; i < 120; ++i) {
        SCOPED_TRACE(i);
        Document d = SalesDocument::fresh(db(), libres(), 1, today);
        // Even rounds make a ticket, which takes no vehicle, and odd ones a delivery note for
        // customer 5. Refund lines are asked for just in tickets.
        const bool ticket = i % 2 == 0;
        if (!ticket) SalesDocument::takeVehicle(d, vehicle);
        fill(d, SalesDocument::parts, SalesDocument::labour, ticket);
        const qint64 code = SalesDocument::save(db(), d);
        if (i % 3 == 0) {
            change(d, SalesDocument::parts, SalesDocument::labour);
            SalesDocument::save(db(), d);
        }
        const QList<qint64> totals = expectStoredAddsUp(
            "albaran", "cod_alb", code, "descn", "repuestosa", "codalb", "manoobraa", "codalb");
        const Rows printRows = SalesPrint::scratchRows(d);
        const PrintJob job = ticket ? SalesPrint::ticketJob(db(), d, printRows, today)
                                    : SalesPrint::noteJob(db(), libres(), d, printRows);
        // The layout of the job decides which figures to look for, not the kind of document: the
        // ticket layout is held to base, VAT and total, any other to subtotal and discount too.
        const QStringList figures = job.layout == SalesPrint::ticketLayout
                                        ? QStringList{"base", "iva", "total"}
                                        : QStringList{"subtotal", "descn", "base", "iva", "total"};
        expectPrinted(body(job), d.header, figures, totals);
    }
}

// An invoice sums its notes' stored subtotals and discounts and applies its own VAT % once;
// made in one step from one note, it has the note's figures exactly.
TEST_F(DocumentFiguresTest, CustomerInvoicesAddUpAsStoredAndPrinted) {
    const Row vehicle{{"cod_vehiculo", 45},
                      {"cod_cliente_a", 5},
                      {"serie", "B"},
                      {"fpago", "CONTADO"},
                      {"descuento", 0}};
    QList<qint64> notes;
    for (int i = 0; i < 90; ++i) {
        Document d = SalesDocument::fresh(db(), libres(), 1, today);
        SalesDocument::takeVehicle(d, vehicle);
        fill(d, SalesDocument::parts, SalesDocument::labour, false);
        notes << SalesDocument::save(db(), d);
    }
    for (int i = 0; i < 30; ++i) {
        SCOPED_TRACE(i);
        // The first 30 notes go through one-step invoicing; the remaining 60 stay pending for the
        // loop after this one.
        const qint64 note = notes[i];
        NoteInvoicing::invoice(db(), note, today);
        const Row n = first(db(), "SELECT * FROM albaran WHERE cod_alb = :c", {{"c", note}});
        const Row inv = first(db(), "SELECT * FROM factura WHERE cod_fac = :c",
                              {{"c", NoteInvoicing::holding(db(), note)}});
        // Pairs the invoice column with the note column, as the discount is descuento_a in one and
        // descn in the other.
        for (const auto& [mine, its] : {std::pair{"subtotal", "subtotal"},
                                        {"descuento_a", "descn"},
                                        {"base", "base"},
                                        {"iv", "iv"},
                                        {"iva", "iva"},
                                        {"total", "total"}})
            EXPECT_EQ(inv.value(mine).toLongLong(), n.value(its).toLongLong()) << mine;
    }
    // The header has no step because the inner loop moves i on, once per note taken. It takes at
    // least one note each time round, so the loop ends.
    for (int i = 30; i < notes.size();) {
        SCOPED_TRACE(i);
        Document d = invoiceFor(5);
        // A rate of the invoice's own, which may differ from those of its notes, so adding up the
        // notes' VAT would not pass.
        d.header["iv"] = dice.vat();
        const Rows candidates = CustomerInvoice::candidates(db(), 5, {});
        qint64 subtotal = 0, discount = 0;
        // Joins one to four notes, fewer if the list runs out. The sums are kept apart from the
        // document, from the candidates' stored figures, to compare with what the save wrote.
        for (qint64 n = 1 + dice.below(4); n > 0 && i < notes.size(); --n, ++i)
            for (const Row& c : candidates)
                if (c.value("cod_alb").toLongLong() == notes[i]) {
                    CustomerInvoice::attach(d, c);
                    subtotal += c.value("subtotal").toLongLong();
                    discount += c.value("descn").toLongLong();
                }
        const qint64 code = CustomerInvoice::save(db(), d);
        const Row h = first(db(), "SELECT * FROM factura WHERE cod_fac = :c", {{"c", code}});
        expectAddsUp(h, "descuento_a");
        EXPECT_EQ(h.value("subtotal").toLongLong(), subtotal);
        EXPECT_EQ(h.value("descuento_a").toLongLong(), discount);
        Scratch scratch(db());
        // The report draws its rows from the scratch data, so they have to be written before the
        // job is filled.
        scratch.write(InvoicePrint::scratchRows(db(), code));
        expectPrinted(body(InvoicePrint::invoice(db(), libres(), code, scratch)), h,
                      {"subtotal", "descuento_a", "base", "iva", "total"});
    }
}

// The note of 10 minutes at 33,33 an hour, invoiced in one step: its invoice prints 6,73 and
// is collected by a payment of what it printed. One stored as the figures used to be worked
// out (a total of 6,72) keeps its 6,72 and is collected by 6,72.
TEST_F(DocumentFiguresTest, AOneStepInvoicePaidByItsPrintedTotalIsCollected) {
    Document note = SalesDocument::fresh(db(), libres(), 1, today);
    SalesDocument::takeVehicle(note, {{"cod_vehiculo", 45}, {"cod_cliente_a", 5}, {"serie", "B"}});
    Line l;
    l.fields = {{"descripcio", "DIAGNOSIS"}, {"precio", 3333}, {"horas", 0}, {"minutos", 10}};
    note.of(SalesDocument::labour) << l;
    const qint64 code = SalesDocument::save(db(), note);
    // 3333 × 10 / 60 is 555,5 cents, rounded to 556 on the line; VAT of 117 on that makes 673.
    EXPECT_EQ(note.header.value("total").toLongLong(), 673);
    const qint64 invoice = NoteInvoicing::invoice(db(), code, today).code;

    Scratch scratch(db());
    scratch.write(InvoicePrint::scratchRows(db(), invoice));
    const QString printed = body(InvoicePrint::invoice(db(), libres(), invoice, scratch));
    scratch.remove();
    // The angle brackets tie the match to the whole text of a cell, so 16,73 € would not pass.
    EXPECT_TRUE(printed.contains(">6,73 €<"));

    Document d = CustomerInvoice::load(db(), invoice);
    // The inner add runs before setAmount is entered, so the collection line already exists when
    // the amount is put on it.
    InvoiceCollections::setAmount(d, InvoiceCollections::add(d, today),
                                  Decimal::fromStored(673, 2));
    CustomerInvoice::save(db(), d);
    EXPECT_EQ(d.header.value("total").toLongLong(), 673);
    // The state turns to collected because the payment equals the total to the cent; one cent of
    // difference would leave it pending.
    EXPECT_EQ(d.header.value("estado").toString(), "COBRADO");

    // Here the parts do not add up to the total on purpose: 556 + 117 is 673, while 672 comes from
    // rounding once at the end, 555,5 × 1,21 = 672,155.
    insertRow(db(), "albaran",
              {{"cod_alb", 900},
               {"albaran", 900},
               {"fecha", "2026-03-01"},
               {"serie", "B"},
               {"subtotal", 556},
               {"base", 556},
               {"iv", 2100},
               {"iva", 117},
               {"total", 672},
               {"codveh", 45},
               {"codcli", 5}});
    insertRow(db(), "manoobraa",
              {{"codalb", 900}, {"precio", 3333}, {"minutos", 10}, {"total", 556}});
    Document before = CustomerInvoice::load(db(), NoteInvoicing::invoice(db(), 900, today).code);
    // One-step invoicing copies the stored total and load does not work it out again.
    EXPECT_EQ(before.header.value("total").toLongLong(), 672);
    InvoiceCollections::setAmount(before, InvoiceCollections::add(before, today),
                                  Decimal::fromStored(672, 2));
    CustomerInvoice::save(db(), before);
    // The save has to keep the 672 as well: raised to 673, the invoice would stay a cent short
    // after a payment of 6,72.
    EXPECT_EQ(before.header.value("total").toLongLong(), 672);
    EXPECT_EQ(before.header.value("estado").toString(), "COBRADO");
}
