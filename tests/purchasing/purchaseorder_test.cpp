/*
 * Tests the purchase order rules directly on the database, without a screen: defaults, totals,
 * refusals, numbering, arrival into stock, deletion, invoicing, part selection and search. The
 * fixture builds documents in memory and hands them to save, which also brings the passed document
 * up to date, so several tests save the same one again. For commands that must be refused, a text
 * snapshot of the tables is compared before and after. The last test runs two child processes
 * against one data folder to check that an arrival counts once even when two workstations save it.
 */
#include "core/document/documentstore.h"
#include "core/globals.h"
#include "purchasing/purchaseorder.h"
#include "purchasing/purchaseorderviews.h"
#include "support/childprocess.h"
#include "support/fixture.h"

using namespace velmor;
using velmor::test::DataFolderTest;

namespace {

// Reads any single whole number, so it also serves for sums and for plain columns.
qint64 count(QSqlDatabase db, const QString& sql, const QVariantMap& p = {}) {
    return scalar(db, sql, p).toLongLong();
}

qint64 stockOf(QSqlDatabase db, qint64 product) {
    return count(db, "SELECT actual FROM producto WHERE cod_producto = :p", {{"p", product}});
}

// Everything an order command may touch, to compare before and after a refused one.
QString snapshot(QSqlDatabase db) {
    QString out;
    for (const char* t :
         {"pedido", "conceptosp", "facturap", "facturaap", "numeracion", "producto"})
        for (const Row& r : rows(db, QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(t))) {
            // Each row is written out with its column names, and the rows are sorted by their
            // first column, so equal contents give equal text. The numbering table is included, so
            // a refused command that used up a number would be noticed as well.
            QStringList f;
            for (auto it = r.begin(); it != r.end(); ++it)
                f << it.key() + "=" + it.value().toString();
            out += QString(t) + ":" + f.join(",") + "\n";
        }
    return out;
}

Line line(qint64 precio, qint64 cantidad, qint64 descuento, qint64 codprod = 0,
          bool active = true) {
    // Prices are in cents and the discount in hundredths of a percent: 1000 and 1000 mean 10,00
    // and 10 %. The line starts as a generic one, and a codprod other than 0 ties it to a product.
    // An inactive line is a struck one.
    Line l = PurchaseOrder::generic();
    l.fields["precio"] = precio;
    l.fields["cantidad"] = cantidad;
    l.fields["descuento"] = descuento;
    l.fields["codprod"] = codprod;
    l.active = active;
    return l;
}

// A fixed date, so the expected years and date texts do not depend on the day the tests run.
const QDate today(2026, 3, 4);

} // namespace

class PurchaseOrderTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        run(libres(), "UPDATE empresa SET iva = 1600");
        insertRow(db(), "proveedor",
                  {{"co_proveedor", 3},
                   {"nombre", "RECAMBIOS SUR"},
                   {"nif", "B1234567"},
                   {"telefono1", "955000000"},
                   {"fpago", "TRANSFERENCIA"}});
        insertRow(db(), "modelo", {{"cod_modelo", 7}, {"marca", "SEAT"}, {"modelo", "IBIZA"}});
    }
    void product(qint64 code, qint64 actual, qint64 maxima, bool managed) {
        insertRow(db(), "producto",
                  {{"cod_producto", code},
                   {"cod_fisico", "F" + QString::number(code)},
                   {"venta", "FILTRO"},
                   {"cod_mod", 7},
                   {"costo1", 1000},
                   {"actual", actual},
                   {"maxima", maxima},
                   {"existn", managed ? 0 : 1}});
    }
    // Has a supplier but no lines, so it cannot be saved until the test adds some.
    Document fresh(QDate date = today) {
        Document d = PurchaseOrder::fresh(libres(), 1, date);
        d.header["cod_pro"] = 3;
        return d;
    }
    // A pending order of 10 × 3 (product 1) and 5,50 × 2 without product, stored.
    qint64 stored(const QString& llegado = "N") {
        // Also inserts product 1 with 4 in stock, so a test that calls this does not add that
        // product itself. With llegado "A" the save raises the stock to 7 at once.
        product(1, 4, 0, true);
        Document d = fresh();
        d.header["albaran"] = 77;
        d.header["llegado"] = llegado;
        d.of(PurchaseOrder::parts) << line(1000, 3, 0, 1) << line(550, 2, 0);
        return PurchaseOrder::save(db(), d).code;
    }
};

