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

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

using namespace velmor;
using velmor::test::DataFolderTest;
using velmor::test::ScreenDouble;
using State = DocumentForm::State;

namespace {

template <class T = QLineEdit> T* w(QWidget* f, const char* name) {
    auto* c = f->findChild<T*>(name);
    EXPECT_TRUE(c) << name;
    return c;
}
void click(QWidget* f, const char* name) {
    QTest::mouseClick(w<QToolButton>(f, name), Qt::LeftButton);
}
void typeInto(QLineEdit* e, const QString& text) {
    e->setFocus();
    e->clear();
    QTest::keyClicks(e, text);
}
qint64 counter(QSqlDatabase db, int code) {
    return scalar(db, "SELECT codigo FROM series WHERE cod_serie = :c", {{"c", code}}).toLongLong();
}
bool on(QWidget* f, const char* n) { return w<QToolButton>(f, n)->isEnabled(); }
bool seen(QWidget* f, const char* n) { return !w<QWidget>(f, n)->isHidden(); }

} // namespace

class FrmVentaTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        loginAs(1);
        G().setNum("EJER", QDate::currentDate().year());
        insertRow(db(), "modelo", {{"cod_modelo", 7}, {"marca", "SEAT"}, {"modelo", "IBIZA"}});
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
        insertRow(db(), "vehiculo",
                  {{"cod_vehiculo", 10}, {"cod_cliente", 5}, {"matricula", "5555XYZ"}});
        Series::set(db(), Series::Kind::Ticket, {}, 40);
        Series::set(db(), Series::Kind::DeliveryNote, {}, 70);
        f = std::make_unique<FrmVenta>(nullptr);
        f->show();
    }
    void TearDown() override {
        f.reset();
        DataFolderTest::TearDown();
    }
    // A stored document: a ticket, or a note of vehicle 9; its state as given.
    qint64 stored(bool ticket, const QString& estado = "PENDIENTE", qint64 codfact = 0) {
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
        run(db(), "UPDATE albaran SET estado = :e, codfact = :f WHERE cod_alb = :c",
            {{"e", estado}, {"f", codfact}, {"c", code}});
        return code;
    }
    // "Buscar", the kind, a key and the text; a click on the first row.
    void find(bool ticket, int key, const QString& text) {
        click(f.get(), "cmdBuscar");
        f->chooseState(ticket ? 1 : 0);
        emit w<QComboBox>(f.get(), "cboEstado")->activated(ticket ? 1 : 0);
        f->chooseKey(key);
        if (!text.isEmpty()) typeInto(w(f.get(), "txtBuscar"), text);
    }
    void open(qint64 code) {
        const bool ticket = SalesDocument::isTicket(SalesDocument::load(db(), code));
        find(ticket, 0,
             QString::number(scalar(db(), "SELECT tiket + albaran FROM albaran WHERE cod_alb = :c",
                                    {{"c", code}})
                                 .toLongLong()));
        f->clickRow(0);
        ASSERT_EQ(f->state(), State::Shown);
    }
    std::unique_ptr<FrmVenta> f;
};

