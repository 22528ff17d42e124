// Pictures and a description of the document screens and of the record screens whose pages
// share their design, in each state their buttons lead to and on every page, for a person to
// compare before and after a change that must show nothing new. Runs only when VELMOR_PAGES
// names a folder:
//   VELMOR_PAGES=/tmp/pages build/test/test_looks --gtest_filter='*Pages.*'

// Each picture is <screen>-<step>-<page>.png; <screen>.txt describes every widget (kind,
// name, place, what it shows and allows), the order the Tab key takes and the header's bound
// columns, at each picture.
#include "core/clock.h"
#include "core/globals.h"
#include "core/series.h"
#include "invoicing/customerinvoice.h"
#include "purchasing/purchaseorder.h"
#include "purchasing/supplierinvoice.h"
#include "sales/estimate.h"
#include "sales/salesdocument.h"
#include "sales/salesviews.h"
#include "support/fixture.h"
#include "support/screendriver.h"
#include "support/screentour.h"
#include "ui/documentform.h"
#include "ui/masterform.h"
#include "ui/screenregistry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTextStream>

using namespace velmor;
using namespace velmor::test;

namespace {

// Position then size, for example "10,20 300x25".
QString rect(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// One line per widget: what a user sees of it and may do with it.
QString describe(QWidget* w, QWidget* screen) {
    // Names of the ancestors from the outermost inwards, leaving out the screen itself and those
    // without a name, so an unnamed layout container does not show up as a difference.
    QStringList path;
    for (QWidget* p = w->parentWidget(); p && p != screen; p = p->parentWidget())
        if (!p->objectName().isEmpty()) path.prepend(p->objectName());
    // Class, name and path come first, so that sorting the finished lines groups widgets of the
    // same kind and name.
    QStringList f{QString::fromLatin1(w->metaObject()->className()), w->objectName(),
                  path.join('/')};
    // Visibility is judged relative to the screen: a widget on a tab page that is not in front
    // counts as hidden. That is why the description is taken again on each page.
    const bool shown = w->isVisibleTo(screen);
    // The place is relative to the screen, not to the parent, so moving a container shows in the
    // lines of the widgets inside it too.
    f << (shown ? "shown " + rect(QRect(w->mapTo(screen, QPoint(0, 0)), w->size())) : "hidden");
    f << (w->isEnabled() ? "on" : "off") << QString::number(int(w->focusPolicy()));
    if (!w->toolTip().isEmpty()) f << "tip=" + w->toolTip();
    if (!w->styleSheet().isEmpty()) f << "css=" + w->styleSheet();
    f << "min=" + QString::number(w->minimumWidth()) + "x" + QString::number(w->minimumHeight())
      << "max=" + QString::number(w->maximumWidth()) + "x" + QString::number(w->maximumHeight());
    // The kinds are tried in turn and the first match adds its own details; a widget of another
    // kind keeps just the common fields above.
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        f << "text=" + e->text() << (e->isReadOnly() ? "ro" : "rw")
          << "len=" + QString::number(e->maxLength()) << "mask=" + e->inputMask()
          << "hint=" + e->placeholderText();
        // A pattern can be written out and compared. Of another validator the line records merely
        // that there is one.
        if (auto* v = qobject_cast<const QRegularExpressionValidator*>(e->validator()))
            f << "re=" + v->regularExpression().pattern();
        else if (e->validator())
            f << "validator";
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
        f << "text=" + l->text();
        if (l->buddy()) f << "buddy=" + l->buddy()->objectName();
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        // Each entry is its text, followed by # and its data when it has some, so a changed key
        // behind an unchanged text is still noticed.
        QStringList items;
        for (int i = 0; i < c->count(); ++i)
            items << c->itemText(i) +
                         (c->itemData(i).isValid() ? "#" + c->itemData(i).toString() : QString());
        f << "items=" + items.join('|') << "at=" + QString::number(c->currentIndex())
          << "text=" + c->currentText();
    } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        f << "text=" + b->text() << (b->isChecked() ? "checked" : "");
    } else if (auto* t = qobject_cast<QPlainTextEdit*>(w)) {
        f << "text=" + t->toPlainText() << (t->isReadOnly() ? "ro" : "rw");
    } else if (auto* t = qobject_cast<QTabWidget*>(w)) {
        // Each tab is given as its title and the name of the page it holds, so pages swapped
        // behind the same titles show up.
        QStringList tabs;
        for (int i = 0; i < t->count(); ++i)
            tabs << t->tabText(i) + "=" + t->widget(i)->objectName();
        f << "tabs=" + tabs.join('|') << "at=" + QString::number(t->currentIndex());
    }
    return f.join(" ; ");
}

