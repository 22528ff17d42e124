/*
 * Checks what a newly created data folder holds: which of the two databases has each table, the
 * initial rows, the shipped lists, the column defaults and the indexes. The fixture supplies both
 * databases, db() and libres(), and three helpers read row counts, column names and single numbers
 * from them. Most tests query the state as created; those that add records do so inside a write
 * transaction. One test closes the store and opens it again to show that a second start adds
 * nothing.
 */
#include "core/clock.h"
#include "core/store.h"
#include "support/fixture.h"

#include <QDate>
#include <QMap>
#include <QSet>

using namespace velmor;
using velmor::test::DataFolderTest;

namespace {

// Row count of every table of a database (the engine's own tables aside).
QMap<QString, int> rowCounts(QSqlDatabase db) {
    // The map is keyed by table name, so comparing two of them finds an added or missing table as
    // well as a changed row count.
    QMap<QString, int> out;
    for (const Row& r : rows(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND "
                                 "name NOT LIKE 'sqlite_%' ORDER BY name")) {
        const QString t = r.value("name").toString();
        // A table name cannot be bound as a parameter, so it is put into the text, in double
        // quotes to pass as an identifier.
        out.insert(t, scalar(db, QStringLiteral("SELECT count(*) FROM \"%1\"").arg(t)).toInt());
    }
    return out;
}

QStringList columns(QSqlDatabase db, const QString& table) {
    QStringList out;
    for (const Row& r : rows(db, QStringLiteral("PRAGMA table_info(\"%1\")").arg(table)))
        out << r.value("name").toString();
    return out;
}

int count(QSqlDatabase db, const QString& sql, const QVariantMap& params = {}) {
    return scalar(db, sql, params).toInt();
}

} // namespace

class SchemaTest : public DataFolderTest {};

TEST_F(SchemaTest, EveryTableLivesInItsDatabase) {
    const QStringList basedatos{
        "numeracion", "tipousu",   "usuarios",    "provincias", "paises",    "banco",
        "fpago",      "series",    "impresion",   "colores",    "tipocli",   "tipoprov",
        "cliente",    "modelo",    "seguros",     "perito",     "vehiculo",  "albaran",
        "repuestosa", "manoobraa", "producto",    "proveedor",  "personal",  "mano",
        "tipop",      "ctipop",    "presupuesto", "repuestosp", "manoobrap", "personalp"};
    const QStringList libresTables{"empresa",   "impresoras", "contenedor",  "periodo",
                                   "tipo",      "puertas",    "combustion",  "combustible",
                                   "direccion", "estadov",    "transmision", "tipomo"};
    const auto inDb = rowCounts(db());
    const auto inLibres = rowCounts(libres());
    // Each name is looked for in both databases, so a table created in the wrong one, or in both,
    // fails the test.
    for (const QString& t : basedatos) {
        EXPECT_TRUE(inDb.contains(t)) << t.toStdString();
        EXPECT_FALSE(inLibres.contains(t)) << t.toStdString();
    }
    for (const QString& t : libresTables) {
        EXPECT_TRUE(inLibres.contains(t)) << t.toStdString();
        EXPECT_FALSE(inDb.contains(t)) << t.toStdString();
    }
}

TEST_F(SchemaTest, PurgedTablesCarryTheDeletedMark) {
    // The exit maintenance removes the rows marked deleted of these tables.
    const QStringList purged{
        "personal",  "cliente",     "vehiculo",  "modelo",     "perito",    "producto",   "pedido",
        "proveedor", "presupuesto", "banco",     "conceptosp", "tipocli",   "tipop",      "ctipop",
        "tipoprov",  "provincias",  "usuarios",  "mano",       "seguros",   "colores",    "albaran",
        "factura",   "repuestosp",  "manoobrap", "personalp",  "manoobraa", "repuestosa", "series",
        "impresion", "facturaa",    "fpago",     "facturaap",  "facturap",  "pago",       "pagop"};
    const auto inDb = rowCounts(db());
    // Absent tables are skipped below, so the loop alone would pass on an empty database; this
    // count guards against that.
    int present = 0;
    for (const QString& t : purged) {
        if (!inDb.contains(t)) continue; // added with its own subsystem
        ++present;
        EXPECT_TRUE(columns(db(), t).contains("deleted")) << t.toStdString();
    }
    // A lower bound, so that tables added later do not break the test.
    EXPECT_GE(present, 16);
}

