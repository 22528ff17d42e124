#pragma once

#include "invoicing/customerinvoice.h"
#include "support/fixture.h"

#include <QDate>
#include <QStringList>

namespace velmor::test {

// Customers 5 (series "B", "TRANSFERENCIA") and 8 (series "C", "CONTADO") with their
// delivery notes, an invoice rate of 21 %, and what a command may touch for before/after
// comparisons.
class InvoicingTest : public DataFolderTest {
protected:
    static inline const QDate today{2026, 3, 4};

    void SetUp() override {
        DataFolderTest::SetUp();
        run(libres(), "UPDATE empresa SET iva = 2100");
        customer(5, "B", "TRANSFERENCIA");
        customer(8, "C", "CONTADO");
    }
    void customer(qint64 code, const QString& serie, const QString& fpago) {
        insertRow(db(), "cliente",
                  {{"cod_cliente", code},
                   {"nombre", "CLIENTE " + QString::number(code)},
                   {"dni", QString::number(code) + "000000X"},
                   {"serie", serie},
                   {"fpago", fpago}});
    }
    // A pending delivery note of `customer` (number 100 + code, vehicle 40 + customer): base =
    // subtotal − descn, VAT at 16 %.
    void deliveryNote(qint64 code, qint64 customer, qint64 subtotal, qint64 descn = 0,
                      const QString& serie = "B") {
        const qint64 base = subtotal - descn;
        insertRow(db(), "albaran",
                  {{"cod_alb", code},
                   {"albaran", 100 + code},
                   {"fecha", today.addDays(-code).toString(Qt::ISODate)},
                   {"serie", serie},
                   {"subtotal", subtotal},
                   {"descn", descn},
                   {"base", base},
                   {"iv", 1600},
                   {"iva", base * 16 / 100},
                   {"total", base + base * 16 / 100},
                   {"fpago", "CONTADO"},
                   {"codveh", 40 + customer},
                   {"codcli", customer},
                   {"codusu", 3}});
    }
    Row clientRow(qint64 code) {
        return first(db(), "SELECT * FROM cliente WHERE cod_cliente = :c", {{"c", code}});
    }
    // A new invoice of `customer` holding the candidate notes given, attached in that order.
    Document invoiceFor(qint64 customer, const QList<qint64>& notes = {}) {
        Document d = CustomerInvoice::fresh(db(), libres(), 1, today);
        CustomerInvoice::takeCustomer(d, db(), clientRow(customer), 0);
        const Rows candidates = CustomerInvoice::candidates(db(), customer, {});
        for (qint64 n : notes)
            for (const Row& c : candidates)
                if (c.value("cod_alb").toLongLong() == n) CustomerInvoice::attach(d, c);
        return d;
    }
    // Strikes or restores the attached note of that key.
    void toggleNote(Document& d, qint64 noteCode) {
        const QVector<int> shown = CustomerInvoice::attached(d);
        for (int i = 0; i < shown.size(); ++i)
            if (d.of(CustomerInvoice::notes)[shown[i]].value("codalb").toLongLong() == noteCode)
                return CustomerInvoice::toggle(d, i);
        ADD_FAILURE() << "note " << noteCode << " not attached";
    }
    Row note(qint64 code) {
        return first(db(), "SELECT * FROM albaran WHERE cod_alb = :c", {{"c", code}});
    }
    qint64 counter(const QString& letter) {
        return scalar(db(), "SELECT codigo FROM series WHERE cod_serie = 0 AND serie = :s",
                      {{"s", letter}})
            .toLongLong();
    }
    qint64 count(const QString& sql, const QVariantMap& p = {}) {
        return scalar(db(), sql, p).toLongLong();
    }
    // Every row of the tables an invoice command may touch.
    QString snapshot() {
        QString out;
        for (const char* t :
             {"factura", "facturaa", "pago", "albaran", "series", "numeracion", "impresion"})
            for (const Row& r : rows(db(), QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(t))) {
                QStringList f;
                for (auto it = r.begin(); it != r.end(); ++it)
                    f << it.key() + "=" + it.value().toString();
                out += QString(t) + ":" + f.join(",") + "\n";
            }
        return out;
    }
};

} // namespace velmor::test
