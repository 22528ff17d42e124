/*
 * Checks how delivery notes become customer invoices in two ways: CustomerInvoice, where a
 * Document is built, notes are attached or struck and save writes the result, and NoteInvoicing,
 * which invoices one note in one step. Both number the invoice from the counter of its series and
 * mark the note so that it cannot be invoiced again. Changes to a Document wait in memory until
 * save, which is also where struck notes are released and a note taken by another workstation is
 * found. Money is held in cents and VAT in hundredths of a percent, so 2100 is 21 %.
 */
#include "core/series.h"
#include "invoicing/customerinvoice.h"
#include "sales/noteinvoicing.h"
#include "support/childprocess.h"
#include "support/fixture.h"

using namespace velmor;
using velmor::test::DataFolderTest;

namespace {

qint64 count(QSqlDatabase db, const QString& sql, const QVariantMap& p = {}) {
    return scalar(db, sql, p).toLongLong();
}

Row note(QSqlDatabase db, qint64 code) {
    return first(db, "SELECT * FROM albaran WHERE cod_alb = :c", {{"c", code}});
}

// The counter holds the next number to give, not the last one given: it reads 1 for an unused
// series and 2 once number 1 is taken.
qint64 counter(QSqlDatabase db, const QString& letter) {
    return count(db, "SELECT codigo FROM series WHERE cod_serie = 0 AND serie = :s",
                 {{"s", letter}});
}

// A fixed date, so that the stored invoice date can be compared with a literal.
const QDate today(2026, 3, 4);

// Another workstation invoicing delivery note 1 in one step.
const bool invoiceRegistered =
    velmor::test::registerChildTask("facturar", [](const QStringList& a) {
        // The exit code is how the parent learns the outcome: 0 when the note was invoiced, 2 when
        // the store refused it. The message goes to stderr, as the exception cannot cross
        // processes.
        try {
            auto s = Store::open(a.value(0), 30000);
            NoteInvoicing::invoice(s->db(), 1, today);
        } catch (const StoreError& e) {
            fprintf(stderr, "%s\n", e.message().toUtf8().constData());
            return 2;
        }
        return 0;
    });

} // namespace

class CustomerInvoiceTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        // The company rate is 21 % while the notes below are drawn up at 16 %, so a test can tell
        // which of the two an invoice has used.
        run(libres(), "UPDATE empresa SET iva = 2100");
        customer(5, "B", "TRANSFERENCIA");
        customer(8, "C", "CONTADO");
    }
    void customer(qint64 code, const QString& serie, const QString& fpago) {
        insertRow(db(), "cliente",
                  {{"cod_cliente", code},
                   {"nombre", "CLIENTE " + QString::number(code)},
                   {"dni", QString("%1000000X").arg(code)},
                   {"serie", serie},
                   {"fpago", fpago}});
    }
    // A pending delivery note of `customer`: base = subtotal − descn, VAT at 16 %.
    void deliveryNote(qint64 code, qint64 customer, const QDate& date, qint64 subtotal,
                      qint64 descn = 0, const QString& serie = "B", qint64 tiket = 0) {
        // A note gets the number 100 + code, so code 2 is number 102 and a mix-up of the two
        // shows. A counter ticket has its number in tiket and 0 in albaran instead. The VAT is a
        // whole-number division that drops fractions of a cent: a base of 10000 gives 1600 and a
        // total of 11600.
        const qint64 base = subtotal - descn;
        insertRow(db(), "albaran",
                  {{"cod_alb", code},
                   {"albaran", tiket ? 0 : 100 + code},
                   {"tiket", tiket},
                   {"fecha", date.toString(Qt::ISODate)},
                   {"serie", serie},
                   {"observ", "NOTA"},
                   {"subtotal", subtotal},
                   {"descn", descn},
                   {"base", base},
                   {"iv", 1600},
                   {"iva", base * 16 / 100},
                   {"total", base + base * 16 / 100},
                   {"fpago", "CONTADO"},
                   {"codveh", tiket ? 1 : 40 + customer},
                   {"codcli", customer},
                   {"codusu", 3}});
    }
    Document invoiceFor(qint64 customer) {
        // A fresh invoice has no customer; takeCustomer then brings in the customer's series and
        // its next number. The last argument is the former customer, 0 here because a new invoice
        // has none.
        Document d = CustomerInvoice::fresh(db(), libres(), 1, today);
        CustomerInvoice::takeCustomer(
            d, db(), first(db(), "SELECT * FROM cliente WHERE cod_cliente = :c", {{"c", customer}}),
            0);
        return d;
    }
    // An empty search sets no limit by date or number.
    Rows all(qint64 customer) { return CustomerInvoice::candidates(db(), customer, {}); }
};

