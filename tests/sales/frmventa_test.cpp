/*
 * Drives the sales screen FrmVenta through its widgets, found by name, then checks both the
 * widgets and the rows left in the database. The fixture seeds a customer with two vehicles, sets
 * the ticket and delivery note counters and shows a blank screen before each test. stored() writes
 * documents to the table without the screen, and open() brings one up through the search list as a
 * user would. A document's kind follows its vehicle: vehicle 1 is the counter sale and gives a
 * ticket, a customer's vehicle gives a delivery note. Tests about showing a single document build
 * their own FrmVenta with a code and a caller.
 */
#include "core/globals.h"
#include "core/series.h"
#include "sales/frmventa.h"
#include "sales/salesdocument.h"
#include "sales/salesviews.h"
#include "support/fixture.h"
#include "support/screendouble.h"
#include "ui/calendario.h"
#include "ui/messages.h"

#include <QPushButton>

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QToolButton>

using namespace velmor;
using velmor::test::DataFolderTest;
using velmor::test::ScreenDouble;
using State = DocumentForm::State;

namespace {

// Reads the series row itself, so a test sees the stored counter and not the number on the screen.
// Code 11 is the ticket counter and 12 the delivery note counter. The filter is cod_serie alone;
// the invoice counter is queried separately further down because it needs its serie letter as
// well.
qint64 counter(QSqlDatabase db, int code) {
    return scalar(db, "SELECT codigo FROM series WHERE cod_serie = :c", {{"c", code}}).toLongLong();
}

} // namespace

class FrmVentaTest : public DataFolderTest {
protected:
    // The base set-up comes first because the rows below go into db(). Rows and counters are in
    // place before the form is built, so whatever it loads on opening finds them.
    void SetUp() override {
        DataFolderTest::SetUp();
        loginAs(1);
        // The working year matches the date that stored() gives its documents, so a list limited
        // to the year includes them.
        G().setNum("EJER", QDate::currentDate().year());
        insertRow(db(), "modelo", {{"cod_modelo", 7}, {"marca", "SEAT"}, {"modelo", "IBIZA"}});
        // Serie C and TRANSFERENCIA differ from the T and CONTADO of a ticket, so a test can tell
        // that the owner's defaults were really taken over.
        insertRow(db(), "cliente",
                  {{"cod_cliente", 5},
                   {"nombre", "GARCIA"},
                   {"dni", "1234Z"},
                   {"serie", "C"},
                   {"fpago", "TRANSFERENCIA"}});
        insertRow(db(), "fpago", {{"cod_pa", 2}, {"nombre", "TRANSFERENCIA"}});
        insertRow(db(), "vehiculo",
                  {{"cod_vehiculo", 9},
                   {"cod_cliente", 5},
                   {"cod_modelo_a", 7},
                   {"matricula", "1234ABC"}});
        // Same owner as vehicle 9 but another plate: moving between the two changes the vehicle
        // while the document stays a note.
        insertRow(db(), "vehiculo",
                  {{"cod_vehiculo", 10}, {"cod_cliente", 5}, {"matricula", "5555XYZ"}});
        // The two counters start far apart, so a number taken from the wrong one shows at once: 40
        // can only be a ticket, 70 a note.
        Series::set(db(), Series::Kind::Ticket, {}, 40);
        Series::set(db(), Series::Kind::DeliveryNote, {}, 70);
        f = std::make_unique<FrmVenta>(nullptr);
        f->show();
        d = velmor::test::drive(f.get());
        d = velmor::test::drive(f.get());
        d = velmor::test::drive(f.get());
    }
    void TearDown() override {
        // The form goes before the base class tears down. Left to the destructor, it would outlive
        // TearDown, since members are destroyed only after that has returned.
        f.reset();
        DataFolderTest::TearDown();
    }
    // A stored document: a ticket, or a note of vehicle 9; its state as given.
    qint64 stored(bool ticket, const QString& estado = "PENDIENTE", qint64 codfact = 0) {
        // A fresh document is a ticket; taking a vehicle turns it into a note. The save goes
        // through SalesDocument, so the matching counter moves on with each call: two notes get 70
        // and 71.
        Document d = SalesDocument::fresh(db(), libres(), 1, QDate::currentDate());
        if (!ticket) SalesDocument::takeVehicle(d, SalesViews::vehicle(db(), 9));
        Line m;
        m.fields = {{"tipo", "GENERAL"},
                    {"descripcio", "GENERAL"},
                    {"precio", 3000},
                    {"horas", 1},
                    {"minutos", 0}};
        d.of(SalesDocument::labour) << m;
        const qint64 code = SalesDocument::save(db(), d);
        // State and invoice link are written straight into the row, so a collected or invoiced
        // document can be set up without collecting or invoicing it. No invoice row exists behind
        // codfact.
        run(db(), "UPDATE albaran SET estado = :e, codfact = :f WHERE cod_alb = :c",
            {{"e", estado}, {"f", codfact}, {"c", code}});
        return code;
    }
    // "Buscar", the kind, a key and the text; a click on the first row.
    void find(bool ticket, int key, const QString& text) {
        // The order matters: the kind is chosen before the key because the keys on offer depend on
        // it. Index 2 is NOMBRE for notes, while tickets have only two keys.
        d.click("cmdBuscar");
        d.chooseAt("cboEstado", ticket ? 1 : 0);
        d.chooseAt("cboBuscar", key);
        // With an empty text nothing is typed, and the list shows what choosing the key alone
        // brings up.
        if (!text.isEmpty()) d.type("txtBuscar", text);
    }
    void open(qint64 code) {
        const bool ticket = SalesDocument::isTicket(SalesDocument::load(db(), code));
        // Key 0 searches by number. One of the two columns is 0 in each document, so their sum is
        // its number whatever the kind: 40 + 0 for a ticket, 0 + 70 for a note.
        find(ticket, 0,
             QString::number(scalar(db(), "SELECT tiket + albaran FROM albaran WHERE cod_alb = :c",
                                    {{"c", code}})
                                 .toLongLong()));
        d.clickRow("list1", 0);
        // ASSERT_EQ needs a function returning void, and on failure it leaves open() only, not the
        // test that called it.
        ASSERT_EQ(f->state(), State::Shown);
    }
    std::unique_ptr<FrmVenta> f;
    // Starts without a screen; SetUp points it at the form once that is shown.
    velmor::test::ScreenDriver d{nullptr};
};

