// What a user types into a search box is matched as it stands, as the beginning of the texts
// searched, on every search box of every screen the registry knows.
#include "core/credentials.h"
#include "core/globals.h"
#include "support/fixture.h"
#include "ui/calendario.h"
#include "ui/screenregistry.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTimer>
#include <QToolButton>

using namespace velmor;
using velmor::test::DataFolderTest;
using velmor::test::ScreenDriver;

namespace {

const QString highest = QString::fromUcs4(U"\U0010FFFF");
const QString sixty = QStringLiteral("ABCDEFGHIJ").repeated(6);

// The texts typed, each with the texts stored that begin with it, and decoys that a typed
// character read as a wildcard, a quote or an accent left out would also find.
struct Hostile {
    QString typed;
    QStringList stored;
    QStringList decoys;
};
const QList<Hostile> hostile = {
    {"O'BRIEN", {"O'BRIEN"}, {"OBRIEN", "O"}},
    {"%", {"%"}, {"PORCENTAJE"}},
    {"100%", {"100%"}, {"1000"}},
    {"_", {"_"}, {"U"}},
    {"'; DROP TABLE cliente; --", {"'; DROP TABLE cliente; --"}, {"X"}},
    {"ñáéíóú", {"ñáéíóú"}, {"ÑAEIOU", "NAEIOU", "Ñ"}},
    {sixty, {sixty}, {sixty.left(39) + "Q"}},
    {"ZETA", {"ZETA" + highest, "ZETA" + highest + highest}, {"ZET"}},
};

// Where a row refers to a row of another table: that table.
const QHash<QString, QString> links = {
    {"codcli", "cliente"},      {"cod_cliente", "cliente"}, {"codveh", "vehiculo"},
    {"cod_modelo_a", "modelo"}, {"cod_mod", "modelo"},      {"cod_pro", "proveedor"},
    {"codprov", "proveedor"},   {"cod_tipo", "tipoprov"},   {"codtipo", "tipocli"},
    {"cod_cor", "ctipop"},      {"cod_seguro", "seguros"},  {"cod_color", "colores"}};

// The numbers of documents.
const QStringList numbers = {"albaran", "tiket", "numfact"};

// Tables that no search lists.
const QStringList unlisted = {"numeracion", "bloqueo",    "impresion", "series",    "repuestosa",
                              "manoobraa",  "repuestosp", "manoobrap", "personalp", "conceptosp",
                              "facturaa",   "facturaap",  "pago",      "pagop"};

} // namespace

class SearchPatterns : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        loginAs(1);
        G().setNum("EJER", 2026);
    }

    // A row in every listed table whose texts all hold `text` (its dates today's), linked to
    // the rows of the same text in the tables it refers to.
    void seed(const QString& text) {
        QHash<QString, qint64> made;
        QStringList tables;
        for (const Row& t : rows(db(), "SELECT name FROM sqlite_master WHERE type = 'table' "
                                       "AND name NOT LIKE 'sqlite%' ORDER BY name"))
            if (!unlisted.contains(t.value("name").toString()))
                tables << t.value("name").toString();
        // The tables referred to first.
        std::stable_sort(tables.begin(), tables.end(), [](const QString& a, const QString& b) {
            return links.values().contains(a) && !links.values().contains(b);
        });
        for (const QString& table : tables) {
            Row r;
            QString key;
            for (const Row& c : rows(db(), QStringLiteral("PRAGMA table_info(%1)").arg(table))) {
                const QString name = c.value("name").toString();
                const QString type = c.value("type").toString();
                if (c.value("pk").toInt() == 1) {
                    key = name;
                    if (type == "TEXT") r[name] = text;
                    continue;
                }
                if (type == "TEXT")
                    r[name] = name.startsWith("fecha") ? QVariant("2026-03-05") : QVariant(text);
                else if (links.contains(name) && made.contains(links[name]))
                    r[name] = made[links[name]];
                else if (numbers.contains(name))
                    r[name] = ++numbered_; // a document's number: none is 0
            }
            if (table == "usuarios") r["nombre"] = encript1(text); // kept scrambled
            try {
                made[table] = insertRow(db(), table, r);
            } catch (const StoreError&) {
                // A table keyed by a text that another seeded row already holds.
            }
        }
    }

    qint64 numbered_ = 1000;

    // The texts of every cell of the screen's list of found rows, a row at a time.
    static QList<QStringList> listed(QWidget* screen) {
        QList<QStringList> out;
        auto* v = screen->findChild<QAbstractItemView*>("list1");
        if (!v || !v->model()) return out;
        for (int r = 0; r < v->model()->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < v->model()->columnCount(); ++c)
                cells << v->model()->index(r, c).data().toString();
            out << cells;
        }
        return out;
    }
};