TEST_F(SchemaTest, NewDatabaseHoldsTheInitialRecords) {
    // Counter sales: customer 1 owns vehicle 1, of model 1 and colour 1.
    const Row c = first(db(), "SELECT * FROM cliente WHERE cod_cliente = 1");
    // The literal values matter: the name, country and payment method here are the ones that other
    // initial rows and column defaults repeat.
    EXPECT_EQ(c.value("nombre").toString(), "CLIENTE DE CONTADO");
    EXPECT_EQ(c.value("pais").toString(), "ESPAÑA");
    EXPECT_EQ(c.value("fpago").toString(), "CONTADO");
    EXPECT_EQ(c.value("codtipo").toInt(), 1);
    EXPECT_EQ(c.value("deleted").toInt(), 0);
    const Row v = first(db(), "SELECT * FROM vehiculo WHERE cod_vehiculo = 1");
    // The three codes must point at the initial customer, model and colour, so that the
    // counter-sale vehicle has no dangling reference.
    EXPECT_EQ(v.value("cod_cliente").toInt(), 1);
    EXPECT_EQ(v.value("cod_modelo_a").toInt(), 1);
    EXPECT_EQ(v.value("cod_color").toInt(), 1);
    EXPECT_EQ(v.value("estado").toString(), "PRIVADO");
    EXPECT_FALSE(v.value("matricula").toString().isEmpty());
    const Row m = first(db(), "SELECT * FROM modelo WHERE cod_modelo = 1");
    EXPECT_EQ(m.value("año").toString(), "9999");
    EXPECT_EQ(m.value("marca").toString(), "GENERAL");

    struct Lookup {
        const char* sql;
        int expected;
    };
    // Each query counts rows, so an expected 1 refuses a duplicate as well as a missing row. The
    // zeros mark tables that must start without records.
    const Lookup lookups[] = {
        {"SELECT count(*) FROM colores WHERE cod_co = 1 AND nombre <> ''", 1},
        {"SELECT count(*) FROM tipocli WHERE codtipcli = 1 AND nombre <> ''", 1},
        {"SELECT count(*) FROM tipoprov WHERE cod_tippro = 1 AND tipo <> ''", 1},
        {"SELECT count(*) FROM fpago", 1},
        {"SELECT count(*) FROM fpago WHERE nombre = 'CONTADO'", 1},
        {"SELECT count(*) FROM paises WHERE pais = 'ESPAÑA'", 1},
        {"SELECT count(*) FROM banco", 0},
        {"SELECT count(*) FROM impresion", 0},
        {"SELECT count(*) FROM albaran", 0},
    };
    for (const auto& l : lookups)
        EXPECT_EQ(count(db(), l.sql), l.expected) << l.sql;
}

TEST_F(SchemaTest, SeriesCountersStartAtOne) {
    // Twelve rows are the ten lettered ones under cod_serie 0, A to J, plus one each for cod_serie
    // 11 and 12.
    EXPECT_EQ(count(db(), "SELECT count(*) FROM series"), 12);
    EXPECT_EQ(count(db(), "SELECT count(*) FROM series WHERE codigo = 1"), 12);
    const Rows invoice = rows(db(), "SELECT serie FROM series WHERE cod_serie = 0 ORDER BY serie");
    QStringList letters;
    for (const Row& r : invoice)
        letters << r.value("serie").toString();
    // Joining the ordered letters checks their number, their order and the lack of gaps in one
    // comparison.
    EXPECT_EQ(letters.join(""), "ABCDEFGHIJ");
    for (int row : {11, 12})
        EXPECT_EQ(count(db(), "SELECT count(*) FROM series WHERE cod_serie = :c AND serie = ''",
                        {{"c", row}}),
                  1)
            << row;
    // One counter row per kind: a second ticket counter would let two numbers diverge.
    EXPECT_THROW(run(db(), "INSERT INTO series (cod_serie, serie) VALUES (11, '')"), StoreError);
}

