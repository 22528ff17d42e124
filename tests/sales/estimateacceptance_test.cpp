/*
 * Tests what happens when an estimate is accepted: a delivery note with copies of its lines is
 * written, a number is taken from the counter and stock is moved, all inside the transaction that
 * saves the estimate. The path is stored(), which saves an estimate in state N, and then accept(),
 * which switches it to A and passes EstimateAcceptance::write to the save as its hook. Later tests
 * reopen the note as a SalesDocument to check that both sides agree on what each line has already
 * taken from stock. Failures are forced by triggers, and two processes are run on the same note.
 */
#include "core/document/salesstockplan.h"
#include "core/series.h"
#include "sales/estimate.h"
#include "sales/estimateacceptance.h"
#include "sales/estimateviews.h"
#include "sales/salesdocument.h"
#include "support/childprocess.h"
#include "support/fixture.h"

using namespace velmor;
using velmor::test::DataFolderTest;

namespace {

qint64 count(QSqlDatabase db, const QString& sql, const QVariantMap& p = {}) {
    return scalar(db, sql, p).toLongLong();
}

// Everything an acceptance may touch.
QString snapshot(QSqlDatabase db) {
    QString out;
    // Both ends of the acceptance are listed: the estimate's tables, the note's tables, the
    // counters and the stock.
    for (const char* t : {"presupuesto", "repuestosp", "manoobrap", "personalp", "albaran",
                          "repuestosa", "manoobraa", "series", "numeracion", "producto"})
        for (const Row& r : rows(db, QStringLiteral("SELECT * FROM %1 ORDER BY 1, 2").arg(t))) {
            QStringList f;
            for (auto it = r.begin(); it != r.end(); ++it)
                f << it.key() + "=" + it.value().toString();
            out += QString(t) + ":" + f.join(",") + "\n";
        }
    return out;
}

// The price is for an hour: 4000 for 1 h 30 min is stored as 6000.
Line labour(qint64 precio, qint64 horas, qint64 minutos) {
    Line l = Estimate::freeLabour();
    l.fields["descripcio"] = "CAMBIO DE ACEITE";
    l.fields["precio"] = precio;
    l.fields["horas"] = horas;
    l.fields["minutos"] = minutos;
    return l;
}

qint64 stock(QSqlDatabase db, qint64 product) {
    return count(db, "SELECT actual FROM producto WHERE cod_producto = :p", {{"p", product}});
}

// Another workstation: loads the pending note 1 (as the sales screen shows it), raises its
// first part line to 5 and saves it.
const bool raiseRegistered = velmor::test::registerChildTask("subir", [](const QStringList& a) {
    // The child process is given the data folder as its argument and opens its own store on it, so
    // it shares nothing with the test but the database.
    auto s = Store::open(a.value(0), 20000);
    Document note = SalesDocument::load(s->db(), 1);
    // The quantity is set to 5, not increased, so running the task twice must leave the same
    // result as running it once.
    note.of(SalesDocument::parts)[0].fields["cantidad"] = 5;
    SalesDocument::save(s->db(), note);
    return 0;
});

} // namespace

class EstimateAcceptanceTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        G().setNum("EJER", 2026);
        insertRow(db(), "modelo", {{"cod_modelo", 7}, {"marca", "SEAT"}, {"modelo", "IBIZA"}});
        // A customer whose own defaults the note does not take.
        insertRow(db(), "cliente",
                  {{"cod_cliente", 5},
                   {"nombre", "GARCIA"},
                   {"serie", "C"},
                   {"fpago", "TRANSFERENCIA"},
                   {"descuento", 1000}});
        insertRow(db(), "vehiculo",
                  {{"cod_vehiculo", 9},
                   {"cod_cliente", 5},
                   {"cod_modelo_a", 7},
                   {"matricula", "1234ABC"},
                   {"kilometraje", 1000}});
        // The first note must then be numbered 57 while its key is 1, so the two cannot be
        // confused in a check.
        run(db(), "UPDATE series SET codigo = 57 WHERE cod_serie = 12");
    }
    // The existn column holds the reverse of managed: 1 marks a product whose stock is not kept.
    qint64 product(qint64 code, qint64 actual, bool managed = true) {
        insertRow(db(), "producto",
                  {{"cod_producto", code},
                   {"cod_fisico", "F" + QString::number(code)},
                   {"venta", "FILTRO"},
                   {"cod_mod", 7},
                   {"costototal2", 1210},
                   {"pfinal", 2000},
                   {"actual", actual},
                   {"existn", managed ? 0 : 1}});
        return code;
    }
    // A part line of the product at that price and quantity (code as the pickers give it).
    Line part(qint64 codpro, qint64 precio, qint64 cantidad, bool active = true) {
        // Code 0 stands for a free part, with no product behind it and so no stock to move. Any
        // other code must already be in the inventory when the line is made.
        Line l = codpro == 0
                     ? Estimate::freePart()
                     : Estimate::partFromProduct(EstimateViews::product(db(), codpro), codpro);
        l.fields["precio"] = precio;
        l.fields["cantidad"] = cantidad;
        l.active = active;
        return l;
    }
    // A stored, not accepted estimate of vehicle 9 dated 4 March.
    Document stored(QVector<Line> parts, QVector<Line> labours = {labour(4000, 1, 30)}) {
        // The estimate is dated 4 March and the acceptance runs on 5 March, so a test can tell
        // which of the two days a field was given. The default labour line gives even an estimate
        // without parts an amount, without which the save would refuse it.
        Document d = Estimate::fresh(libres(), 3, QDateTime(QDate(2026, 3, 4), QTime(9, 0)));
        d.header["codveh"] = 9;
        d.header["cod_cliente"] = 5;
        d.header["observacion"] = "RUIDO EN EL MOTOR";
        d.of(Estimate::parts) = parts;
        d.of(Estimate::labour) = labours;
        d.of(Estimate::staff) << Estimate::staffFromPerson({{"nombre", "ANA"}});
        Estimate::save(db(), d);
        return d;
    }
    // Switches the estimate to accepted and saves it with the acceptance.
    void accept(Document& d) {
        // The state has to change before the save, because the hook runs only on a change from not
        // accepted to accepted.
        d.header["estado"] = "A";
        Estimate::save(db(), d, [](WriteTxn& txn, const Document& saved) {
            // The note is written through the transaction of the save, so a failure here also
            // undoes the estimate's new state.
            EstimateAcceptance::write(txn, saved);
        });
    }
};

