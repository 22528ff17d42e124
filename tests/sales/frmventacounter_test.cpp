#include "core/clock.h"
#include "core/document/productcode.h"
#include "core/globals.h"
#include "core/series.h"
#include "sales/frmcobrar.h"
#include "sales/frmventa.h"
#include "sales/salesdocument.h"
#include "sales/ticketcollection.h"
#include "sales/ticketrefund.h"
#include "support/fixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

using namespace velmor;
using velmor::test::DataFolderTest;
using velmor::test::whenUp;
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
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
    QTest::keyClicks(e, text);
}
bool on(QWidget* f, const char* n) { return w<QToolButton>(f, n)->isEnabled(); }
bool seen(QWidget* f, const char* n) { return !w<QWidget>(f, n)->isHidden(); }

} // namespace

// The counter: "Cobrar" with its dialog, "Devolver", and the scan box of the sales screen.
class FrmVentaCounterTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        loginAs(1);
        Clock::setToday(QDate(2026, 3, 9));
        G().setNum("EJER", 2026);
        insertRow(db(), "modelo", {{"cod_modelo", 7}, {"marca", "SEAT"}, {"modelo", "IBIZA"}});
        insertRow(db(), "producto",
                  {{"cod_producto", 123},
                   {"cod_fisico", "F123"},
                   {"venta", "FILTRO"},
                   {"cod_mod", 7},
                   {"pfinal", 2000},
                   {"actual", 10},
                   {"minima", 2}});
        Series::set(db(), Series::Kind::Ticket, {}, 40);
    }
    void TearDown() override {
        f.reset();
        Clock::setToday({});
        DataFolderTest::TearDown();
    }
    void screen(FrmVenta::Options o = {}) {
        f = std::make_unique<FrmVenta>(nullptr, o);
        f->show();
    }
    qint64 stock() {
        return scalar(db(), "SELECT actual FROM producto WHERE cod_producto = 123").toLongLong();
    }
    // A pending ticket of a part line of product 123 (20,00 × `cantidad`) with no VAT.
    qint64 ticket(qint64 cantidad = 1, qint64 precio = 2000) {
        run(libres(), "UPDATE empresa SET iva = 0");
        Document d = SalesDocument::fresh(db(), libres(), 1, Clock::today());
        Line p;
        p.fields = {{"venta", "FILTRO"}, {"precio", precio}, {"cantidad", cantidad},
                    {"codpro", 123},     {"codveh", 1},      {"fecha", "2026-03-09"}};
        d.of(SalesDocument::parts) << p;
        return SalesDocument::save(db(), d);
    }
    // The ticket shown from the ticket list.
    void open(qint64 code) {
        f->buscarPressed();
        f->chooseState(1);
        emit w<QComboBox>(f.get(), "cboEstado")->activated(1);
        f->chooseKey(0);
        typeInto(w(f.get(), "txtBuscar"),
                 QString::number(
                     scalar(db(), "SELECT tiket FROM albaran WHERE cod_alb = :c", {{"c", code}})
                         .toLongLong()));
        f->clickRow(0);
        ASSERT_EQ(f->state(), State::Shown);
    }
    Row header(qint64 code) {
        return first(db(), "SELECT * FROM albaran WHERE cod_alb = :c", {{"c", code}});
    }
    // "Cobrar"; `inDialog` drives the dialog while it is up.
    void cobrar(const std::function<void(FrmCobrar*)>& inDialog) {
        whenUp<FrmCobrar>([inDialog](FrmCobrar* d) {
            inDialog(d);
            if (d->isVisible()) d->cancelar();
        });
        click(f.get(), "cmdCobrar");
    }
    std::unique_ptr<FrmVenta> f;
};

TEST_F(FrmVentaCounterTest, TheChangeAtEveryKeystrokeAndWhatIsRecorded) {
    const struct {
        const char* what;
        QStringList typed; // typed one after the other into ENTREGADO
        QStringList change;
        qint64 entregado, devuelto;
    } cases[] = {
        {"the exact amount as it opens", {}, {}, 6000, 0},
        {"more, then back to exact", {"100", "60,00"}, {"40,00", "0,00"}, 6000, 0},
        {"more, with a point", {"75.5"}, {"15,50"}, 7550, 1550},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        screen();
        const qint64 code = ticket(3);
        open(code);
        QStringList changes;
        cobrar([&](FrmCobrar* d) {
            EXPECT_EQ(w(d, "txtTotal")->text(), "60,00");
            EXPECT_EQ(w(d, "txtEntregado")->text(), "60,00");
            EXPECT_EQ(w(d, "txtCambio")->text(), "0,00");
            EXPECT_EQ(d->focusWidget(), w(d, "txtEntregado"));
            for (const QString& t : c.typed) {
                typeInto(w(d, "txtEntregado"), t);
                changes << w(d, "txtCambio")->text();
            }
            click(d, "cmdAceptar");
        });
        EXPECT_EQ(changes, c.change);
        const Row h = header(code);
        EXPECT_EQ(h.value("estado").toString(), "COBRADO");
        EXPECT_EQ(h.value("pagado").toLongLong(), 6000);
        EXPECT_EQ(h.value("entregado").toLongLong(), c.entregado);
        EXPECT_EQ(h.value("devuelto").toLongLong(), c.devuelto);
        EXPECT_EQ(h.value("fechfact").toString(), "2026-03-09");
        // After the collection: no second collection, printable, refundable, deletable.
        EXPECT_FALSE(on(f.get(), "cmdCobrar"));
        EXPECT_TRUE(on(f.get(), "cmdImprimir"));
        EXPECT_FALSE(on(f.get(), "cmdModificar"));
        EXPECT_TRUE(on(f.get(), "cmdBorrar"));
        EXPECT_TRUE(seen(f.get(), "cmdDevolver"));
        f.reset();
    }
}