// The number shown for a new ticket is only a preview. Cancelling leaves the counter at 40, and
// the save then stores 40 and moves it to 41.
TEST_F(FrmVentaTest, NewTicketSavedWithTheTicketCounterAndCancelConsumesNothing) {
    d.click("cmdNuevo");
    EXPECT_EQ(f->state(), State::New);
    EXPECT_EQ(d.text("txtTiket"), "40");
    EXPECT_EQ(d.text("txtMatricula"), "CONTADO");
    EXPECT_EQ(d.text("lblNumero"), "Ticket");
    EXPECT_TRUE(d.shown("lblTicket"));
    EXPECT_FALSE(d.enabled("cboSerie"));
    EXPECT_EQ(d.text("cboPagoT"), "CONTADO");
    d.click("cmdCancelar");
    EXPECT_EQ(scalar(db(), "SELECT count(*) FROM albaran").toInt(), 0);
    EXPECT_EQ(counter(db(), 11), 40);

    d.click("cmdNuevo");
    EXPECT_TRUE(d.choose("cboPagoT", "TARJETA"));
    d.click("cmdAceptar");
    EXPECT_EQ(f->state(), State::Shown);
    const Row h = first(db(), "SELECT * FROM albaran");
    EXPECT_EQ(h.value("tiket").toLongLong(), 40);
    EXPECT_EQ(h.value("albaran").toLongLong(), 0);
    EXPECT_EQ(h.value("serie").toString(), "T");
    EXPECT_EQ(h.value("fpago").toString(), "TARJETA");
    EXPECT_EQ(counter(db(), 11), 41);
    // The note counter stays at 70, as a save takes a number from the counter of its own kind
    // only.
    EXPECT_EQ(counter(db(), 12), 70);
    // pending ticket: the button table
    EXPECT_TRUE(d.enabled("cmdModificar"));
    EXPECT_TRUE(d.enabled("cmdBorrar"));
    EXPECT_TRUE(d.shown("cmdCobrar") && d.enabled("cmdCobrar"));
    EXPECT_TRUE(d.shown("cmdImprimir"));
    EXPECT_FALSE(d.shown("cmdVista"));
    EXPECT_FALSE(d.shown("cmdFacturar"));
    // After the save the list holds just the saved document.
    EXPECT_EQ(d.find<QAbstractItemView>("list1")->model()->rowCount(), 1);

    // Modificar: a ticket keeps the counter vehicle; no counter moves.
    d.click("cmdModificar");
    EXPECT_FALSE(d.enabled("cmdVehiculos"));
    // Passes if the plate box is either disabled or read-only, since both keep the user from
    // changing the vehicle.
    EXPECT_FALSE(d.find<QLineEdit>("txtMatricula")->isEnabled() &&
                 !d.find<QLineEdit>("txtMatricula")->isReadOnly());
    d.click("cmdAceptar");
    EXPECT_EQ(counter(db(), 11), 41);
    // Still row 1: accepting a change updates the stored document and adds no second one.
    EXPECT_EQ(scalar(db(), "SELECT cod_alb FROM albaran").toLongLong(), 1);
}

