// What a user types into a search box is matched as it stands, as the beginning of the texts
// searched, on every search box of every screen the registry knows.
#include "core/credentials.h"
#include "core/globals.h"
#include "support/fixture.h"
#include "ui/calendario.h"
#include "ui/recordlistmodel.h"
#include "ui/screenregistry.h"
#include "ui/searchpause.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <sqlite3.h>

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

    // Runs `drive` on every registered screen that searches (opened for maintenance, its
    // date pickers left without a date); gives the names of those screens.
    QStringList everySearch(const std::function<void(QDialog* screen, ScreenDriver& d)>& drive) {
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
                auto* buscar = screen->findChild<QToolButton*>("cmdBuscar");
                if (screen->findChild<QLineEdit*>("txtBuscar") && buscar && buscar->isVisible()) {
                    searched << name;
                    drive(screen, d);
                }
                screen->reject();
                if (screen->isVisible()) screen->done(0);
            });
            Screens::call(name, nullptr, Screens::Call(Screens::Mode::Normal));
            test::settle();
        }
        return searched;
    }

    // Every search of a screen as a user starts it: "Buscar", then each state the screen
    // offers and each key; `typed` runs where the search box is shown (not for a date key)
    // and gives false to stop.
    static void eachKey(QDialog* screen, ScreenDriver& d,
                        const std::function<bool(int state, int key)>& typed) {
        for (int state = 0;; ++state) {
            d.click("cmdBuscar");
            auto* states = screen->findChild<QComboBox*>("cboEstado");
            const bool withStates = states && states->isVisible();
            if (withStates && !d.chooseAt("cboEstado", state)) return;
            auto* keys = screen->findChild<QComboBox*>("cboBuscar");
            const int keyCount = keys && keys->isVisible() ? keys->count() : 1;
            for (int key = 0; key < keyCount; ++key) {
                if (key > 0 || state > 0) {
                    d.click("cmdBuscar");
                    if (withStates) d.chooseAt("cboEstado", state);
                }
                if (keys && keys->isVisible()) d.chooseAt("cboBuscar", key);
                if (!screen->findChild<QLineEdit*>("txtBuscar")->isVisible()) continue;
                if (!typed(state, key)) return;
            }
            if (!withStates) return;
        }
    }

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
    const QStringList searched = everySearch([&](QDialog* screen, ScreenDriver& d) {
        const QString name = screen->objectName();
        auto* box = screen->findChild<QLineEdit*>("txtBuscar");
        for (const Hostile& h : hostile) {
            int found = 0;
            eachKey(screen, d, [&](int state, int key) {
                d.type("txtBuscar", h.typed);
                const QString inBox = box->text().trimmed();
                for (const QStringList& row : listed(screen)) {
                    ++found;
                    const bool literal = std::any_of(row.begin(), row.end(), [&](const QString& c) {
                        return c.startsWith(inBox);
                    });
                    EXPECT_TRUE(literal)
                        << name.toStdString() << " state " << state << " key " << key << " typed "
                        << h.typed.toStdString() << " listed " << row.join(" | ").toStdString();
                }
                return true;
            });
            EXPECT_GT(found, 0) << name.toStdString() << " found nothing for "
                                << h.typed.toStdString();
            EXPECT_TRUE(db().tables().contains("cliente"));
        }
    });
    for (const char* s : {"frmclientes", "frmvehiculos", "frmrepuestos", "frmpresupuesto",
                          "frmventa", "frmpedido", "frmfacturar", "frmfacturarp"})
        EXPECT_TRUE(searched.contains(s)) << s;
}

