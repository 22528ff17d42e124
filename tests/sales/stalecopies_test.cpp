// A copy of a document read at one workstation before another workstation brought the stored
// document to a state that forbids what this one then does with its copy: its save, or its
// command, is refused and writes nothing.
#include "core/document/documentstore.h"
#include "core/globals.h"
#include "invoicing/customerinvoice.h"
#include "invoicing/invoicecollections.h"
#include "purchasing/purchaseorder.h"
#include "purchasing/supplierinvoice.h"
#include "purchasing/supplierpayments.h"
#include "sales/estimate.h"
#include "sales/estimateacceptance.h"
#include "sales/noteinvoicing.h"
#include "sales/salesdocument.h"
#include "sales/salesviews.h"
#include "sales/ticketcollection.h"
#include "sales/ticketrefund.h"
#include "support/fixture.h"

#include <functional>

using namespace velmor;
using velmor::test::DataFolderTest;

namespace {

// Given wherever a date is asked for, so results do not hang on the day the test runs.
const QDate today(2026, 3, 4);
constexpr qint64 product = 3;

// Everything a document command may touch.
QString snapshot(QSqlDatabase db) {
    // Taken before and after a refused action and compared as text. The series table is included
    // so that a change to it by a refused save would show; a table missing here could be written
    // unnoticed.
    return velmor::test::tablesText(db, {"presupuesto", "repuestosp", "manoobrap", "albaran",
                                         "repuestosa", "manoobraa", "factura", "facturaa", "pago",
                                         "pedido", "conceptosp", "facturap", "facturaap", "pagop",
                                         "series", "producto"});
}

// Sales lines name the product in codpro, while orderLine below uses codprod; the two are not
// interchangeable.
Line salesPart(qint64 cantidad) {
    Line l;
    l.fields = {{"venta", "FILTRO"}, {"precio", 1250}, {"cantidad", cantidad}, {"codpro", product}};
    return l;
}

Line orderLine(qint64 cantidad) {
    Line l = PurchaseOrder::generic();
    l.fields["precio"] = 800;
    l.fields["cantidad"] = cantidad;
    l.fields["codprod"] = product;
    return l;
}

// Shared by both workstations: the other one accepts a fresh load, this one its old copy. The
// callback receives the transaction of the save, so the acceptance is written together with the
// estimate, and it takes the code from the saved document.
void accept(QSqlDatabase db, Document& d) {
    d.header["estado"] = "A";
    Estimate::save(db, d, [](WriteTxn& txn, const Document& saved) {
        EstimateAcceptance::write(txn, saved.code("cod_presu"), today);
    });
}

} // namespace

class StaleCopiesTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        G().setNum("EJER", 2026);
        insertRow(db(), "cliente", {{"cod_cliente", 5}, {"nombre", "GARCIA"}, {"serie", "A"}});
        insertRow(db(), "vehiculo",
                  {{"cod_vehiculo", 9}, {"cod_cliente", 5}, {"matricula", "1234ABC"}});
        insertRow(db(), "proveedor", {{"co_proveedor", 3}, {"nombre", "RECAMBIOS SUR"}});
        // With existn 0 the part is stock-managed, so a document that wrongly got through could
        // show in actual, which starts at 10.
        insertRow(db(), "producto", {{"cod_producto", product}, {"actual", 10}, {"existn", 0}});
    }
    qint64 stock() {
        return scalar(db(), "SELECT actual FROM producto WHERE cod_producto = :p", {{"p", product}})
            .toLongLong();
    }