// Typing a plate and leaving the box are two steps: typing refreshes the customer panel, and only
// leaving puts the vehicle into the document and so changes its kind, number, serie and payment.
TEST_F(FrmVentaTest, PlateBoxMakesADeliveryNoteWithTheOwnersDefaultsWhenLeft) {
    d.click("cmdNuevo");
    d.type("txtMatricula", "1234ABC");
    EXPECT_EQ(d.text("txtNombre"), "GARCIA");                        // the panel follows the typing
    EXPECT_EQ(f->document().header.value("codveh").toLongLong(), 1); // the document not yet
    d.leave("txtMatricula");
    EXPECT_EQ(f->document().header.value("codveh").toLongLong(), 9);
    EXPECT_EQ(d.text("lblNumero"), "Albaran");
    EXPECT_EQ(d.text("txtAlbaran"), "70");
    EXPECT_FALSE(d.shown("lblTicket"));
    EXPECT_EQ(d.text("cboSerie"), "C");
    EXPECT_TRUE(d.enabled("cboSerie"));
    EXPECT_EQ(d.text("cboPago"), "TRANSFERENCIA");
    EXPECT_EQ(d.text("lblObserv"), "Observaciones del Albaran");
    // A second vehicle does not read the counter again.
    Series::set(db(), Series::Kind::DeliveryNote, {}, 72);
    d.type("txtMatricula", "5555XYZ");
    d.leave("txtMatricula");
    // The counter already stands at 72, yet 70 stays on the screen. The number is read when the
    // document becomes a note and again at the save, not at a change of vehicle in between.
    EXPECT_EQ(d.text("txtAlbaran"), "70");
    // An unknown plate: a counter sale again.
    d.type("txtMatricula", "NOEXISTE");
    d.leave("txtMatricula");
    EXPECT_EQ(f->document().header.value("codveh").toLongLong(), 1);
    EXPECT_EQ(d.text("lblNumero"), "Ticket");
    // Back to vehicle 9, so that what gets saved is a note.
    d.type("txtMatricula", "1234ABC");
    d.leave("txtMatricula");
    d.click("cmdAceptar");
    const Row h = first(db(), "SELECT * FROM albaran");
    EXPECT_EQ(h.value("albaran").toLongLong(), 72); // the counter at the save
    EXPECT_EQ(h.value("tiket").toLongLong(), 0);
    EXPECT_EQ(h.value("serie").toString(), "C");
    EXPECT_EQ(h.value("fpago").toString(), "TRANSFERENCIA");
    // 72 was used, so 73 is next. The ticket counter below is still 40 although the document began
    // as a ticket and became one again on the way.
    EXPECT_EQ(counter(db(), 12), 73);
    EXPECT_EQ(counter(db(), 11), 40);
    // pending note: the button table
    EXPECT_TRUE(d.shown("cmdFacturar") && d.enabled("cmdFacturar"));
    EXPECT_TRUE(d.shown("cmdVista"));
    EXPECT_FALSE(d.shown("cmdCobrar"));
    EXPECT_FALSE(d.shown("cmdVerFactura"));
}