TEST_F(EstimateAcceptanceTest, NoteCopiesTheStoredEstimateNumberedFromTheDeliveryNoteCounter) {
    product(1, 10);
    // Two lines of one product at different prices must stay two lines on the note. The third is
    // struck, and its 4 pieces must affect neither the totals nor the stock.
    Document d = stored({part(1, 2000, 2), part(1, 1500, 1), part(1, 9999, 4, false)},
                        {labour(4000, 1, 30), labour(3000, 2, 0)});
    // Changed after the estimate was stored, so the note must take the text saved together with
    // the acceptance.
    d.header["observacion"] = "ACEPTADO POR TELEFONO";
    // The vehicle's kilometres as they are at the acceptance.
    run(db(), "UPDATE vehiculo SET kilometraje = 123456 WHERE cod_vehiculo = 9");
    accept(d);

    const Row e = first(db(), "SELECT * FROM presupuesto WHERE cod_presu = 1");
    EXPECT_EQ(e.value("estado").toString(), "A");
    ASSERT_EQ(count(db(), "SELECT count(*) FROM albaran"), 1);
    const Row n = first(db(), "SELECT * FROM albaran");
    EXPECT_EQ(n.value("cod_alb").toLongLong(), 1);
    EXPECT_EQ(n.value("albaran").toLongLong(), 57);
    // The counter has moved on by one, while the ticket counter has not been touched.
    EXPECT_EQ(Series::peek(db(), Series::Kind::DeliveryNote), 58);
    EXPECT_EQ(Series::peek(db(), Series::Kind::Ticket), 1);
    EXPECT_EQ(n.value("tiket").toLongLong(), 0);
    EXPECT_EQ(n.value("fecha").toString(), "2026-03-05"); // today, not the estimate's day
    // Serie A and CONTADO are the note's own values; the customer's are C and TRANSFERENCIA, so a
    // copy from the customer would show here.
    EXPECT_EQ(n.value("serie").toString(), "A");
    EXPECT_EQ(n.value("fpago").toString(), "CONTADO");
    EXPECT_EQ(n.value("estado").toString(), "PENDIENTE");
    EXPECT_EQ(n.value("codfact").toLongLong(), 0);
    EXPECT_EQ(n.value("observ").toString(), "ACEPTADO POR TELEFONO");
    EXPECT_EQ(n.value("codveh").toLongLong(), 9);
    EXPECT_EQ(n.value("codcli").toLongLong(), 5);
    EXPECT_EQ(n.value("codusu").toLongLong(), 3);
    // Each pair gives the note's column and the estimate's. Two of them are named differently on
    // each side: de takes descu, and descn takes descclie.
    for (const auto& [note, estimate] : QList<QPair<QString, QString>>{{"coste", "coste"},
                                                                       {"subtotal", "subtotal"},
                                                                       {"iv", "iv"},
                                                                       {"iva", "iva"},
                                                                       {"de", "descu"},
                                                                       {"descn", "descclie"},
                                                                       {"base", "base"},
                                                                       {"total", "total"}})
        EXPECT_EQ(n.value(note).toLongLong(), e.value(estimate).toLongLong()) << note.toStdString();
    // The parts are 2 at 2000 and 1 at 1500, and the labour is 6000 twice.
    EXPECT_EQ(n.value("subtotal").toLongLong(), 5500 + 12000); // the struck line left out
    EXPECT_EQ(n.value("fechfact").toString(), "");
    EXPECT_EQ(n.value("pagado").toLongLong(), 0);

    // Lines: the active ones, in order, dated with the estimate, kilometres of now.
    const Rows labours = rows(db(), "SELECT * FROM manoobraa ORDER BY cod_mano");
    ASSERT_EQ(labours.size(), 2);
    EXPECT_EQ(labours[0].value("total").toLongLong(), 6000);
    EXPECT_EQ(labours[1].value("precio").toLongLong(), 3000);
    const Rows parts = rows(db(), "SELECT * FROM repuestosa ORDER BY cod_rep");
    ASSERT_EQ(parts.size(), 2);
    EXPECT_EQ(parts[0].value("cantidad").toLongLong(), 2);
    EXPECT_EQ(parts[0].value("pretotal").toLongLong(), 4000);
    EXPECT_EQ(parts[0].value("fisico").toString(), "F1");
    EXPECT_EQ(parts[0].value("cost").toLongLong(), 1210);
    EXPECT_EQ(parts[1].value("precio").toLongLong(), 1500);
    for (const Row& l : labours + parts) {
        EXPECT_EQ(l.value("codalb").toLongLong(), 1);
        EXPECT_EQ(l.value("fecha").toString(), "2026-03-04");
        EXPECT_EQ(l.value("km").toLongLong(), 123456);
        EXPECT_EQ(l.value("codveh").toLongLong(), 9);
        EXPECT_EQ(l.value("borrar").toInt(), 1);
    }
    for (const Row& l : parts) {
        EXPECT_EQ(l.value("nuevo").toInt(), 1);
        // The cantida column keeps how much the line has already taken from stock, and later saves
        // of the note move only the difference from it. If it were left at 0, the first save in
        // the sales screen would take the same pieces again.
        EXPECT_EQ(l.value("cantida").toLongLong(), l.value("cantidad").toLongLong());
        EXPECT_EQ(l.value("codpro").toLongLong(), 1);
    }
    // Each line took its own quantity; the staff stay with the estimate.
    EXPECT_EQ(stock(db(), 1), 7);
    EXPECT_EQ(count(db(), "SELECT count(*) FROM personalp WHERE codpre = 1 AND deleted = 0"), 1);

    // Saving the accepted estimate again makes no second note.
    Estimate::save(db(), d, [](WriteTxn& txn, const Document& saved) {
        EstimateAcceptance::write(txn, saved);
    });
    EXPECT_EQ(count(db(), "SELECT count(*) FROM albaran"), 1);
    EXPECT_EQ(stock(db(), 1), 7);
}

