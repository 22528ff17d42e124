/*
 * Builds the user-type screen, in which one number n from 1 to 51 ties together a caption, a check
 * box and a column "per" plus n. The constructor first makes the boxes in number order, binding
 * each to its column, and then moves them into one frame per group. The table of group numbers
 * decides which box heads which items, both for the layout and for clicked(). That method carries
 * a user's click on to the related boxes, so a permission added or moved must keep the numbers,
 * captions and columns in step.
 */
#include "shell/frmtipusu.h"

#include "core/access.h"
#include "core/globals.h"
#include "ui/formfields.h"
#include "ui/messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmor {

namespace {

// The group permissions, each heading the permissions up to the next one.
constexpr int groups[] = {1, 10, 17, 23, 35, 47, permissionCount + 1};

// Permission n has its caption at index n - 1, so the order is fixed by the columns per1 to per51.
// Some captions occur twice and differ only by position: "CLIENTES" is 2 under "FICHAS" and 24
// under "LISTADOS".
const char* const captions[permissionCount] = {"FICHAS",
                                               "CLIENTES",
                                               "VEHICULOS",
                                               "PERSONAL",
                                               "PROVEEDORES",
                                               "COMPAÑIAS SEGUROS",
                                               "PERITOS",
                                               "REPUESTOS INVENTARIO",
                                               "TRABAJOS MANO OBRA",
                                               "VENTAS",
                                               "PRESUPUESTO / ORDEN",
                                               "ORDEN DE VENTA",
                                               "FACTURACION",
                                               "ALBARANES PENDIENTES",
                                               "CONTROL DE COBROS",
                                               "GANANCIAS",
                                               "COMPRAS",
                                               "ORDEN DE COMPRA",
                                               "FACTURAS",
                                               "ALBARANES PENDIENTES",
                                               "CONTROL DE PAGOS",
                                               "GASTOS",
                                               "LISTADOS",
                                               "CLIENTES",
                                               "VEHICULOS",
                                               "PERSONAL",
                                               "PROVEEDORES",
                                               "COMPAÑIAS DE SEGUROS",
                                               "PERITOS",
                                               "REPUESTOS",
                                               "TICKETS",
                                               "LISTADO DE FACTURAS",
                                               "FACTURAS EMITIDAS",
                                               "FACTURAS RECIBIDAS",
                                               "MAESTROS",
                                               "DATOS DEL TALLER",
                                               "CUENTAS DE USUARIOS",
                                               "TIPOS DE USUARIOS",
                                               "TIPOS DE CLIENTES",
                                               "TIPOS DE PROVEEDORES",
                                               "TIPOS DE REPUESTOS",
                                               "DESCRIPCIONES CORTAS",
                                               "MARCAS Y MODELOS",
                                               "BANCOS",
                                               "FORMAS DE PAGO",
                                               "COLORES",
                                               "CONFIGURAR",
                                               "SERIES DE FACTURAS",
                                               "IMPRESORAS",
                                               "MANTENIMIENTO",
                                               "COPIA DE SEGURIDAD"};

// The most item boxes one column of a group holds.
constexpr int maxRows = 6;

// The invoice-listing boxes and the box they tick.
constexpr int listadoFacturas = 32, emitidas = 33, recibidas = 34, listados = 23;

// Gives the number just past the group's last item, so the items run from group + 1 to below it:
// group 1 ends at 10 and holds 2 to 9. The closing entry, one above the last permission, gives
// group 47 its end at 52. A number that heads no group gets an empty range.
int groupEnd(int group) {
    for (int i = 0; groups[i] <= permissionCount; ++i)
        if (groups[i] == group) return groups[i + 1];
    return group + 1;
}

MasterForm::Definition definition() {
    MasterForm::Definition d;
    d.name = "frmtipusu";
    d.heading = "CONFIGURAR TIPOS DE USUARIOS";
    d.table = "tipousu";
    d.code = "cod_usu";
    // The code settles the order of types that have the same name.
    d.orderBy = "t.tipo, t.cod_usu";
    d.keys = {{"TIPO DE USUARIO", "t.tipo"}};
    d.columns = {{"Tipo de Usuario", "tipo", 0}};
    d.deleteQuestion = "¿Está seguro que desea eliminar el Tipo de Usuario seleccionado?";
    d.deleteNothing = "Seleccione el Tipo de Usuario que desee eleminar";
    d.tableAssignedKey = true;
    // The one key is searched at once, with its caption before the text; the text and the
    // list are shown only while searching (and with the type clicked in them). A refused
    // change leaves the screen as after "Cancelar".
    d.searchCaption = "DATO A BUSCAR :";
    d.behaviour.keyChoice = MasterForm::Behaviour::KeyChoice::FirstKey;
    d.behaviour.searchPanel = MasterForm::Behaviour::SearchPanel::WhileSearching;
    d.behaviour.refusedChange = MasterForm::Behaviour::RefusedChange::Cancels;
    return d;
}

} // namespace