TEST_F(SchemaTest, ProvinceOfEveryPostalPrefix) {
    // Together with the loop, which finds each prefix from 01 to 52 exactly once, this total
    // leaves no room for a row with another prefix.
    EXPECT_EQ(count(db(), "SELECT count(*) FROM provincias"), 52);
    for (int p = 1; p <= 52; ++p) {
        // Prefixes are two-character texts, so the number is padded with a zero: 1 becomes "01"
        // and 52 stays "52".
        const QString cp = QStringLiteral("%1").arg(p, 2, 10, QChar('0'));
        EXPECT_EQ(count(db(), "SELECT count(*) FROM provincias WHERE cp = :cp AND provincia <> ''",
                        {{"cp", cp}}),
                  1)
            << cp.toStdString();
    }
    // The loop above only shows that some name is present; these samples show that names stand
    // beside the right prefix.
    const QMap<QString, QString> known{
        {"01", "ALAVA"},   {"08", "BARCELONA"},  {"15", "A CORUÑA"},
        {"28", "MADRID"},  {"35", "LAS PALMAS"}, {"38", "SANTA CRUZ DE TENERIFE"},
        {"41", "SEVILLA"}, {"46", "VALENCIA"},   {"52", "MELILLA"}};
    for (auto it = known.begin(); it != known.end(); ++it)
        EXPECT_EQ(
            scalar(db(), "SELECT provincia FROM provincias WHERE cp = :cp", {{"cp", it.key()}})
                .toString(),
            it.value());
    // Every name fits the 25-character province fields and is in upper case.
    for (const Row& r : rows(db(), "SELECT provincia FROM provincias")) {
        const QString n = r.value("provincia").toString();
        EXPECT_LE(n.size(), 25) << n.toStdString();
        EXPECT_EQ(n, n.toUpper()) << n.toStdString();
    }
}

TEST_F(SchemaTest, SettingsTablesHoldOneRowEach) {
    for (const char* t : {"empresa", "impresoras", "contenedor"})
        EXPECT_EQ(count(libres(), QStringLiteral("SELECT count(*) FROM %1").arg(t)), 1) << t;
    const Row k = first(libres(), "SELECT * FROM contenedor");
    EXPECT_EQ(k.value("configurado").toInt(), 0); // first run not yet done
    EXPECT_EQ(k.value("backup").toString(), "");
    EXPECT_EQ(k.value("usuario").toString(), "");
    const QString word = k.value("palabra").toString();
    EXPECT_EQ(word.size(), 10);
    // A set drops duplicates, so size 10 means ten different characters. CostCode gives each digit
    // the letter at its place, and a repeated letter would make two digits look the same.
    EXPECT_EQ(QSet<QChar>(word.begin(), word.end()).size(), 10); // a digit per letter
    // A long workstation identity is kept whole.
    const QString id = QString("PUESTO-") + QString(300, 'X') + "\\usuario";
    run(libres(), "UPDATE contenedor SET usuario = :u", {{"u", id}});
    EXPECT_EQ(scalar(libres(), "SELECT usuario FROM contenedor").toString(), id);
    // A second settings row is refused.
    EXPECT_THROW(run(libres(), "INSERT INTO empresa (id) VALUES (2)"), StoreError);
}

TEST_F(SchemaTest, ShippedListsOfTheSettingsDatabase) {
    // The years 2000 to 2050, both included, make 51 rows.
    EXPECT_EQ(count(libres(), "SELECT count(*) FROM periodo"), 51);
    EXPECT_EQ(count(libres(), "SELECT min(ejercicio) FROM periodo"), 2000);
    EXPECT_EQ(count(libres(), "SELECT max(ejercicio) FROM periodo"), 2050);
    // The current year must have exactly one row, so this holds while the clock stays within the
    // shipped range.
    EXPECT_EQ(count(libres(), "SELECT count(*) FROM periodo WHERE ejercicio = :y",
                    {{"y", Clock::today().year()}}),
              1);
    // The exact entries are left open here; a list only needs two or more choices.
    for (const char* t :
         {"tipo", "puertas", "combustion", "combustible", "direccion", "estadov", "transmision"})
        EXPECT_GE(count(libres(), QStringLiteral("SELECT count(*) FROM %1").arg(t)), 2) << t;
    // Both names must be present. PRIVADO is also the state stored on the initial vehicle, and
    // each of the two fills the 7 characters allowed below.
    EXPECT_EQ(count(libres(), "SELECT count(*) FROM estadov WHERE nombre IN "
                              "('PRIVADO', 'OCASION')"),
              2);
    // The vehicle fields are 13 characters (fuel system, fuel, steering) and 7 (state) wide.
    for (const char* t : {"combustion", "combustible", "direccion"})
        EXPECT_EQ(count(libres(),
                        QStringLiteral("SELECT count(*) FROM %1 WHERE length(nombre) > 13").arg(t)),
                  0)
            << t;
    EXPECT_EQ(count(libres(), "SELECT count(*) FROM estadov WHERE length(nombre) > 7"), 0);
}

