#include "core/document/documentstore.h"
#include "support/fixture.h"

using namespace velmor;
using velmor::test::DataFolderTest;

namespace {

// A delivery note with only its labour lines: enough of a kind to read and write lines.
const DocumentKind& labourNote() {
    static const DocumentKind k = [] {
        DocumentKind d;
        d.name = d.table = "albaran";
        d.code = "cod_alb";
        d.columns = {"observ"};
        d.lines = {{"mano",
                    "manoobraa",
                    "cod_mano",
                    "codalb",
                    "borrar",
                    LineKind::Amount::Labour,
                    {"tipo", "descripcio", "precio", "horas", "minutos", "total", "km"},
                    {}}};
        return d;
    }();
    return k;
}

Line labour(const QString& tipo, qint64 precio) {
    Line l;
    l.fields = {{"tipo", tipo}, {"precio", precio}, {"horas", 1}, {"minutos", 30}};
    return l;
}

class DocumentStoreTest : public DataFolderTest {};

} // namespace

// A loaded line reads as the stored row; what the screen changes or adds is read back, and
// written, without touching a copy of the line or the other lines.
TEST_F(DocumentStoreTest, StoredLinesReadAndChangeAsTheirRows) {
    Document d;
    d.header = {{"observ", "NOTA"}};
    d.of("mano") << labour("CHAPA", 4000) << labour("PINTURA", 2000);
    const qint64 code = DocumentStore::save(db(), labourNote(), d);

    const Rows stored =
        rows(db(), "SELECT * FROM manoobraa WHERE codalb = :c ORDER BY cod_mano", {{"c", code}});
    ASSERT_EQ(d.of("mano").size(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(Row(d.of("mano")[i].fields), stored[i]);
        EXPECT_EQ(d.of("mano")[i].id, stored[i].value("cod_mano").toLongLong());
    }
    EXPECT_EQ(d.of("mano")[0].value("total").toLongLong(), 6000);

    Line& l = d.of("mano")[1];
    const Line before = l;
    l.fields["precio"] = 3000;      // a stored column
    l.fields.insert("km", 1200);    // stored too, by insert
    l.fields.insert("nuevo", "sí"); // a field of the screen's own
    EXPECT_EQ(l.value("precio").toLongLong(), 3000);
    EXPECT_EQ(l.value("nuevo").toString(), "sí");
    EXPECT_TRUE(l.fields.contains("nuevo"));
    EXPECT_FALSE(l.fields.contains("nada"));
    EXPECT_EQ(before.value("precio").toLongLong(), 2000);
    EXPECT_FALSE(before.fields.contains("nuevo"));
    EXPECT_EQ(d.of("mano")[0].value("precio").toLongLong(), 4000);
    EXPECT_EQ(l.fields.only({"precio", "nuevo", "nada"}), (Row{{"precio", 3000}, {"nuevo", "sí"}}));

    const qint64 key = l.id;
    DocumentStore::save(db(), labourNote(), d);
    const Row again =
        first(db(), "SELECT precio, km, total FROM manoobraa WHERE cod_mano = :k", {{"k", key}});
    EXPECT_EQ(again.value("precio").toLongLong(), 3000);
    EXPECT_EQ(again.value("km").toLongLong(), 1200);
    EXPECT_EQ(again.value("total").toLongLong(), 4500);
}
