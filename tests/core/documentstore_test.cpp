#include "core/document/documentstore.h"
#include "core/series.h"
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

// The steps of a save run in their order, each on the store as the steps before it left it:
// the guard on the header as stored, the lines step with the header written and the lines
// not, the stock step with every line written and the struck ones not purged yet, the marks
// after the purge. A new document has no guard and its key before its number.
TEST_F(DocumentStoreTest, TheStepsOfASaveRunInOrderOnWhatTheStepsBeforeWrote) {
    qint64 code = 0;
    // The note as the store holds it: its observ, its live lines, the struck ones among them.
    auto held = [&] {
        const QVariantMap c{{"c", code}};
        auto count = [&](const char* where) {
            return scalar(db(),
                          QStringLiteral("SELECT count(*) FROM manoobraa WHERE codalb = :c AND "
                                         "deleted = 0%1")
                              .arg(where),
                          c)
                .toInt();
        };
        const QVariant observ = scalar(db(), "SELECT observ FROM albaran WHERE cod_alb = :c", c);
        return QStringLiteral("%1 %2/%3")
            .arg(observ.isNull() ? QStringLiteral("-") : observ.toString())
            .arg(count(""))
            .arg(count(" AND borrar = 0"));
    };
    QStringList seen;
    DocumentStore::SaveSteps steps;
    steps.guard = [&](WriteTxn&, const Row& stored, Document&) {
        seen << "guard " + stored.value("observ").toString() + " " + held();
    };
    steps.number = [&](WriteTxn&, Document& work, const Row* stored) {
        code = work.code("cod_alb");
        seen << "number " + (stored ? stored->value("observ").toString() : "-") + " " + held();
    };
    steps.lines = [&](WriteTxn&, const Document&, bool isNew) {
        seen << QStringLiteral("lines %1 ").arg(isNew) + held();
    };
    steps.stock = [&](WriteTxn&, const Document&) {
        seen << "stock " + held();
        return QSet<qint64>();
    };
    steps.marks = [&](WriteTxn&, const Document&) { seen << "marks " + held(); };

    Document d;
    d.header = {{"observ", "NOTA"}};
    d.of("mano") << labour("CHAPA", 4000) << labour("PINTURA", 2000);
    EXPECT_EQ(DocumentStore::save(db(), labourNote(), d, steps), 1);
    EXPECT_EQ(seen, QStringList({"number - - 0/0", "lines 1 NOTA 0/0", "stock NOTA 2/0",
                                 "marks NOTA 2/0"}));

    seen.clear();
    d.header["observ"] = "CAMBIO";
    d.of("mano")[0].active = false;
    d.of("mano") << labour("MECANICA", 3000);
    DocumentStore::save(db(), labourNote(), d, steps);
    EXPECT_EQ(seen, QStringList({"guard NOTA NOTA 2/0", "number NOTA NOTA 2/0",
                                 "lines 0 CAMBIO 2/0", "stock CAMBIO 3/1", "marks CAMBIO 2/0"}));
}

// A step that fails stores nothing of the save: neither the key and the series number taken
// before it, nor the header, the lines, the purge or what an earlier step wrote; the copy
// stays as it was.
TEST_F(DocumentStoreTest, ASaveFailingAtAnyStepStoresNothing) {
    Document stored;
    stored.header = {{"observ", "NOTA"}};
    stored.of("mano") << labour("CHAPA", 4000) << labour("PINTURA", 2000);
    DocumentStore::save(db(), labourNote(), stored);
    auto everything = [&] {
        Rows out;
        for (const char* t : {"albaran", "manoobraa", "series"})
            out += rows(db(), QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(t));
        return out;
    };
    const QStringList names = {"guard", "number", "lines", "stock", "marks"};
    for (const bool isNew : {true, false})
        for (const QString& failing : names) {
            if (isNew && failing == "guard") continue; // nothing stored to guard
            SCOPED_TRACE((isNew ? "new, " : "stored, ") + failing.toStdString());
            Document d = isNew ? Document() : DocumentStore::load(db(), labourNote(), 1);
            d.header["observ"] = "CAMBIO";
            if (!isNew) d.of("mano")[0].active = false;
            d.of("mano") << labour("MECANICA", 3000);
            const Document copy = d;
            // Each step writes, then the failing one refuses.
            auto step = [&](const QString& name) {
                if (name == "number") Series::take(db(), Series::Kind::DeliveryNote);
                if (name == "stock" || name == "marks")
                    execute(db(), "UPDATE manoobraa SET km = km + 1");
                if (name == failing) throw StoreError("fallo en " + name);
            };
            DocumentStore::SaveSteps steps;
            steps.guard = [&](WriteTxn&, const Row&, Document&) { step("guard"); };
            steps.number = [&](WriteTxn&, Document&, const Row*) { step("number"); };
            steps.lines = [&](WriteTxn&, const Document&, bool) { step("lines"); };
            steps.stock = [&](WriteTxn&, const Document&) {
                step("stock");
                return QSet<qint64>();
            };
            steps.marks = [&](WriteTxn&, const Document&) { step("marks"); };
            const Rows before = everything();
            try {
                DocumentStore::save(db(), labourNote(), d, steps);
                ADD_FAILURE() << "saved";
            } catch (const StoreError& e) {
                EXPECT_EQ(e.message(), "fallo en " + failing);
            }
            EXPECT_EQ(everything(), before);
            EXPECT_EQ(d.header, copy.header);
            EXPECT_EQ(d.of("mano").size(), copy.of("mano").size());
            EXPECT_EQ(d.of("mano").last().id, 0);
        }
}