TEST_F(SearchPatterns, EverySearchBoxMatchesWhatWasTypedAsItStands) {
    {
        WriteTxn t(db());
        // Each text also as the search boxes, which write capitals, take it.
        QStringList texts;
        for (const Hostile& h : hostile)
            for (const QString& s : h.stored + h.decoys)
                texts << s << s.toUpper();
        texts.removeDuplicates();
        for (const QString& s : texts)
            seed(s);
        t.commit();
    }
    // Any date picker that a date key opens is left without a date.
    QTimer pickers;
    QObject::connect(&pickers, &QTimer::timeout, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* c = qobject_cast<Calendario*>(w); c && c->isVisible())
                if (auto* salir = c->findChild<QPushButton*>("cmdSalir")) salir->click();
    });
    pickers.start(5);

    QStringList searched;
    for (const QString& name : Screens::names()) {
        QTimer::singleShot(0, [&, name] {
            auto* screen = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!screen || screen->objectName() != name) {
                if (screen) screen->reject();
                return;
            }
            ScreenDriver d(screen, msgs.get());
            auto* box = screen->findChild<QLineEdit*>("txtBuscar");
            auto* buscar = screen->findChild<QToolButton*>("cmdBuscar");
            if (!box || !buscar || !buscar->isVisible()) return screen->reject();
            searched << name;
            for (const Hostile& h : hostile) {
                int found = 0;
                for (int state = 0;; ++state) {
                    d.click("cmdBuscar");
                    auto* states = screen->findChild<QComboBox*>("cboEstado");
                    const bool withStates = states && states->isVisible();
                    if (withStates && !d.chooseAt("cboEstado", state)) break;
                    auto* keys = screen->findChild<QComboBox*>("cboBuscar");
                    const int keyCount = keys && keys->isVisible() ? keys->count() : 1;
                    for (int key = 0; key < keyCount; ++key) {
                        if (key > 0 || state > 0) {
                            d.click("cmdBuscar");
                            if (withStates) d.chooseAt("cboEstado", state);
                        }
                        if (keys && keys->isVisible()) d.chooseAt("cboBuscar", key);
                        if (!box->isVisible()) continue; // a date key
                        d.type("txtBuscar", h.typed);
                        const QString inBox = box->text().trimmed();
                        for (const QStringList& row : listed(screen)) {
                            ++found;
                            const bool literal =
                                std::any_of(row.begin(), row.end(), [&](const QString& cell) {
                                    return cell.startsWith(inBox);
                                });
                            EXPECT_TRUE(literal)
                                << name.toStdString() << " state " << state << " key " << key
                                << " typed " << h.typed.toStdString() << " listed "
                                << row.join(" | ").toStdString();
                        }
                    }
                    if (!withStates) break;
                }
                EXPECT_GT(found, 0)
                    << name.toStdString() << " found nothing for " << h.typed.toStdString();
                EXPECT_TRUE(db().tables().contains("cliente"));
            }
            screen->reject();
            if (screen->isVisible()) screen->done(0);
        });
        Screens::call(name, nullptr, Screens::Call(Screens::Mode::Normal));
        test::settle();
    }
    for (const char* s : {"frmclientes", "frmvehiculos", "frmrepuestos", "frmpresupuesto",
                          "frmventa", "frmpedido", "frmfacturar", "frmfacturarp"})
        EXPECT_TRUE(searched.contains(s)) << s;
}