bool FrmTipusu::isGroup(int n) {
    for (int g : groups)
        if (g == n) return true;
    return false;
}

// Takes the last group number not above n, which works because the table is in ascending order:
// for 20 it passes 1, 10 and 17, and 23 is too high, so the answer is 17.
int FrmTipusu::groupOf(int n) {
    int group = 1;
    for (int g : groups)
        if (g <= n) group = g;
    return group;
}

FrmTipusu::FrmTipusu(QWidget* parent, Options opts)
    : AccessForm(parent, definition(), opts, QString::fromUtf8(lastAdministratorTypeText)) {
    cmdBorrar->setToolTip("Eleminar");

    auto* nameRow = new QHBoxLayout;
    auto* lblTipo = new QLabel("Tipo de Usuario :", this);
    txtTipo_ = new UpperLineEdit(this, 20);
    txtTipo_->setObjectName("txtTipo");
    txtTipo_->setMinimumWidth(220);
    lblTipo->setBuddy(txtTipo_);
    nameRow->addWidget(lblTipo);
    nameRow->addWidget(txtTipo_);
    nameRow->addStretch(1);
    contentLayout()->addLayout(nameRow);

    fields().bind("tipo", txtTipo_);

    // Six groups in two rows of three, each group box heading its item boxes, which stand in
    // columns of at most six, so that the screen fits a workshop's display with its list.
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(8);
    // The boxes must be appended in number order, since box(n) reads position n - 1 of the list.
    // They are all made before the frames, which then fetch them by number.
    for (int i = 1; i <= permissionCount; ++i) {
        auto* b = new QCheckBox(QString::fromUtf8(captions[i - 1]), this);
        b->setObjectName(QStringLiteral("chkPer%1").arg(i));
        boxes_.append(b);
        // Bound to clicked and not to toggled: setChecked() emits no clicked, so the boxes that
        // clicked() sets do not call it again, and a box set from code does not change its
        // neighbours.
        connect(b, &QCheckBox::clicked, this, [this, i] { clicked(i); });
        fields().bind(QStringLiteral("per%1").arg(i), b);
    }
    // The loop stops at the closing entry, which is above permissionCount, and so makes one frame
    // for each real group.
    for (int gi = 0; groups[gi] <= permissionCount; ++gi) {
        const int g = groups[gi];
        auto* frame = new QFrame(this);
        frame->setObjectName(QStringLiteral("grupo%1").arg(g));
        frame->setFrameShape(QFrame::StyledPanel);
        frame->setStyleSheet("QFrame#" + frame->objectName() +
                             " { background: #eef1f4; border: 1px solid #9fb3c8;"
                             " border-radius: 4px; }");
        auto* v = new QVBoxLayout(frame);
        v->setSpacing(3);
        QCheckBox* head = box(g);
        head->setParent(frame);
        head->setStyleSheet(
            "QCheckBox { font-weight: bold; } QCheckBox:enabled { color: #1f3a5f; }");
        v->addWidget(head);
        auto* items = new QGridLayout;
        items->setVerticalSpacing(3);
        items->setHorizontalSpacing(12);
        // The group box itself is not counted. Both divisions round up: group 23 has 35 - 23 - 1 =
        // 11 items, giving (11 + 5) / 6 = 2 columns and (11 + 1) / 2 = 6 rows; group 47 has 4
        // items in one column.
        const int count = groupEnd(g) - g - 1;
        const int columns = (count + maxRows - 1) / maxRows;
        // A group without items gets 0 rows instead of a division by zero; the loop below then has
        // nothing to place.
        const int rows = columns == 0 ? 0 : (count + columns - 1) / columns;
        for (int i = g + 1; i < groupEnd(g); ++i) {
            QCheckBox* item = box(i);
            item->setParent(frame);
            item->setMinimumWidth(item->sizeHint().width()); // the whole caption, never cut
            auto* cell = new QHBoxLayout;
            // The two boxes that depend on the listing of invoices are indented twice as far as
            // the other items, to show that they stand below it.
            cell->addSpacing(i == emitidas || i == recibidas ? 36 : 18);
            cell->addWidget(item);
            const int k = i - g - 1;
            // Fills each column downwards before starting the next: permission 33 in group 23 has
            // k = 9, which with 6 rows gives row 3 of column 1, both counted from 0.
            items->addLayout(cell, k % rows, k / rows);
        }
        v->addLayout(items);
        v->addStretch(1);
        // Three frames to a row: the fourth group, with gi = 3, opens the second row.
        grid->addWidget(frame, gi / 3, gi % 3);
    }
    contentLayout()->addLayout(grid);

    fields().require("tipo", "Introduzca el tipo de usuario");
    finishSetup();
}

