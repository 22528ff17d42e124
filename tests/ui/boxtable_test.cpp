#include "support/screendriver.h"
#include "ui/boxtable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace velmor;
using velmor::test::ScreenDriver;
using B = BoxTable::Box;

namespace {

// A page holding one table of a box of each kind, bound to its own Binder.
struct Page {
    QWidget page;
    Binder binder;
    BoxTable::Built built;

    explicit Page(BoxTable t) {
        auto* v = new QVBoxLayout(&page);
        built = t.build(&page, binder);
        built.addTo(v);
        page.show();
    }
    ScreenDriver drive() { return ScreenDriver(&page); }
};

BoxTable everyKind(qint64* code) {
    const B::More percent{.pattern = "[0-9]{0,2}(,[0-9]{0,2})?"};
    BoxTable t{.title = "Datos"};
    t.boxes = {
        {"Texto", "txtTexto", "texto", B::Text, B::Typed, 20, {0, 1}},
        {"Nombre", "txtNombre", "nombre", B::Upper, B::Typed, 20, {0, 3}},
        {"Teléfono", "txtTelefono", "telefono", B::Digits, B::Typed, 9, {1, 1}},
        {"Albarán", "txtAlbaran", "albaran", B::Number, B::Typed, 9, {1, 3}},
        {"Fecha", "txtFecha", "fecha", B::Date, B::Typed, 10, {2, 1}},
        {"% Dto.", "txtDto", "dto", B::Amount, B::Typed, 5, {2, 3}, {}, percent},
        {"Forma de Pago",
         "cboFpago",
         "fpago",
         B::Names,
         B::Typed,
         0,
         {3, 1},
         {},
         {.items = {"CONTADO", "TARJETA"}}},
        {"Serie", "cboSerie", "serie", B::Choice, B::Typed, 0, {3, 3}, {}, {.items = {"A", "B"}}},
        {"Tipo", "cboTipo", "cod_tipo", B::Code, B::Typed, 0, {4, 1}, {}, {.code = code}},
        {"Exento", "chkExento", "exento", B::Check, B::Typed, 0, {4, 3}},
    };
    return t;
}

} // namespace

// Each kind shows the stored value as the user reads it, and what the user types or chooses
// is gathered in the column's stored form; a value not typed again is saved as it was stored,
// also when the list no longer offers it.
TEST(BoxTable, EachKindShowsItsColumnAndGathersWhatIsTypedInTheStoredForm) {
    qint64 code = 0;
    Page p(everyKind(&code));
    auto* tipo = p.built.get<QComboBox>("cboTipo");
    tipo->addItem("TALLER", 3);
    tipo->addItem("PARTICULAR", 4);
    const Row stored{{"texto", "Calle"},  {"nombre", "GARCIA"},    {"telefono", "955"},
                     {"albaran", 0},      {"fecha", "2026-03-04"}, {"dto", 2150},
                     {"fpago", "CHEQUE"}, {"serie", "B"},          {"cod_tipo", 9},
                     {"exento", 1}};
    p.binder.show(stored);
    p.binder.setEditing(true);
    ScreenDriver d = p.drive();
    struct Shown {
        const char* name;
        QString text;
    };
    for (const Shown& s :
         {Shown{"txtAlbaran", ""}, Shown{"txtFecha", "04/03/2026"}, Shown{"txtDto", "21,50"},
          Shown{"cboFpago", "CHEQUE"}, Shown{"cboSerie", "B"}, Shown{"cboTipo", ""}})
        EXPECT_EQ(d.text(s.name), s.text) << s.name;
    EXPECT_TRUE(p.built.get<QCheckBox>("chkExento")->isChecked());
    EXPECT_EQ(p.binder.gather(), stored);

    struct Typed {
        const char* name;
        QString keys;
        QString column;
        QVariant gathered;
    };
    const Typed typed[] = {{"txtTexto", "calle", "texto", "calle"},
                           {"txtNombre", "lopez", "nombre", "LOPEZ"},
                           {"txtTelefono", "9a5b5", "telefono", "955"},
                           {"txtAlbaran", "12x", "albaran", 12},
                           {"txtFecha", "05/03/2026", "fecha", "2026-03-05"},
                           {"txtDto", "3,5x", "dto", 350}};
    for (const Typed& t : typed)
        d.type(t.name, t.keys);
    d.chooseAt("cboFpago", 1);
    d.chooseAt("cboTipo", 1);
    d.click("chkExento");
    const Row r = p.binder.gather();
    for (const Typed& t : typed)
        EXPECT_EQ(r.value(t.column), t.gathered) << t.name;
    EXPECT_EQ(r.value("fpago"), "TARJETA");
    EXPECT_EQ(r.value("cod_tipo").toLongLong(), 4);
    EXPECT_EQ(r.value("exento").toInt(), 0);
}

