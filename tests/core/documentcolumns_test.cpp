// The columns each kind of document is built from stand in its tables: a declared column that
// has drifted from the schema (renamed by a migration, or the one name typed by hand) is found
// here, not at the first save of a document of that kind.
#include "core/document/documentkind.h"
#include "invoicing/customerinvoice.h"
#include "purchasing/purchaseorder.h"
#include "purchasing/supplierinvoice.h"
#include "sales/estimate.h"
#include "sales/salesdocument.h"
#include "support/fixture.h"

#include <QSet>

using namespace velmor;
using velmor::test::DataFolderTest;

namespace {

QSet<QString> tableColumns(QSqlDatabase db, const QString& table) {
    QSet<QString> out;
    for (const Row& r : rows(db, QStringLiteral("PRAGMA table_info(\"%1\")").arg(table)))
        out << r.value("name").toString();
    return out;
}

// Every name of `names` that `table` lacks, as table.column and comma-separated.
std::string missing(QSqlDatabase db, const QString& table, const QStringList& names) {
    const QSet<QString> have = tableColumns(db, table);
    QStringList out;
    for (const QString& n : names)
        if (!have.contains(n)) out << table + '.' + n;
    return out.join(", ").toStdString();
}

class DocumentColumnsTest : public DataFolderTest {};

} // namespace

TEST_F(DocumentColumnsTest, EveryKindNamesColumnsItsTablesHave) {
    const QList<const DocumentKind*> kinds{&Estimate::kind(), &SalesDocument::kind(),
                                           &CustomerInvoice::kind(), &PurchaseOrder::kind(),
                                           &SupplierInvoice::kind()};
    for (const DocumentKind* k : kinds) {
        ASSERT_FALSE(tableColumns(db(), k->table).isEmpty()) << k->table.toStdString();
        EXPECT_EQ(missing(db(), k->table, QStringList{k->code} + k->columns), "")
            << k->name.toStdString();
        for (const LineKind& l : k->lines) {
            ASSERT_FALSE(tableColumns(db(), l.table).isEmpty()) << l.table.toStdString();
            EXPECT_EQ(
                missing(db(), l.table, QStringList{l.key, l.link, l.active} + l.columns + l.summed),
                "")
                << k->name.toStdString() << ' ' << l.name.toStdString();
        }
    }
}

// The columns declared beside the kind tables that no kind table names: written by their own
// commands (collection, invoicing, arrival, refund) or read by the prints and screens.
TEST_F(DocumentColumnsTest, ColumnsOutsideTheKindTablesStandInTheirTables) {
    const QList<QPair<QString, QStringList>> cases{
        {"albaran",
         {SalesCols::estado, SalesCols::codfact, SalesCols::fechfact, SalesCols::pagado,
          SalesCols::entregado, SalesCols::devuelto, SalesCols::coddevuelto}},
        {"repuestosa", {SalesPartCols::nuevo, SalesPartCols::cantida, SalesPartCols::sentido}},
        {"personalp", {EstimateStaffCols::id_num_ord}},
        {"pedido",
         {OrderCols::llegado, OrderCols::estado, OrderCols::codfact, OrderCols::fechfact}},
        {"facturaa", {InvoiceNoteCols::codfa}},
        {"facturaap", {SupplierNoteCols::codfa}},
    };
    for (const auto& [table, names] : cases)
        EXPECT_EQ(missing(db(), table, names), "");
}