// The same gesture ends differently by state: in a new document a cancelled picker or an unknown
// plate falls back to the counter sale, while a saved note keeps its vehicle and with it its kind
// and number.
TEST_F(FrmVentaTest, PickersAndASavedNoteThatStaysANote) {
    ScreenDouble vehicles("frmvehiculos");
    // Answers are handed out in order: 9 picks that vehicle, 0 stands for a cancelled picker.
    vehicles.answers = {9, 0};
    d.click("cmdNuevo");
    d.click("cmdVehiculos");
    EXPECT_EQ(f->document().header.value("codveh").toLongLong(), 9);
    // Kept as specified: a cancelled picker while entering gives the counter-sale set-up.
    d.click("cmdVehiculos");
    EXPECT_EQ(f->document().header.value("codveh").toLongLong(), 1);
    EXPECT_EQ(vehicles.modes().value(0), Screens::Mode::PickerWithoutNew);
    d.click("cmdCancelar");

    // A saved note: a cancelled picker or an unknown plate keep its vehicle.
    open(stored(false));
    d.click("cmdModificar");
    d.click("cmdVehiculos");
    EXPECT_EQ(f->document().header.value("codveh").toLongLong(), 9);
    EXPECT_EQ(d.text("txtMatricula"), "1234ABC");
    d.type("txtMatricula", "NOEXISTE");
    d.leave("txtMatricula");
    EXPECT_EQ(d.text("txtMatricula"), "1234ABC");
    d.click("cmdAceptar");
    EXPECT_EQ(scalar(db(), "SELECT codveh FROM albaran").toLongLong(), 9);
}