// What a box is for decides what it does while the record is edited: typed boxes and the
// table's buttons only then, shown and linked boxes never; linked and free boxes are the
// screen's, and only typed and shown ones are the Binder's columns.
TEST(BoxTable, ItsAccessDecidesWhatIsTypedWhenAndWhatTheBinderHolds) {
    BoxTable t{.title = "Vehículo"};
    t.boxes = {
        {"Matrícula", "txtMatricula", {}, B::Upper, B::Input, 8, {0, 1}},
        {"Número", "txtNumero", "numero", B::Number, B::Shown, 10, {0, 3}},
        {"Marca", "txtMarca", "marca", B::Upper, B::Linked, 0, {1, 1}},
        {"Fecha", "txtFecha", "fecha", B::Date, B::Typed, 10, {1, 3}},
        {"Serie", "cboSerie", {}, B::Choice, B::Free, 0, {2, 1}, {}, {.items = {"A", "B"}}},
    };
    t.buttons = {{"cmdVehiculos", "Asistente de Vehículos", "iconos/vehiculos.png", {0, 4, 2, 1}}};
    Page p(t);
    auto box = [&](const char* n) { return p.built.get<QLineEdit>(n); };

    EXPECT_EQ(p.binder.columns(), (QStringList{"numero", "fecha"}));
    ASSERT_EQ(p.built.linked().size(), 1);
    EXPECT_EQ(p.built.linked()[0].first, "marca");
    EXPECT_EQ(p.built.linked()[0].second, box("txtMarca"));
    // A free drop-down starts at its first item; the screen shows and reads it.
    EXPECT_EQ(p.built.get<QComboBox>("cboSerie")->currentText(), "A");

    for (bool editing : {true, false}) {
        p.binder.setEditing(editing);
        EXPECT_EQ(!box("txtMatricula")->isReadOnly(), editing);
        EXPECT_EQ(!box("txtFecha")->isReadOnly(), editing);
        EXPECT_TRUE(box("txtNumero")->isReadOnly());
        EXPECT_TRUE(box("txtMarca")->isReadOnly());
        EXPECT_EQ(box("txtMarca")->focusPolicy(), Qt::NoFocus);
        EXPECT_EQ(p.built.get<QToolButton>("cmdVehiculos")->isEnabled(), editing);
        EXPECT_TRUE(p.built.get<QComboBox>("cboSerie")->isEnabled());
    }
    // "Nuevo" puts the cursor on the first box typed: the key of the linked record.
    p.binder.setEditing(true);
    p.binder.focusFirst(false);
    EXPECT_EQ(p.page.focusWidget(), box("txtMatricula"));
}

// A box stands in its cell with its caption at its left, as wide as declared; a table is
// framed under its title, or bare in the page with the columns that take the room.
TEST(BoxTable, EachBoxStandsInItsCellWithItsCaptionAtItsLeft) {
    BoxTable framed{.title = "Factura"};
    framed.boxes = {
        {"Ticket", "lblNumero", {}, B::Caption, B::Free, 0, {0, 0}},
        {{}, "txtTiket", "tiket", B::Number, B::Shown, 0, {0, 1}, {0, 110}, {.plain = true}},
        {"Forma de Pago", "cboFpago", "fpago", B::Names, B::Typed, 0, {1, 1, 1, 3}, {55, 55}},
    };
    Page p(framed);
    QGroupBox* frame = p.built.frame();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->title(), "Factura");
    QGridLayout* g = p.built.grid();
    auto cell = [&](QWidget* w) {
        int r, c, rs, cs;
        g->getItemPosition(g->indexOf(w), &r, &c, &rs, &cs);
        return QList<int>{r, c, rs, cs};
    };
    auto* fpago = p.built.get<QComboBox>("cboFpago");
    EXPECT_EQ(fpago->parentWidget(), frame);
    EXPECT_EQ(cell(fpago), (QList<int>{1, 1, 1, 3}));
    EXPECT_EQ(fpago->minimumWidth(), 55);
    EXPECT_EQ(fpago->maximumWidth(), 55);
    QLabel* caption = nullptr;
    for (QLabel* l : frame->findChildren<QLabel*>())
        if (l->text() == "Forma de Pago") caption = l;
    ASSERT_TRUE(caption);
    EXPECT_EQ(caption->buddy(), fpago);
    EXPECT_EQ(cell(caption), (QList<int>{1, 0, 1, 1}));
    EXPECT_EQ(g->itemAtPosition(1, 0)->alignment(), Qt::AlignRight);
    // A box without a caption of its own, beside a caption with a name of its own.
    EXPECT_EQ(cell(p.built.get<QLabel>("lblNumero")), (QList<int>{0, 0, 1, 1}));
    auto* tiket = p.built.get<QLineEdit>("txtTiket");
    EXPECT_EQ(QString(tiket->metaObject()->className()), "QLineEdit");
    EXPECT_EQ(tiket->maximumWidth(), 110);

    BoxTable bare{.framed = false};
    bare.boxes = {{"Hora", "txtHora", "hora", B::Upper, B::Shown, 6, {0, 1}}};
    bare.stretch = {2};
    Page q(bare);
    EXPECT_FALSE(q.built.frame());
    EXPECT_EQ(q.built.get<QLineEdit>("txtHora")->parentWidget(), &q.page);
    EXPECT_EQ(q.built.grid()->columnStretch(2), 1);
    EXPECT_EQ(q.built.get<QLineEdit>("txtHora")->maxLength(), 6);
}
