/*
 * Stores one product per case, scans it through SalesLines::scanned and checks both results of the
 * call: the optional line and the notice recorded in msgs. A warning can come with a line or
 * without one, so the two are compared separately.
 */
#include "sales/saleslines.h"
#include "support/fixture.h"
#include "ui/messages.h"

#include <QWidget>

using namespace velmor;

class SalesLinesTest : public test::DataFolderTest {};

// What a scan adds on the estimate and sales-order screens, and the notice before it: an
// unknown code is information, the stock warnings carry the exclamation on both screens.
TEST_F(SalesLinesTest, AScanGivesItsLineAfterItsNotice) {
    insertRow(db(), "modelo", {{"cod_modelo", 7}, {"marca", "SEAT"}, {"modelo", "IBIZA"}});
    const struct {
        const char* what;
        qint64 code; // 0: no such product
        qint64 actual;
        // Stored inverted in existn: true gives 0, false gives 1. The unmanaged product has 0 in
        // stock like the sold-out one, yet gives its line with no notice.
        bool managed;
        bool line;
        std::optional<Msg::Kind> notice;
        int timeoutMs;
        QString text;
    } cases[] = {
        {"unknown", 0, 0, true, false, Msg::Kind::Info, 3000,
         "El Repuesto seleccionado no se encuentra dado de alta en el Inventario"},
        {"at its minimum", 1, 2, true, true, Msg::Kind::Warning, 2500,
         "El Repuesto de Inventario seleccionado se encuentra en Existencias Mínimas =2"},
        {"sold out", 2, 0, true, false, Msg::Kind::Warning, 2500,
         "El Repuesto de Inventario seleccionado se encuentra en Existencias Agotadas"},
        {"above its minimum", 3, 9, true, true, std::nullopt, 0, {}},
        {"not stock-managed", 4, 0, false, true, std::nullopt, 0, {}},
    };
    QWidget screen;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.code != 0)
            insertRow(db(), "producto",
                      {{"cod_producto", c.code},
                       {"venta", "FILTRO"},
                       {"cod_mod", 7},
                       {"actual", c.actual},
                       {"minima", 2},
                       {"existn", c.managed ? 0 : 1}});
        // Keeps the count below to this case's own notice.
        msgs->shown.clear();
        // Code 99 is free because the cases store only 1 to 4, so the unknown product is really
        // absent.
        const auto l = SalesLines::scanned(&screen, c.code == 0 ? 99 : c.code);
        EXPECT_EQ(l.has_value(), c.line);
        if (l) {
            EXPECT_EQ(l->value("codpro").toLongLong(), c.code);
        }
        // Fatal, since shown[0] below needs the entry to exist.
        ASSERT_EQ(msgs->shown.size(), c.notice ? 1 : 0);
        if (c.notice) {
            EXPECT_EQ(msgs->shown[0].kind, *c.notice);
            EXPECT_EQ(msgs->shown[0].timeoutMs, c.timeoutMs);
            EXPECT_EQ(msgs->shown[0].text, c.text);
        }
    }
}
