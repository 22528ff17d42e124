// The figures of purchase orders and supplier invoices add up to the cent, as the store holds
// them and as they print, over many random documents.
#include "purchasing/purchaseorder.h"
#include "purchasing/purchaseorderprint.h"
#include "purchasing/supplierinvoice.h"
#include "purchasing/supplierinvoiceprint.h"
#include "support/figurescheck.h"
#include "support/fixture.h"
#include "ui/printservice.h"

using namespace velmor;
using namespace velmor::test;

namespace {

// Orders and invoices alike are dated on this fixed day, so the documents do not change with the
// clock.
const QDate today(2026, 3, 4);

class DocumentFiguresTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        Report::setDefaultFolder(VELMOR_SOURCE_DIR "/informes");
        insertRow(db(), "proveedor",
                  {{"co_proveedor", 3}, {"nombre", "RECAMBIOS SUR"}, {"fpago", "CONTADO"}});
    }
    static QString body(const PrintJob& job) { return PrintService::fill(job).bodyHtml(); }

    // An order of supplier 3 with random lines (some struck, the first never) at a random
    // rate; `note`: its delivery-note number (0: none yet).
    qint64 order(qint64 note) {
        Document d = PurchaseOrder::fresh(libres(), 1, today);
        d.header["cod_pro"] = 3;
        d.header["albaran"] = note;
        d.header["iv"] = dice.vat();
        for (qint64 n = 1 + dice.below(6); n > 0; --n) {
            Line l = PurchaseOrder::generic();
            const Row amounts = dice.part();
            for (const char* f : {"precio", "cantidad", "descuento"})
                l.fields.insert(f, amounts.value(f));
            // The isEmpty test comes first, so the first line is active without a throw of the
            // dice and an order cannot end up with nothing but struck lines.
            l.active = d.of(PurchaseOrder::parts).isEmpty() || !dice.chance(15);
            d.of(PurchaseOrder::parts) << l;
        }
        const qint64 code = PurchaseOrder::save(db(), d).code;
        // The second save goes through the same document, so the totals must follow the new
        // quantity. It has to rewrite the order rather than add one: the invoice test makes 60
        // orders this way and expects exactly 60 candidates.
        if (dice.chance(30)) { // a quantity typed again
            QVector<Line>& ls = d.of(PurchaseOrder::parts);
            ls[dice.below(ls.size())].fields["cantidad"] = 1 + dice.below(20);
            PurchaseOrder::save(db(), d);
        }
        return code;
    }

    FigureDice dice{6};
};

} // namespace

TEST_F(DocumentFiguresTest, PurchaseOrdersAddUpAsStoredAndPrinted) {
    for (int i = 0; i < 80; ++i) {
        SCOPED_TRACE(i);
        // Even rounds give an order without a delivery note, odd ones a number of their own: round
        // 1 gives 701, round 3 gives 703.
        const qint64 code = order(i % 2 == 0 ? 0 : 700 + i);
        // The checks use the order as read back, not the document that was saved, so a figure
        // altered on the way to the store shows up.
        const Document d = PurchaseOrder::load(db(), code);
        const Rows lines = liveLines(db(), "conceptosp", "codpedido", code);
        expectAddsUp(d.header, "descuento");
        expectLinesAddUp(d.header, "descuento", lines, {});
        QList<qint64> totals;
        for (const Row& r : lines)
            totals << r.value("pretotal").toLongLong();
        expectPrinted(body(PurchaseOrderPrint::job(db(), libres(), d)), d.header,
                      {"subtotal", "descuento", "base", "iva", "total"}, totals);
    }
}

// A supplier invoice sums its notes' stored subtotals and discounts and applies its own VAT %
// once.
TEST_F(DocumentFiguresTest, SupplierInvoicesAddUpAsStoredAndPrinted) {
    for (int i = 0; i < 60; ++i)
        order(800 + i);
    const Row supplier = first(db(), "SELECT * FROM proveedor WHERE co_proveedor = 3");
    const Rows candidates = SupplierInvoice::candidates(db(), 3, {});
    ASSERT_EQ(candidates.size(), 60);
    // Only the inner loop moves `i`; `n` numbers the invoices. Each invoice takes at least one
    // note, so the outer loop ends, and the last may get fewer than drawn: with `i` at 58 and four
    // drawn it takes notes 58 and 59 and stops.
    for (int i = 0, n = 0; i < candidates.size(); ++n) {
        SCOPED_TRACE(n);
        Document d = SupplierInvoice::fresh(libres(), 1, today);
        SupplierInvoice::takeSupplier(d, supplier, 0);
        d.header["numfact"] = QStringLiteral("F-%1").arg(n);
        // Drawn independently of the notes' own rates, so summing the notes' VAT would not in
        // general give the invoice's VAT.
        d.header["iv"] = dice.vat();
        qint64 subtotal = 0, discount = 0;
        for (qint64 k = 1 + dice.below(4); k > 0 && i < candidates.size(); --k, ++i) {
            SupplierInvoice::attach(d, candidates[i]);
            subtotal += candidates[i].value("subtotal").toLongLong();
            discount += candidates[i].value("descuento").toLongLong();
        }
        const qint64 code = SupplierInvoice::save(db(), d);
        const Row h = first(db(), "SELECT * FROM facturap WHERE cod_fac = :c", {{"c", code}});
        expectAddsUp(h, "descuento");
        EXPECT_EQ(h.value("subtotal").toLongLong(), subtotal);
        EXPECT_EQ(h.value("descuento").toLongLong(), discount);
        expectPrinted(body(SupplierInvoicePrint::invoice(db(), libres(), code)), h,
                      {"subtotal", "descuento", "base", "iva", "total"});
    }
}