// Every widget (sorted), the Tab order, the widget with the cursor and the bound columns.
QString dump(QWidget* screen) {
    QStringList widgets;
    // Takes in nested widgets at any depth but leaves out those that are windows of their own,
    // which have no place inside the screen.
    for (QWidget* w : screen->findChildren<QWidget*>())
        if (!w->isWindow()) widgets << describe(w, screen);
    // Sorted so that building the same widgets in another order makes no difference; the order
    // that matters to a user is written separately on the TAB line.
    widgets.sort();
    QStringList order;
    // The focus chain is a ring, so the walk ends when it comes back to the screen. Widgets that
    // the Tab key does not stop at are passed over.
    for (QWidget* w = screen->nextInFocusChain(); w && w != screen; w = w->nextInFocusChain())
        if (w->focusPolicy() & Qt::TabFocus)
            order << QStringLiteral("%1:%2").arg(w->metaObject()->className(), w->objectName());
    QStringList columns;
    // Only the two form kinds below have a binder; for another screen the BOUND line stays empty.
    const Binder* binder = nullptr;
    if (auto* f = qobject_cast<DocumentForm*>(screen)) binder = &f->boxes();
    if (auto* f = qobject_cast<MasterForm*>(screen)) binder = &f->boxes();
    if (binder)
        for (const QString& c : binder->columns())
            columns << c + "=" + binder->widget(c)->objectName();
    // Null when no widget has the focus, which leaves the name on the FOCUS line empty.
    QWidget* focus = QApplication::focusWidget();
    return widgets.join('\n') + "\nTAB " + order.join(' ') + "\nBOUND " + columns.join(' ') +
           "\nFOCUS " + (focus ? focus->objectName() : QString()) + "\n";
}

// The pictures of one screen, numbered by step, with the description beside them.
class Camera {
public:
    // Without VELMOR_PAGES nothing is created or opened, so callers check on() before they aim or
    // shoot. Otherwise the folder is made if needed and the description of an earlier run is
    // overwritten.
    explicit Camera(const QString& name) : name_(name), out_(qEnvironmentVariable("VELMOR_PAGES")) {
        if (!on()) return;
        QDir().mkpath(out_);
        QApplication::setCursorFlashTime(0); // the cursor drawn, never blinking
        text_.setFileName(QDir(out_).filePath(name + ".txt"));
        EXPECT_TRUE(text_.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ts_.setDevice(&text_);
    }
    bool on() const { return !out_.isEmpty(); }
    // Comes once the screen is open and before the first shoot, which relies on the three fields
    // set here. The pointers are borrowed from the open screen and are not valid after it closes.
    void aim(QDialog* screen, const QString& tabs) {
        screen_ = screen;
        tabsName_ = tabs;
        tabs_ = screen->findChild<QTabWidget*>(tabs);
        ASSERT_TRUE(tabs_);
    }
    // The screen as it stands, or on each of its pages (the first one forward again after).
    void shoot(const QString& what, bool everyPage) {
        ScreenDriver d(screen_);
        settle();
        // For a single picture the loop runs once and changes no tab, so the page in front is the
        // one the action before it left there.
        const int pages = everyPage ? tabs_->count() : 1;
        for (int i = 0; i < pages; ++i) {
            // Tabs are chosen by title, without the & that marks the shortcut letter.
            if (everyPage) d.chooseTab(tabsName_, tabs_->tabText(i).remove('&'));
            settle();
            // For example frmventa-00-idle-0: the step has two digits so that files sort in the
            // order taken. The last number is read from the tab widget because in a single picture
            // i is 0 whichever page is in front.
            const QString pic = QStringLiteral("%1-%2-%3-%4")
                                    .arg(name_)
                                    .arg(step_, 2, 10, QChar('0'))
                                    .arg(what)
                                    .arg(tabs_->currentIndex());
            screen_->grab().save(QDir(out_).filePath(pic + ".png"));
            // The heading repeats the picture's name, which ties each block of the description to
            // its file.
            ts_ << "== " << pic << "\n" << dump(screen_);
        }
        // Each step that visits all pages ends on the first, so the next one starts from a known
        // page.
        if (everyPage) d.chooseTab(tabsName_, tabs_->tabText(0).remove('&'));
        // Counts calls, not pictures: all pages of one shoot share a number.
        ++step_;
    }

private:
    QString name_, out_, tabsName_;
    // Declared before ts_, which writes into it. Members are destroyed in reverse, so the stream
    // flushes its last text while the file still exists.
    QFile text_;
    QTextStream ts_;
    QDialog* screen_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    int step_ = 0;
};

// One search for tour to make: positions in the state and key choosers, and the text to type. {1,
// 0, "40"} takes the second state and the first key and looks for 40.
struct Search {
    int state; // -1: the screen has no state chooser
    int key;
    QString text;
};

} // namespace

