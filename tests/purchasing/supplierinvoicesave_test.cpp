#include "core/globals.h"
#include "purchasing/purchaseorder.h"
#include "purchasing/supplierinvoice.h"
#include "purchasing/supplierpayments.h"
#include "support/fixture.h"

using namespace velmor;
using velmor::test::DataFolderTest;

namespace {

Row order(QSqlDatabase db, qint64 code) {
    return first(db, "SELECT * FROM pedido WHERE cod_pedido = :c", {{"c", code}});
}

qint64 stockOf(QSqlDatabase db, qint64 product) {
    return scalar(db, "SELECT actual FROM producto WHERE cod_producto = :p", {{"p", product}})
        .toLongLong();
}

// Everything the save of a supplier invoice may touch, to compare before and after.
QString snapshot(QSqlDatabase db) {
    QString out;
    for (const char* t : {"facturap", "facturaap", "pagop", "pedido", "producto"})
        for (const Row& r : rows(db, QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(t))) {
            QStringList f;
            for (auto it = r.begin(); it != r.end(); ++it)
                f << it.key() + "=" + it.value().toString();
            out += QString(t) + ":" + f.join(",") + "\n";
        }
    return out;
}

const QDate today(2026, 3, 4);

} // namespace

// The save of a supplier invoice with what it does to its orders: the invoicing marks, the
// arrival of the orders not received yet with their stock, and all of it or nothing.
class SupplierInvoiceSaveTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        G().setNum("EJER", 2026);
        run(libres(), "UPDATE empresa SET iva = 2100");
        for (qint64 s : {3, 4})
            insertRow(db(), "proveedor",
                      {{"co_proveedor", s},
                       {"nombre", s == 3 ? "RECAMBIOS SUR" : "PINTURAS NORTE"},
                       {"nif", QString("B000000%1").arg(s)},
                       {"fpago", "CONTADO"}});
        product(1, 4, true);
        product(2, 10, false); // not stock-managed
    }
    void product(qint64 code, qint64 actual, bool managed) {
        insertRow(db(), "producto",
                  {{"cod_producto", code},
                   {"venta", "FILTRO"},
                   {"costo1", 1000},
                   {"actual", actual},
                   {"existn", managed ? 0 : 1}});
    }
    // A delivery note of supplier 3 (note number 500 + code), pending unless `llegado` "A":
    // 3 × product 1, 2 × product 2 and 5 of a line without product.
    qint64 note(const QDate& date = today, const QString& llegado = "N", qint64 supplier = 3) {
        Document d = PurchaseOrder::fresh(libres(), 1, date);
        d.header["cod_pro"] = supplier;
        d.header["llegado"] = llegado;
        auto line = [](qint64 product, qint64 cantidad) {
            Line l = PurchaseOrder::generic();
            l.fields["precio"] = 1000;
            l.fields["cantidad"] = cantidad;
            l.fields["codprod"] = product;
            return l;
        };
        d.of(PurchaseOrder::parts) << line(1, 3) << line(2, 2) << line(0, 5);
        const qint64 code = PurchaseOrder::save(db(), d).code;
        run(db(), "UPDATE pedido SET albaran = :a WHERE cod_pedido = :c",
            {{"a", 500 + code}, {"c", code}});
        return code;
    }
    Row supplierRow(qint64 code) {
        return first(db(), "SELECT * FROM proveedor WHERE co_proveedor = :c", {{"c", code}});
    }
    // A new invoice of supplier 3 with these orders attached.
    Document invoice(const QList<qint64>& orders, const QString& number = "F-9") {
        Document d = SupplierInvoice::fresh(libres(), 1, today);
        SupplierInvoice::takeSupplier(d, supplierRow(3), 0);
        d.header["numfact"] = number;
        for (qint64 o : orders)
            for (const Row& c : SupplierInvoice::candidates(db(), 3, {}))
                if (c.value("cod_pedido").toLongLong() == o) {
                    EXPECT_TRUE(SupplierInvoice::attach(d, c));
                }
        return d;
    }
    int save(Document& d) {
        SupplierInvoice::Arrivals a;
        SupplierInvoice::save(db(), d, &a);
        return a.orders;
    }
};

