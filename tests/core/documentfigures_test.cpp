#include "core/document/documentstore.h"
#include "core/document/documenttotals.h"
#include "core/document/labourline.h"
#include "core/document/partline.h"
#include "support/fixture.h"

#include <functional>

using namespace velmor;
using velmor::test::DataFolderTest;

namespace {

// A sales document as the engine sums it: part and labour lines, the sales form of the totals,
// and pagado following the total at every save (what an invoice's state does with its payments).
const DocumentKind& saleKind() {
    static const DocumentKind k = [] {
        DocumentKind d;
        d.name = d.table = "albaran";
        d.code = "cod_alb";
        d.columns = {"observ", "iv",  "subtotal", "descn", "de",
                     "base",   "iva", "total",    "coste", "pagado"};
        d.lines = {{"repuestos",
                    "repuestosa",
                    "cod_rep",
                    "codalb",
                    "borrar",
                    LineKind::Amount::Part,
                    {"venta", "cost", "precio", "cantidad", "descuento", "coste", "pretotal"},
                    {}},
                   {"mano",
                    "manoobraa",
                    "cod_mano",
                    "codalb",
                    "borrar",
                    LineKind::Amount::Labour,
                    {"descripcio", "precio", "horas", "minutos", "total"},
                    {}}};
        d.totals = [](const Document& doc) {
            return DocumentTotals::sales(
                       PartLine::of(doc, "repuestos", true), LabourLine::of(doc, "mano"),
                       Decimal::fromStored(doc.header.value("iv").toLongLong(), 2))
                .salesFields();
        };
        d.settled = [](const Document& doc) { return Row{{"pagado", doc.header.value("total")}}; };
        return d;
    }();
    return k;
}

class DocumentFiguresTest : public DataFolderTest {
protected:
    // 12,35 × 3 at 10 % and 1 h 30 at 40,00 at 21 %, stored as the figures used to be worked
    // out, each from the exact sums: the discount 3,705 and the line total 33,345 rounded on
    // their own, so that base (93,35) is not subtotal − discount and the part line's total is
    // not its amount − its discount.
    qint64 storedBefore() {
        insertRow(db(), "albaran",
                  {{"cod_alb", 1},
                   {"iv", 2100},
                   {"subtotal", 9705},
                   {"descn", 371},
                   {"de", 382},
                   {"base", 9335},
                   {"iva", 1960},
                   {"total", 11295},
                   {"pagado", 0}});
        insertRow(db(), "repuestosa",
                  {{"codalb", 1},
                   {"venta", "FILTRO"},
                   {"precio", 1235},
                   {"cantidad", 3},
                   {"descuento", 1000},
                   {"pretotal", 3335}});
        insertRow(db(), "manoobraa",
                  {{"codalb", 1},
                   {"descripcio", "CAMBIO"},
                   {"precio", 4000},
                   {"horas", 1},
                   {"minutos", 30},
                   {"total", 6000}});
        return 1;
    }
    Row header() { return first(db(), "SELECT * FROM albaran WHERE cod_alb = 1"); }
    qint64 pretotal() {
        return scalar(db(), "SELECT pretotal FROM repuestosa WHERE codalb = 1 AND deleted = 0 "
                            "AND descuento = 1000")
            .toLongLong();
    }
};

} // namespace

