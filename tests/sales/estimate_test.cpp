/*
 * Tests how estimates are built, checked, saved, loaded, deleted and searched against a real
 * database. A test starts from fresh(), adds lines made by part() and labour(), and passes the
 * document to Estimate::save, which recomputes the amounts, stores header and lines, and updates
 * the document in place. The stored rows are then read with plain SQL, so the check does not
 * depend on the code that loads estimates. For failures, a trigger aborts one statement and
 * snapshot() compares the tables before and after.
 */
#include "core/document/documentstore.h"
#include "core/globals.h"
#include "sales/estimate.h"
#include "sales/estimateviews.h"
#include "support/fixture.h"

using namespace velmor;
using velmor::test::DataFolderTest;

namespace {

qint64 count(QSqlDatabase db, const QString& sql) { return scalar(db, sql).toLongLong(); }

// Everything a save or a delete may touch, to compare before and after a failed command.
QString snapshot(QSqlDatabase db) {
    QString out;
    // The numeracion table is included so that a number used up by a failed save shows as a
    // difference, and producto so that a stock movement does.
    for (const char* t :
         {"presupuesto", "repuestosp", "manoobrap", "personalp", "numeracion", "producto"})
        for (const Row& r : rows(db, QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(t))) {
            QStringList f;
            for (auto it = r.begin(); it != r.end(); ++it)
                f << it.key() + "=" + it.value().toString();
            out += QString(t) + ":" + f.join(",") + "\n";
        }
    return out;
}

// Price and cost are in hundredths and the discount in hundredths of a percent: part(1000, 2,
// 1000) is two pieces at 10,00 less 10 %, which saves as 1800. An inactive line is one struck out
// on the screen.
Line part(qint64 precio, qint64 cantidad, qint64 descuento, bool active = true) {
    Line l = Estimate::freePart();
    l.fields["precio"] = precio;
    l.fields["cantidad"] = cantidad;
    l.fields["descuento"] = descuento;
    l.fields["cost"] = 500;
    l.active = active;
    return l;
}

// The price is for an hour and minutes count in proportion: 4000 for 1 h 30 min gives 6000.
Line labour(qint64 precio, qint64 horas, qint64 minutos, bool active = true) {
    Line l = Estimate::freeLabour();
    l.fields["precio"] = precio;
    l.fields["horas"] = horas;
    l.fields["minutos"] = minutos;
    l.active = active;
    return l;
}

} // namespace

// Customer, vehicle and model are linked to each other, so one estimate can be found by name,
// plate or make.
class EstimateTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        // This has to match the year of the date used in fresh(), because the searches below are
        // made by year.
        G().setNum("EJER", 2026);
        insertRow(db(), "modelo", {{"cod_modelo", 7}, {"marca", "SEAT"}, {"modelo", "IBIZA"}});
        insertRow(db(), "cliente", {{"cod_cliente", 5}, {"nombre", "GARCIA"}, {"dni", "1234Z"}});
        insertRow(db(), "vehiculo",
                  {{"cod_vehiculo", 9},
                   {"cod_cliente", 5},
                   {"cod_modelo_a", 7},
                   {"matricula", "1234ABC"}});
    }
    // Gives a document that lacks nothing but lines: the vehicle and the customer are filled in,
    // so a test that wants a refusal has to take something away. The fixed date and time keep the
    // results independent of the clock.
    Document fresh() {
        Document d = Estimate::fresh(libres(), 1, QDateTime(QDate(2026, 3, 4), QTime(14, 30)));
        d.header["codveh"] = 9;
        d.header["cod_cliente"] = 5;
        return d;
    }
    // The existn column holds the reverse of managed: 0 means the stock is kept, 1 that it is not.
    // The cost of 1210 and the price of 2000 are the values a part line made from the product must
    // carry.
    qint64 product(qint64 code, qint64 actual, qint64 minima, bool managed) {
        insertRow(db(), "producto",
                  {{"cod_producto", code},
                   {"cod_fisico", "F1"},
                   {"venta", "FILTRO"},
                   {"cod_mod", 7},
                   {"costototal2", 1210},
                   {"pfinal", 2000},
                   {"actual", actual},
                   {"minima", minima},
                   {"existn", managed ? 0 : 1}});
        return code;
    }
};