TEST_F(EstimateAcceptanceTest, NoteKeyCountsDeletedNotesNotYetPurged) {
    Document one = stored({});
    accept(one);
    EXPECT_EQ(count(db(), "SELECT max(cod_alb) FROM albaran"), 1);
    // Fills the keys up to 40 and marks only the last as deleted, so the next key shows whether
    // marked notes are counted: 41 if they are, 40 if not.
    for (qint64 k = 2; k <= 40; ++k)
        insertRow(db(), "albaran", {{"cod_alb", k}, {"deleted", k == 40 ? 1 : 0}});
    Document another = stored({});
    accept(another);
    // The note is found by its number, which comes from the counter and is not affected by the
    // keys just inserted.
    EXPECT_EQ(count(db(), "SELECT cod_alb FROM albaran WHERE albaran = 58"), 41);
}

TEST_F(EstimateAcceptanceTest, StockMovesOnlyForLiveStockManagedPartsInTheCoreDirection) {
    product(1, 3);
    product(2, 5, false); // not stock-managed
    product(3, 5);        // deleted from the inventory since
    product(4, 5);
    // One line for each rule: product 1 twice, a free part, a product without managed stock, one
    // deleted later, and product 4 at a price of 0 and at a negative one.
    Document d = stored({part(1, 2000, 2), part(1, 2000, 2), part(0, 1000, 1), part(2, 2000, 1),
                         part(3, 2000, 1), part(4, 0, 1), part(4, -500, 2)});
    // Marked only after the estimate is stored, because the line was made from the product while
    // it was still there.
    markDeleted(db(), "producto", "cod_producto", 3);
    accept(d);
    EXPECT_EQ(stock(db(), 1), -1); // no check against the stock: two lines of 2 from 3
    EXPECT_EQ(stock(db(), 2), 5);
    EXPECT_EQ(stock(db(), 3), 5);
    // A line priced 0 is a sale; only a price below 0 is a return.
    EXPECT_EQ(stock(db(), 4), 5 - 1 + 2);
    // All seven lines are recorded as taken, including those that moved no stock.
    EXPECT_EQ(count(db(), "SELECT count(*) FROM repuestosa WHERE nuevo = 1 AND cantida = cantidad"),
              7);
}

TEST_F(EstimateAcceptanceTest, StruckPartLineIsPurgedAndMovesNothing) {
    product(1, 10);
    Document d = stored({part(1, 2000, 3)});
    // Struck in the same save that accepts the estimate, so the line must be gone before the note
    // is copied. The labour line keeps the estimate from being refused.
    d.of(Estimate::parts)[0].active = false;
    accept(d);
    EXPECT_EQ(count(db(), "SELECT count(*) FROM albaran"), 1);
    EXPECT_EQ(count(db(), "SELECT count(*) FROM manoobraa WHERE codalb = 1"), 1);
    // The count has no condition on deleted, so not even a marked copy may be on the note.
    EXPECT_EQ(count(db(), "SELECT count(*) FROM repuestosa"), 0);
    EXPECT_EQ(stock(db(), 1), 10);
}