TEST_F(CustomerInvoiceTest, TotalsApplyTheInvoicesOwnVatToTheActiveNotesAndFollowStrikes) {
    deliveryNote(1, 5, today, 10000);      // base 100,00 drawn up at 16 %
    deliveryNote(2, 5, today, 5000, 1000); // base 40,00
    Document d = invoiceFor(5);
    for (const Row& c : all(5))
        ASSERT_TRUE(CustomerInvoice::attach(d, c));
    EXPECT_EQ(d.header.value("subtotal").toLongLong(), 15000);
    EXPECT_EQ(d.header.value("descuento_a").toLongLong(), 1000);
    // 21 % of the joint base of 14000. Adding up the VAT of the notes, at 16 %, would give 2240.
    EXPECT_EQ(d.header.value("iva").toLongLong(), 2940);
    EXPECT_EQ(d.header.value("total").toLongLong(), 16940);

    // The index is the position among the attached notes, not a note code: 1 is the second one
    // attached.
    CustomerInvoice::toggle(d, 1); // strike note 2: 100,00 at 21 %, not 116,00
    EXPECT_EQ(d.header.value("base").toLongLong(), 10000);
    EXPECT_EQ(d.header.value("iva").toLongLong(), 2100);
    EXPECT_EQ(d.header.value("total").toLongLong(), 12100);

    CustomerInvoice::toggle(d, 0); // every note struck
    for (const char* f : {"subtotal", "descuento_a", "base", "iva", "total"})
        EXPECT_EQ(d.header.value(f).toLongLong(), 0) << f;

    // A struck note stays in the document until the save, so the same call brings it back: 4000 +
    // 840 = 4840.
    CustomerInvoice::toggle(d, 1); // restored before saving
    EXPECT_EQ(d.header.value("total").toLongLong(), 4840);
}

TEST_F(CustomerInvoiceTest, CandidatesAreThePendingFreeNotesOfTheCustomerByDatesOrNumber) {
    deliveryNote(1, 5, QDate(2026, 3, 1), 100);
    deliveryNote(2, 5, QDate(2026, 3, 10), 100);
    deliveryNote(3, 8, QDate(2026, 3, 1), 100);            // another customer
    deliveryNote(4, 5, QDate(2026, 3, 1), 100, 0, "T", 9); // a counter ticket
    deliveryNote(5, 5, QDate(2026, 3, 1), 100);
    run(db(), "UPDATE albaran SET codfact = 3, estado = 'COBRADO' WHERE cod_alb = 5");
    deliveryNote(6, 5, QDate(2026, 3, 1), 100);
    // Note 6 itself still looks pending; this link row alone is enough to keep it out of the
    // candidates.
    insertRow(db(), "facturaa", {{"codfa", 77}, {"codalb", 6}, {"borrar", 1}}); // held

    auto codes = [](const Rows& rs) {
        QList<qint64> out;
        for (const Row& r : rs)
            out << r.value("cod_alb").toLongLong();
        return out;
    };
    using S = CustomerInvoice::Search;
    EXPECT_EQ(codes(all(5)), (QList<qint64>{1, 2}));
    // Both ends of the range count, so a range of a single day finds the note of that day.
    EXPECT_EQ(codes(CustomerInvoice::candidates(db(), 5, S{QDate(2026, 3, 1), QDate(2026, 3, 1)})),
              QList<qint64>{1});
    // One date alone does filter here, leaving the other end open.
    EXPECT_EQ(codes(CustomerInvoice::candidates(db(), 5, S{QDate(2026, 3, 2), {}})),
              QList<qint64>{2});
    // The search goes by the printed number, 102, which belongs to the note with code 2.
    EXPECT_EQ(codes(CustomerInvoice::candidates(db(), 5, S{{}, {}, 102})), QList<qint64>{2});
    EXPECT_TRUE(CustomerInvoice::candidates(db(), 5, S{{}, {}, 999}).isEmpty());
    try {
        CustomerInvoice::candidates(db(), 0, {});
        FAIL();
    } catch (const StoreError& e) {
        EXPECT_EQ(e.message(), "Seleccione un Cliente para la realización de la Factura");
    }
}

