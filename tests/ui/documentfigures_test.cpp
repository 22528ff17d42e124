// Every document screen shows and keeps the figures a document was stored with: "Modificar",
// a walk through its pages and "Guardar" (with a payment, on an invoice) move none of them.
#include "core/format.h"
#include "core/globals.h"
#include "support/fixture.h"
#include "ui/documentform.h"
#include "ui/screenregistry.h"

#include <QApplication>
#include <QSet>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

using namespace velmor;
using velmor::test::DataFolderTest;
using velmor::test::ScreenDriver;

namespace {

// What is put in the database before a screen opens: the header first, then `rows` in list order,
// each paired with the table it goes into.
struct Stored {
    QString table; // the header's table, its key (the document is 1)
    QString key;
    Row header;
    QList<QPair<QString, Row>> rows; // its lines, links and the documents they name
};

// A document of each screen stored as the figures used to be worked out, each rounded on its
// own from the exact sums: 12,35 × 3 at 10 % (the discount 3,705 and the line total 33,345
// rounded apart) and, on the invoices, a note of 10 minutes at 33,33 whose total was 6,72.
struct DocumentScreen {
    const char* name;
    Screens::Mode mode;
    Stored stored;
    // Null on the screens where the test makes no payment; the click is then skipped.
    const char* pay = nullptr; // a payment of what is left to pay, with the state it gives
    // Null skips the check of `pagado` and `estado` after the save.
    const char* paidState = nullptr;
};

// Built on the first call and kept for the whole run, so the references handed out stay valid.
// Money and percentages are integers with two decimals: 1235 is 12,35 and 1000 is 10 %.
const QList<DocumentScreen>& screens() {
    // 12,35 × 3 is 37,05; less 10 % it is 33,345, stored as 33,35.
    static const Row part{{"venta", "FILTRO"},
                          {"precio", 1235},
                          {"cantidad", 3},
                          {"descuento", 1000},
                          {"pretotal", 3335}};
    // An hour and a half at 40,00 makes 60,00.
    static const Row labour{
        {"descripcio", "CAMBIO"}, {"precio", 4000}, {"horas", 1}, {"minutos", 30}, {"total", 6000}};
    // The subtotal is 37,05 + 60,00 = 97,05 and the base is the exact 93,345 rounded to 93,35.
    // With the discount of 3,705 stored as 3,71, subtracting the rounded figures would give 93,34,
    // so a screen that works the base out again that way moves it by a cent.
    static const Row saleFigures{{"iv", 2100},  {"subtotal", 9705}, {"base", 9335},
                                 {"iva", 1960}, {"total", 11295},   {"coste", 0}};
    // Takes `r` by value, so the shared rows above are not changed by the keys added for one
    // document.
    auto with = [](Row r, const Row& more) {
        r.insert(more);
        return r;
    };
    // On the invoices, 10 minutes at 33,33 are 5,555, stored as 5,56, and 21 % of the exact sum is
    // 1,16655, stored as 1,17. The exact total 6,72155 is stored as 6,72, while adding the rounded
    // figures gives 6,73, so a total worked out again from them is caught. The documents an
    // invoice names have key 2, because key 1 of `albaran` and `pedido` is taken by the entries
    // before, whose rows stay in the database.
    static const QList<DocumentScreen> all{
        {"frmpresupuesto",
         Screens::Mode::ShowOne,
         {"presupuesto",
          "cod_presu",
          with(saleFigures, {{"cod_presu", 1},
                             {"fecha", "2026-03-02"},
                             {"codveh", 1},
                             {"cod_cliente", 1},
                             {"estado", "N"},
                             {"repuesto", 3705},
                             {"mano", 6000},
                             {"descclie", 371},
                             {"descu", 382}}),
          {{"repuestosp", with(part, {{"codpresup", 1}})},
           {"manoobrap", with(labour, {{"codpresu", 1}})}}}},
        {"frmventa",
         Screens::Mode::ShowOne,
         {"albaran",
          "cod_alb",
          with(saleFigures, {{"cod_alb", 1},
                             {"tiket", 1},
                             {"fecha", "2026-03-02"},
                             {"serie", "T"},
                             {"codveh", 1},
                             {"codcli", 1},
                             {"descn", 371},
                             {"de", 382}}),
          {{"repuestosa", with(part, {{"codalb", 1}})},
           {"manoobraa", with(labour, {{"codalb", 1}})}}}},
        {"frmpedido",
         Screens::Mode::ShowOneToChange,
         {"pedido",
          "cod_pedido",
          {{"cod_pedido", 1},
           {"fecha", "2026-03-02"},
           {"cod_pro", 3},
           {"iv", 2100},
           {"subtotal", 3705},
           {"descuento", 371},
           {"base", 3335},
           {"iva", 700},
           {"total", 4035}},
          {{"conceptosp", with(part, {{"codpedido", 1}})}}}},
        {"frmfacturar",
         Screens::Mode::ShowOne,
         {"factura",
          "cod_fac",
          {{"cod_fac", 1},
           {"numfact", 1},
           {"serie", "A"},
           {"fecha", "2026-03-02"},
           {"codcli", 5},
           {"iv", 2100},
           {"subtotal", 556},
           {"descuento_a", 0},
           {"base", 556},
           {"iva", 117},
           {"total", 672},
           {"estado", "PENDIENTE"}},
          {{"cliente", {{"cod_cliente", 5}, {"nombre", "CLIENTE"}, {"dni", "5000000X"}}},
           {"albaran",
            {{"cod_alb", 2},
             {"albaran", 1},
             {"fecha", "2026-03-01"},
             {"serie", "A"},
             {"subtotal", 556},
             {"base", 556},
             {"iv", 2100},
             {"iva", 117},
             {"total", 672},
             {"codveh", 45},
             {"codcli", 5},
             {"estado", "COBRADO"},
             {"codfact", 1}}},
           {"manoobraa", {{"codalb", 2}, {"precio", 3333}, {"minutos", 10}, {"total", 556}}},
           {"facturaa",
            {{"codfa", 1},
             {"codalb", 2},
             {"albaran", 1},
             {"fecha", "2026-03-01"},
             {"subtotal", 556},
             {"des", 0},
             {"base", 556},
             {"iva", 117},
             {"total", 672},
             {"codcli", 5},
             {"codveh", 45}}}}},
         "cmdNuevoPago",
         "COBRADO"},
        {"frmfacturarp",
         Screens::Mode::ShowOne,
         {"facturap",
          "cod_fac",
          {{"cod_fac", 1},
           {"numfact", "F-1"},
           {"fecha", "2026-03-02"},
           {"codprov", 3},
           {"iv", 2100},
           {"subtotal", 556},
           {"descuento", 0},
           {"base", 556},
           {"iva", 117},
           {"total", 672},
           {"estado", "PENDIENTE"}},
          {{"pedido",
            {{"cod_pedido", 2},
             {"albaran", 801},
             {"fecha", "2026-03-01"},
             {"cod_pro", 3},
             {"iv", 2100},
             {"subtotal", 556},
             {"base", 556},
             {"iva", 117},
             {"total", 672},
             {"llegado", "A"},
             {"estado", "C"},
             {"codfact", "F-1"}}},
           {"facturaap",
            {{"codfa", 1},
             {"codped", 2},
             {"albaran", 801},
             {"fecha", "2026-03-01"},
             {"subtotal", 556},
             {"des", 0},
             {"base", 556},
             {"iva", 117},
             {"total", 672},
             {"codprov", 3}}}}},
         "cmdNuevoPago",
         "PAGADO"},
    };
    return all;
}

class DocumentFiguresTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        loginAs(1);
        // The same year as the dates of the stored documents.
        G().setNum("EJER", 2026);
        // Supplier 3 is the one that the `pedido` and `facturap` entries refer to.
        insertRow(db(), "proveedor", {{"co_proveedor", 3}, {"nombre", "RECAMBIOS SUR"}});
    }
    // Runs `drive` on the document screen the registry opens for `call`, then closes it.
    static void onScreen(const QString& name, const Screens::Call& call,
                         const std::function<void(DocumentForm*)>& drive) {
        // Without this flag a screen of another type, or none at all, would skip `drive` and the
        // test would pass without checking anything.
        bool reached = false;
        // Queued before the call, because the modal screen holds Screens::call until it closes;
        // the timer fires inside that screen's event loop. Capturing by reference works for the
        // same reason: the locals outlive the screen.
        QTimer::singleShot(0, [&] {
            auto* f = qobject_cast<DocumentForm*>(QApplication::activeModalWidget());
            if (f) {
                reached = true;
                drive(f);
            }
            // Asked for again instead of using `f`, since `drive` may have closed the screen. A
            // modal window that is no DocumentForm must be closed too, or the call would not
            // return.
            if (QWidget* w = QApplication::activeModalWidget()) w->close();
        });
        Screens::call(name, nullptr, call);
        EXPECT_TRUE(reached) << name.toStdString() << " is no document screen";
    }
};

} // namespace