TEST_F(PurchaseOrderTest, NewOrderCarriesItsDefaultsAndTheCompanyVat) {
    const Document d = PurchaseOrder::fresh(libres(), 4, today);
    EXPECT_EQ(d.header.value("cod_usu").toLongLong(), 4);
    EXPECT_EQ(d.header.value("fecha").toString(), "2026-03-04");
    EXPECT_EQ(d.header.value("llegado").toString(), "N");
    EXPECT_EQ(d.header.value("estado").toString(), "N");
    // The text "0" marks an order that has not been invoiced yet.
    EXPECT_EQ(d.header.value("codfact").toString(), "0");
    EXPECT_EQ(d.header.value("fpago").toString(), "CONTADO");
    EXPECT_EQ(d.header.value("albaran").toLongLong(), 0);
    // The rate is copied from the company into the order's header when the order is created.
    EXPECT_EQ(d.header.value("iv").toLongLong(), 1600);
}

TEST_F(PurchaseOrderTest, TotalsOfTheActiveLinesWithTheDiscountAsAnAmount) {
    Document d = fresh();
    d.of(PurchaseOrder::parts) << line(1000, 3, 1000) << line(550, 2, 0)
                               << line(999, 0, 0)             // quantity 0: worth nothing
                               << line(5000, 1, 0, 0, false); // struck
    // Worked through: 3 × 1000 + 2 × 550 = 4100. The 10 % on the first line is 300, which leaves
    // 3800, and 16 % of that is 608, so the total is 4408.
    const Row t = PurchaseOrder::totalsFields(PurchaseOrder::totals(d));
    EXPECT_EQ(t.value("subtotal").toLongLong(), 4100);
    EXPECT_EQ(t.value("descuento").toLongLong(), 300);
    EXPECT_EQ(t.value("base").toLongLong(), 3800);
    EXPECT_EQ(t.value("iva").toLongLong(), 608);
    EXPECT_EQ(t.value("total").toLongLong(), 4408);

    // Stored as computed, each line with its own amount.
    const qint64 code = PurchaseOrder::save(db(), d).code;
    const Row h = first(db(), "SELECT * FROM pedido WHERE cod_pedido = :c", {{"c", code}});
    // Compares each computed field with the column of the same name, so the stored header cannot
    // drift from what totals() returns.
    for (auto it = t.begin(); it != t.end(); ++it)
        EXPECT_EQ(h.value(it.key()).toLongLong(), it.value().toLongLong())
            << it.key().toStdString();
    // A line's amount is net of its discount: 3000 − 300 = 2700. After the save the struck line
    // has left the document, and the line with quantity 0 is still at index 2.
    EXPECT_EQ(d.of(PurchaseOrder::parts)[0].value("pretotal").toLongLong(), 2700);
    EXPECT_EQ(d.of(PurchaseOrder::parts)[2].value("pretotal").toLongLong(), 0);
}

TEST_F(PurchaseOrderTest, RefusalsInOrderStoreNothing) {
    struct Case {
        const char* name;
        qint64 supplier;
        QVector<Line> lines;
        const char* text;
    };
    // The order without a supplier does have a valid line, so the supplier alone causes its
    // refusal. Struck lines and generic lines at cost 0 count as no lines at all.
    const QVector<Case> cases = {
        {"no supplier", 0, {line(1000, 1, 0)}, PurchaseOrder::noSupplierText},
        {"no lines", 3, {}, PurchaseOrder::noPartsText},
        {"every line struck", 3, {line(1000, 1, 0, 0, false)}, PurchaseOrder::noPartsText},
        {"generic lines at cost 0", 3, {PurchaseOrder::generic()}, PurchaseOrder::noPartsText},
    };
    const QString before = snapshot(db());
    for (const Case& c : cases) {
        Document d = fresh();
        d.header["cod_pro"] = c.supplier;
        d.of(PurchaseOrder::parts) = c.lines;
        // refusal() only reports the reason, with its text for the user; save() applies the same
        // rules itself and throws, so a caller that skips the check still stores nothing.
        const auto r = PurchaseOrder::refusal(d);
        ASSERT_TRUE(r) << c.name;
        EXPECT_EQ(r->text, QString::fromUtf8(c.text)) << c.name;
        EXPECT_THROW(PurchaseOrder::save(db(), d), StoreError) << c.name;
    }
    EXPECT_EQ(snapshot(db()), before);
}