TEST_F(FrmVentaCounterTest, TooLittleIsRefusedAndACancelledDialogLeavesThePendingTicket) {
    screen();
    const qint64 code = ticket(3);
    open(code);
    bool stillOpen = false;
    cobrar([&](FrmCobrar* d) {
        typeInto(w(d, "txtEntregado"), "59,99");
        EXPECT_EQ(w(d, "txtCambio")->text(), "0,00");
        click(d, "cmdAceptar");
        stillOpen = d->isVisible();
        EXPECT_EQ(d->focusWidget(), w(d, "txtEntregado"));
        click(d, "cmdCancelar");
    });
    EXPECT_TRUE(stillOpen);
    ASSERT_EQ(msgs->shown.size(), 1);
    EXPECT_EQ(msgs->shown[0].text, "EL IMPORTE ENTREGADO ES INFERIOR AL IMPORTE TOTAL");
    EXPECT_EQ(msgs->shown[0].timeoutMs, 3000);
    EXPECT_EQ(header(code).value("estado").toString(), "PENDIENTE");
    EXPECT_EQ(header(code).value("entregado").toLongLong(), 0);
    EXPECT_TRUE(on(f.get(), "cmdCobrar"));
    EXPECT_FALSE(seen(f.get(), "cmdDevolver"));
}

TEST_F(FrmVentaCounterTest, ATotalOfZeroIsCollectedWithoutTheDialog) {
    screen();
    const qint64 code = ticket(1, 0);
    open(code);
    bool dialog = false;
    QTimer::singleShot(0, [&dialog] {
        if (auto* d = qobject_cast<FrmCobrar*>(QApplication::activeModalWidget())) {
            dialog = true;
            d->cancelar();
        }
    });
    click(f.get(), "cmdCobrar");
    QCoreApplication::processEvents();
    EXPECT_FALSE(dialog);
    const Row h = header(code);
    EXPECT_EQ(h.value("estado").toString(), "COBRADO");
    EXPECT_EQ(h.value("entregado").toLongLong(), 0);
    EXPECT_EQ(h.value("devuelto").toLongLong(), 0);
    // Collected here, "Devolver" is offered even for a total of 0; shown again from the list,
    // only for a total above 0.
    EXPECT_TRUE(seen(f.get(), "cmdDevolver"));
    open(code);
    EXPECT_FALSE(seen(f.get(), "cmdDevolver"));
}

TEST_F(FrmVentaCounterTest, CollectedOnAnotherWorkstationMeanwhileIsSaidAndShown) {
    screen();
    const qint64 code = ticket(3);
    open(code);
    auto other = second();
    TicketCollection::collect(other->db(), code, Decimal::fromStored(6000, 2),
                              Decimal::fromStored(10000, 2), Clock::today());
    cobrar([](FrmCobrar* d) { click(d, "cmdAceptar"); });
    EXPECT_TRUE(msgs->texts().contains(QString::fromUtf8(TicketCollection::notPendingText)));
    EXPECT_EQ(header(code).value("entregado").toLongLong(), 10000); // the other's collection
    EXPECT_FALSE(on(f.get(), "cmdCobrar"));
}

TEST_F(FrmVentaCounterTest, ShowOneTicketCollectedThereMayBeDeletedButNotRefunded) {
    const qint64 code = ticket(3);
    G().setNum("CODVENTA", code);
    screen(FrmVenta::Options{code});
    EXPECT_FALSE(on(f.get(), "cmdBorrar"));
    cobrar([](FrmCobrar* d) { click(d, "cmdAceptar"); });
    EXPECT_EQ(header(code).value("estado").toString(), "COBRADO");
    EXPECT_TRUE(on(f.get(), "cmdBorrar"));
    EXPECT_TRUE(on(f.get(), "cmdImprimir"));
    EXPECT_FALSE(seen(f.get(), "cmdDevolver"));
}