// The table covers every document screen the registry knows.
TEST_F(DocumentFiguresTest, EveryDocumentScreenIsInTheTable) {
    // Comparing the two sets catches both a document screen missing from the table and an entry
    // that no longer opens as one.
    QSet<QString> documentScreens, listed;
    for (const DocumentScreen& s : screens())
        listed << s.name;
    for (const QString& name : Screens::names()) {
        // Whatever opens is closed, document screen or not, so that the loop can go on to the next
        // name.
        QTimer::singleShot(0, [&] {
            QWidget* w = QApplication::activeModalWidget();
            if (qobject_cast<DocumentForm*>(w)) documentScreens << name;
            if (w) w->close();
        });
        Screens::open(name, nullptr);
    }
    EXPECT_EQ(documentScreens, listed);
}

// Stores each document, drives its screen through an edit and a save, then reads the header again
// and compares it with the row read before the screen opened.
TEST_F(DocumentFiguresTest, ModificarAndGuardarKeepTheStoredFigures) {
    for (const DocumentScreen& s : screens()) {
        SCOPED_TRACE(s.name);
        const Stored& st = s.stored;
        insertRow(db(), st.table, st.header);
        for (const auto& [table, row] : st.rows)
            insertRow(db(), table, row);
        const QString sql = QStringLiteral("SELECT * FROM %1 WHERE %2 = 1").arg(st.table, st.key);
        const Row before = first(db(), sql);
        // The expected text comes from the stored total, not from the lines, so a screen that
        // shows a sum of its own fails at once.
        const std::string total = fmt::storedMoney(before.value("total")).toStdString();
        auto shown = [](const ScreenDriver& d) { return d.text("txtTotal").toStdString(); };
        onScreen(s.name, Screens::Call(s.mode, {}, 1), [&](DocumentForm* f) {
            ScreenDriver d(f, msgs.get());
            EXPECT_EQ(shown(d), total);
            d.click("cmdModificar");
            // A failed ASSERT leaves only this lambda; onScreen still closes the screen and the
            // comparisons below still run.
            ASSERT_TRUE(f->editing());
            auto* tabs = d.find<QTabWidget>("tabPaginas");
            // Goes from the last page back to the first and checks after every switch, so a total
            // that moves is reported with the page that moved it.
            for (int i = tabs->count() - 1; i >= 0; --i) {
                tabs->setCurrentIndex(i);
                EXPECT_EQ(shown(d), total) << "page " << i;
            }
            if (s.pay) {
                // The walk ended on the first page, and the payment button is reached from the
                // last one.
                tabs->setCurrentIndex(tabs->count() - 1);
                d.click(s.pay);
            }
            d.click("cmdAceptar");
            EXPECT_FALSE(f->editing());
            // Checked again after the save, when the screen is no longer editing.
            EXPECT_EQ(shown(d), total);
        });
        const Row after = first(db(), sql);
        // The list joins the figure columns of all the header tables; those that a table lacks are
        // skipped. They are compared as stored integers, so a shift of one cent, 672 to 673,
        // fails.
        for (const char* f : {"repuesto", "mano", "subtotal", "descclie", "descn", "descuento",
                              "descuento_a", "de", "descu", "base", "iva", "total"})
            if (before.contains(f)) {
                EXPECT_EQ(after.value(f).toLongLong(), before.value(f).toLongLong()) << f;
            }
        if (s.paidState) {
            // Nothing was paid before, so a payment of what is left must bring `pagado` to the
            // whole stored total, 672.
            EXPECT_EQ(after.value("pagado").toLongLong(), before.value("total").toLongLong());
            EXPECT_EQ(after.value("estado").toString(), s.paidState);
        }
    }
}