public:
    // The documents this workstation stores first, each with two of the part.
    qint64 estimate() {
        Document d = Estimate::fresh(libres(), 1, QDateTime(today, QTime(10, 15)));
        d.header["codveh"] = 9;
        d.header["cod_cliente"] = 5;
        Line p = Estimate::freePart();
        p.fields["precio"] = 1250;
        p.fields["cantidad"] = 2;
        p.fields["codpro"] = product;
        d.of(Estimate::parts) << p;
        return Estimate::save(db(), d);
    }
    // With the vehicle the document is a note, without it a ticket. That decides which commands
    // the cases apply to it: notes are invoiced, tickets are collected and refunded.
    qint64 salesDocument(bool note) {
        Document d = SalesDocument::fresh(db(), libres(), 1, today);
        if (note) SalesDocument::takeVehicle(d, SalesViews::vehicle(db(), 9));
        d.of(SalesDocument::parts) << salesPart(2);
        return SalesDocument::save(db(), d);
    }
    // Starting point for the refund case: the copy is read with the ticket already collected, so
    // the refund is the only thing it missed.
    qint64 collectedTicket() {
        const qint64 code = salesDocument(false);
        collect(db(), code);
        return code;
    }
    // Static, so the lambdas in the test can call it without capturing the fixture. The total is
    // read back from the store, where it is an integer with two implied decimals (2500 is 25,00),
    // and is passed for both amounts.
    static void collect(QSqlDatabase db, qint64 ticket) {
        const Decimal total = Decimal::fromStored(
            scalar(db, "SELECT total FROM albaran WHERE cod_alb = :c", {{"c", ticket}})
                .toLongLong(),
            2);
        TicketCollection::collect(db, ticket, total, total, today);
    }
    qint64 order() {
        Document d = PurchaseOrder::fresh(libres(), 1, today);
        d.header["cod_pro"] = 3;
        d.header["albaran"] = 501;
        d.of(PurchaseOrder::parts) << orderLine(2);
        // This save returns a result with the code in it, unlike the other saves here, which
        // return the code itself.
        return PurchaseOrder::save(db(), d).code;
    }
    qint64 customerInvoice() {
        const qint64 note = salesDocument(true);
        Document d = CustomerInvoice::fresh(db(), libres(), 1, today);
        CustomerInvoice::takeCustomer(
            d, db(), first(db(), "SELECT * FROM cliente WHERE cod_cliente = 5"), 0);
        // All cases work in one database, so the list could hold other notes of customer 5;
        // attaching by code keeps the invoice to the note stored above.
        for (const Row& c : CustomerInvoice::candidates(db(), 5, {}))
            if (c.value("cod_alb").toLongLong() == note) CustomerInvoice::attach(d, c);
        return CustomerInvoice::save(db(), d);
    }
    qint64 supplierInvoice() {
        const qint64 o = order();
        Document d = SupplierInvoice::fresh(libres(), 1, today);
        SupplierInvoice::takeSupplier(
            d, first(db(), "SELECT * FROM proveedor WHERE co_proveedor = 3"), 0);
        d.header["numfact"] = "F-9";
        for (const Row& c : SupplierInvoice::candidates(db(), 3, {}))
            if (c.value("cod_pedido").toLongLong() == o) SupplierInvoice::attach(d, c);
        return SupplierInvoice::save(db(), d);
    }
};