TEST_F(FrmVentaTest, EliminarQuestionsByKindAndStateAndAnInvoicedNoteRefused) {
    // answers holds the replies given to the questions in turn, asked the exact texts expected in
    // that order. The invoiced note has no replies because it is refused with a plain message. A
    // collected ticket needs two yeses, and a no to the second keeps it.
    struct Case {
        const char* name;
        bool ticket;
        const char* estado;
        qint64 codfact;
        QList<bool> answers;
        QStringList asked;
        bool deleted;
    } cases[] = {
        {"pending ticket",
         true,
         "PENDIENTE",
         0,
         {true},
         {"¿Está seguro que desea eliminar el Ticket Seleccionado?"},
         true},
        {"collected ticket, no to the second",
         true,
         "COBRADO",
         0,
         {true, false},
         {"¿Está seguro que desea eliminar el Ticket Seleccionado?",
          "El Ticket Seleccionado esta Cobrado ¿Está seguro que desea eliminarlo?"},
         false},
        {"collected ticket",
         true,
         "COBRADO",
         0,
         {true, true},
         {"¿Está seguro que desea eliminar el Ticket Seleccionado?",
          "El Ticket Seleccionado esta Cobrado ¿Está seguro que desea eliminarlo?"},
         true},
        {"pending note",
         false,
         "PENDIENTE",
         0,
         {true},
         {"¿Está seguro que desea eliminar el Albarán Seleccionado?"},
         true},
        {"invoiced note",
         false,
         "COBRADO",
         12,
         {},
         {"El Albarán seleccionado está facturado y no se puede eliminar"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 code = stored(c.ticket, c.estado, c.codfact);
        open(code);
        // Cleared after open(), so that only the messages of the deletion are compared.
        msgs->shown.clear();
        msgs->answers = c.answers;
        d.click("cmdBorrar");
        EXPECT_EQ(msgs->texts(), c.asked);
        // The second confirmation, of a collected document, with the warning icon.
        for (const Msg::Shown& s : msgs->shown) {
            // The refusal of an invoiced note matches neither test, so its icon is not checked
            // here.
            if (s.text.startsWith("¿Está seguro") || s.text.contains("esta Cobrado")) {
                EXPECT_EQ(s.kind, s.text.contains("esta Cobrado") ? Msg::Kind::WarningQuestion
                                                                  : Msg::Kind::Question);
            }
        }
        // Loading a deleted code gives an empty header, which is how the test tells whether the
        // row is gone.
        EXPECT_EQ(SalesDocument::load(db(), code).header.isEmpty(), c.deleted);
        if (c.deleted) {
            EXPECT_EQ(f->state(), State::Idle);
            EXPECT_FALSE(d.enabled("cmdModificar"));
            EXPECT_FALSE(d.enabled("cmdBorrar"));
        }
    }
}

TEST_F(FrmVentaTest, ListsBySearchKeyAndAClickRestrictsToOneRow) {
    stored(false);
    stored(false);
    stored(true);
    find(false, 2, "X"); // NOMBRE
    auto* list = d.find<QAbstractItemView>("list1");
    // No note has a customer matching X, so the list is empty rather than unfiltered.
    EXPECT_EQ(list->model()->rowCount(), 0);
    d.type("txtBuscar", ""); // emptied: every note of the year
    EXPECT_EQ(list->model()->rowCount(), 2);
    EXPECT_EQ(list->model()->headerData(0, Qt::Horizontal).toString(), "Albaran");
    d.clickRow("list1", 1);
    EXPECT_EQ(list->model()->rowCount(), 1);
    // Rows come in number order, 70 then 71, so the second row is 71. The click loads it and
    // narrows the list to it.
    EXPECT_EQ(list->model()->index(0, 0).data().toString(), "71");
    EXPECT_EQ(f->state(), State::Shown);

    // FECHA: the date picker left without a day, then an incomplete date typed
    d.answerDatePicker(QDate());
    // The picker's answer has to be set beforehand, because choosing FECHA, key 1, opens the
    // picker at once.
    find(false, 1, "");
    EXPECT_EQ(list->model()->rowCount(), 0);
    // The year has only two digits, so the date is not complete and nothing is listed.
    d.type("txtFecha", "01/01/20");
    EXPECT_EQ(list->model()->rowCount(), 0);
    find(true, 0, "40");
    EXPECT_EQ(d.find<QComboBox>("cboBuscar")->count(), 2);
    EXPECT_EQ(list->model()->rowCount(), 1);
    EXPECT_EQ(list->model()->headerData(0, Qt::Horizontal).toString(), "Ticket");
    // isColumnHidden belongs to QTableView, hence the cast from the general view type.
    EXPECT_TRUE(qobject_cast<QTableView*>(list)->isColumnHidden(2));
}

// Opened on one code, the screen offers different actions depending on the caller as well as on
// the document: the same pending ticket can be changed and collected with None but not from the
// profit screen.
TEST_F(FrmVentaTest, ShowOneDocumentFlags) {
    const qint64 pendingTicket = stored(true);
    const qint64 pendingNote = stored(false);
    const qint64 invoicedNote = stored(false, "COBRADO", 3);
    using C = FrmVenta::Caller;
    // facturar and cobrar mean shown and enabled, verFactura only shown, modificar and borrar only
    // enabled. A note already invoiced when opened from the pending notes still has borrar true,
    // unlike one invoiced on the open screen, tested after the loop.
    struct Case {
        const char* name;
        qint64 code;
        C caller;
        bool modificar, borrar, facturar, verFactura, cobrar;
    } cases[] = {
        {"ticket, tickets listing", pendingTicket, C::None, true, false, false, false, true},
        {"ticket, profit screen", pendingTicket, C::Profit, false, false, false, false, false},
        {"note, pending notes", pendingNote, C::PendingNotes, true, true, true, false, false},
        {"invoiced note, pending notes", invoicedNote, C::PendingNotes, false, true, false, true,
         false},
        {"note, invoice screen", pendingNote, C::None, false, false, false, false, false},
        {"note, profit screen", pendingNote, C::Profit, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrmVenta one(nullptr, {c.code}, c.caller);
        one.show();
        auto o = velmor::test::drive(&one);
        EXPECT_EQ(one.state(), State::Shown);
        // Searching, adding and choosing from the list are off in every case, so the screen stays
        // on the document it was given.
        EXPECT_FALSE(o.shown("cmdBuscar"));
        EXPECT_FALSE(o.enabled("cmdNuevo"));
        EXPECT_FALSE(o.enabled("list1"));
        EXPECT_EQ(o.enabled("cmdModificar"), c.modificar);
        EXPECT_EQ(o.enabled("cmdBorrar"), c.borrar);
        EXPECT_EQ(o.shown("cmdFacturar") && o.enabled("cmdFacturar"), c.facturar);
        EXPECT_EQ(o.shown("cmdVerFactura"), c.verFactura);
        EXPECT_EQ(o.shown("cmdCobrar") && o.enabled("cmdCobrar"), c.cobrar);
        EXPECT_FALSE(o.shown("cmdDevolver"));
    }
    // "Facturar" there: the invoiced note is neither changed nor deleted from it any more.
    {
        FrmVenta inv(nullptr, {stored(false)}, C::PendingNotes);
        inv.show();
        auto i = velmor::test::drive(&inv);
        i.click("cmdFacturar");
        EXPECT_TRUE(i.shown("cmdVerFactura"));
        EXPECT_FALSE(i.enabled("cmdModificar"));
        EXPECT_FALSE(i.enabled("cmdBorrar"));
    }
    // "Cancelar" closes it; after "Guardar" it stays open, "Eliminar" disabled.
    FrmVenta one(nullptr, {pendingNote}, C::PendingNotes);
    one.show();
    auto o = velmor::test::drive(&one);
    o.click("cmdModificar");
    o.click("cmdAceptar");
    EXPECT_TRUE(one.isVisible());
    EXPECT_TRUE(o.enabled("cmdModificar"));
    EXPECT_FALSE(o.enabled("cmdBorrar"));
    // This form was opened for one document, so cancelling the change closes it instead of going
    // back to a list.
    o.click("cmdModificar");
    o.click("cmdCancelar");
    EXPECT_FALSE(one.isVisible());
    // From the pending notes, yes then no closes the screen without deleting.
    run(db(), "UPDATE albaran SET estado = 'COBRADO' WHERE cod_alb = :c", {{"c", pendingNote}});
    // Built after the row was set to COBRADO, so it loads the collected state and the second
    // question is asked.
    FrmVenta del(nullptr, {pendingNote}, C::PendingNotes);
    del.show();
    auto dd = velmor::test::drive(&del);
    msgs->answers = {true, false};
    dd.click("cmdBorrar");
    EXPECT_FALSE(del.isVisible());
    EXPECT_FALSE(SalesDocument::load(db(), pendingNote).header.isEmpty());
}

TEST_F(FrmVentaTest, RegisteredForTheMenusAndTheListsThatShowOneDocument) {
    // Looks the name up in the registry only; no screen is opened through it.
    EXPECT_TRUE(Screens::has("frmventa"));
}

TEST_F(FrmVentaTest, FacturarInvoicesTheNoteAndVerFacturaOpensItsInvoiceForItsYear) {
    const qint64 code = stored(false);
    open(code);
    ASSERT_TRUE(d.shown("cmdFacturar") && d.enabled("cmdFacturar"));
    d.click("cmdFacturar");
    const Row n = first(db(), "SELECT * FROM albaran WHERE cod_alb = :c", {{"c", code}});
    EXPECT_EQ(n.value("estado").toString(), "COBRADO");
    EXPECT_EQ(n.value("codfact").toLongLong(), 1);
    // Invoice counters are kept by serie letter under code 0. The note has its owner's serie C, so
    // that row gave number 1 and now holds 2.
    EXPECT_EQ(
        scalar(db(), "SELECT codigo FROM series WHERE cod_serie = 0 AND serie = 'C'").toLongLong(),
        2);
    EXPECT_FALSE(d.enabled("cmdFacturar"));
    ASSERT_TRUE(d.shown("cmdVerFactura"));
    // Invoiced: neither changed nor deleted from here any more.
    EXPECT_FALSE(d.enabled("cmdModificar"));
    EXPECT_FALSE(d.enabled("cmdBorrar"));

    // Another invoice numbered 1 in another series: the link decides, not the number.
    insertRow(db(), "factura", {{"cod_fac", 9}, {"numfact", 1}, {"serie", "A"}});
    // The registry is shared by the whole program, so the present opener and its modes are kept to
    // be put back.
    const Screens::Opener before = Screens::opener("frmfacturar");
    const Screens::Modes beforeModes = Screens::modes("frmfacturar");
    Screens::Call got;
    qint64 yearSeen = 0;
    // The year is noted inside the call because it is switched only for as long as the invoice
    // screen is open. The lambda refers to locals of this test, so it must not stay registered
    // after it.
    Screens::add("frmfacturar", [&](QWidget*, const Screens::Call& c) {
        got = c;
        yearSeen = G().num("EJER");
        return qint64(0);
    });
    // Afterwards the company's working year, not the year in use before.
    run(libres(), "UPDATE empresa SET ejercicio = 1999");
    // Three different years are in play: 2001 before the click, the note's own year during the
    // call and the company's 1999 afterwards. Leaving the year alone or restoring 2001 would both
    // fail.
    G().setNum("EJER", 2001);
    d.click("cmdVerFactura");
    if (before)
        Screens::add("frmfacturar", before, beforeModes);
    else
        Screens::remove("frmfacturar");
    EXPECT_EQ(got.mode, Screens::Mode::ShowOne);
    // Both invoices carry number 1, but their codes are 1 and 9. Code 1 shows that the note's link
    // was followed.
    EXPECT_EQ(got.code, 1);
    EXPECT_EQ(got.key, "VALABARAN");
    EXPECT_EQ(yearSeen, QDate::currentDate().year());
    EXPECT_EQ(G().num("EJER"), 1999);
}