TEST_F(FrmVentaTest, NewTicketSavedWithTheTicketCounterAndCancelConsumesNothing) {
    click(f.get(), "cmdNuevo");
    EXPECT_EQ(f->state(), State::New);
    EXPECT_EQ(w(f.get(), "txtTiket")->text(), "40");
    EXPECT_EQ(w(f.get(), "txtMatricula")->text(), "CONTADO");
    EXPECT_EQ(w<QLabel>(f.get(), "lblNumero")->text(), "Ticket");
    EXPECT_TRUE(seen(f.get(), "lblTicket"));
    EXPECT_FALSE(w<QComboBox>(f.get(), "cboSerie")->isEnabled());
    EXPECT_EQ(w<QComboBox>(f.get(), "cboPagoT")->currentText(), "CONTADO");
    click(f.get(), "cmdCancelar");
    EXPECT_EQ(scalar(db(), "SELECT count(*) FROM albaran").toInt(), 0);
    EXPECT_EQ(counter(db(), 11), 40);

    click(f.get(), "cmdNuevo");
    w<QComboBox>(f.get(), "cboPagoT")->setCurrentText("TARJETA");
    click(f.get(), "cmdAceptar");
    EXPECT_EQ(f->state(), State::Shown);
    const Row h = first(db(), "SELECT * FROM albaran");
    EXPECT_EQ(h.value("tiket").toLongLong(), 40);
    EXPECT_EQ(h.value("albaran").toLongLong(), 0);
    EXPECT_EQ(h.value("serie").toString(), "T");
    EXPECT_EQ(h.value("fpago").toString(), "TARJETA");
    EXPECT_EQ(counter(db(), 11), 41);
    EXPECT_EQ(counter(db(), 12), 70);
    // pending ticket: the button table
    EXPECT_TRUE(on(f.get(), "cmdModificar"));
    EXPECT_TRUE(on(f.get(), "cmdBorrar"));
    EXPECT_TRUE(seen(f.get(), "cmdCobrar") && on(f.get(), "cmdCobrar"));
    EXPECT_TRUE(seen(f.get(), "cmdImprimir"));
    EXPECT_FALSE(seen(f.get(), "cmdVista"));
    EXPECT_FALSE(seen(f.get(), "cmdFacturar"));
    EXPECT_EQ(w<QTableWidget>(f.get(), "list1")->rowCount(), 1);

    // Modificar: a ticket keeps the counter vehicle; no counter moves.
    click(f.get(), "cmdModificar");
    EXPECT_FALSE(on(f.get(), "cmdVehiculos"));
    EXPECT_FALSE(w(f.get(), "txtMatricula")->isEnabled() &&
                 !w(f.get(), "txtMatricula")->isReadOnly());
    click(f.get(), "cmdAceptar");
    EXPECT_EQ(counter(db(), 11), 41);
    EXPECT_EQ(scalar(db(), "SELECT cod_alb FROM albaran").toLongLong(), 1);
}

TEST_F(FrmVentaTest, PlateBoxMakesADeliveryNoteWithTheOwnersDefaultsWhenLeft) {
    click(f.get(), "cmdNuevo");
    typeInto(w(f.get(), "txtMatricula"), "1234ABC");
    EXPECT_EQ(w(f.get(), "txtNombre")->text(), "GARCIA");            // the panel follows the typing
    EXPECT_EQ(f->document().header.value("codveh").toLongLong(), 1); // the document not yet
    f->plateLeft();
    EXPECT_EQ(f->document().header.value("codveh").toLongLong(), 9);
    EXPECT_EQ(w<QLabel>(f.get(), "lblNumero")->text(), "Albaran");
    EXPECT_EQ(w(f.get(), "txtAlbaran")->text(), "70");
    EXPECT_FALSE(seen(f.get(), "lblTicket"));
    EXPECT_EQ(w<QComboBox>(f.get(), "cboSerie")->currentText(), "C");
    EXPECT_TRUE(w<QComboBox>(f.get(), "cboSerie")->isEnabled());
    EXPECT_EQ(w<QComboBox>(f.get(), "cboPago")->currentText(), "TRANSFERENCIA");
    EXPECT_EQ(w<QLabel>(f.get(), "lblObserv")->text(), "Observaciones del Albaran");
    // A second vehicle does not read the counter again.
    Series::set(db(), Series::Kind::DeliveryNote, {}, 72);
    typeInto(w(f.get(), "txtMatricula"), "5555XYZ");
    f->plateLeft();
    EXPECT_EQ(w(f.get(), "txtAlbaran")->text(), "70");
    // An unknown plate: a counter sale again.
    typeInto(w(f.get(), "txtMatricula"), "NOEXISTE");
    f->plateLeft();
    EXPECT_EQ(f->document().header.value("codveh").toLongLong(), 1);
    EXPECT_EQ(w<QLabel>(f.get(), "lblNumero")->text(), "Ticket");
    typeInto(w(f.get(), "txtMatricula"), "1234ABC");
    f->plateLeft();
    click(f.get(), "cmdAceptar");
    const Row h = first(db(), "SELECT * FROM albaran");
    EXPECT_EQ(h.value("albaran").toLongLong(), 72); // the counter at the save
    EXPECT_EQ(h.value("tiket").toLongLong(), 0);
    EXPECT_EQ(h.value("serie").toString(), "C");
    EXPECT_EQ(h.value("fpago").toString(), "TRANSFERENCIA");
    EXPECT_EQ(counter(db(), 12), 73);
    EXPECT_EQ(counter(db(), 11), 40);
    // pending note: the button table
    EXPECT_TRUE(seen(f.get(), "cmdFacturar") && on(f.get(), "cmdFacturar"));
    EXPECT_TRUE(seen(f.get(), "cmdVista"));
    EXPECT_FALSE(seen(f.get(), "cmdCobrar"));
    EXPECT_FALSE(seen(f.get(), "cmdVerFactura"));
}