TEST_F(SchemaTest, NewRecordsFollowTheInitialRows) {
    // The inserts below run inside this one transaction, which is committed at the end.
    WriteTxn t(db());
    // Master codes by first-save numbering.
    EXPECT_EQ(nextCode(db(), "cliente", "cod_cliente"), 2);
    EXPECT_EQ(nextCode(db(), "vehiculo", "cod_vehiculo"), 2);
    EXPECT_EQ(nextCode(db(), "modelo", "cod_modelo"), 2);
    EXPECT_EQ(nextCode(db(), "banco", "cod_banc"), 1);
    // Table-assigned keys continue above the initial rows.
    EXPECT_EQ(insertRow(db(), "colores", {{"nombre", "ROJO"}}), 2);
    EXPECT_EQ(insertRow(db(), "tipocli", {{"nombre", "TALLER"}}), 2);
    EXPECT_EQ(insertRow(db(), "tipoprov", {{"tipo", "RECAMBIOS"}}), 2);
    EXPECT_EQ(insertRow(db(), "fpago", {{"nombre", "TARJETA"}}), 2);
    // A new customer row defaults to type 1, CONTADO and ESPAÑA; a new line is active.
    insertRow(db(), "cliente", {{"cod_cliente", 2}, {"nombre", "PEREZ"}});
    // The insert named only the code and the name, so the three columns read here can only come
    // from the table's defaults.
    const Row c = first(db(), "SELECT codtipo, fpago, pais FROM cliente WHERE cod_cliente = 2");
    EXPECT_EQ(c.value("codtipo").toInt(), 1);
    EXPECT_EQ(c.value("fpago").toString(), "CONTADO");
    EXPECT_EQ(c.value("pais").toString(), "ESPAÑA");
    const qint64 line = insertRow(db(), "repuestosa", {{"venta", "FILTRO"}, {"codalb", 7}});
    const Row l =
        first(db(), "SELECT borrar, nuevo FROM repuestosa WHERE cod_rep = :k", {{"k", line}});
    // In this column 1 stands for an active line, so code that reads borrar must not take 1 as a
    // mark of removal.
    EXPECT_EQ(l.value("borrar").toInt(), 1);
    EXPECT_EQ(l.value("nuevo").toInt(), 0);
    t.commit();
}

TEST_F(SchemaTest, SecondOpenChangesNothing) {
    // The counts and versions are taken before the store closes, because they are compared with
    // the reopened databases.
    const auto before = rowCounts(db());
    const auto beforeLibres = rowCounts(libres());
    const int version = count(db(), "PRAGMA user_version");
    const int versionLibres = count(libres(), "PRAGMA user_version");
    // The versions must already be set after creation, or the comparison after reopening would
    // pass with two zeros.
    EXPECT_GE(version, 2);
    EXPECT_GE(versionLibres, 1);
    // The current-store pointer is cleared before the object it refers to is destroyed. The old
    // store is then closed before the same folder is opened, and the new one is made current
    // before the queries below.
    Store::setCurrent(nullptr);
    store.reset();
    store = Store::open(dir.path());
    Store::setCurrent(store.get());
    // Equal counts show that opening again did not insert the initial rows a second time; equal
    // versions show that no schema step moved the number on.
    EXPECT_EQ(rowCounts(db()), before);
    EXPECT_EQ(rowCounts(libres()), beforeLibres);
    EXPECT_EQ(count(db(), "PRAGMA user_version"), version);
    EXPECT_EQ(count(libres(), "PRAGMA user_version"), versionLibres);
}