TEST_F(PurchaseOrderTest, SaveNumbersLinesPurgesStruckOnesAndKeepsGenericTexts) {
    Document d = fresh();
    Line g = line(250, 1, 0);
    g.fields["venta"] = "JUNTA TAPA";
    d.of(PurchaseOrder::parts) << g << line(100, 1, 0, 0, false);
    EXPECT_EQ(PurchaseOrder::save(db(), d).code, 1);
    // The struck line was written with the number, then purged.
    EXPECT_EQ(count(db(), "SELECT count(*) FROM conceptosp WHERE codpedido = 1 AND deleted = 1"),
              1);
    // The struck line stays in the table marked as deleted, while the document in memory drops it.
    // The generic line keeps the text typed into venta, and its other texts keep their defaults.
    ASSERT_EQ(d.of(PurchaseOrder::parts).size(), 1);
    const Row l = d.of(PurchaseOrder::parts)[0].fields;
    EXPECT_EQ(l.value("venta").toString(), "JUNTA TAPA");
    EXPECT_EQ(l.value("tipo").toString(), "GENERAL");
    EXPECT_EQ(l.value("año").toString(), "9999");
    EXPECT_EQ(l.value("fisico").toString(), "000000000000000");

    // A deleted order keeps its number from being given again.
    PurchaseOrder::remove(db(), 1);
    // Order 1 is only marked as deleted, so the next order gets number 2.
    Document e = fresh();
    e.of(PurchaseOrder::parts) << line(100, 1, 0);
    EXPECT_EQ(PurchaseOrder::save(db(), e).code, 2);
}

TEST_F(PurchaseOrderTest, ArrivalAddsEachStockManagedLineOnce) {
    product(1, 4, 0, true);  // stock-managed
    product(2, 6, 0, false); // not stock-managed, its code kept as from a scan
    product(3, 8, 0, true);  // on a struck line
    Document d = fresh();
    d.header["llegado"] = "A";
    // Of the four lines only the first moves stock, 4 to 7. The second has a product whose stock
    // is not managed, the third is struck and the last has no product.
    d.of(PurchaseOrder::parts) << line(1000, 3, 0, 1) << line(1000, 5, 0, 2)
                               << line(1000, 2, 0, 3, false) << line(300, 9, 0, 0);
    const PurchaseOrder::Saved s = PurchaseOrder::save(db(), d);
    EXPECT_TRUE(s.arrived);
    EXPECT_TRUE(s.stockMoved);
    EXPECT_EQ(stockOf(db(), 1), 7);
    EXPECT_EQ(stockOf(db(), 2), 6);
    EXPECT_EQ(stockOf(db(), 3), 8);
    EXPECT_TRUE(PurchaseOrder::received(d));

    // A later save (the delivery-note number typed) never adds it again.
    d.header["albaran"] = 55;
    // The first save left the document marked as received, so this one is not a change from
    // pending to received and adds nothing.
    const PurchaseOrder::Saved again = PurchaseOrder::save(db(), d);
    EXPECT_FALSE(again.arrived);
    EXPECT_EQ(stockOf(db(), 1), 7);
    EXPECT_EQ(count(db(), "SELECT albaran FROM pedido WHERE cod_pedido = 1"), 55);
}

TEST_F(PurchaseOrderTest, PendingSavesMoveNothingAndTheArrivalOfAStoredOrderMovesOnce) {
    const qint64 code = stored();
    EXPECT_EQ(stockOf(db(), 1), 4);
    // Toggled to received and back before the save: nothing.
    Document d = PurchaseOrder::load(db(), code);
    // Only the value present at the save counts; what the field held in between leaves no trace.
    d.header["llegado"] = "A";
    d.header["llegado"] = "N";
    EXPECT_FALSE(PurchaseOrder::save(db(), d).arrived);
    EXPECT_EQ(stockOf(db(), 1), 4);

    // An order with only lines that move no stock arrives without moving any.
    Document only = fresh();
    only.header["llegado"] = "A";
    only.of(PurchaseOrder::parts) << line(100, 1, 0);
    const auto s = PurchaseOrder::save(db(), only);
    // Arrival and stock movement are reported separately: the order was received, but its one line
    // has no product, so there was nothing to add.
    EXPECT_TRUE(s.arrived);
    EXPECT_FALSE(s.stockMoved);

    // The same document is used again after its pending save, and the change to received now adds
    // the 3 units once, 4 to 7.
    d.header["llegado"] = "A";
    EXPECT_TRUE(PurchaseOrder::save(db(), d).stockMoved);
    EXPECT_EQ(stockOf(db(), 1), 7);
}