TEST_F(SupplierInvoiceSaveTest, IncludedOrdersArriveOnceWithTheirStock) {
    const qint64 pending = note();
    const qint64 received = note(today, "A");
    ASSERT_EQ(stockOf(db(), 1), 7); // the received one added its 3 when it was saved
    Document d = invoice({pending, received});

    SupplierInvoice::Arrivals a;
    SupplierInvoice::save(db(), d, &a);
    EXPECT_EQ(a.orders, 1);
    EXPECT_TRUE(a.stockMoved);
    EXPECT_EQ(order(db(), pending).value("llegado").toString(), "A");
    EXPECT_EQ(stockOf(db(), 1), 10);
    EXPECT_EQ(stockOf(db(), 2), 10); // not stock-managed
    for (qint64 o : {pending, received}) {
        EXPECT_EQ(order(db(), o).value("estado").toString(), "C");
        EXPECT_EQ(order(db(), o).value("codfact").toString(), "F-9");
        EXPECT_EQ(order(db(), o).value("fechfact").toString(), "2026-03-04");
    }

    // Saved again: nothing arrives, nothing moves.
    d.header["observ"] = "REVISADA";
    EXPECT_EQ(save(d), 0);
    EXPECT_EQ(stockOf(db(), 1), 10);
}

TEST_F(SupplierInvoiceSaveTest, AnOrderOfAnotherYearArrivesAllTheSame) {
    const qint64 old = note(QDate(2025, 12, 30));
    Document d = invoice({old});
    EXPECT_EQ(save(d), 1);
    EXPECT_EQ(order(db(), old).value("llegado").toString(), "A");
    EXPECT_EQ(stockOf(db(), 1), 7);
}

TEST_F(SupplierInvoiceSaveTest, AReleasedOrderStaysReceivedWithItsStock) {
    const qint64 a = note(), b = note();
    Document d = invoice({a, b});
    EXPECT_EQ(save(d), 2);
    ASSERT_EQ(stockOf(db(), 1), 10);

    SupplierInvoice::toggle(d, 1); // struck
    EXPECT_EQ(save(d), 0);
    const Row r = order(db(), b);
    EXPECT_EQ(r.value("estado").toString(), "N");
    EXPECT_EQ(r.value("codfact").toString(), "0");
    EXPECT_EQ(r.value("fechfact").toString(), "");
    EXPECT_EQ(r.value("llegado").toString(), "A");
    EXPECT_EQ(stockOf(db(), 1), 10);

    // Attached to another invoice later: its stock is not added again.
    Document other = invoice({b}, "F-10");
    EXPECT_EQ(save(other), 0);
    EXPECT_EQ(stockOf(db(), 1), 10);

    // Deleting an invoice releases its orders and never undoes their arrival.
    SupplierInvoice::remove(db(), d.code("cod_fac"));
    EXPECT_EQ(order(db(), a).value("estado").toString(), "N");
    EXPECT_EQ(order(db(), a).value("llegado").toString(), "A");
    EXPECT_EQ(stockOf(db(), 1), 10);
}

TEST_F(SupplierInvoiceSaveTest, ModifyChangeTheSupplierAndCancelLeavesEveryOrderAsSaved) {
    const qint64 a = note(), b = note();
    note(today, "N", 4);
    Document d = invoice({a, b});
    save(d);
    const QString before = snapshot(db());
    Document edited = d; // Modificar: the screen edits a copy
    SupplierInvoice::takeSupplier(edited, supplierRow(4), 3);
    SupplierInvoice::attach(edited, SupplierInvoice::candidates(db(), 4, {})[0]);
    // Cancelar: the copy is dropped and the invoice read again.
    EXPECT_EQ(snapshot(db()), before);
    const Document again = SupplierInvoice::load(db(), d.code("cod_fac"));
    EXPECT_EQ(SupplierInvoice::attached(again).size(), 2);
    for (qint64 o : {a, b})
        EXPECT_EQ(order(db(), o).value("codfact").toString(), "F-9");
}