TEST_F(EstimateTest, NewEstimateCarriesAuthorStateDateTimeAndCompanyVat) {
    const Document d = Estimate::fresh(libres(), 3, QDateTime(QDate(2026, 3, 4), QTime(14, 30)));
    EXPECT_EQ(d.header.value("codusu").toLongLong(), 3);
    EXPECT_EQ(d.header.value("estado").toString(), "N");
    EXPECT_EQ(d.header.value("fecha").toString(), "2026-03-04");
    // The hour is written on a twelve-hour clock after a leading space, so 14:30 becomes 02:30. No
    // mark tells morning from afternoon, as the 09:05 below shows.
    EXPECT_EQ(d.header.value("hora").toString(), " 02:30");
    // The rate is in hundredths of a percent, so 2100 is 21 %.
    EXPECT_EQ(d.header.value("iv").toLongLong(), 2100);
    EXPECT_EQ(Estimate::hora(QDateTime(QDate(2026, 1, 1), QTime(9, 5))), " 09:05");
}

TEST_F(EstimateTest, SaveStoresTotalsRecomputedFromTheLinesAndPurgesStruckLines) {
    Document d = fresh();
    d.header["subtotal"] = 99999; // whatever the screen showed: the save recomputes
    // The second part is struck: its 7000 must be missing from every total below, though the line
    // itself does reach the table.
    d.of(Estimate::parts) << part(1000, 2, 1000) << part(7000, 1, 0, false);
    d.of(Estimate::labour) << labour(4000, 1, 30);
    d.of(Estimate::staff) << Estimate::staffFromPerson({{"nombre", "ANA"}});
    Line struckStaff = Estimate::staffFromPerson({{"nombre", "LUIS"}});
    struckStaff.active = false;
    d.of(Estimate::staff) << struckStaff;

    // The parts give 2000 and the labour 6000, so the subtotal is 8000. The discount of 200 leaves
    // a base of 7800, 21 % of that is 1638, and the total is 9438. The cost is two pieces at 500.
    // As a share of the subtotal, 200 of 8000 is 2,5 %, stored as 250.
    const qint64 code = Estimate::save(db(), d);
    EXPECT_EQ(code, 1);
    const Row h = first(db(), "SELECT * FROM presupuesto WHERE cod_presu = 1");
    EXPECT_EQ(h.value("repuesto").toLongLong(), 2000);
    EXPECT_EQ(h.value("mano").toLongLong(), 6000);
    EXPECT_EQ(h.value("subtotal").toLongLong(), 8000);
    EXPECT_EQ(h.value("descclie").toLongLong(), 200);
    EXPECT_EQ(h.value("base").toLongLong(), 7800);
    EXPECT_EQ(h.value("iva").toLongLong(), 1638);
    EXPECT_EQ(h.value("total").toLongLong(), 9438);
    EXPECT_EQ(h.value("coste").toLongLong(), 1000);
    EXPECT_EQ(h.value("descu").toLongLong(), 250);
    EXPECT_EQ(h.value("estado").toString(), "N");
    // line amounts recomputed too
    EXPECT_EQ(count(db(), "SELECT pretotal FROM repuestosp WHERE codpresup = 1 AND deleted = 0"),
              1800);
    EXPECT_EQ(count(db(), "SELECT total FROM manoobrap WHERE codpresu = 1"), 6000);
    // struck lines were stored linked and then purged
    EXPECT_EQ(count(db(), "SELECT count(*) FROM repuestosp WHERE codpresup = 1 AND deleted = 1 "
                          "AND borrar = 0"),
              1);
    EXPECT_EQ(count(db(), "SELECT count(*) FROM personalp WHERE codpre = 1 AND deleted = 1"), 1);
    // the document handed back, and read again, holds only active lines
    EXPECT_EQ(d.of(Estimate::parts).size(), 1);
    const Document again = Estimate::load(db(), 1);
    EXPECT_EQ(again.of(Estimate::parts).size(), 1);
    EXPECT_EQ(again.of(Estimate::staff).size(), 1);
    EXPECT_EQ(again.of(Estimate::labour).size(), 1);
}