TEST_F(PurchaseOrderTest, AStaleCopyOfAnOrderReceivedElsewhereIsNotSaved) {
    const qint64 code = stored();
    // Both copies are read while the order is pending, as on two workstations. Saving the first
    // makes the second out of date.
    Document stale = PurchaseOrder::load(db(), code);
    Document here = PurchaseOrder::load(db(), code);
    here.header["llegado"] = "A";
    PurchaseOrder::save(db(), here);
    ASSERT_EQ(stockOf(db(), 1), 7);

    stale.header["llegado"] = "A";
    stale.header["albaran"] = 99;
    // The stale copy differs in a quantity and a struck line as well as in its header, so the
    // snapshot would reveal a partial save.
    stale.of(PurchaseOrder::parts)[0].fields["cantidad"] = 50;
    stale.of(PurchaseOrder::parts)[1].active = false;
    const QString before = snapshot(db());
    EXPECT_THROW(PurchaseOrder::save(db(), stale), StaleCopyError);
    EXPECT_EQ(snapshot(db()), before);

    // Read as received, it changes its delivery-note number alone.
    here.header["albaran"] = 99;
    // This change is dropped without an error. The stored quantities still add up to 3 + 2 = 5,
    // since the lines and the stock of a received order have to stay in step.
    here.of(PurchaseOrder::parts)[0].fields["cantidad"] = 50;
    EXPECT_FALSE(PurchaseOrder::save(db(), here).arrived);
    EXPECT_EQ(stockOf(db(), 1), 7);
    EXPECT_EQ(count(db(), "SELECT albaran FROM pedido WHERE cod_pedido = :c", {{"c", code}}), 99);
    EXPECT_EQ(count(db(), "SELECT sum(cantidad) FROM conceptosp WHERE deleted = 0"), 5);
}

TEST_F(PurchaseOrderTest, AnOrderInvoicedElsewhereIsNotSaved) {
    const qint64 code = stored();
    Document stale = PurchaseOrder::load(db(), code);
    PurchaseOrder::invoice(db(), code, "F-1", today);
    const QString before = snapshot(db());
    stale.header["mensaje"] = "CAMBIO";
    try {
        PurchaseOrder::save(db(), stale);
        ADD_FAILURE() << "saved";
    } catch (const StoreError& e) {
        // The expected text is taken from a StaleCopyError built here, so the check covers both
        // the reason and the way that error words it.
        EXPECT_EQ(e.message(), StaleCopyError(PurchaseOrder::invoicedElsewhereText).message());
    }
    EXPECT_EQ(snapshot(db()), before);
}

TEST_F(PurchaseOrderTest, DeletingTakesTheFullQuantitiesOfAReceivedOrderBack) {
    const qint64 pending = stored();
    // The result tells whether stock was taken back. A pending order had added none, so it is
    // false and the stock stays at 4.
    EXPECT_FALSE(PurchaseOrder::remove(db(), pending));
    EXPECT_EQ(stockOf(db(), 1), 4);

    Document d = fresh();
    d.header["llegado"] = "A";
    d.of(PurchaseOrder::parts) << line(1000, 3, 0, 1);
    const qint64 code = PurchaseOrder::save(db(), d).code;
    ASSERT_EQ(stockOf(db(), 1), 7);
    // With only 1 unit left, the full 3 of the order are still taken away: 1 − 3 = −2. Limiting
    // the result to 0 would lose track of the units already sold.
    run(db(), "UPDATE producto SET actual = 1 WHERE cod_producto = 1"); // sold meanwhile
    EXPECT_TRUE(PurchaseOrder::remove(db(), code));
    EXPECT_EQ(stockOf(db(), 1), -2); // no lower bound
    EXPECT_EQ(count(db(), "SELECT count(*) FROM pedido WHERE deleted = 0"), 0);
    EXPECT_EQ(count(db(), "SELECT count(*) FROM conceptosp WHERE deleted = 0"), 0);

    // Gone already, or invoiced: refused, nothing moves.
    EXPECT_THROW(PurchaseOrder::remove(db(), code), StoreError);
    EXPECT_EQ(stockOf(db(), 1), -2);
}