TEST_F(SupplierInvoiceSaveTest, AnOrderInvoicedElsewhereMeanwhileIsNotSaved) {
    const qint64 a = note(), b = note();
    Document mine = invoice({a, b});
    Document theirs = invoice({b}, "F-OTRA");
    ASSERT_EQ(save(theirs), 1);
    const QString before = snapshot(db());
    try {
        save(mine);
        ADD_FAILURE() << "saved";
    } catch (const StoreError& e) {
        EXPECT_EQ(e.message(), QString("El Albarán %1 ya ha sido facturado en otro puesto: no "
                                       "se ha guardado nada")
                                   .arg(500 + b));
    }
    EXPECT_EQ(snapshot(db()), before);

    // Invoiced alone from the order screen meanwhile, or handed to another supplier.
    const qint64 c = note();
    Document third = invoice({c});
    PurchaseOrder::invoice(db(), c, "SOLA", today);
    EXPECT_THROW(save(third), StoreError);
    const qint64 e = note();
    Document fourth = invoice({e});
    run(db(), "UPDATE pedido SET cod_pro = 4 WHERE cod_pedido = :c", {{"c", e}});
    EXPECT_THROW(save(fourth), StoreError);
}

TEST_F(SupplierInvoiceSaveTest, AnOrderReceivedElsewhereMeanwhileAddsItsStockOnce) {
    const qint64 a = note();
    Document d = invoice({a});
    {
        auto other = second();
        Document o = PurchaseOrder::load(other->db(), a);
        o.header["llegado"] = "A";
        EXPECT_TRUE(PurchaseOrder::save(other->db(), o).arrived);
    }
    ASSERT_EQ(stockOf(db(), 1), 7);
    EXPECT_EQ(save(d), 0);
    EXPECT_EQ(stockOf(db(), 1), 7);
    EXPECT_EQ(order(db(), a).value("estado").toString(), "C");
}

TEST_F(SupplierInvoiceSaveTest, AFailureMidSaveLeavesEverythingAsItWas) {
    const qint64 a = note(), b = note(), c = note();
    Document d = invoice({a, b});
    SupplierPayments::add(d, today);
    save(d);
    ASSERT_EQ(stockOf(db(), 1), 10);
    // Modified: one note struck, another attached (not received yet), a payment struck, and
    // the stock of the arriving order cannot be written.
    SupplierInvoice::toggle(d, 0);
    for (const Row& r : SupplierInvoice::candidates(db(), 3, {}))
        if (r.value("cod_pedido").toLongLong() == c) SupplierInvoice::attach(d, r);
    SupplierPayments::toggle(d, 0);
    d.header["observ"] = "CAMBIADA";
    const QString before = snapshot(db());
    run(db(), "CREATE TEMP TRIGGER fallo BEFORE UPDATE OF actual ON producto "
              "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END");
    EXPECT_THROW(save(d), StoreError);
    EXPECT_EQ(snapshot(db()), before);
    EXPECT_EQ(order(db(), c).value("llegado").toString(), "N");
    EXPECT_EQ(order(db(), a).value("estado").toString(), "C");

    // The same with a new invoice: no key, no link, no mark.
    Document fresh = invoice({c}, "F-11");
    EXPECT_THROW(save(fresh), StoreError);
    EXPECT_EQ(snapshot(db()), before);
    run(db(), "DROP TRIGGER fallo");
    EXPECT_EQ(save(fresh), 1);
    EXPECT_EQ(stockOf(db(), 1), 13);
}