TEST_F(EstimateTest, ChangedEstimateKeepsItsNumberAndLines) {
    Document d = fresh();
    d.of(Estimate::parts) << part(1000, 1, 0);
    // The first save writes the new keys into the document and its lines. Without them the second
    // save would insert another estimate and a second part line.
    Estimate::save(db(), d);
    d.of(Estimate::parts)[0].fields["cantidad"] = 3;
    d.of(Estimate::labour) << labour(2000, 2, 0);
    EXPECT_EQ(Estimate::save(db(), d), 1);
    EXPECT_EQ(count(db(), "SELECT count(*) FROM presupuesto"), 1);
    EXPECT_EQ(count(db(), "SELECT count(*) FROM repuestosp"), 1);
    // Three pieces at 1000 and two hours at 2000.
    EXPECT_EQ(count(db(), "SELECT subtotal FROM presupuesto"), 7000);
}

TEST_F(EstimateTest, RefusalsInOrder) {
    Document d = fresh();
    // A missing customer is enough for the vehicle refusal, even with codveh filled in. The
    // document has a valid part, so the lines cannot be the cause.
    d.header["cod_cliente"] = 0;
    d.of(Estimate::parts) << part(1000, 1, 0);
    ASSERT_TRUE(Estimate::refusal(d));
    EXPECT_EQ(Estimate::refusal(d)->text, Estimate::noVehicleText);
    EXPECT_EQ(Estimate::refusal(d)->page, Estimate::Refusal::Page::Principal);

    d.header["cod_cliente"] = 5;
    d.of(Estimate::parts)[0].active = false;   // only struck lines
    d.of(Estimate::labour) << labour(0, 1, 0); // and a line of no amount
    ASSERT_TRUE(Estimate::refusal(d));
    EXPECT_EQ(Estimate::refusal(d)->text, Estimate::noLinesText);
    EXPECT_EQ(Estimate::refusal(d)->page, Estimate::Refusal::Page::Detalles);
    // The save makes the same check itself and throws, so a caller that skips refusal() still
    // stores nothing.
    EXPECT_THROW(Estimate::save(db(), d), StoreError);
    EXPECT_EQ(count(db(), "SELECT count(*) FROM presupuesto"), 0);

    // One active line with an amount is enough; the labour line priced 0 may stay.
    d.of(Estimate::parts)[0].active = true;
    EXPECT_FALSE(Estimate::refusal(d));
}

TEST_F(EstimateTest, NumberCountsDeletedEstimatesNotYetPurged) {
    for (int i = 0; i < 2; ++i) {
        Document d = fresh();
        d.of(Estimate::parts) << part(1000, 1, 0);
        Estimate::save(db(), d);
    }
    // Deleting marks the rows and leaves them in the table. The next key therefore has to be 3,
    // since reusing 2 would run into the marked header.
    Estimate::remove(db(), 2);
    EXPECT_EQ(count(db(), "SELECT count(*) FROM repuestosp WHERE codpresup = 2 AND deleted = 0"),
              0);
    // To a load, a marked estimate does not exist: the header comes back empty and nothing is
    // thrown.
    EXPECT_TRUE(Estimate::load(db(), 2).header.isEmpty());
    Document d = fresh();
    d.of(Estimate::parts) << part(1000, 1, 0);
    EXPECT_EQ(Estimate::save(db(), d), 3);
}