TEST_F(CustomerInvoiceTest, ANoteIsAttachedOnceAndTheSaveMarksAndReleasesItsNotes) {
    deliveryNote(1, 5, today, 10000);
    deliveryNote(2, 5, today, 2000);
    Document d = invoiceFor(5);
    EXPECT_EQ(d.header.value("serie").toString(), "B");
    const Rows c = all(5);
    ASSERT_TRUE(CustomerInvoice::attach(d, c[0]));
    // Attaching the same note again is refused with false rather than an exception, so its amount
    // cannot be counted twice.
    EXPECT_FALSE(CustomerInvoice::attach(d, c[0]));
    ASSERT_TRUE(CustomerInvoice::attach(d, c[1]));
    EXPECT_EQ(CustomerInvoice::attached(d).size(), 2);

    // The save also writes the number and state it settled on back into d, which the checks below
    // read.
    const qint64 code = CustomerInvoice::save(db(), d);
    EXPECT_EQ(d.header.value("numfact").toLongLong(), 1);
    EXPECT_EQ(counter(db(), "B"), 2);
    EXPECT_EQ(d.header.value("estado").toString(), "PENDIENTE");
    for (qint64 n : {1, 2}) {
        // On a note, COBRADO means that it has been invoiced: the invoice itself is still
        // PENDIENTE.
        EXPECT_EQ(note(db(), n).value("estado").toString(), "COBRADO");
        EXPECT_EQ(note(db(), n).value("codfact").toLongLong(), 1);
    }
    EXPECT_TRUE(all(5).isEmpty());

    // Modified: strike note 2; the save releases it and purges the link.
    CustomerInvoice::toggle(d, 1);
    CustomerInvoice::save(db(), d);
    // The struck note has also left the document in memory, so what the user goes on editing
    // matches what is stored.
    EXPECT_EQ(CustomerInvoice::attached(d).size(), 1);
    EXPECT_EQ(note(db(), 2).value("estado").toString(), "PENDIENTE");
    EXPECT_EQ(note(db(), 2).value("codfact").toLongLong(), 0);
    EXPECT_EQ(note(db(), 2).value("serie").toString(), "B");
    EXPECT_EQ(note(db(), 1).value("estado").toString(), "COBRADO");
    // Saving an invoice that already has its number takes no other from the counter.
    EXPECT_EQ(counter(db(), "B"), 2);
    EXPECT_EQ(d.header.value("numfact").toLongLong(), 1);

    CustomerInvoice::remove(db(), code);
    EXPECT_EQ(note(db(), 1).value("estado").toString(), "PENDIENTE");
    // Note 1 is released by the removal and note 2 was free since the second save, so both are
    // candidates again.
    EXPECT_EQ(all(5).size(), 2);
}

TEST_F(CustomerInvoiceTest, TheSaveRefusesANoteTakenMeanwhileAndStoresNothing) {
    deliveryNote(1, 5, today, 10000);
    Document d = invoiceFor(5);
    CustomerInvoice::attach(d, all(5)[0]);
    // Has to come after attach: the document then holds a note that was free when read, and just
    // the check inside save can notice the change.
    NoteInvoicing::invoice(db(), 1, today); // another workstation took it
    try {
        CustomerInvoice::save(db(), d);
        FAIL();
    } catch (const StoreError& e) {
        EXPECT_EQ(e.message(),
                  "El Albarán 101 ya ha sido facturado en otro puesto: no se ha guardado nada");
    }
    // The one invoice is that of the other workstation, and the counter at 2 shows that the
    // refused save used up no number.
    EXPECT_EQ(count(db(), "SELECT COUNT(*) FROM factura"), 1);
    EXPECT_EQ(counter(db(), "B"), 2);
}

TEST_F(CustomerInvoiceTest, SaveRefusesNoCustomerAndASeriesWithoutCounter) {
    Document d = CustomerInvoice::fresh(db(), libres(), 1, today);
    EXPECT_THROW(CustomerInvoice::save(db(), d), StoreError);
    // The customer is taken while the counter still exists, so that the refusal comes from save
    // and not from building the document.
    d = invoiceFor(5);
    run(db(), "DELETE FROM series WHERE cod_serie = 0 AND serie = 'B'");
    try {
        CustomerInvoice::save(db(), d);
        FAIL();
    } catch (const StoreError& e) {
        EXPECT_TRUE(e.message().startsWith("No se encuentra el contador"))
            << e.message().toStdString();
    }
    EXPECT_EQ(count(db(), "SELECT COUNT(*) FROM factura"), 0);
}