TEST_F(PurchaseOrderTest, AnInvoicedOrderIsNotDeleted) {
    const qint64 code = stored("A");
    PurchaseOrder::invoice(db(), code, "F-1", today);
    // Taken after the invoice, so it covers the order, its invoice and the stock, all of which the
    // refused deletion must leave alone.
    const QString before = snapshot(db());
    EXPECT_THROW(PurchaseOrder::remove(db(), code), StoreError);
    EXPECT_EQ(snapshot(db()), before);
}

TEST_F(PurchaseOrderTest, InvoicingAloneWritesInvoiceLinkAndMarksInOneStep) {
    const qint64 code = stored();
    // Values that differ from the defaults, so the checks below show that the invoice took its
    // message, payment method and user from the order.
    run(db(), "UPDATE pedido SET mensaje = 'URGENTE', fpago = 'TRANSFERENCIA', cod_usu = 2");
    const PurchaseOrder::Invoiced inv =
        PurchaseOrder::invoice(db(), code, " f-2026/1 ", QDate(2026, 5, 6));
    // The number was given in lower case with blanks around it and is stored trimmed and in
    // capitals; the value returned here is the invoice's own key, not that number.
    EXPECT_EQ(inv.invoice, 1);
    EXPECT_TRUE(inv.stockMoved);
    // The order was still pending, so invoicing it also receives it and adds its 3 units to the 4.
    EXPECT_EQ(stockOf(db(), 1), 7);

    const Row f = first(db(), "SELECT * FROM facturap WHERE cod_fac = 1");
    const Row o = first(db(), "SELECT * FROM pedido WHERE cod_pedido = :c", {{"c", code}});
    EXPECT_EQ(f.value("numfact").toString(), "F-2026/1");
    EXPECT_EQ(f.value("fecha").toString(), "2026-05-06");
    EXPECT_EQ(f.value("estado").toString(), "PENDIENTE");
    EXPECT_EQ(f.value("observ").toString(), "URGENTE");
    EXPECT_EQ(f.value("fpago").toString(), "TRANSFERENCIA");
    EXPECT_EQ(f.value("codprov").toLongLong(), 3);
    EXPECT_EQ(f.value("codusu").toLongLong(), 2);
    EXPECT_EQ(f.value("pagado").toLongLong(), 0);
    // The amounts must match the order's exactly: the invoice copies them and does not work them
    // out again.
    for (const char* c : {"subtotal", "descuento", "base", "iv", "iva", "total"})
        EXPECT_EQ(f.value(c), o.value(c)) << c;
    const Row l = first(db(), "SELECT * FROM facturaap WHERE codfa = 1");
    EXPECT_EQ(l.value("codped").toLongLong(), code);
    EXPECT_EQ(l.value("albaran").toLongLong(), 77);
    EXPECT_EQ(l.value("fecha").toString(), o.value("fecha").toString());
    EXPECT_EQ(l.value("des"), o.value("descuento"));
    EXPECT_EQ(l.value("borrar").toInt(), 1);
    // The order carries the link from its side: its closed state, the arrival mark, and the
    // invoice's number and date.
    EXPECT_EQ(o.value("estado").toString(), "C");
    EXPECT_EQ(o.value("llegado").toString(), "A");
    EXPECT_EQ(o.value("codfact").toString(), "F-2026/1");
    EXPECT_EQ(o.value("fechfact").toString(), "2026-05-06");

    // A received order invoiced: the next key, no stock; the same number again is allowed.
    const qint64 second = [&] {
        Document d = fresh();
        d.header["albaran"] = 8;
        d.header["llegado"] = "A";
        d.of(PurchaseOrder::parts) << line(1000, 2, 0, 1);
        return PurchaseOrder::save(db(), d).code;
    }();
    // The 2 units came in when this order was saved as received, 7 to 9, so invoicing it must
    // leave the stock alone.
    ASSERT_EQ(stockOf(db(), 1), 9);
    const auto inv2 = PurchaseOrder::invoice(db(), second, "F-2026/1", today);
    EXPECT_EQ(inv2.invoice, 2);
    EXPECT_FALSE(inv2.stockMoved);
    EXPECT_EQ(stockOf(db(), 1), 9);
}

