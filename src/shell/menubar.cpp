#include "shell/menubar.h"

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

MenuBar::MenuBar(QWidget* parent, Opener open) : QMenuBar(parent), open_(std::move(open)) {
    setObjectName("menu");

    QMenu* m = addGroup("fichas", "&Fichas", 1);
    addScreen(m, "Clientes", 'C', 2, "frmclientes", "clientes");
    addScreen(m, "Vehículos", 'V', 3, "frmvehiculos", "vehiculos");
    addScreen(m, "Personal", 'P', 4, "frmpersonal", "personal");
    addScreen(m, "Proveedores", 'r', 5, "frmproveedor", "proveedores");
    addScreen(m, "Compañías de Seguros", 'o', 6, "frmseguro", "seguros");
    addScreen(m, "Peritos", 's', 7, "frmperito", "peritos");
    addScreen(m, "Repuestos de Inventario", 'e', 8, "frmrepuestos", "repuestos");
    addScreen(m, "Trabajos de Mano de Obra", 'T', 9, "frmmanoobra", "mano_obra");

    m = addGroup("ventas", "&Ventas", 10);
    addScreen(m, "Presupuesto / Orden de Trabajo", 'P', 11, "frmpresupuesto", "presupuesto");
    addScreen(m, "Orden de Venta", 'O', 12, "frmventa", "orden_venta");
    addScreen(m, "Facturación", 'F', 13, "frmfacturar", "facturacion");
    addScreen(m, "Albaranes Pendientes", 'A', 14, "frmcontrola", "albaranes_pendientes");
    addScreen(m, "Control de Cobros", 'C', 15, "frmcontrol", "control_cobros");
    addScreen(m, "Ganancias", 'G', 16, "frmganancias", "ganancias");

    m = addGroup("compras", "&Compras", 17);
    addScreen(m, "Orden de Compra", 'O', 18, "frmpedido", "orden_compra");
    addScreen(m, "Recepción de Facturas", 'R', 19, "frmfacturarp", "recepcion_facturas");
    addScreen(m, "Albaranes Pendientes", 'A', 20, "frmcontrolap", "albaranes_pendientes_compra");
    addScreen(m, "Control de Pagos", 'C', 21, "frmcontrolp", "control_pagos");
    addScreen(m, "Gastos", 'G', 22, "frmperdidas", "gastos");

    m = addGroup("listados", "&Listados", 23);
    addScreen(m, "Listado de Clientes", 'C', 24, "frmlclientes", "listado_todos");
    addScreen(m, "Listado de Vehículos", 'V', 25, "frmlvehiculos", "listado_todos");
    addScreen(m, "Listado de Personal", 'e', 26, "frmlpersonal", "listado_todos");
    addScreen(m, "Listado de Proveedores", 'v', 27, "frmlproveedores", "listado_todos");
    addScreen(m, "Listado de Compañias de Seguros", 'o', 28, "frmlseguros", "listado_todos");
    addScreen(m, "Listado de Peritos", 'P', 29, "frmlperitos", "listado_todos");
    addScreen(m, "Listado de Repuestos", 'R', 30, "frmlrepuestos", "listado_todos");
    addScreen(m, "Listado de Tickets", 'T', 31, "frmtickets", "tickets");
    // The submenu is an entry of its own flag; its two entries follow theirs.
    QMenu* facturas = m->addMenu(withKey("Listado de Facturas", 'F'));
    facturas->setObjectName("listadodef");
    facturas->setProperty(flagProperty, 32);
    facturas->menuAction()->setProperty(flagProperty, 32);
    facturas->menuAction()->setProperty(menuProperty, QVariant::fromValue<QObject*>(m));
    facturas->setIcon(menuIcon("listados"));
    connect(facturas, &QMenu::aboutToShow, this, &MenuBar::applyFlags);
    addScreen(facturas, "Facturas Emitidas", 'E', 33, "frmfacturas", "facturacion");
    addScreen(facturas, "Facturas Recibidas", 'R', 34, "frmfacturasp", "recepcion_facturas");

    m = addGroup("maestros", "Ma&estros", 35);
    addScreen(m, "Datos del Taller", 'T', 36, "frmtaller", "datos_taller");
    addScreen(m, "Cuentas de Usuarios", 'U', 37, "frmusuarios", "cuentas_usuarios");
    addScreen(m, "Tipos de Usuarios", 's', 38, "frmtipusu", "tipos_usuarios");
    addScreen(m, "Tipos de Clientes", 'C', 39, "frmticli", "tipos_clientes");
    addScreen(m, "Tipos de Proveedor", 'P', 40, "frmtipro", "tipos_proveedor");
    addScreen(m, "Tipos de Repuesto", 'R', 41, "frmtipo", "tipos_repuestos");
    addScreen(m, "Descripciones Cortas", 'D', 42, "frmcorta", "descripciones_cortas");
    addScreen(m, "Marcas y Modelos de Vehículos", 'M', 43, "frmmodelo", "marcas_modelos");
    addScreen(m, "Bancos", 'B', 44, "frmbancos", "bancos");
    addScreen(m, "Formas de Pago", 'F', 45, "frmfpago", "formas_pago");
    addScreen(m, "Colores", 'o', 46, "frmcolores", "colores");

    m = addGroup("utilidades", "&Utilidades", 47);
    addScreen(m, "Series de Facturas", 'S', 48, "frmseries", "series");
    addScreen(m, "Impresoras", 'I', 49, "frmimpresoras", "impresoras");
    // The deleted rows are purged by the exit maintenance; this entry only says so.
    addEntry(m, "Mantenimiento", 'M', 50, "mantenimiento", [this] {
        Msg::info(window(), "LA BASE DE DATOS SE HA REGENERADO CORRECTAMENTE", 3000);
    });
    addScreen(m, "Copia de Seguridad", 'C', 51, "frmbackup", "copia_seguridad");

    m = addGroup("otros", "O&tros", 0);
    addEntry(m, "Navegador", 'N', 0, "navegador", [this] { navegador(window()); });
    addEntry(m, "Calculadora", 'C', 0, "calculadora", [this] { calculadora(window()); });
    // The picker stands where the last caller placed it; its answer is not used.
    addEntry(m, "Calendario", 'a', 0, "calendario", [this] { Calendario::pick(window()); });

    m = addGroup("ayuda", "A&yuda", 0);
    addScreen(m, "Acerca de", 'A', 0, "frmacercade", "acerca_de");
    addScreen(m, "Ayuda", 'y', 0, "frmayuda", "ayuda");

    applyFlags();
}

QMenu* MenuBar::addGroup(const QString& name, const QString& text, int flag) {
    QMenu* m = addMenu(text);
    m->setObjectName(name);
    m->setProperty(flagProperty, flag);
    m->menuAction()->setProperty(flagProperty, flag);
    connect(m, &QMenu::aboutToShow, this, &MenuBar::applyFlags);
    return m;
}

QAction* MenuBar::addEntry(QMenu* menu, const QString& text, QChar letter, int flag,
                           const QString& icon, std::function<void()> action) {
    QAction* a = menu->addAction(menuIcon(icon), withKey(text, letter));
    a->setProperty(flagProperty, flag);
    a->setProperty(menuProperty, QVariant::fromValue<QObject*>(menu));
    connect(a, &QAction::triggered, this, guarded(this, [this, a, action] {
                // A stale enabled state never opens what the flags withhold.
                if (reachable(a)) action();
            }));
    return a;
}

QAction* MenuBar::addScreen(QMenu* menu, const QString& text, QChar letter, int flag,
                            const QString& screen, const QString& icon) {
    return addEntry(menu, text, letter, flag, icon, [this, screen] { open_(screen); });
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