// A failure after the header is written (a trigger on the lines) stores nothing at all: no
// number, no header, no line, no purge.
TEST_F(EstimateTest, FailureBetweenHeaderAndLinesLeavesTheDatabaseAsBefore) {
    Document stored = fresh();
    stored.of(Estimate::parts) << part(1000, 1, 0) << part(500, 1, 0);
    Estimate::save(db(), stored);
    // The trigger fires on the first labour line inserted, so every attempt below has to contain
    // one to fail.
    run(db(), "CREATE TRIGGER falla BEFORE INSERT ON manoobrap "
              "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END");

    // New and changed estimates are both tried, because one inserts its header and parts and the
    // other updates rows already there.
    for (bool isNew : {true, false}) {
        SCOPED_TRACE(isNew ? "new" : "changed");
        Document d = isNew ? fresh() : stored;
        d.header["observacion"] = "CAMBIADA";
        if (!isNew) {
            // One part is changed and the other struck, so an update or a purge that survived the
            // failure would show in the snapshot.
            d.of(Estimate::parts)[0].fields["cantidad"] = 9;
            d.of(Estimate::parts)[1].active = false;
        } else {
            d.of(Estimate::parts) << part(1000, 1, 0);
        }
        d.of(Estimate::labour) << labour(4000, 1, 0);
        // The save changes its argument on success, so a copy is kept to prove that a failed one
        // leaves the header alone, without a key that was never stored.
        const Document before = d;
        const QString was = snapshot(db());
        // The exception is caught by hand so that its text can be checked: it must be the
        // trigger's, since a refusal would also throw StoreError.
        try {
            Estimate::save(db(), d);
            ADD_FAILURE() << "saved";
        } catch (const StoreError& e) {
            EXPECT_TRUE(e.message().contains("disco lleno")) << e.message().toStdString();
        }
        EXPECT_EQ(snapshot(db()), was);
        EXPECT_EQ(d.header, before.header); // the screen's copy is untouched too
    }
}

TEST_F(EstimateTest, FailedDeleteDeletesNothing) {
    Document d = fresh();
    d.of(Estimate::parts) << part(1000, 1, 0);
    d.of(Estimate::labour) << labour(1000, 1, 0);
    Estimate::save(db(), d);
    // Deleting an estimate marks its header with an UPDATE, which this trigger aborts. Lines
    // already marked by then must come back, and the snapshot covers them.
    run(db(), "CREATE TRIGGER falla BEFORE UPDATE ON presupuesto "
              "BEGIN SELECT RAISE(ABORT, 'bloqueado'); END");
    const QString was = snapshot(db());
    EXPECT_THROW(Estimate::remove(db(), 1), StoreError);
    EXPECT_EQ(snapshot(db()), was);
}

TEST_F(EstimateTest, SavingAndDeletingUnacceptedEstimatesNeverMovesStock) {
    product(1, 5, 0, true);
    Document d = fresh();
    // Both ways of adding a part are used, and both results can be dereferenced because 5 pieces
    // against a minimum of 0 are accepted by the picker and by the scan box.
    d.of(Estimate::parts) << *Estimate::pickedPart(EstimateViews::product(db(), 1));
    d.of(Estimate::parts) << *Estimate::scannedPart(EstimateViews::product(db(), 1)).line;
    Estimate::save(db(), d);
    d.of(Estimate::parts)[0].active = false;
    Estimate::save(db(), d);
    Estimate::remove(db(), 1);
    EXPECT_EQ(count(db(), "SELECT actual FROM producto WHERE cod_producto = 1"), 5);
}

// The hook runs when the stored state is not yet accepted and the saved one is. Two saves in state
// N do not call it, the change to A calls it once, and saving again in A does not repeat it.
TEST_F(EstimateTest, AcceptanceRunsOnlyWhenTheStateChangesToAccepted) {
    int accepted = 0;
    const Estimate::Acceptance hook = [&](WriteTxn&, const Document&) { ++accepted; };
    Document d = fresh();
    d.of(Estimate::parts) << part(1000, 1, 0);
    Estimate::save(db(), d, hook);
    Estimate::save(db(), d, hook);
    EXPECT_EQ(accepted, 0);
    d.header["estado"] = "A";
    Estimate::save(db(), d, hook);
    EXPECT_EQ(accepted, 1);
    Estimate::save(db(), d, hook);
    EXPECT_EQ(accepted, 1);
    EXPECT_TRUE(Estimate::accepted(Estimate::load(db(), 1)));
}