// Stores a small set of linked documents, then walks one document screen through searching,
// showing, changing and adding, with pictures at each step.
class DocumentPages : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        loginAs(1);
        Clock::setToday(QDate::currentDate());
        // The year is taken from the clock just set, so the two agree whenever the test runs.
        G().setNum("EJER", Clock::today().year());
        run(libres(), "UPDATE empresa SET iva = 2100");
        insertRow(db(), "modelo", {{"cod_modelo", 7}, {"marca", "SEAT"}, {"modelo", "IBIZA"}});
        insertRow(db(), "fpago", {{"cod_pa", 2}, {"nombre", "TRANSFERENCIA"}});
        insertRow(db(), "cliente",
                  {{"cod_cliente", 5},
                   {"nombre", "GARCIA"},
                   {"apellido1", "LOPEZ"},
                   {"dni", "1234Z"},
                   {"telefono", "955123456"},
                   {"serie", "C"},
                   {"fpago", "TRANSFERENCIA"}});
        insertRow(db(), "vehiculo",
                  {{"cod_vehiculo", 9},
                   {"cod_cliente", 5},
                   {"cod_modelo_a", 7},
                   {"matricula", "1234ABC"}});
        insertRow(db(), "proveedor",
                  {{"co_proveedor", 3},
                   {"nombre", "RECAMBIOS SUR"},
                   {"nif", "B1234567"},
                   {"telefono1", "955000000"},
                   {"fpago", "TRANSFERENCIA"}});
        insertRow(db(), "producto",
                  {{"cod_producto", 1},
                   {"venta", "FILTRO"},
                   {"cod_mod", 7},
                   {"costo1", 1000},
                   {"pfinal", 2000},
                   {"actual", 4},
                   {"existn", 1}});
        // These are the next numbers to be given. The ticket below becomes 40; the two delivery
        // notes become 70 and 71, of which 70 is invoiced. The Sales test searches for 71 and 40.
        Series::set(db(), Series::Kind::Ticket, {}, 40);
        Series::set(db(), Series::Kind::DeliveryNote, {}, 70);
        const QDate today = Clock::today();

        // An estimate of vehicle 9 with a part and a labour line.
        Document e = Estimate::fresh(libres(), 1, QDateTime(today, QTime(10, 30)));
        e.header["codveh"] = 9;
        // Customer 5 is the owner of vehicle 9, so the two keys set by hand agree.
        e.header["cod_cliente"] = 5;
        e.header["observacion"] = "REVISAR FRENOS";
        // This part and the labour line m are used again by the sales documents below, whose
        // lambda holds them by reference.
        Line p = Estimate::freePart();
        p.fields["precio"] = 2000;
        e.of(Estimate::parts) << p;
        Line m = Estimate::freeLabour();
        m.fields["precio"] = 3000;
        m.fields["horas"] = 1;
        e.of(Estimate::labour) << m;
        Estimate::save(db(), e);

        // A delivery note invoiced, then a pending one and a ticket.
        auto note = [&](bool ticket) {
            Document n = SalesDocument::fresh(db(), libres(), 1, today);
            // Besides the remark, the vehicle is the one difference between the two kinds: a
            // delivery note takes vehicle 9 and with it belongs to customer 5, while a ticket has
            // none.
            if (!ticket) SalesDocument::takeVehicle(n, SalesViews::vehicle(db(), 9));
            n.header["observ"] = ticket ? "MOSTRADOR" : "ENTREGAR EL LUNES";
            n.of(SalesDocument::labour) << m;
            n.of(SalesDocument::parts) << p;
            return SalesDocument::save(db(), n);
        };
        // Order matters from here: this note exists when the invoice collects its candidates,
        // whereas the next one is saved after the invoice and so stays pending.
        note(false);
        Document inv = CustomerInvoice::fresh(db(), libres(), 1, today);
        CustomerInvoice::takeCustomer(
            inv, db(), first(db(), "SELECT * FROM cliente WHERE cod_cliente = 5"), 0);
        for (const Row& c : CustomerInvoice::candidates(db(), 5, {}))
            CustomerInvoice::attach(inv, c);
        inv.header["observ"] = "FACTURA DE PRUEBA";
        CustomerInvoice::save(db(), inv);
        note(false);
        note(true);

        // A purchase order pending, and one received in an invoice of its supplier.
        auto order = [&](qint64 albaran) {
            // Both orders are alike except for the delivery number: 502 for the one received, 0
            // for the one still open.
            Document o = PurchaseOrder::fresh(libres(), 1, today);
            o.header["cod_pro"] = 3;
            o.header["albaran"] = albaran;
            o.header["fpago"] = "TRANSFERENCIA";
            o.header["mensaje"] = "URGENTE";
            Line l = PurchaseOrder::generic();
            l.fields["precio"] = 1000;
            l.fields["cantidad"] = 3;
            l.fields["codprod"] = 1;
            o.of(PurchaseOrder::parts) << l;
            return PurchaseOrder::save(db(), o).code;
        };
        // Saved before the supplier's invoice so that it can be attached there. The open order
        // follows afterwards, and as the second one it is what the PurchaseOrder test finds with
        // 2.
        order(502);
        Document si = SupplierInvoice::fresh(libres(), 1, today);
        SupplierInvoice::takeSupplier(
            si, first(db(), "SELECT * FROM proveedor WHERE co_proveedor = 3"), 0, true);
        si.header["numfact"] = "A1-7";
        si.header["observ"] = "RECIBIDA";
        for (const Row& c : SupplierInvoice::candidates(db(), 3, {}))
            SupplierInvoice::attach(si, c);
        SupplierInvoice::save(db(), si);
        order(0);
    }

    // Runs the whole walk inside the callback, while the screen is open. Each round ends with a
    // cancel, so the next search starts from the idle state again.
    void tour(const QString& name, const QList<Search>& searches) {
        Camera camera(name);
        if (!camera.on()) GTEST_SKIP() << "set VELMOR_PAGES to a folder to take pictures";
        EXPECT_TRUE(onScreen(name, Screens::Mode::Normal, [&](QDialog* screen) {
            ScreenDriver d(screen, msgs.get());
            camera.aim(screen, "tabPaginas");
            camera.shoot("idle", true);
            for (const Search& s : searches) {
                d.click("cmdBuscar");
                // A screen without a state chooser skips this picture, so its later steps have
                // lower numbers than those of a screen with one.
                if (s.state >= 0) {
                    camera.shoot("states", false);
                    d.chooseAt("cboEstado", s.state);
                }
                camera.shoot("keys", false);
                d.chooseAt("cboBuscar", s.key);
                d.type("txtBuscar", s.text);
                // Taken before the tabs are touched, so it records the page and the focus that the
                // search itself left. The next shot goes through the pages and would lose both.
                camera.shoot("found", false);
                camera.shoot("searching", true);
                d.clickRow("list1", 0);
                camera.shoot("shown", true);
                d.click("cmdModificar");
                camera.shoot("changing", true);
                // Nothing is saved, so the records stay as SetUp made them for the steps that
                // follow.
                d.click("cmdCancelar");
                camera.shoot("cancelled", false);
            }
            d.click("cmdNuevo");
            // The hour of a new estimate is the clock's.
            if (auto* hora = screen->findChild<QLineEdit*>("txtHora")) hora->setText("10:30");
            camera.shoot("new", true);
            d.click("cmdCancelar");
        })) << name.toStdString();
        // A notice along the way is a failure, as the walk is meant to run without one.
        EXPECT_TRUE(msgs->texts().isEmpty()) << msgs->texts().join('\n').toStdString();
    }
};