TEST_F(FrmVentaCounterTest, DevolverShowsTheRefundAndASecondOneIsRefused) {
    screen();
    const qint64 code = ticket(2);
    ASSERT_EQ(stock(), 8);
    open(code);
    cobrar([](FrmCobrar* d) { click(d, "cmdAceptar"); });
    ASSERT_TRUE(seen(f.get(), "cmdDevolver"));
    click(f.get(), "cmdDevolver");
    EXPECT_EQ(stock(), 10);
    EXPECT_TRUE(msgs->texts().contains(SalesDocument::stockBackText));
    const qint64 refund = TicketRefund::refundOf(db(), code);
    ASSERT_NE(refund, 0);
    // The refund ticket alone on the screen, its print waiting for it to be chosen again.
    EXPECT_EQ(f->currentCode(), refund);
    EXPECT_EQ(w<QTableWidget>(f.get(), "list1")->rowCount(), 1);
    EXPECT_EQ(w(f.get(), "txtTiket")->text(), "41");
    EXPECT_EQ(w(f.get(), "txtTotal")->text(), "-40,00 €");
    EXPECT_FALSE(seen(f.get(), "cmdDevolver"));
    EXPECT_FALSE(on(f.get(), "cmdImprimir"));
    EXPECT_FALSE(on(f.get(), "cmdModificar"));
    EXPECT_EQ(f->focusWidget(), w<QToolButton>(f.get(), "cmdNuevo"));
    open(refund);
    EXPECT_TRUE(on(f.get(), "cmdImprimir"));
    EXPECT_FALSE(seen(f.get(), "cmdDevolver"));

    // The refunded ticket again: "Devolver" is offered and refuses.
    open(code);
    ASSERT_TRUE(seen(f.get(), "cmdDevolver"));
    msgs->shown.clear();
    click(f.get(), "cmdDevolver");
    ASSERT_EQ(msgs->shown.size(), 1);
    EXPECT_EQ(msgs->shown[0].text, "El Ticket seleccionado ya ha sido devuelto");
    EXPECT_EQ(msgs->shown[0].timeoutMs, 3000);
    EXPECT_EQ(msgs->shown[0].kind, Msg::Kind::Info);
    EXPECT_EQ(scalar(db(), "SELECT count(*) FROM albaran").toInt(), 2);
    EXPECT_EQ(stock(), 10);
    EXPECT_EQ(Series::peek(db(), Series::Kind::Ticket), 42);
}

TEST_F(FrmVentaCounterTest, TheScanBoxAndItsThreeMessages) {
    insertRow(db(), "producto", {{"cod_producto", 124}, {"venta", "AGOTADO"}, {"actual", 0}});
    insertRow(db(), "producto",
              {{"cod_producto", 125}, {"venta", "MINIMO"}, {"actual", 2}, {"minima", 2}});
    insertRow(db(), "producto",
              {{"cod_producto", 126}, {"venta", "SIN GESTION"}, {"actual", 0}, {"existn", 1}});
    const struct {
        const char* typed;
        int lines;
        Msg::Kind kind;
        QString message;
    } cases[] = {
        {"1900012399999", 1, Msg::Kind::Info, ""}, // characters 3 to 8: product 123
        {"190001239999", 0, Msg::Kind::Info, ""},  // twelve digits
        {"0900012399999", 0, Msg::Kind::Info, ""}, // a leading 0
        {"1900012400000", 0, Msg::Kind::Warning,
         "El Repuesto de Inventario seleccionado se encuentra en Existencias Agotadas"},
        {"1900012500000", 1, Msg::Kind::Warning,
         "El Repuesto de Inventario seleccionado se encuentra en Existencias Mínimas =2"},
        {"1900012600000", 1, Msg::Kind::Info, ""},
        {"1900099900000", 0, Msg::Kind::Info,
         "El Repuesto seleccionado no se encuentra dado de alta en el Inventario"},
    };
    screen();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        click(f.get(), "cmdNuevo");
        w<QTabWidget>(f.get(), "tabPaginas")->setCurrentIndex(1);
        msgs->shown.clear();
        auto* box = w(f.get(), "txtBarras");
        typeInto(box, c.typed);
        QTest::keyClick(box, Qt::Key_Return);
        const auto& lines = f->document().lines.value(SalesDocument::parts);
        EXPECT_EQ(lines.size(), c.lines);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(msgs->shown.isEmpty());
        } else {
            ASSERT_EQ(msgs->shown.size(), 1);
            EXPECT_EQ(msgs->shown[0].text, c.message);
            EXPECT_EQ(msgs->shown[0].kind, c.kind);
        }
        if (c.lines == 1) {
            EXPECT_EQ(lines[0].value("codpro").toLongLong(),
                      QString(c.typed).mid(2, 6).toLongLong());
            EXPECT_TRUE(box->text().isEmpty());
            EXPECT_EQ(f->focusWidget(), box);
        }
        click(f.get(), "cmdCancelar");
    }
}
