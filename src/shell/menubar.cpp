#include "shell/menubar.h"

#include "core/access.h"
#include "core/globals.h"
#include "shell/atajos.h"
#include "ui/calendario.h"
#include "ui/guard.h"
#include "ui/messages.h"
#include "ui/screen.h"

#include <QAction>
#include <QEvent>
#include <QIcon>
#include <QMenu>
#include <iterator>
#include <vector>

namespace velmor {

namespace {
constexpr const char* flagProperty = "velmorFlag";
constexpr const char* menuProperty = "velmorMenu";

bool allowed(const QObject* o) {
    const int flag = o->property(flagProperty).toInt();
    return flag == 0 || G().ace(flag);
}

QMenu* owner(const QAction* a) {
    return qobject_cast<QMenu*>(a->property(menuProperty).value<QObject*>());
}

QIcon menuIcon(const QString& name) {
    return name.isEmpty() ? QIcon() : QIcon(picturePath("iconos/16/" + name + ".png"));
}
} // namespace

QString MenuBar::withKey(const QString& text, QChar letter) {
    QString t = text;
    const int i = t.indexOf(letter);
    if (i >= 0) t.insert(i, '&');
    return t;
}

// A row of the menu table: at depth 0 a menu of the bar, deeper an entry of the menu above it.
// A row followed by deeper rows is a (sub)menu and `target` is its name; any other row opens
// the screen it names or runs one of the bar's small tools. The permission that greys it is
// the one of its target (permissionOf); none: never greyed.
struct MenuBar::Item {
    int depth;
    const char* text;
    char letter;
    const char* target;
    const char* icon;
};

namespace {
// The menus in the order they show.
constexpr MenuBar::Item menus[] = {
    {0, "Fichas", 'F', "fichas", ""},
    {1, "Clientes", 'C', "frmclientes", "clientes"},
    {1, "Vehículos", 'V', "frmvehiculos", "vehiculos"},
    {1, "Personal", 'P', "frmpersonal", "personal"},
    {1, "Proveedores", 'r', "frmproveedor", "proveedores"},
    {1, "Compañías de Seguros", 'o', "frmseguro", "seguros"},
    {1, "Peritos", 's', "frmperito", "peritos"},
    {1, "Repuestos de Inventario", 'e', "frmrepuestos", "repuestos"},
    {1, "Trabajos de Mano de Obra", 'T', "frmmanoobra", "mano_obra"},
    {0, "Ventas", 'V', "ventas", ""},
    {1, "Presupuesto / Orden de Trabajo", 'P', "frmpresupuesto", "presupuesto"},
    {1, "Orden de Venta", 'O', "frmventa", "orden_venta"},
    {1, "Facturación", 'F', "frmfacturar", "facturacion"},
    {1, "Albaranes Pendientes", 'A', "frmcontrola", "albaranes_pendientes"},
    {1, "Control de Cobros", 'C', "frmcontrol", "control_cobros"},
    {1, "Ganancias", 'G', "frmganancias", "ganancias"},
    {0, "Compras", 'C', "compras", ""},
    {1, "Orden de Compra", 'O', "frmpedido", "orden_compra"},
    {1, "Recepción de Facturas", 'R', "frmfacturarp", "recepcion_facturas"},
    {1, "Albaranes Pendientes", 'A', "frmcontrolap", "albaranes_pendientes_compra"},
    {1, "Control de Pagos", 'C', "frmcontrolp", "control_pagos"},
    {1, "Gastos", 'G', "frmperdidas", "gastos"},
    {0, "Listados", 'L', "listados", ""},
    {1, "Listado de Clientes", 'C', "frmlclientes", "listado_todos"},
    {1, "Listado de Vehículos", 'V', "frmlvehiculos", "listado_todos"},
    {1, "Listado de Personal", 'e', "frmlpersonal", "listado_todos"},
    {1, "Listado de Proveedores", 'v', "frmlproveedores", "listado_todos"},
    {1, "Listado de Compañias de Seguros", 'o', "frmlseguros", "listado_todos"},
    {1, "Listado de Peritos", 'P', "frmlperitos", "listado_todos"},
    {1, "Listado de Repuestos", 'R', "frmlrepuestos", "listado_todos"},
    {1, "Listado de Tickets", 'T', "frmtickets", "tickets"},
    // The submenu is an entry of its own flag; its two entries follow theirs.
    {1, "Listado de Facturas", 'F', "listadodef", "listados"},
    {2, "Facturas Emitidas", 'E', "frmfacturas", "facturacion"},
    {2, "Facturas Recibidas", 'R', "frmfacturasp", "recepcion_facturas"},
    {0, "Maestros", 'e', "maestros", ""},
    {1, "Datos del Taller", 'T', "frmtaller", "datos_taller"},
    {1, "Cuentas de Usuarios", 'U', "frmusuarios", "cuentas_usuarios"},
    {1, "Tipos de Usuarios", 's', "frmtipusu", "tipos_usuarios"},
    {1, "Tipos de Clientes", 'C', "frmticli", "tipos_clientes"},
    {1, "Tipos de Proveedor", 'P', "frmtipro", "tipos_proveedor"},
    {1, "Tipos de Repuesto", 'R', "frmtipo", "tipos_repuestos"},
    {1, "Descripciones Cortas", 'D', "frmcorta", "descripciones_cortas"},
    {1, "Marcas y Modelos de Vehículos", 'M', "frmmodelo", "marcas_modelos"},
    {1, "Bancos", 'B', "frmbancos", "bancos"},
    {1, "Formas de Pago", 'F', "frmfpago", "formas_pago"},
    {1, "Colores", 'o', "frmcolores", "colores"},
    {0, "Utilidades", 'U', "utilidades", ""},
    {1, "Series de Facturas", 'S', "frmseries", "series"},
    {1, "Impresoras", 'I', "frmimpresoras", "impresoras"},
    {1, "Mantenimiento", 'M', "mantenimiento", "mantenimiento"},
    {1, "Copia de Seguridad", 'C', "frmbackup", "copia_seguridad"},
    {0, "Otros", 't', "otros", ""},
    {1, "Navegador", 'N', "navegador", "navegador"},
    {1, "Calculadora", 'C', "calculadora", "calculadora"},
    {1, "Calendario", 'a', "calendario", "calendario"},
    {0, "Ayuda", 'y', "ayuda", ""},
    {1, "Acerca de", 'A', "frmacercade", "acerca_de"},
    {1, "Ayuda", 'y', "frmayuda", "ayuda"},
};
} // namespace

MenuBar::MenuBar(QWidget* parent, Opener open) : QMenuBar(parent), open_(std::move(open)) {
    setObjectName("menu");
    // The small tools of the bar, by the names their entries give as targets.
    tools_ = {
        // The deleted rows are purged by the exit maintenance; this entry only says so.
        {"mantenimiento",
         [this] { Msg::info(window(), "LA BASE DE DATOS SE HA REGENERADO CORRECTAMENTE", 3000); }},
        {"navegador", [this] { navegador(window()); }},
        {"calculadora", [this] { calculadora(window()); }},
        // The picker stands where the last caller placed it; its answer is not used.
        {"calendario", [this] { Calendario::pick(window()); }},
    };
    // The menu open at each depth while the table is read.
    std::vector<QMenu*> menuAt{nullptr};
    for (std::size_t i = 0; i < std::size(menus); ++i) {
        const Item& row = menus[i];
        menuAt.resize(row.depth + 1);
        const bool isMenu = i + 1 < std::size(menus) && menus[i + 1].depth > row.depth;
        if (isMenu)
            menuAt.push_back(addMenuOf(row, menuAt[row.depth]));
        else
            addEntry(row, menuAt[row.depth]);
    }
    applyFlags();
}

QMenu* MenuBar::addMenuOf(const Item& item, QMenu* parent) {
    const QString text = withKey(QString::fromUtf8(item.text), QChar(item.letter));
    QMenu* m = parent ? parent->addMenu(text) : addMenu(text);
    m->setObjectName(item.target);
    const int flag = permissionOf(QString::fromUtf8(item.target));
    m->setProperty(flagProperty, flag);
    m->menuAction()->setProperty(flagProperty, flag);
    if (parent) {
        m->menuAction()->setProperty(menuProperty, QVariant::fromValue<QObject*>(parent));
        m->setIcon(menuIcon(item.icon));
    }
    connect(m, &QMenu::aboutToShow, this, &MenuBar::applyFlags);
    return m;
}

void MenuBar::addEntry(const Item& item, QMenu* menu) {
    QAction* a = menu->addAction(menuIcon(item.icon),
                                 withKey(QString::fromUtf8(item.text), QChar(item.letter)));
    a->setProperty(flagProperty, permissionOf(QString::fromUtf8(item.target)));
    a->setProperty(menuProperty, QVariant::fromValue<QObject*>(menu));
    const QString target = item.target;
    connect(a, &QAction::triggered, this, guarded(this, [this, a, target] {
                // A stale enabled state never opens what the flags withhold.
                if (!reachable(a)) return;
                if (const auto tool = tools_.find(target); tool != tools_.end())
                    tool->second();
                else
                    open_(target);
            }));
}

bool MenuBar::reachable(QAction* a) const {
    if (!allowed(a)) return false;
    // The menu that holds the entry, and the menus above it (a submenu's menu action is an
    // entry of its parent menu; a menu of the bar has no owner).
    for (QMenu* m = owner(a); m; m = owner(m->menuAction()))
        if (!allowed(m) || !allowed(m->menuAction())) return false;
    return true;
}

bool MenuBar::event(QEvent* e) {
    // The flags are tested whenever the bar is about to open a menu.
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::Shortcut:
    case QEvent::KeyPress:
    case QEvent::Show: applyFlags(); break;
    default: break;
    }
    return QMenuBar::event(e);
}

void MenuBar::applyFlags() {
    for (QAction* top : actions()) {
        QMenu* m = top->menu();
        if (!m) continue;
        top->setEnabled(allowed(m));
        const QList<QMenu*> menus = QList<QMenu*>{m} + m->findChildren<QMenu*>();
        for (QMenu* sub : menus)
            for (QAction* a : sub->actions())
                a->setEnabled(reachable(a));
    }
}

QMenu* MenuBar::menuNamed(const QString& name) const {
    for (QAction* top : actions())
        if (QMenu* m = top->menu()) {
            if (m->objectName() == name) return m;
            if (auto* sub = m->findChild<QMenu*>(name)) return sub;
        }
    return nullptr;
}

QAction* MenuBar::entry(const QString& menu, const QString& text) const {
    if (QMenu* m = menuNamed(menu))
        for (QAction* a : m->actions())
            if (QString(a->text()).remove('&') == text) return a;
    return nullptr;
}

} // namespace velmor