// Every search waits for the typing to pause (keys that come quicker search nothing), and its
// list reads one page of what it found, the next as it is scrolled.
TEST_F(SearchPatterns, EverySearchWaitsForTheTypingToPauseAndReadsAPageAtATime) {
    const int many = RecordListModel::pageSize * 2 + 30;
    {
        WriteTxn t(db());
        for (int i = 0; i < many; ++i)
            seed(QStringLiteral("PAGINA %1").arg(i, 3, 10, QChar('0')));
        t.commit();
    }
    QStringList paged;
    const QStringList searched = everySearch([&](QDialog* screen, ScreenDriver& d) {
        auto* box = screen->findChild<QLineEdit*>("txtBuscar");
        auto* list = screen->findChild<QAbstractItemView*>("list1");
        auto pending = [&] {
            const auto pauses = screen->findChildren<SearchPause*>();
            return std::any_of(pauses.begin(), pauses.end(),
                               [](SearchPause* p) { return p->pending(); });
        };
        eachKey(screen, d, [&](int state, int key) {
            box->setFocus();
            QTest::keyClicks(box, "PAG");
            EXPECT_EQ(list->model()->rowCount(), 0) << screen->objectName().toStdString();
            EXPECT_TRUE(pending()) << screen->objectName().toStdString();
            d.type("txtBuscar", "PAG");                      // and the pause
            if (list->model()->rowCount() == 0) return true; // a key that finds no text
            // Once more, waiting for the pause as a user does.
            d.click("cmdBuscar");
            auto* states = screen->findChild<QComboBox*>("cboEstado");
            if (states && states->isVisible()) d.chooseAt("cboEstado", state);
            auto* keys = screen->findChild<QComboBox*>("cboBuscar");
            if (keys && keys->isVisible()) d.chooseAt("cboBuscar", key);
            box->setFocus();
            QTest::keyClicks(box, "PAGINA");
            EXPECT_TRUE(QTest::qWaitFor([&] { return !pending(); }, SearchPause::pauseMs * 20));
            EXPECT_EQ(list->model()->rowCount(), RecordListModel::pageSize)
                << screen->objectName().toStdString();
            EXPECT_TRUE(list->model()->canFetchMore({}));
            list->model()->fetchMore({});
            EXPECT_EQ(list->model()->rowCount(), 2 * RecordListModel::pageSize);
            paged << screen->objectName();
            return false;
        });
    });
    EXPECT_EQ(paged, searched);
}

namespace {

// The list pages that the connection reads, each with the steps of the engine it took.
struct Page {
    QString sql;
    int steps;
};
int traced(unsigned, void* out, void* statement, void*) {
    auto* st = static_cast<sqlite3_stmt*>(statement);
    const int steps = sqlite3_stmt_status(st, SQLITE_STMTSTATUS_VM_STEP, 1);
    char* sql = sqlite3_expanded_sql(st);
    if (sql && QByteArray(sql).contains("LIMIT"))
        static_cast<QList<Page>*>(out)->append({QString::fromUtf8(sql), steps});
    sqlite3_free(sql);
    return 0;
}

} // namespace

// Every search reads through the index of what it searches: a text that nothing begins with
// costs a few steps however many rows the tables hold, and no table is read whole (but for the
// accounts' password key, which must check every account's salted hash).
TEST_F(SearchPatterns, EverySearchReadsThroughTheIndexOfWhatItSearches) {
    const int many = 300;
    {
        WriteTxn t(db());
        for (int i = 0; i < many; ++i)
            seed(QStringLiteral("OTRO %1").arg(i, 3, 10, QChar('0')));
        t.commit();
    }
    sqlite3* handle = handleOf(db());
    ASSERT_TRUE(handle);
    QList<Page> pages;
    QStringList checked;
    everySearch([&](QDialog* screen, ScreenDriver& d) {
        const QString name = screen->objectName();
        eachKey(screen, d, [&](int state, int key) {
            if (name == "frmusuarios" && key == 1) return true; // CLAVE
            pages.clear();
            sqlite3_trace_v2(handle, SQLITE_TRACE_PROFILE, &traced, &pages);
            d.type("txtBuscar", "ZZ");
            sqlite3_trace_v2(handle, 0, nullptr, nullptr);
            EXPECT_FALSE(pages.isEmpty()) << name.toStdString() << " key " << key;
            for (const Page& page : pages) {
                QStringList plan;
                for (const Row& r : rows(db(), "EXPLAIN QUERY PLAN " + page.sql))
                    plan << r.value("detail").toString();
                const bool scans = std::any_of(plan.begin(), plan.end(), [](const QString& l) {
                    return l.startsWith("SCAN ") && !l.startsWith("SCAN k");
                });
                const std::string where = name.toStdString() + " state " + std::to_string(state) +
                                          " key " + std::to_string(key) + ": " +
                                          plan.join(" / ").toStdString();
                EXPECT_FALSE(scans) << where;
                EXPECT_LT(page.steps, many) << where;
                checked << name;
            }
            return true;
        });
    });
    for (const char* s :
         {"frmclientes", "frmpresupuesto", "frmventa", "frmpedido", "frmfacturar", "frmfacturarp"})
        EXPECT_TRUE(checked.contains(s)) << s;
    EXPECT_TRUE(msgs->texts().isEmpty()) << msgs->texts().join(" / ").toStdString();
}