TEST_F(StaleCopiesTest, WhatAnotherWorkstationDidMeanwhileIsNotUndone) {
    using Db = QSqlDatabase;
    // One row is one conflict, in the order the loop runs it: stored creates the document, a copy
    // is read, elsewhere changes the stored one, and here acts on the copy.
    struct Case {
        const char* name;
        const DocumentKind& kind;
        std::function<qint64(StaleCopiesTest&)> stored;
        // The other workstation, on its own connection to the same files.
        std::function<void(Store& other, qint64 code)> elsewhere;
        // Then this one with the copy it read before.
        std::function<void(Db db, Document& copy)> here;
        QString refusal;
        bool stale = true; // a save refused as a stale copy, shown then as stored
    };
    // These reach the fixture through a StaleCopiesTest reference, which is why the builders are
    // public: the test's own class derives from the fixture and could not call protected members
    // through a reference to the base.
    const auto estimate = [](StaleCopiesTest& t) { return t.estimate(); };
    const auto note = [](StaleCopiesTest& t) { return t.salesDocument(true); };
    const auto ticket = [](StaleCopiesTest& t) { return t.salesDocument(false); };
    const auto collected = [](StaleCopiesTest& t) { return t.collectedTicket(); };
    const auto order = [](StaleCopiesTest& t) { return t.order(); };
    const auto acceptIt = [](Store& o, qint64 code) {
        Document d = Estimate::load(o.db(), code);
        accept(o.db(), d);
    };
    const auto invoiceIt = [](Store& o, qint64 code) {
        NoteInvoicing::invoice(o.db(), code, today);
    };
    const auto collectIt = [](Store& o, qint64 code) { collect(o.db(), code); };
    const auto refundIt = [](Store& o, qint64 code) { TicketRefund::refund(o.db(), code, today); };
    // Passes through both states after the copy was read; the refusal expected for it is that of
    // the refund, not of the collection.
    const auto collectAndRefund = [](Store& o, qint64 code) {
        collect(o.db(), code);
        TicketRefund::refund(o.db(), code, today);
    };
    const auto receiveIt = [](Store& o, qint64 code) {
        Document d = PurchaseOrder::load(o.db(), code);
        d.header["llegado"] = "A";
        PurchaseOrder::save(o.db(), d);
    };
    const auto invoiceOrder = [](Store& o, qint64 code) {
        PurchaseOrder::invoice(o.db(), code, "F-1", today);
    };
    // Both raise and strike alter only the copy in memory until their save. Index 0 exists because
    // the builder stores one part; raise takes its quantity from 2 to 5, strike drops the line
    // altogether.
    const auto raise = [](Db db, Document& d) {
        d.of(SalesDocument::parts)[0].fields["cantidad"] = 5;
        SalesDocument::save(db, d);
    };
    const auto strike = [](Db db, Document& d) {
        d.of(SalesDocument::parts)[0].active = false;
        SalesDocument::save(db, d);
    };
    const Case cases[] = {
        {"an estimate accepted, saved back as not accepted", Estimate::kind(), estimate, acceptIt,
         [](Db db, Document& d) {
             // Only a remark changes, but the copy still holds its old estado, and a save that
             // went through would write that over the acceptance.
             d.header["observacion"] = "CAMBIO";
             Estimate::save(db, d);
         },
         Estimate::acceptedElsewhereText},
        {"an estimate accepted, accepted again", Estimate::kind(), estimate, acceptIt,
         [](Db db, Document& d) { accept(db, d); }, Estimate::acceptedElsewhereText},
        {"a note invoiced at once", SalesDocument::kind(), note, invoiceIt, raise,
         SalesDocument::invoicedElsewhereText},
        {"a note invoiced in an invoice", SalesDocument::kind(), note,
         [](Store& o, qint64 code) {
             // The second way for a note to become invoiced: attached to a customer invoice, and
             // not through NoteInvoicing. The refusal text is the same for both.
             Document d = CustomerInvoice::fresh(o.db(), o.libres(), 2, today);
             CustomerInvoice::takeCustomer(
                 d, o.db(), first(o.db(), "SELECT * FROM cliente WHERE cod_cliente = 5"), 0);
             for (const Row& c : CustomerInvoice::candidates(o.db(), 5, {}))
                 if (c.value("cod_alb").toLongLong() == code) CustomerInvoice::attach(d, c);
             CustomerInvoice::save(o.db(), d);
         },
         strike, SalesDocument::invoicedElsewhereText},
        {"a ticket collected", SalesDocument::kind(), ticket, collectIt, raise,
         SalesDocument::collectedElsewhereText},
        {"a ticket collected and refunded", SalesDocument::kind(), ticket, collectAndRefund, strike,
         SalesDocument::refundedElsewhereText},
        {"an order received", PurchaseOrder::kind(), order, receiveIt,
         [](Db db, Document& d) {
             // Both sides mark the order as received, here with 6 where the stored line has 2; a
             // save that went through could receive the same goods twice.
             d.header["llegado"] = "A";
             d.of(PurchaseOrder::parts)[0].fields["cantidad"] = 6;
             PurchaseOrder::save(db, d);
         },
         PurchaseOrder::receivedElsewhereText},
        {"an order invoiced", PurchaseOrder::kind(), order, invoiceOrder,
         [](Db db, Document& d) {
             d.header["mensaje"] = "CAMBIO";
             PurchaseOrder::save(db, d);
         },
         PurchaseOrder::invoicedElsewhereText},
        {"an invoice collected", CustomerInvoice::kind(),
         [](StaleCopiesTest& t) { return t.customerInvoice(); },
         [](Store& o, qint64 code) {
             Document d = CustomerInvoice::load(o.db(), code);
             InvoiceCollections::add(d, today); // what is still to pay
             CustomerInvoice::save(o.db(), d);
         },
         [](Db db, Document& d) {
             d.header["observ"] = "CAMBIO";
             CustomerInvoice::save(db, d);
         },
         CustomerInvoice::collectedElsewhereText},
        {"a supplier invoice paid", SupplierInvoice::kind(),
         [](StaleCopiesTest& t) { return t.supplierInvoice(); },
         [](Store& o, qint64 code) {
             Document d = SupplierInvoice::load(o.db(), code);
             // Without setAmount the payment added is for what is still to pay, so this settles
             // the invoice in full.
             SupplierPayments::add(d, today);
             SupplierInvoice::save(o.db(), d);
         },
         [](Db db, Document& d) {
             d.header["observ"] = "CAMBIO";
             SupplierInvoice::save(db, d);
         },
         SupplierInvoice::paidElsewhereText},
        {"an invoice collected in part", CustomerInvoice::kind(),
         [](StaleCopiesTest& t) { return t.customerInvoice(); },
         [](Store& o, qint64 code) {
             Document d = CustomerInvoice::load(o.db(), code);
             // The inner add runs first, and its result tells setAmount which collection to
             // change. With 1 in place of the full amount the invoice stays open, which sets this
             // case apart from the one collected in full and brings the other refusal text.
             InvoiceCollections::setAmount(d, InvoiceCollections::add(d, today), Decimal(1));
             CustomerInvoice::save(o.db(), d);
         },
         [](Db db, Document& d) {
             InvoiceCollections::setAmount(d, InvoiceCollections::add(d, today), Decimal(2));
             CustomerInvoice::save(db, d);
         },
         CustomerInvoice::collectionsChangedText},
        {"a supplier invoice paid in part", SupplierInvoice::kind(),
         [](StaleCopiesTest& t) { return t.supplierInvoice(); },
         [](Store& o, qint64 code) {
             Document d = SupplierInvoice::load(o.db(), code);
             SupplierPayments::setAmount(d, SupplierPayments::add(d, today), Decimal(1));
             SupplierInvoice::save(o.db(), d);
         },
         [](Db db, Document& d) {
             // What was still to pay when the copy was read: it would settle the invoice.
             SupplierPayments::add(d, today);
             // The copy knows nothing of the 1 paid elsewhere, so its payment is for the whole
             // amount, and both together would exceed the invoice by 1.
             SupplierInvoice::save(db, d);
         },
         SupplierInvoice::paymentsChangedText},
        // The commands of the documents' own rules check their state in the store.
        {"a ticket collected, collected here", SalesDocument::kind(), ticket, collectIt,
         [](Db db, Document& d) { collect(db, d.code("cod_alb")); },
         TicketCollection::notPendingText, false},
        {"a ticket refunded, refunded here", SalesDocument::kind(), collected, refundIt,
         [](Db db, Document& d) { TicketRefund::refund(db, d.code("cod_alb"), today); },
         TicketRefund::alreadyRefundedText, false},
        {"a note invoiced, invoiced here", SalesDocument::kind(), note, invoiceIt,
         [](Db db, Document& d) { NoteInvoicing::invoice(db, d.code("cod_alb"), today); },
         NoteInvoicing::notPendingText, false},
        {"an order invoiced, invoiced here", PurchaseOrder::kind(), order, invoiceOrder,
         [](Db db, Document& d) { PurchaseOrder::invoice(db, d.code("cod_pedido"), "F-2", today); },
         PurchaseOrder::invoicedText, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 code = c.stored(*this);
        // Has to be read before elsewhere runs; read after it, the copy would not be stale.
        Document copy = DocumentStore::load(db(), c.kind, code);
        ASSERT_FALSE(copy.header.isEmpty());
        c.elsewhere(*second(), code);
        // Taken after the other workstation has finished, so its writes belong to the baseline and
        // only what here does can make a difference.
        const QString before = snapshot(db());
        const qint64 stockBefore = stock();
        try {
            c.here(db(), copy);
            ADD_FAILURE() << "not refused";
        } catch (const StaleCopyError& e) {
            // The type of the error counts as well as its text: a save refused as stale must land
            // here, a command that checks its state in the store must land in the StoreError
            // branch below, and the stale flag says which.
            EXPECT_TRUE(c.stale);
            // Compared through a StaleCopyError built from the same text, so anything its
            // constructor adds is on both sides.
            EXPECT_EQ(e.message(), StaleCopyError(c.refusal).message());
        } catch (const StoreError& e) {
            EXPECT_FALSE(c.stale) << e.what();
            EXPECT_EQ(e.message(), c.refusal);
        }
        // Also runs when nothing was thrown, so a missing refusal shows what it wrote.
        EXPECT_EQ(snapshot(db()), before);
        EXPECT_EQ(stock(), stockBefore);
    }
}