TEST_F(PurchaseOrderTest, InvoicingRefusalsWriteNothing) {
    const qint64 code = stored();
    // An order without a delivery-note number cannot be invoiced, so this takes away the 77 that
    // stored() gave it.
    run(db(), "UPDATE pedido SET albaran = 0");
    const QString before = snapshot(db());
    try {
        PurchaseOrder::invoice(db(), code, "F-1", today);
        ADD_FAILURE() << "invoiced";
    } catch (const StoreError& e) {
        EXPECT_EQ(e.message(), QString::fromUtf8(PurchaseOrder::noNoteText));
    }
    // A number made up of blanks is refused like a missing one.
    EXPECT_THROW(PurchaseOrder::invoice(db(), code, "  ", today), StoreError);
    EXPECT_EQ(snapshot(db()), before);
    run(db(), "UPDATE pedido SET albaran = 5");
    PurchaseOrder::invoice(db(), code, "F-1", today);
    // A second invoice for the same order is refused even under a new number; the snapshot shows
    // that the first one and its link are unchanged.
    const QString invoiced = snapshot(db());
    EXPECT_THROW(PurchaseOrder::invoice(db(), code, "F-2", today), StoreError);
    EXPECT_EQ(snapshot(db()), invoiced);
}

TEST_F(PurchaseOrderTest, PartsPickerAndScanBoxRules) {
    struct Case {
        const char* name;
        qint64 actual, maxima;
        bool managed;
        bool picked;          // the picker adds it
        qint64 pickedProduct; // with this product code
    };
    // The picker turns a part away once its stock reaches its maximum; 4 of 5 passes, while 5 of 5
    // and 9 of 5 do not. A maximum of 0 sets no limit, and a part whose stock is not managed is
    // accepted regardless, but with code 0.
    const QVector<Case> cases = {
        {"below its maximum", 4, 5, true, true, 10},
        {"at its maximum", 5, 5, true, false, 0},
        {"above its maximum", 9, 5, true, false, 0},
        {"no maximum", 900, 0, true, true, 10},
        {"not stock-managed, at its maximum", 5, 5, false, true, 0},
    };
    for (const Case& c : cases) {
        // Each case uses product 10 again, so the one before has to go first.
        run(db(), "DELETE FROM producto");
        product(10, c.actual, c.maxima, c.managed);
        const Row p = PurchaseOrderViews::product(db(), 10);
        const auto picked = PurchaseOrder::pickedPart(p);
        EXPECT_EQ(bool(picked), c.picked) << c.name;
        if (picked) {
            EXPECT_EQ(picked->value("codprod").toLongLong(), c.pickedProduct) << c.name;
        }
        // The scan box takes every part with its own code.
        const auto scanned = PurchaseOrder::scannedPart(p);
        // The same part may be refused by the picker and still be taken here, since scanning
        // ignores the maximum. The line starts with quantity 1, so its amount equals its price of
        // 1000.
        ASSERT_TRUE(scanned) << c.name;
        EXPECT_EQ(scanned->value("codprod").toLongLong(), 10) << c.name;
        EXPECT_EQ(scanned->value("precio").toLongLong(), 1000) << c.name;
        EXPECT_EQ(scanned->value("pretotal").toLongLong(), 1000) << c.name;
        EXPECT_EQ(scanned->value("marca").toString(), "SEAT") << c.name;
        EXPECT_EQ(scanned->value("cantidad").toLongLong(), 1) << c.name;
    }
    // A product that does not exist gives no line, which is how the caller can tell that the code
    // is unknown.
    EXPECT_FALSE(PurchaseOrder::scannedPart(PurchaseOrderViews::product(db(), 404)));
}