TEST_F(SchemaTest, CatalogueAndEstimateTablesCarryTheirFields) {
    // Maps each table to the columns that must exist. Extra columns are allowed, and names must
    // match to the letter: descripcio in mano and manoobrap, for example, has no final n.
    const QMap<QString, QStringList> fields{
        {"producto",
         {"cod_producto", "cod_fisico",  "cod_tip",     "cod_cor",          "venta",
          "cod_col",      "condicion",   "origen",      "numgarantia",      "garantia",
          "cod_mod",      "e_impuestos", "impuestos",   "costo1",           "costo2",
          "costo3",       "costototal1", "costototal2", "descripcioncosto", "precioms",
          "preciomc",     "precioos",    "preciooc",    "precioys",         "precioyc",
          "precioventa",  "pfinal",      "actual",      "minima",           "maxima",
          "existn",       "ubicacion",   "almacen",     "cod_pro",          "observacion",
          "imagen",       "cod_barras"}},
        {"proveedor",
         {"co_proveedor", "fecha_alta", "nombre",   "nif",       "direccion",   "poblacion",
          "c_postal",     "provincia",  "pais",     "telefono1", "telefono2",   "fax",
          "email",        "web",        "cod_tipo", "fpago",     "dia1",        "dia2",
          "dia3",         "cod_ban",    "cuenta",   "bic",       "observacion", "imagen"}},
        {"personal",
         {"cod_per",     "fecha",     "nombre",       "apellido1",   "apellido2", "dni",
          "segu_social", "direccion", "poblacion",    "c_postal",    "provincia", "telefono",
          "movil",       "email",     "estado",       "encargado",   "vendedor",  "latonero",
          "enderezador", "pintor",    "electricista", "mecanico",    "lijador",   "soldador",
          "preparador",  "lavador",   "cauchero",     "tapicero",    "ayudante",  "otro",
          "cod_ban",     "cuenta",    "bic",          "observacion", "imagen"}},
        {"mano", {"cod_obra", "tipo", "descripcio", "detalle", "hora", "minuto", "phora"}},
        {"tipop", {"ctipop", "tipo"}},
        {"ctipop", {"num", "ctipop", "descrip"}},
        {"presupuesto", {"cod_presu",  "fecha",        "hora",        "codveh",    "cod_cliente",
                         "codusu",     "estado",       "iv",          "repuesto",  "mano",
                         "subtotal",   "descclie",     "base",        "iva",       "total",
                         "coste",      "descu",        "observacion", "latoneria", "pintura",
                         "enderezado", "electricidad", "armado",      "mecanica",  "lavado"}},
        {"repuestosp",
         {"cod_rep", "codpresup", "fisico", "tipo", "corta", "venta", "marca", "modelo", "motor",
          "año", "cost", "precio", "cantidad", "descuento", "coste", "pretotal", "codpro",
          "borrar"}},
        {"manoobrap",
         {"cod_mano", "codpresu", "tipo", "descripcio", "precio", "horas", "minutos", "total",
          "borrar"}},
        {"personalp",
         {"cod_personal", "id_num_ord", "nombre", "apellido1", "apellido2", "dni", "movil",
          "codpre", "borrar"}},
    };
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        const QStringList have = columns(db(), it.key());
        for (const QString& f : it.value())
            EXPECT_TRUE(have.contains(f)) << it.key().toStdString() << "." << f.toStdString();
        // The deleted mark is checked for every table of the map, which is why the lists do not
        // name it.
        EXPECT_TRUE(have.contains("deleted")) << it.key().toStdString();
    }
}

TEST_F(SchemaTest, NewCatalogueRowsTakeTheirDefaults) {
    WriteTxn t(db());
    insertRow(db(), "producto", {{"cod_producto", 1}, {"venta", "FILTRO"}});
    const Row p = first(db(), "SELECT * FROM producto WHERE cod_producto = 1");
    // Fifteen zeros are the default physical code, so a product saved without one still holds a
    // full-width text.
    EXPECT_EQ(p.value("cod_fisico").toString(), QString(15, '0'));
    EXPECT_EQ(p.value("cod_col").toInt(), 1);
    EXPECT_EQ(p.value("cod_mod").toInt(), 1);
    // The default is one of the price kinds that PartPrices knows, so a new product has a final
    // price to pick: its precioms.
    EXPECT_EQ(p.value("precioventa").toString(), "MAXIMO");
    EXPECT_EQ(p.value("existn").toInt(), 0);
    // The bar code holds six digits of product code: a seventh is refused by the table too.
    EXPECT_THROW(insertRow(db(), "producto", {{"cod_producto", 1000000}}), StoreError);
    insertRow(db(), "proveedor", {{"co_proveedor", 1}, {"nombre", "RECAMBIOS SA"}});
    const Row s = first(db(), "SELECT * FROM proveedor WHERE co_proveedor = 1");
    EXPECT_EQ(s.value("cod_tipo").toInt(), 1);
    EXPECT_EQ(s.value("fpago").toString(), "CONTADO");
    EXPECT_EQ(s.value("pais").toString(), "ESPAÑA");
    // Estimate 1 is created before the lines below, which refer to it by that number.
    insertRow(db(), "presupuesto", {{"cod_presu", 1}});
    EXPECT_EQ(scalar(db(), "SELECT estado FROM presupuesto").toString(), "N");
    // Line and lookup keys come from the database; a new line is active.
    const QMap<QString, QString> links{
        {"repuestosp", "codpresup"}, {"manoobrap", "codpresu"}, {"personalp", "codpre"}};
    for (auto it = links.begin(); it != links.end(); ++it) {
        // The parent column has a different name in each line table, so the map supplies it. The
        // key is 1 because these tables start empty.
        EXPECT_EQ(insertRow(db(), it.key(), {{it.value(), 1}}), 1) << it.key().toStdString();
        EXPECT_EQ(count(db(), QStringLiteral("SELECT borrar FROM %1").arg(it.key())), 1)
            << it.key().toStdString();
    }
    EXPECT_EQ(insertRow(db(), "tipop", {{"tipo", "FILTROS"}}), 1);
    // The ctipop column holds the key of a tipop row, here the 1 assigned just above, so the order
    // of the two inserts matters.
    EXPECT_EQ(insertRow(db(), "ctipop", {{"ctipop", 1}, {"descrip", "ACEITE"}}), 1);
    t.commit();
}