TEST_F(CustomerInvoiceTest, CustomerSeriesInANewInvoiceAndTheReleaseWaitingForGuardar) {
    run(db(), "UPDATE series SET codigo = 17 WHERE cod_serie = 0 AND serie = 'C'");
    Document fresh = invoiceFor(8);
    EXPECT_EQ(fresh.header.value("serie").toString(), "C");
    // The number is shown before anything is saved.
    EXPECT_EQ(fresh.header.value("numfact").toLongLong(), 17);

    deliveryNote(1, 5, today, 10000);
    Document d = invoiceFor(5);
    CustomerInvoice::attach(d, all(5)[0]);
    CustomerInvoice::save(db(), d);
    const Row eight = first(db(), "SELECT * FROM cliente WHERE cod_cliente = 8");
    const Row five = first(db(), "SELECT * FROM cliente WHERE cod_cliente = 5");

    // A copy, so d keeps the invoice as saved while the customer is changed in m.
    Document m = d; // Modificar, then customer 8
    EXPECT_EQ(CustomerInvoice::takeCustomer(m, db(), eight, 5),
              CustomerInvoice::CustomerChoice::Changed);
    EXPECT_EQ(m.header.value("serie").toString(), "B"); // a saved invoice keeps its series
    EXPECT_EQ(m.header.value("numfact").toLongLong(), 1);
    EXPECT_TRUE(CustomerInvoice::attached(m).isEmpty());
    EXPECT_EQ(m.header.value("total").toLongLong(), 0);
    EXPECT_EQ(note(db(), 1).value("estado").toString(), "COBRADO"); // Cancelar keeps it
    // Choosing the former customer again is reported apart from a change and leaves the invoice
    // without a customer, so one has to be taken before the save.
    EXPECT_EQ(CustomerInvoice::takeCustomer(m, db(), five, 5),
              CustomerInvoice::CustomerChoice::SameAsFormer);
    EXPECT_EQ(m.header.value("codcli").toLongLong(), 0);

    CustomerInvoice::takeCustomer(m, db(), eight, 5);
    // Just now does the stored note follow the change made in memory: it is pending again and its
    // link is gone.
    CustomerInvoice::save(db(), m);
    EXPECT_EQ(note(db(), 1).value("estado").toString(), "PENDIENTE");
    EXPECT_EQ(note(db(), 1).value("codfact").toLongLong(), 0);
    EXPECT_EQ(count(db(), "SELECT COUNT(*) FROM facturaa WHERE deleted = 0"), 0);
    EXPECT_EQ(m.header.value("serie").toString(), "B");
    EXPECT_EQ(m.header.value("estado").toString(), "COBRADO"); // total 0 = pagado 0
}

TEST_F(CustomerInvoiceTest, OneStepInvoicingNumbersByTheNotesSeriesAndCopiesTheNote) {
    deliveryNote(1, 5, today, 10000, 500);
    deliveryNote(2, 5, today, 2000);
    // A deleted invoice still occupies its code, so the next one is 10. The number comes from the
    // series counter and starts at 1 regardless.
    insertRow(db(), "factura", {{"cod_fac", 9}, {"deleted", 1}}); // a deleted invoice
    const auto a = NoteInvoicing::invoice(db(), 1, today);
    const auto b = NoteInvoicing::invoice(db(), 2, today);
    EXPECT_EQ(a.code, 10);
    EXPECT_EQ(b.code, 11);
    EXPECT_EQ(a.number, 1);
    EXPECT_EQ(b.number, 2);
    EXPECT_EQ(counter(db(), "B"), 3);
    for (const char* l : {"A", "C", "D", "E", "F", "G", "H", "I", "J"})
        EXPECT_EQ(counter(db(), l), 1) << l;
    const Row n = note(db(), 1);
    EXPECT_EQ(n.value("estado").toString(), "COBRADO");
    // The note keeps the invoice number, 1, and not its code, 10; holding is what gives the code.
    EXPECT_EQ(n.value("codfact").toLongLong(), 1);
    EXPECT_EQ(n.value("fechfact").toString(), "2026-03-04");
    const Row f = first(db(), "SELECT * FROM factura WHERE cod_fac = 10");
    EXPECT_EQ(f.value("codusu").toLongLong(), 3);
    EXPECT_EQ(f.value("descuento_a").toLongLong(), 500);
    // One-step invoicing copies the note's VAT at 16 %: 10000 - 500 = 9500 gives 1520.
    // CustomerInvoice would apply the 21 % of the company.
    EXPECT_EQ(f.value("iva").toLongLong(), n.value("iva").toLongLong());
    EXPECT_EQ(f.value("estado").toString(), "PENDIENTE");
    EXPECT_EQ(NoteInvoicing::holding(db(), 1), 10);
    // A second attempt fails before it can use up a number, as the counter staying at 3 shows.
    EXPECT_THROW(NoteInvoicing::invoice(db(), 1, today), StoreError);
    EXPECT_EQ(counter(db(), "B"), 3);
}

TEST_F(CustomerInvoiceTest, TwoWorkstationsInvoicingTheSameNoteMakeOneInvoice) {
    ASSERT_TRUE(invoiceRegistered);
    deliveryNote(1, 5, today, 10000);
    // Both processes open the same data folder, so they compete for the note as two workstations
    // would. Which one wins is open; the test asks for exactly one success, one invoice, one link
    // and one number.
    const auto results = velmor::test::runChildren("facturar", {dir.path()}, 2);
    int ok = 0;
    for (const auto& r : results)
        ok += r.exitCode == 0;
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(count(db(), "SELECT COUNT(*) FROM factura"), 1);
    EXPECT_EQ(count(db(), "SELECT COUNT(*) FROM facturaa"), 1);
    EXPECT_EQ(counter(db(), "B"), 2);
}