TEST_F(PurchaseOrderTest, SearchByStateAndKeyWithinTheWorkingYear) {
    const qint64 a = stored("A");
    Document n = fresh();
    n.of(PurchaseOrder::parts) << line(100, 1, 0);
    const qint64 p = PurchaseOrder::save(db(), n).code;
    // Dated on the day before the working year begins, so it must be missing from each result
    // below.
    Document old = fresh(QDate(2025, 12, 31));
    old.of(PurchaseOrder::parts) << line(100, 1, 0);
    PurchaseOrder::save(db(), old);
    using K = PurchaseOrderViews::Key;
    auto codes = [&](const QString& state, K key, const QString& text) {
        QList<qint64> out;
        for (const Row& r : PurchaseOrderViews::search(db(), 2026, state, key, text))
            out << r.value("cod_pedido").toLongLong();
        return out;
    };
    // "%%" stands for every state, and a blank text with the name key lists them all.
    EXPECT_EQ(codes("%%", K::Nombre, ""), (QList<qint64>{a, p}));
    EXPECT_EQ(codes("A", K::Nombre, ""), (QList<qint64>{a}));
    EXPECT_EQ(codes("N", K::Nombre, " "), (QList<qint64>{p}));
    EXPECT_EQ(codes(" ", K::Nombre, ""), (QList<qint64>{}));
    // The supplier is stored in capitals and the search does not ignore case, so lower-case text
    // finds nothing.
    EXPECT_EQ(codes("%%", K::Nombre, "recambios"), (QList<qint64>{}));
    EXPECT_EQ(codes("%%", K::Nif, "B12"), (QList<qint64>{a, p}));
    EXPECT_EQ(codes("%%", K::Telefono, "955"), (QList<qint64>{a, p}));
    EXPECT_EQ(codes("%%", K::Albaran, "77"), (QList<qint64>{a}));
    // The second order has delivery-note number 0, but 0 means no note, so searching for it finds
    // nothing. A number that is not numeric and an empty date likewise give an empty list, not the
    // whole year.
    EXPECT_EQ(codes("%%", K::Albaran, "0"), (QList<qint64>{}));
    EXPECT_EQ(codes("%%", K::Numero, QString::number(p)), (QList<qint64>{p}));
    EXPECT_EQ(codes("%%", K::Numero, "X"), (QList<qint64>{}));
    EXPECT_EQ(codes("%%", K::Fecha, "04/03/2026"), (QList<qint64>{a, p}));
    EXPECT_EQ(codes("%%", K::Fecha, ""), (QList<qint64>{}));
    const Rows one = PurchaseOrderViews::one(db(), 2026, "%%", a);
    ASSERT_EQ(one.size(), 1);
    EXPECT_EQ(one[0].value("nombre").toString(), "RECAMBIOS SUR");
}

TEST_F(PurchaseOrderTest, PrintLayoutFollowsTheDeliveryNoteNumber) {
    Document d = fresh();
    // The layout depends on the delivery-note number alone; the arrival mark does not turn the
    // order into a note.
    d.header["llegado"] = "A"; // received without its number: still an order
    EXPECT_EQ(PurchaseOrder::layout(d), "lpedido");
    d.header["albaran"] = 12;
    EXPECT_EQ(PurchaseOrder::layout(d), "lpedidoa");
}

namespace {

// Another workstation saving order 1 as received: loads it, marks it and saves it.
const bool receiveRegistered = velmor::test::registerChildTask("recibir", [](const QStringList& a) {
    try {
        // The first argument is the data folder handed over by the test, so each child opens its
        // own connection to the same database.
        auto s = Store::open(a.value(0), 30000);
        Document d = PurchaseOrder::load(s->db(), 1);
        d.header["llegado"] = "A";
        PurchaseOrder::save(s->db(), d);
    } catch (const StoreError& e) {
        // The refusal goes out as text because the parent process can see only the exit code and
        // the output.
        fprintf(stderr, "%s\n", e.message().toUtf8().constData());
        return 1;
    }
    return 0;
});

} // namespace

TEST_F(PurchaseOrderTest, TwoWorkstationsSavingTheSameOrderAsReceivedAddItsStockOnce) {
    ASSERT_TRUE(receiveRegistered);
    // The child task loads order 1 by its fixed number, so the stored order must have received
    // exactly that one.
    ASSERT_EQ(stored(), 1);
    // A workstation that read it pending after the other received it is refused.
    const auto results = velmor::test::runChildren("recibir", {dir.path()}, 2);
    int saved = 0;
    for (const auto& r : results) {
        if (r.exitCode == 0)
            ++saved;
        else
            EXPECT_TRUE(r.output.contains(PurchaseOrder::receivedElsewhereText))
                << r.output.toStdString();
    }
    // One or two saves may succeed, but the stock must be 4 + 3 = 7 in both cases.
    EXPECT_GE(saved, 1);
    EXPECT_EQ(stockOf(db(), 1), 7);
    EXPECT_EQ(count(db(), "SELECT llegado = 'A' FROM pedido WHERE cod_pedido = 1"), 1);
}