TEST_F(FrmVentaTest, PickersAndASavedNoteThatStaysANote) {
    ScreenDouble vehicles("frmvehiculos");
    vehicles.answers = {9, 0};
    click(f.get(), "cmdNuevo");
    click(f.get(), "cmdVehiculos");
    EXPECT_EQ(f->document().header.value("codveh").toLongLong(), 9);
    // Kept as specified: a cancelled picker while entering gives the counter-sale set-up.
    click(f.get(), "cmdVehiculos");
    EXPECT_EQ(f->document().header.value("codveh").toLongLong(), 1);
    EXPECT_EQ(vehicles.modes().value(0), Screens::Mode::PickerWithoutNew);
    click(f.get(), "cmdCancelar");

    // A saved note: a cancelled picker or an unknown plate keep its vehicle.
    open(stored(false));
    click(f.get(), "cmdModificar");
    click(f.get(), "cmdVehiculos");
    EXPECT_EQ(f->document().header.value("codveh").toLongLong(), 9);
    EXPECT_EQ(w(f.get(), "txtMatricula")->text(), "1234ABC");
    typeInto(w(f.get(), "txtMatricula"), "NOEXISTE");
    f->plateLeft();
    EXPECT_EQ(w(f.get(), "txtMatricula")->text(), "1234ABC");
    click(f.get(), "cmdAceptar");
    EXPECT_EQ(scalar(db(), "SELECT codveh FROM albaran").toLongLong(), 9);
}

TEST_F(FrmVentaTest, EliminarQuestionsByKindAndStateAndAnInvoicedNoteRefused) {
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
        msgs->shown.clear();
        msgs->answers = c.answers;
        click(f.get(), "cmdBorrar");
        EXPECT_EQ(msgs->texts(), c.asked);
        EXPECT_EQ(SalesDocument::load(db(), code).header.isEmpty(), c.deleted);
        if (c.deleted) {
            EXPECT_EQ(f->state(), State::Idle);
            EXPECT_FALSE(on(f.get(), "cmdModificar"));
            EXPECT_FALSE(on(f.get(), "cmdBorrar"));
        }
    }
}

TEST_F(FrmVentaTest, ListsBySearchKeyAndAClickRestrictsToOneRow) {
    stored(false);
    stored(false);
    stored(true);
    find(false, 2, "X"); // NOMBRE
    auto* list = w<QTableWidget>(f.get(), "list1");
    EXPECT_EQ(list->rowCount(), 0);
    w(f.get(), "txtBuscar")->clear(); // emptied: every note of the year
    EXPECT_EQ(list->rowCount(), 2);
    EXPECT_EQ(list->horizontalHeaderItem(0)->text(), "Albaran");
    f->clickRow(1);
    EXPECT_EQ(list->rowCount(), 1);
    EXPECT_EQ(list->item(0, 0)->text(), "71");
    EXPECT_EQ(f->state(), State::Shown);

    // FECHA: the date picker left without a day, then an incomplete date typed
    velmor::test::whenUp<Calendario>(
        [](Calendario* c) { c->findChild<QPushButton*>("cmdSalir")->click(); });
    find(false, 1, "");
    EXPECT_EQ(list->rowCount(), 0);
    typeInto(w(f.get(), "txtFecha"), "01/01/20");
    EXPECT_EQ(list->rowCount(), 0);
    find(true, 0, "40");
    EXPECT_EQ(w<QComboBox>(f.get(), "cboBuscar")->count(), 2);
    EXPECT_EQ(list->rowCount(), 1);
    EXPECT_EQ(list->horizontalHeaderItem(0)->text(), "Ticket");
    EXPECT_TRUE(list->isColumnHidden(2));
}