TEST_F(EstimateTest, PartsPickerAndScanBoxRules) {
    struct Case {
        const char* name;
        qint64 actual, minima;
        bool managed;
        bool pickerAdds;
        qint64 pickerCodpro;
        bool scanAdds;
        QString scanWarning;
    };
    const QString min = QString::fromUtf8(Estimate::minimumStockText);
    // The picker refuses a managed product with no stock or less; the scan box refuses one at
    // exactly 0 and still takes one below it. At the minimum both add the part, and the scan box
    // warns with the figure. For a product that is not managed the picker leaves codpro at 0,
    // while the scan box keeps the product's code.
    const QList<Case> cases = {
        {"plenty", 10, 2, true, true, 1, true, ""},
        {"at minimum", 2, 2, true, true, 1, true, min + "2"},
        {"sold out", 0, 0, true, false, 0, false, Estimate::soldOutText},
        {"below zero", -1, 0, true, false, 0, true, ""},
        {"not managed", 0, 5, false, true, 0, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case inserts its product under code 1, so the one before has to go first.
        run(db(), "DELETE FROM producto");
        product(1, c.actual, c.minima, c.managed);
        const Row p = EstimateViews::product(db(), 1);
        const auto picked = Estimate::pickedPart(p);
        EXPECT_EQ(bool(picked), c.pickerAdds);
        if (picked) {
            EXPECT_EQ(picked->value("codpro").toLongLong(), c.pickerCodpro);
            EXPECT_EQ(picked->value("precio").toLongLong(), 2000);
            EXPECT_EQ(picked->value("cost").toLongLong(), 1210);
            // A new line holds one piece without discount, so its amounts equal the unit price and
            // cost.
            EXPECT_EQ(picked->value("pretotal").toLongLong(), 2000);
            EXPECT_EQ(picked->value("coste").toLongLong(), 1210);
            EXPECT_EQ(picked->value("marca").toString(), "SEAT");
            EXPECT_EQ(picked->value("cantidad").toLongLong(), 1);
        }
        const Estimate::Scan s = Estimate::scannedPart(p);
        EXPECT_EQ(bool(s.line), c.scanAdds);
        EXPECT_EQ(s.warning, c.scanWarning);
        if (s.line) {
            EXPECT_EQ(s.line->value("codpro").toLongLong(), 1); // its own code
        }
    }
    // An empty row is what a code without a product comes to: no line, and a warning with its own
    // display time.
    const Estimate::Scan none = Estimate::scannedPart({});
    EXPECT_FALSE(none.line);
    EXPECT_EQ(none.warning, Estimate::unknownPartText);
    EXPECT_EQ(none.timeoutMs, 3000);
}

TEST_F(EstimateTest, SearchByStateAndKey) {
    // This makes estimate 1 in state N and estimate 2 in state A. Saving in state A without a hook
    // is allowed.
    for (const char* estado : {"N", "A"}) {
        Document d = fresh();
        d.header["estado"] = estado;
        d.of(Estimate::parts) << part(1000, 1, 0);
        Estimate::save(db(), d);
    }
    using K = EstimateViews::Key;
    EXPECT_EQ(EstimateViews::search(db(), 2026, " ", K::Nombre, "GAR").size(), 0);
    // As a state, %% matches any, while the single blank above matches none. Names match from the
    // start and by case, so GAR finds both estimates and gar neither.
    EXPECT_EQ(EstimateViews::search(db(), 2026, "%%", K::Nombre, "GAR").size(), 2);
    EXPECT_EQ(EstimateViews::search(db(), 2026, "A", K::Nombre, "GAR").size(), 1);
    EXPECT_EQ(EstimateViews::search(db(), 2026, "%%", K::Nombre, "gar").size(), 0);
    EXPECT_EQ(EstimateViews::search(db(), 2026, "%%", K::Numero, "2").size(), 1);
    // A text that is not a number finds nothing and raises no error.
    EXPECT_EQ(EstimateViews::search(db(), 2026, "%%", K::Numero, "X").size(), 0);
    // The date is given day first, though it is stored as 2026-03-04.
    EXPECT_EQ(EstimateViews::search(db(), 2026, "%%", K::Fecha, "04/03/2026").size(), 2);
    EXPECT_EQ(EstimateViews::search(db(), 2026, "%%", K::Fecha, "").size(), 0);
    EXPECT_EQ(EstimateViews::search(db(), 2026, "%%", K::Matricula, "1234").size(), 2);
    EXPECT_EQ(EstimateViews::search(db(), 2026, "%%", K::Marca, "SE").size(), 2);
    EXPECT_EQ(EstimateViews::search(db(), 2025, "%%", K::Nombre, "GAR").size(), 0);
    // Estimate 2 exists but is in state A, so asking for it in state N gives nothing.
    EXPECT_EQ(EstimateViews::one(db(), 2026, "N", 2).size(), 0);
}
