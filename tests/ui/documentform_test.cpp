#include "core/document/productcode.h"
#include "support/fixture.h"
#include "ui/documentform.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using namespace velmor;

namespace {

const DocumentKind& testKind() {
    static const DocumentKind k{"prueba", "prueba", "cod", {"observ"}, {}, {}};
    return k;
}

// A document screen with a scan box and one typed header box.
class TestDocumentForm : public DocumentForm {
public:
    TestDocumentForm() : DocumentForm(nullptr, definition(), {}) {
        auto* v = new QVBoxLayout(addPage("Principal"));
        box = new QLineEdit(pages()->widget(0));
        box->setObjectName("txtObserv");
        header().bind("observ", box);
        v->addWidget(box);
        finishSetup();
    }
    QLineEdit* box;
    QList<qint64> scans;
    bool stores = false; // "Guardar" stores the document as number 1

protected:
    qint64 store(Document& d) override { return stores ? 1 : DocumentForm::store(d); }
    Document fresh() override {
        Document d;
        d.header = {{"observ", QString()}};
        return d;
    }
    Query search(const QString&, int, const QString&) override { return {}; }
    Rows one(const QString&, qint64) override { return {}; }
    bool mayDelete(const Document&) override { return false; }
    void scanned(qint64 code) override { scans << code; }

private:
    static Definition definition() {
        Definition d;
        d.name = "frmprueba";
        d.heading = "PRUEBA";
        d.kind = &testKind();
        d.scanBox = true;
        return d;
    }
};

} // namespace

class DocumentFormTest : public test::DataFolderTest {};

// While a document is edited the keyboard stays in the scan box: a scan leaves the box empty
// with the cursor in it; leaving the box with the keyboard passes the cursor to "Guardar",
// which empties the box and hands the cursor back. A click elsewhere takes the cursor there,
// and outside the edit the box is locked and "Guardar" keeps no such rule.
TEST_F(DocumentFormTest, TheScanBoxKeepsTheKeyboardWhileEditing) {
    TestDocumentForm f;
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    auto* scan = f.findChild<QLineEdit*>("txtBarras");
    auto* guardar = f.findChild<QToolButton*>("cmdAceptar");
    ASSERT_TRUE(scan && guardar);
    EXPECT_FALSE(scan->isEnabled());
    QTest::mouseClick(f.findChild<QToolButton*>("cmdNuevo"), Qt::LeftButton);
    ASSERT_TRUE(f.editing());

    // A scan: the part's code, the box emptied, the cursor in it.
    scan->setFocus();
    QTest::keyClicks(scan, ProductCode::ean13(42));
    QTest::keyClick(scan, Qt::Key_Return);
    EXPECT_EQ(f.scans, QList<qint64>{42});
    EXPECT_TRUE(scan->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), scan);

    const struct {
        const char* how;
        std::function<void()> leave;
        bool back; // the cursor comes back to the emptied scan box
    } cases[] = {
        {"Tab", [&] { QTest::keyClick(scan, Qt::Key_Tab); }, true},
        {"Shift+Tab", [&] { QTest::keyClick(scan, Qt::Key_Backtab, Qt::ShiftModifier); }, true},
        {"Guardar takes the cursor", [&] { guardar->setFocus(Qt::TabFocusReason); }, true},
        {"a click in another box", [&] { f.box->setFocus(Qt::MouseFocusReason); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        scan->setFocus();
        QTest::keyClicks(scan, "190");
        c.leave();
        QApplication::processEvents();
        QApplication::processEvents();
        if (c.back) {
            EXPECT_EQ(QApplication::focusWidget(), scan);
            EXPECT_TRUE(scan->text().isEmpty());
        } else {
            EXPECT_EQ(QApplication::focusWidget(), f.box);
            EXPECT_EQ(scan->text(), "190");
        }
    }

    // "Guardar" clicked still saves (the store refuses a table that is not there: the edit
    // ends as by "Cancelar"); outside the edit nothing sends the cursor anywhere.
    QTest::mouseClick(guardar, Qt::LeftButton);
    EXPECT_FALSE(f.editing());
    EXPECT_FALSE(scan->isEnabled());
    f.box->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(f.box, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_NE(QApplication::focusWidget(), scan);
}

// A text typed into the scan box and not read as a code is not left on show in the locked box
// once the edit ends, by "Guardar" as by "Cancelar".
TEST_F(DocumentFormTest, TheScanBoxShowsNothingOnceTheEditEnds) {
    for (const char* end : {"cmdAceptar", "cmdCancelar"}) {
        SCOPED_TRACE(end);
        TestDocumentForm f;
        f.stores = true;
        f.show();
        test::ScreenDriver d(&f);
        d.click("cmdNuevo");
        d.type("txtBarras", "84123");
        d.click(end);
        EXPECT_FALSE(f.editing());
        EXPECT_FALSE(d.enabled("txtBarras"));
        EXPECT_EQ(d.text("txtBarras"), "");
    }
}