TEST_F(DocumentPages, Estimate) { tour("frmpresupuesto", {{0, 2, "GARCIA"}}); }
// Two rounds on one screen: delivery note 71 in the first state, then ticket 40 in the second.
TEST_F(DocumentPages, Sales) { tour("frmventa", {{0, 0, "71"}, {1, 0, "40"}}); }
// This screen has no state chooser, hence -1; the search goes by name with the third key.
TEST_F(DocumentPages, CustomerInvoice) { tour("frmfacturar", {{-1, 2, "GARCIA"}}); }
TEST_F(DocumentPages, PurchaseOrder) { tour("frmpedido", {{0, 0, "2"}}); }
TEST_F(DocumentPages, SupplierInvoice) { tour("frmfacturarp", {{-1, 2, "RECAMBIOS"}}); }

// Customers and suppliers: a record with its type, way of payment, series, discount and days.
class RecordPages : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        loginAs(1);
        // The types and the way of payment are stored first with the keys and the name that the
        // records below refer to, so the choosers on their pages have a matching entry to show.
        insertRow(db(), "tipocli", {{"codtipcli", 7}, {"nombre", "TALLER"}});
        insertRow(db(), "tipoprov", {{"cod_tippro", 4}, {"tipo", "RECAMBIOS"}});
        insertRow(db(), "fpago", {{"cod_pa", 2}, {"nombre", "TRANSFERENCIA"}});
        // Fills the fields these pages share, with a discount of 1250, which is 12,50 %, and two
        // payment days.
        insertRow(db(), "cliente",
                  {{"cod_cliente", 5},
                   {"nombre", "GARCIA"},
                   {"dni", "1234Z"},
                   {"telefono", "955123456"},
                   {"codtipo", 7},
                   {"descuento", 1250},
                   {"fpago", "TRANSFERENCIA"},
                   {"serie", "C"},
                   {"dia1", 5},
                   {"dia2", 20}});
        insertRow(db(), "proveedor",
                  {{"co_proveedor", 3},
                   {"nombre", "RECAMBIOS SUR"},
                   {"nif", "B1234567"},
                   {"cod_tipo", 4},
                   {"fpago", "TRANSFERENCIA"},
                   {"dia1", 10}});
    }

    // A shorter walk than for documents: one search, no state chooser, and no picture after the
    // cancelled change because the new record follows at once.
    void tour(const QString& name, const QString& text) {
        Camera camera(name);
        if (!camera.on()) GTEST_SKIP() << "set VELMOR_PAGES to a folder to take pictures";
        EXPECT_TRUE(onScreen(name, Screens::Mode::Normal, [&](QDialog* screen) {
            ScreenDriver d(screen, msgs.get());
            // The list is clicked through the form's own clickRow, so the screen has to be a
            // MasterForm; otherwise the walk stops here with a failure.
            auto* f = qobject_cast<MasterForm*>(screen);
            ASSERT_TRUE(f);
            camera.aim(screen, "tabs");
            camera.shoot("idle", true);
            d.click("cmdBuscar");
            camera.shoot("keys", false);
            // The first key has to be the one that finds the text given by the test, here a name.
            d.chooseAt("cboBuscar", 0);
            d.type("txtBuscar", text);
            camera.shoot("searching", false);
            f->clickRow(0);
            camera.shoot("shown", true);
            d.click("cmdModificar");
            camera.shoot("changing", true);
            d.click("cmdCancelar");
            d.click("cmdNuevo");
            camera.shoot("new", true);
            d.click("cmdCancelar");
        })) << name.toStdString();
        EXPECT_TRUE(msgs->texts().isEmpty()) << msgs->texts().join('\n').toStdString();
    }
};

TEST_F(RecordPages, Customers) { tour("frmclientes", "GARCIA"); }
TEST_F(RecordPages, Suppliers) { tour("frmproveedor", "RECAMBIOS"); }