// A document keeps the figures it was stored with, whatever rule worked them out, until what
// they sum changes: its live lines' prices, quantities, discounts, hours and minutes, a line
// added, struck or restored, or its VAT %. Then every line and every figure is worked out
// again, each rounded once, and they add up.
TEST_F(DocumentFiguresTest, StoredFiguresStayUntilWhatTheySumChanges) {
    using Edit = std::function<void(Document&)>;
    auto part = [](Document& d) -> Line& { return d.of("repuestos")[0]; };
    auto labour = [](Document& d) -> Line& { return d.of("mano")[0]; };
    const struct Case {
        const char* what;
        Edit edit;
        bool refigured;
    } cases[] = {
        {"opened and saved", [](Document&) {}, false},
        {"a line struck and restored",
         [&](Document& d) {
             part(d).active = false;
             part(d).active = true;
         },
         false},
        {"a description changed", [&](Document& d) { part(d).fields["venta"] = "ACEITE"; }, false},
        {"the quantity typed again as it was",
         [&](Document& d) { part(d).fields["cantidad"] = QString("3"); }, false},
        {"the line's amounts worked out by the grid",
         [&](Document& d) { DocumentStore::recompute(*saleKind().line("repuestos"), part(d)); },
         false},
        {"a struck line added",
         [](Document& d) {
             Line l;
             l.fields = {{"precio", 999}, {"cantidad", 1}};
             l.active = false;
             d.of("repuestos") << l;
         },
         false},
        {"a discount changed", [&](Document& d) { part(d).fields["descuento"] = 500; }, true},
        {"minutes changed", [&](Document& d) { labour(d).fields["minutos"] = 7; }, true},
        {"a line struck", [&](Document& d) { labour(d).active = false; }, true},
        {"a line added",
         [](Document& d) {
             Line l;
             l.fields = {{"precio", 102}, {"cantidad", 2}, {"descuento", 500}};
             d.of("repuestos") << l;
         },
         true},
        {"the VAT % changed", [](Document& d) { d.header["iv"] = 1000; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        run(db(), "DELETE FROM albaran");
        run(db(), "DELETE FROM repuestosa");
        run(db(), "DELETE FROM manoobraa");
        Document d = DocumentStore::load(db(), saleKind(), storedBefore());
        const Row stored = header();
        c.edit(d);
        // The screen shows what the save stores.
        Document shown = d;
        const Document asLoaded = DocumentStore::load(db(), saleKind(), 1);
        DocumentStore::refigure(saleKind(), shown, &asLoaded);
        EXPECT_EQ(DocumentStore::refigured(saleKind(), d, &asLoaded), c.refigured);
        DocumentStore::save(db(), saleKind(), d);
        const Row after = header();
        for (const char* f : {"subtotal", "descn", "de", "base", "iva", "total"})
            EXPECT_EQ(shown.header.value(f).toLongLong(), after.value(f).toLongLong()) << f;
        // Whatever the figures, the fields that follow them are worked out again.
        EXPECT_EQ(after.value("pagado").toLongLong(), after.value("total").toLongLong());
        if (!c.refigured) {
            for (const char* f : {"subtotal", "descn", "de", "base", "iva", "total"})
                EXPECT_EQ(after.value(f).toLongLong(), stored.value(f).toLongLong()) << f;
            EXPECT_EQ(pretotal(), 3335);
            continue;
        }
        const qint64 base = after.value("base").toLongLong();
        EXPECT_EQ(base, after.value("subtotal").toLongLong() - after.value("descn").toLongLong());
        EXPECT_EQ(after.value("total").toLongLong(), base + after.value("iva").toLongLong());
        const qint64 lines =
            scalar(db(), "SELECT (SELECT COALESCE(SUM(pretotal), 0) FROM repuestosa WHERE codalb "
                         "= 1 AND deleted = 0) + (SELECT COALESCE(SUM(total), 0) FROM manoobraa "
                         "WHERE codalb = 1 AND deleted = 0)")
                .toLongLong();
        EXPECT_EQ(lines, base);
        // The part line that did not change is worked out again too.
        if (QString(c.what) != "a discount changed") {
            EXPECT_EQ(pretotal(), 3334);
        }
    }
}

// A new document (nothing to compare with) is always worked out from its lines.
TEST_F(DocumentFiguresTest, ANewDocumentIsWorkedOutFromItsLines) {
    Document d;
    d.header = {{"iv", 2100}, {"subtotal", 1}, {"total", 1}};
    Line l;
    l.fields = {{"precio", 102}, {"cantidad", 2}, {"descuento", 500}};
    d.of("repuestos") << l;
    DocumentStore::refigure(saleKind(), d, nullptr);
    EXPECT_EQ(d.header.value("base").toLongLong(), 194);
    EXPECT_EQ(d.header.value("iva").toLongLong(), 41);
    EXPECT_EQ(d.header.value("total").toLongLong(), 235);
    EXPECT_EQ(d.header.value("pagado").toLongLong(), 235);
    EXPECT_EQ(d.of("repuestos")[0].value("pretotal").toLongLong(), 194);
}