TEST_F(SchemaTest, SearchesAndLookUpsUseAnIndex) {
    // Each search key, foreign code, plate and tax id is found through an index.
    const QStringList lookups{
        "SELECT * FROM producto WHERE cod_fisico >= :a AND cod_fisico < :b",
        "SELECT * FROM producto WHERE venta >= :a AND venta < :b",
        "SELECT * FROM producto WHERE cod_pro = :a",
        "SELECT * FROM producto WHERE cod_mod = :a",
        "SELECT * FROM producto WHERE cod_tip = :a",
        "SELECT * FROM producto WHERE cod_cor = :a",
        "SELECT * FROM tipop WHERE tipo >= :a AND tipo < :b",
        "SELECT * FROM ctipop WHERE descrip >= :a AND descrip < :b",
        "SELECT * FROM ctipop WHERE ctipop = :a",
        "SELECT * FROM proveedor WHERE nombre >= :a AND nombre < :b",
        "SELECT * FROM proveedor WHERE nif = :a",
        "SELECT * FROM proveedor WHERE telefono1 >= :a AND telefono1 < :b",
        "SELECT * FROM personal WHERE nombre >= :a AND nombre < :b",
        "SELECT * FROM personal WHERE dni >= :a AND dni < :b",
        "SELECT * FROM personal WHERE telefono >= :a AND telefono < :b",
        "SELECT * FROM mano WHERE tipo >= :a AND tipo < :b",
        "SELECT * FROM mano WHERE descripcio >= :a AND descripcio < :b",
        "SELECT * FROM presupuesto WHERE fecha = :a",
        "SELECT * FROM presupuesto WHERE codveh = :a",
        "SELECT * FROM presupuesto WHERE cod_cliente = :a",
        "SELECT * FROM repuestosp WHERE codpresup = :a",
        "SELECT * FROM manoobrap WHERE codpresu = :a",
        "SELECT * FROM personalp WHERE codpre = :a",
        "SELECT * FROM repuestosa WHERE codalb = :a",
        "SELECT * FROM manoobraa WHERE codalb = :a",
        "SELECT * FROM vehiculo WHERE matricula = :a",
        "SELECT * FROM cliente WHERE dni = :a",
    };
    for (const QString& sql : lookups) {
        QString plan;
        // EXPLAIN QUERY PLAN describes the plan without running the query, so the tables need no
        // rows. It may return several steps, and their detail texts are joined to be searched
        // together.
        for (const Row& r : rows(db(), "EXPLAIN QUERY PLAN " + sql, {{"a", "X"}, {"b", "Y"}}))
            plan += r.value("detail").toString() + "\n";
        // A full scan of a table has neither phrase in its plan. A search by integer primary key
        // would not match either, so each query here needs an index of its own.
        EXPECT_TRUE(plan.contains("USING INDEX") || plan.contains("USING COVERING INDEX"))
            << sql.toStdString() << "\n"
            << plan.toStdString();
    }
}

TEST_F(SchemaTest, LabourTypesAreShipped) {
    // The name must match exactly; at 13 characters it fits the 15 that labour lines keep.
    EXPECT_EQ(count(libres(), "SELECT count(*) FROM tipomo WHERE nombre = 'CHAPA/PINTURA'"), 1);
    EXPECT_GE(count(libres(), "SELECT count(*) FROM tipomo"), 2);
    // Labour lines keep 15 characters of the type.
    EXPECT_EQ(count(libres(), "SELECT count(*) FROM tipomo WHERE length(nombre) > 15"), 0);
}