TEST_F(FrmVentaTest, ShowOneDocumentFlags) {
    const qint64 pendingTicket = stored(true);
    const qint64 pendingNote = stored(false);
    const qint64 invoicedNote = stored(false, "COBRADO", 3);
    using C = FrmVenta::Caller;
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
        EXPECT_EQ(one.state(), State::Shown);
        EXPECT_FALSE(seen(&one, "cmdBuscar"));
        EXPECT_FALSE(on(&one, "cmdNuevo"));
        EXPECT_FALSE(w<QTableWidget>(&one, "list1")->isEnabled());
        EXPECT_EQ(on(&one, "cmdModificar"), c.modificar);
        EXPECT_EQ(on(&one, "cmdBorrar"), c.borrar);
        EXPECT_EQ(seen(&one, "cmdFacturar") && on(&one, "cmdFacturar"), c.facturar);
        EXPECT_EQ(seen(&one, "cmdVerFactura"), c.verFactura);
        EXPECT_EQ(seen(&one, "cmdCobrar") && on(&one, "cmdCobrar"), c.cobrar);
        EXPECT_FALSE(seen(&one, "cmdDevolver"));
    }
    // "Cancelar" closes it; after "Guardar" it stays open, "Eliminar" disabled.
    FrmVenta one(nullptr, {pendingNote}, C::PendingNotes);
    one.show();
    click(&one, "cmdModificar");
    click(&one, "cmdAceptar");
    EXPECT_TRUE(one.isVisible());
    EXPECT_TRUE(on(&one, "cmdModificar"));
    EXPECT_FALSE(on(&one, "cmdBorrar"));
    click(&one, "cmdModificar");
    click(&one, "cmdCancelar");
    EXPECT_FALSE(one.isVisible());
    // From the pending notes, yes then no closes the screen without deleting.
    run(db(), "UPDATE albaran SET estado = 'COBRADO' WHERE cod_alb = :c", {{"c", pendingNote}});
    FrmVenta del(nullptr, {pendingNote}, C::PendingNotes);
    del.show();
    msgs->answers = {true, false};
    click(&del, "cmdBorrar");
    EXPECT_FALSE(del.isVisible());
    EXPECT_FALSE(SalesDocument::load(db(), pendingNote).header.isEmpty());
}

TEST_F(FrmVentaTest, RegisteredForTheMenusAndTheListsThatShowOneDocument) {
    EXPECT_TRUE(Screens::has("frmventa"));
}

TEST_F(FrmVentaTest, FacturarInvoicesTheNoteAndVerFacturaOpensItsInvoiceForItsYear) {
    const qint64 code = stored(false);
    open(code);
    ASSERT_TRUE(seen(f.get(), "cmdFacturar") && on(f.get(), "cmdFacturar"));
    click(f.get(), "cmdFacturar");
    const Row n = first(db(), "SELECT * FROM albaran WHERE cod_alb = :c", {{"c", code}});
    EXPECT_EQ(n.value("estado").toString(), "COBRADO");
    EXPECT_EQ(n.value("codfact").toLongLong(), 1);
    EXPECT_EQ(
        scalar(db(), "SELECT codigo FROM series WHERE cod_serie = 0 AND serie = 'C'").toLongLong(),
        2);
    EXPECT_FALSE(on(f.get(), "cmdFacturar"));
    ASSERT_TRUE(seen(f.get(), "cmdVerFactura"));

    // Another invoice numbered 1 in another series: the link decides, not the number.
    insertRow(db(), "factura", {{"cod_fac", 9}, {"numfact", 1}, {"serie", "A"}});
    const Screens::Opener before = Screens::opener("frmfacturar");
    Screens::Call got;
    qint64 yearSeen = 0;
    Screens::add("frmfacturar", [&](QWidget*, const Screens::Call& c) {
        got = c;
        yearSeen = G().num("EJER");
        return qint64(0);
    });
    // Afterwards the company's working year, not the year in use before.
    run(libres(), "UPDATE empresa SET ejercicio = 1999");
    G().setNum("EJER", 2001);
    click(f.get(), "cmdVerFactura");
    if (before)
        Screens::add("frmfacturar", before);
    else
        Screens::remove("frmfacturar");
    EXPECT_EQ(got.mode, Screens::Mode::ShowOne);
    EXPECT_EQ(got.code, 1);
    EXPECT_EQ(got.key, "VALABARAN");
    EXPECT_EQ(yearSeen, QDate::currentDate().year());
    EXPECT_EQ(G().num("EJER"), 1999);
}