void FrmTipusu::clicked(int n) {
    if (!editing()) return;
    // The signal comes after the box has changed, so this is already the new state.
    const bool on = box(n)->isChecked();
    // A group box passes its own state to all its items, whatever they were before. Ticking it
    // grants the whole group and clearing it takes the whole group away.
    if (isGroup(n)) {
        for (int i = n + 1; i < groupEnd(n); ++i)
            box(i)->setChecked(on);
        return;
    }
    if (n == emitidas || n == recibidas) {
        // The listing depends on two boxes above it, so both the listing of invoices (32) and the
        // group box (23) are ticked with it.
        if (on) {
            box(listadoFacturas)->setChecked(true);
            box(listados)->setChecked(true);
            return;
        }
        // While the other of the two invoice boxes is still ticked, the boxes above them stay as
        // they are.
        if (box(n == emitidas ? recibidas : emitidas)->isChecked()) return;
        // Only the received-invoices box takes the listing of invoices with it.
        if (n == recibidas) box(listadoFacturas)->setChecked(false);
        for (int i = 24; i <= 28; ++i)
            if (box(i)->isChecked()) return;
        box(listados)->setChecked(false);
        return;
    }
    const int g = groupOf(n);
    // An item cannot stay granted under an unticked group box, so ticking it ticks the head as
    // well.
    if (on) {
        box(g)->setChecked(true);
        return;
    }
    // The head is cleared with its last ticked item: with 48 and 49 ticked, clearing 48 leaves 47
    // ticked, and clearing 49 afterwards clears 47 too.
    for (int i = g + 1; i < groupEnd(g); ++i)
        if (i != n && box(i)->isChecked()) return;
    box(g)->setChecked(false);
}

void FrmTipusu::stateChanged(State s) {
    if (s == State::Idle) cmdBuscar->setFocus();
    // The warning comes on entering the change, before anything is edited; creating a new type is
    // another state and does not show it.
    if (s == State::Changing)
        Msg::stop(this, "SI MODIFICA EL TIPO DE USUARIO AFECTARA A LOS USUARIOS CON DICHO TIPO");
}

qint64 FrmTipusu::pick(QWidget* parent) {
    return runScreen<FrmTipusu>(parent, {Mode::Picker, false, {}});
}

// The fourth option is the key of the type to show; pick() leaves it out because there the user
// chooses.
void FrmTipusu::showType(QWidget* parent, qint64 type) {
    runScreen<FrmTipusu>(parent, {Mode::Consult, false, {}, type});
}

} // namespace velmor