TEST_F(EstimateAcceptanceTest, NoteSavedAgainUnchangedAsASalesDocumentMovesNoStock) {
    product(1, 10);
    // A sale of 2 and a return of 1, told apart by the negative price: 10 - 2 + 1 leaves 9.
    Document d = stored({part(1, 2000, 2), part(1, -500, 1)});
    accept(d);
    EXPECT_EQ(stock(db(), 1), 9);
    Document note = SalesDocument::load(db(), 1);
    ASSERT_EQ(note.of(SalesDocument::parts).size(), 2);
    // Nothing was changed, so stock, number and counter must all stay as the acceptance left them.
    SalesDocument::save(db(), note);
    EXPECT_EQ(stock(db(), 1), 9);
    EXPECT_EQ(note.header.value("albaran").toLongLong(), 57);
    EXPECT_EQ(Series::peek(db(), Series::Kind::DeliveryNote), 58);
    // A later change moves only the difference.
    note.of(SalesDocument::parts)[0].fields["cantidad"] = 5;
    SalesDocument::save(db(), note);
    EXPECT_EQ(stock(db(), 1), 6);
    // The accepted return turned into a sale, then the note deleted: each line gives back
    // what it holds the way it took it.
    note.of(SalesDocument::parts)[1].fields["precio"] = 500;
    SalesDocument::save(db(), note);
    EXPECT_EQ(stock(db(), 1), 4);
    SalesDocument::remove(db(), 1);
    EXPECT_EQ(stock(db(), 1), 10);
}

TEST_F(EstimateAcceptanceTest, TwoProcessesSavingTheSamePendingNoteMoveItsStockOnce) {
    // The task is registered when the program starts, and without it the child processes would
    // have nothing to run.
    ASSERT_TRUE(raiseRegistered);
    product(1, 10);
    Document d = stored({part(1, 2000, 2)});
    accept(d);
    ASSERT_EQ(stock(db(), 1), 8);
    // Both processes raise the line from 2 to 5. The one that saves last must compare with what is
    // stored by then and not with what it loaded: the stock goes from 8 to 5, where taking the
    // difference twice would leave 2.
    for (const auto& r : velmor::test::runChildren("subir", {dir.path()}, 2))
        EXPECT_EQ(r.exitCode, 0) << r.output.toStdString();
    auto s = second();
    EXPECT_EQ(stock(s->db(), 1), 5);
    EXPECT_EQ(count(s->db(), "SELECT cantida FROM repuestosa WHERE deleted = 0"), 5);
}

TEST_F(EstimateAcceptanceTest, FailureAnywhereLeavesTheEstimateNotAcceptedAndNothingWritten) {
    product(1, 10);
    Document d = stored({part(1, 2000, 2)});
    const struct {
        // Each entry stops a different write of the acceptance: the note, its labour and part
        // lines, the counter, the stock, and the marking of a part line as taken.
        const char* when;
    } failures[] = {{"BEFORE INSERT ON albaran"},    {"BEFORE INSERT ON manoobraa"},
                    {"BEFORE INSERT ON repuestosa"}, {"BEFORE UPDATE ON series"},
                    {"BEFORE UPDATE ON producto"},   {"AFTER UPDATE OF nuevo ON repuestosa"}};
    for (const auto& f : failures) {
        SCOPED_TRACE(f.when);
        run(db(),
            QStringLiteral("CREATE TRIGGER falla %1 BEGIN SELECT RAISE(ABORT, 'disco lleno'); "
                           "END")
                .arg(f.when));
        const QString was = snapshot(db());
        // Each attempt works on a copy, so d stays in state N and can be accepted at the end.
        Document attempt = d;
        try {
            accept(attempt);
            ADD_FAILURE() << "accepted";
        } catch (const StoreError& e) {
            EXPECT_TRUE(e.message().contains("disco lleno")) << e.message().toStdString();
        }
        EXPECT_EQ(snapshot(db()), was);
        // The comparison is made in SQL and gives 1 when the estimate is still in state N.
        EXPECT_EQ(count(db(), "SELECT estado = 'N' FROM presupuesto WHERE cod_presu = 1"), 1);
        // Every round uses the same trigger name, so it has to be dropped before the next one is
        // created.
        run(db(), "DROP TRIGGER falla");
    }
    // Nothing half done: the estimate can still be accepted.
    accept(d);
    EXPECT_EQ(count(db(), "SELECT albaran FROM albaran"), 57);
    EXPECT_EQ(Series::peek(db(), Series::Kind::DeliveryNote), 58);
    EXPECT_EQ(stock(db(), 1), 8);
}
