/*
 * Builds the main window and decides which of its buttons the logged-in user may press. The
 * constructor lays page buttons, hot-spots and window buttons over a background picture, placed by
 * principalZone, and records each page button and hot-spot as a Gate that ties it to a permission
 * flag, a page and a screen name. A click on a Gate opens its screen through openScreen, and
 * restringir then puts the enabled states back. Window activations do the rest: activation loads
 * the flags through acceso while CLAV is false and reapplies them afterwards. The counter busy_
 * keeps activations caused by the window's own screens from running those steps again.
 */
#include "shell/frmprincipal.h"

#include "core/settingsviews.h"

#include "core/access.h"
#include "core/clock.h"
#include "core/globals.h"
#include "core/installation.h"
#include "core/store.h"
#include "shell/atajos.h"
#include "shell/frmacercade.h"
#include "shell/frmayuda.h"
#include "shell/frmelegir.h"
#include "shell/menubar.h"
#include "shell/session.h"
#include "ui/calendario.h"
#include "ui/calendarios.h"
#include "ui/guard.h"
#include "ui/messages.h"
#include "ui/screen.h"
#include "ui/screenregistry.h"

#include <QCloseEvent>
#include <QDate>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QScreen>
#include <QTabWidget>
#include <QTextStream>
#include <QToolButton>

namespace velmor {

namespace {
// Empty until setFirstRunSequence is called; activation tests it before the call, so with none
// installed the step is skipped. It stands outside the class instance, so a main window built
// later uses the same sequence.
FrmPrincipal::FirstRunSequence firstRun;

// The size of the window's inside: the size of its background picture.
constexpr QSize insideSize(1000, 680);

// Counts a screen opened from the window while it is up.
struct Busy {
    // The count rises here and falls in the destructor, so it is right again on every way out of
    // the scope, an early return or an exception included. Scopes may nest: a screen opened during
    // activation takes busy_ from 1 to 2 and back to 1. The counter is held by reference and must
    // outlive this object.
    explicit Busy(int& n) : n_(n) { ++n_; }
    ~Busy() { --n_; }
    int& n_;
};
} // namespace

// The table is built at the first call and kept for the run, so a later change of the text file
// shows after a restart. An unknown name gives an empty rectangle, and a button placed by it would
// have no size.
QRect principalZone(const QString& name) {
    static const QHash<QString, QRect> zones = [] {
        QHash<QString, QRect> z = {
            {"marco_paginas", {16, 92, 608, 492}},  {"botones_ventana", {16, 604, 608, 64}},
            {"usuario_fecha", {640, 18, 344, 40}},  {"clientes", {644, 124, 160, 104}},
            {"vehiculos", {820, 124, 160, 104}},    {"presupuesto", {644, 240, 160, 104}},
            {"orden_venta", {820, 240, 160, 104}},  {"facturacion", {644, 356, 160, 104}},
            {"orden_compra", {820, 356, 160, 104}}, {"recepcion_facturas", {644, 472, 160, 104}},
            {"elegir", {820, 472, 160, 104}},       {"fabricante", {752, 614, 232, 48}}};
        // The file is optional. Without it the defaults above stand, and a file that lists some
        // zones replaces those alone.
        QFile f(picturePath("fondos/principal_zonas.txt"));
        if (f.open(QIODevice::ReadOnly | QIODevice::Text)) {
            QTextStream in(&f);
            while (!in.atEnd()) {
                const QStringList w = in.readLine().simplified().split(' ');
                // A valid line is a name, x, y, width and height: "clientes 650 130 150 100" gives
                // a rectangle 150 wide at 650,130. simplified() has already reduced tabs and runs
                // of spaces to one space. A blank line splits into one empty word and fails the
                // size test; the test for # catches a remark that happens to have five words.
                if (w.size() != 5 || w[0].startsWith('#')) continue;
                bool ok[4];
                const QRect r(w[1].toInt(&ok[0]), w[2].toInt(&ok[1]), w[3].toInt(&ok[2]),
                              w[4].toInt(&ok[3]));
                // One value that is not a whole number drops the line, so a zone is not left with
                // a coordinate of 0 from a failed conversion. insert replaces the entry of the
                // same name, so the last good line for a zone wins.
                if (ok[0] && ok[1] && ok[2] && ok[3]) z.insert(w[0], r);
            }
        }
        return z;
    }();
    return zones.value(name);
}

// The names given here are the keys that openScreen looks up, so this has to run before a button
// or menu entry asks for one of them. The dialogs run with exec() live inside their lambda and are
// destroyed when it returns.
void FrmPrincipal::registerScreens() {
    Session::setMainWindowFactory([](Session& s) -> QWidget* { return new FrmPrincipal(&s); });
    Screens::add("frmelegir", [](QWidget* p) { FrmElegir(p).exec(); });
    Screens::add("calendario", [](QWidget* p) { Calendario::pick(p); });
    Screens::add("calendarios", [](QWidget* p) { Calendarios(p).exec(); });
    Screens::add("frmacercade", [](QWidget* p) { FrmAcercade(p).exec(); });
    Screens::add("frmayuda", [](QWidget* p) { FrmAyuda(p).exec(); });
}

// Replaces the sequence set before; an empty function turns the step off.
void FrmPrincipal::setFirstRunSequence(FirstRunSequence sequence) {
    firstRun = std::move(sequence);
}

// CustomizeWindowHint with just the title and minimise hints leaves the title bar without maximise
// and close buttons. The steps below depend on their order: the menu bar and the central widget
// must be in place before the size is fixed, and the pages must exist before one is selected.
FrmPrincipal::FrmPrincipal(Session* session)
    : QMainWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowMinimizeButtonHint),
      session_(session) {
    setObjectName("frmprincipal");
    setWindowTitle("Velmor");
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_AlwaysShowToolTips);

    // 1. The menu bar.
    menu_ = new MenuBar(this, [this](const QString& name) {
        openScreen(name);
        // Control is back here: the flags are applied again to the buttons.
        restringir();
    });
    setMenuBar(menu_);

    auto* central = new QWidget(this);
    central->setObjectName("fondo");
    // The zones are pixel positions in the background picture, so this widget keeps the picture's
    // exact size; any scaling would move the buttons off their places.
    central->setFixedSize(insideSize);
    // Created before its siblings, so it lies at the bottom: Qt stacks later children above
    // earlier ones.
    auto* background = new QLabel(central);
    background->setObjectName("imgFondo");
    background->setGeometry(QRect(QPoint(0, 0), insideSize));
    background->setPixmap(QPixmap(picturePath("fondos/principal.png")));
    setCentralWidget(central);

    const QRect who = principalZone("usuario_fecha");
    txtUsuario_ = new QLineEdit(central);
    txtUsuario_->setObjectName("txtUsuario");
    txtFecha_ = new QLineEdit(central);
    txtFecha_->setObjectName("txtFecha");
    for (QLineEdit* box : {txtUsuario_, txtFecha_}) {
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::NoFocus);
        box->setAlignment(Qt::AlignCenter);
        box->setStyleSheet("QLineEdit { background: white; color: #16293f; border: 1px solid "
                           "#9fb3c8; border-radius: 6px; font-weight: bold; }");
    }
    // With the default zone (640,18, 344 by 40) the user box starts at x 644 and is 344 - 110 - 16
    // = 218 wide. right() is 983, so the date box starts at 983 - 110 - 3 = 870 and ends at 979.
    // That leaves 8 pixels between the boxes and 4 at either edge.
    const int dateWidth = 110;
    txtUsuario_->setGeometry(who.x() + 4, who.y() + 6, who.width() - dateWidth - 16,
                             who.height() - 12);
    txtFecha_->setGeometry(who.right() - dateWidth - 3, who.y() + 6, dateWidth, who.height() - 12);

    buildPages(central);
    buildHotSpots(central);
    buildWindowButtons(central);
    // sizeHint() takes in the menu bar and the fixed central widget, so this comes after both have
    // been set.
    setFixedSize(sizeHint());

    // 2.-4. The working year and the settings that the exit and the backup read.
    writeWorkingYear();
    const Row settings = SettingsViews::installation(Store::current().libres());
    const QString backup = settings.value("backup").toString().trimmed();
    const QString recorded = settings.value("usuario").toString();
    // An empty setting is stored as Globals::blank instead of an empty text. The backup setting is
    // trimmed first, so one made of spaces counts as empty too.
    G().setText("DESTCOPIA", backup.isEmpty() ? QString(Globals::blank) : backup);
    G().setText("m.usuarioc", recorded.isEmpty() ? QString(Globals::blank) : recorded);

    // 5.-6.
    txtUsuario_->setText("EMPLEADO");
    txtFecha_->setText(Clock::today().toString("dd/MM/yyyy"));
    pages_->setCurrentIndex(Fichas);
}

FrmPrincipal::~FrmPrincipal() = default;

// session_ turns null when its session is deleted, and is null from the start when none was given;
// the current session then stands in. That may be null as well, so callers test the result.
Session* FrmPrincipal::session() const { return session_ ? session_.data() : Session::current(); }

void FrmPrincipal::writeWorkingYear() {
    const int year = Clock::today().year();
    QSqlDatabase libres = Store::current().libres();
    try {
        // Only the working year: another workstation's edit of the company record stays.
        WriteTxn txn(libres);
        SettingsViews::setCompanyYear(libres, year);
        txn.commit();
        // EJER is read back after the commit, so it holds what the record holds. A StoreError from
        // this read also ends in the catch below, which falls back to the year of the clock.
        G().setNum("EJER", SettingsViews::companyYear(libres));
    } catch (const StoreError& e) {
        // The year of this run holds even when the shared record could not be written.
        Msg::stop(this, e.message());
        G().setNum("EJER", year);
    }
}

void FrmPrincipal::buildPages(QWidget* central) {
    pages_ = new QTabWidget(central);
    pages_->setObjectName("pagina");
    pages_->setGeometry(principalZone("marco_paginas").adjusted(4, 4, -4, -4));
    pages_->setStyleSheet(
        "QTabWidget::pane { border: 1px solid #dde3ea; background: white; }"
        "QTabBar::tab { padding: 6px 18px; font-weight: bold; color: #1f3a5f; }"
        "QTabBar::tab:selected { background: white; border-bottom: 3px solid #2a9d8f; }"
        "QToolButton { color: #16293f; font-size: 8pt; font-weight: bold; }"
        "QToolButton:disabled { color: #9fb3c8; }");

    // Both arrays follow the order of the Page enum. The enum values serve as indexes into page
    // and as tab indexes for setCurrentIndex, so a page added or moved has to change in all of
    // these places.
    const char* backgrounds[] = {"fichas", "ventas", "compras", "maestros"};
    const char* titles[] = {"FICHAS", "VENTAS", "COMPRAS", "MAESTROS"};
    QWidget* page[4];
    for (int i = 0; i < 4; ++i) {
        // Made without a parent: addTab hands the page to the tab widget, which then owns it. The
        // object name comes out in lower case, so FICHAS gives "pagefichas".
        page[i] = new QWidget;
        page[i]->setObjectName(QStringLiteral("page%1").arg(titles[i]).toLower());
        auto* bg = new QLabel(page[i]);
        bg->setPixmap(
            QPixmap(picturePath(QStringLiteral("fondos/pagina_%1.png").arg(backgrounds[i]))));
        bg->setGeometry(0, 0, 600, 460);
        pages_->addTab(page[i], titles[i]);
    }

    // The page is passed twice to each call and the two must agree: the widget decides where the
    // button is drawn, the enum value which group is greyed while one of its screens is open.
    QWidget* f = page[Fichas];
    addPageButton(f, Fichas, "cmdClientes", {"CLIENTES"}, "Clientes", "frmclientes", "clientes", 0);
    addPageButton(f, Fichas, "cmdVehiculos", {"VEHICULOS"}, "Vehículos", "frmvehiculos",
                  "vehiculos", 1);
    addPageButton(f, Fichas, "cmdPersonal", {"PERSONAL"}, "Personal", "frmpersonal", "personal", 2);
    addPageButton(f, Fichas, "cmdProveedores", {"PROVEEDORES"}, "Proveedores", "frmproveedor",
                  "proveedores", 3);
    addPageButton(f, Fichas, "cmdSeguros", {"COMPAÑIAS DE", "SEGUROS"}, "Compañías de Seguros",
                  "frmseguro", "seguros", 4);
    addPageButton(f, Fichas, "cmdPeritos", {"PERITOS"}, "Peritos", "frmperito", "peritos", 5);
    addPageButton(f, Fichas, "cmdRepuestos", {"REPUESTOS DE", "INVENTARIO"},
                  "Repuestos de Inventario", "frmrepuestos", "repuestos", 6);
    addPageButton(f, Fichas, "cmdManoObra", {"TRABAJOS DE", "MANO OBRA"},
                  "Trabajos de Mano de Obra", "frmmanoobra", "mano_obra", 7);

    QWidget* v = page[Ventas];
    addPageButton(v, Ventas, "cmdPresupuesto", {"PRESUPUESTO", "/ ORDEN", "DE TRABAJO"},
                  "Presupuesto de Reparaciones", "frmpresupuesto", "presupuesto", 0);
    addPageButton(v, Ventas, "cmdVenta", {"ORDEN DE", "VENTA"}, "Orden de Venta", "frmventa",
                  "orden_venta", 1);
    addPageButton(v, Ventas, "cmdFacturar", {"FACTURACION"}, "Facturación", "frmfacturar",
                  "facturacion", 2);
    addPageButton(v, Ventas, "cmdControla", {"ALBARANES", "PENDIENTES"}, "ALbaranes Pendientes",
                  "frmcontrola", "albaranes_pendientes", 3);
    addPageButton(v, Ventas, "cmdControl", {"CONTROL DE", "COBROS"}, "Control de Cobros",
                  "frmcontrol", "control_cobros", 4);
    addPageButton(v, Ventas, "cmdGanancias", {"GANANCIAS"}, "Ganancias", "frmganancias",
                  "ganancias", 5);

    QWidget* c = page[Compras];
    addPageButton(c, Compras, "cmdPedido", {"ORDEN DE", "COMPRA"}, "Orden de Compra", "frmpedido",
                  "orden_compra", 0);
    addPageButton(c, Compras, "cmdFacturarp", {"RECEPCION", "DE", "FACTURAS"},
                  "Recepción de Facturas", "frmfacturarp", "recepcion_facturas", 1);
    addPageButton(c, Compras, "cmdControlap", {"ALBARANES", "PENDIENTES"}, "Albaranes Pendientes",
                  "frmcontrolap", "albaranes_pendientes_compra", 2);
    addPageButton(c, Compras, "cmdControlp", {"CONTROL DE", "PAGOS"}, "Control de Pagos",
                  "frmcontrolp", "control_pagos", 3);
    addPageButton(c, Compras, "cmdPerdidas", {"GASTOS"}, "Gastos", "frmperdidas", "gastos", 4);

    QWidget* m = page[Maestros];
    maestrosFirst_ = {
        addPageButton(m, Maestros, "cmdTaller", {"TALLER"}, "Datos del Taller", "frmtaller",
                      "datos_taller", 0),
        addPageButton(m, Maestros, "cmdUsuarios", {"USUARIOS"}, "Cuentas de Usuarios",
                      "frmusuarios", "cuentas_usuarios", 1),
        addPageButton(m, Maestros, "cmdTipusu", {"TIPOS DE", "USUARIOS"}, "Tipos de Usuarios",
                      "frmtipusu", "tipos_usuarios", 2),
        addPageButton(m, Maestros, "cmdTicli", {"TIPOS DE", "CLIENTES"}, "Tipos de Clientes",
                      "frmticli", "tipos_clientes", 3),
        addPageButton(m, Maestros, "cmdTipro", {"TIPOS DE", "PROVEEDORES"}, "Tipos de Proveedor",
                      "frmtipro", "tipos_proveedor", 4),
        addPageButton(m, Maestros, "cmdTipo", {"TIPOS DE", "REPUESTOS"},
                      "Tipos de Repuestos/Productos del Inventario", "frmtipo", "tipos_repuestos",
                      5),
        addPageButton(m, Maestros, "cmdCorta", {"DESCRIPCIONES", "CORTAS"},
                      "Descripciones Cortas de los Repuestos/Productos del Inventario", "frmcorta",
                      "descripciones_cortas", 6)};
    // The slots start again at 0, so these four lie exactly over the first four of the other half.
    // The page is readable just because showMaestrosHalf keeps one of the halves hidden.
    maestrosSecond_ = {
        addPageButton(m, Maestros, "cmdModelo", {"MARCAS Y", "MODELOS"},
                      "Marcas y Modelos de Vehículos", "frmmodelo", "marcas_modelos", 0),
        addPageButton(m, Maestros, "cmdBancos", {"BANCOS"}, "Bancos", "frmbancos", "bancos", 1),
        addPageButton(m, Maestros, "cmdFpago", {"FORMAS DE", "PAGO"}, "Formas de Pago", "frmfpago",
                      "formas_pago", 2),
        addPageButton(m, Maestros, "cmdColores", {"COLORES"}, "Colores", "frmcolores", "colores",
                      3)};

    // The arrows are not added to pageButtons_, so neither the permission flags nor an open screen
    // changes them; showMaestrosHalf sets their state.
    cmdIzquierda_ =
        pictureButton(m, "cmdIzquierda", "Izquierda", "iconos/flecha_izquierda.png", 40);
    cmdDerecha_ = pictureButton(m, "cmdDerecha", "Derecha", "iconos/flecha_derecha.png", 40);
    cmdIzquierda_->setGeometry(16, 392, 52, 52);
    cmdDerecha_->setGeometry(530, 392, 52, 52);
    connect(cmdDerecha_, &QToolButton::clicked, this, [this] { showMaestrosHalf(true); });
    connect(cmdIzquierda_, &QToolButton::clicked, this, [this] { showMaestrosHalf(false); });
    // Needed once here, since until now neither half has been hidden. It uses both arrows, so they
    // have to exist first.
    showMaestrosHalf(false);
}

QToolButton* FrmPrincipal::addPageButton(QWidget* page, Page p, const QString& name,
                                         const QStringList& caption, const QString& tooltip,
                                         const QString& screen, const QString& picture, int slot) {
    // Four buttons a row, two rows a page (MAESTROS shows one half at a time).
    auto* b =
        pictureButton(page, name, tooltip, "paginas/" + picture + ".png", 80, caption.join('\n'));
    // Slot 5 is column 1 of row 1: x = 16 + 144 = 160, y = 28 + 180 = 208. A step of 144 with a
    // width of 136 leaves 8 pixels between neighbours, and the fourth column ends at 584, inside
    // the 600 of the page picture.
    b->setGeometry(16 + (slot % 4) * 144, 28 + (slot / 4) * 180, 136, b->sizeHint().height());
    // A flag of 0 marks a screen that needs no permission: acceso and restringir pass over it.
    pageButtons_.append({b, permissionOf(screen), p, screen});
    // Copied, not referenced: later appends may move the list's elements, and the click handler
    // keeps its own Gate for the life of the button.
    const Gate g = pageButtons_.last();
    connect(b, &QToolButton::clicked, this, guarded(this, [this, g] { pageButtonClicked(g); }));
    return b;
}

void FrmPrincipal::buildHotSpots(QWidget* central) {
    struct Spot {
        const char* zone;
        const char* name;
        const char* screen;
        Page page;
    };
    // Each screen name must be spelled as in buildPages, because hotSpotClicked finds the matching
    // page button by it. The page is the one brought to the front by a click.
    const Spot spots[] = {{"clientes", "imgClientes", "frmclientes", Fichas},
                          {"vehiculos", "imgVehiculos", "frmvehiculos", Fichas},
                          {"presupuesto", "imgPresupuesto", "frmpresupuesto", Ventas},
                          {"orden_venta", "imgVenta", "frmventa", Ventas},
                          {"facturacion", "imgFacturar", "frmfacturar", Ventas},
                          {"orden_compra", "imgPedido", "frmpedido", Compras},
                          {"recepcion_facturas", "imgFacturarp", "frmfacturarp", Compras},
                          {"elegir", "imgElegir", "frmelegir", Fichas}};
    // Makes the button alone, with no Gate. The loop below adds one for each screen; the maker's
    // spot gets none, so the permission flags do not grey it.
    auto hotSpot = [central](const QString& zone, const QString& name) {
        auto* b = new QToolButton(central);
        b->setObjectName(name);
        b->setGeometry(principalZone(zone));
        b->setCursor(Qt::PointingHandCursor);
        b->setFocusPolicy(Qt::NoFocus);
        // No picture, border or caption of its own: the background shows through. A spot
        // that the user may not use is veiled.
        b->setStyleSheet("QToolButton { background: transparent; border: none; }"
                         "QToolButton:disabled { background: rgba(238, 241, 244, 170); "
                         "border-radius: 12px; }");
        return b;
    };
    for (const Spot& s : spots) {
        QToolButton* b = hotSpot(s.zone, s.name);
        hotSpots_.append({b, permissionOf(s.screen), s.page, s.screen});
        const Gate g = hotSpots_.last();
        connect(b, &QToolButton::clicked, this, guarded(this, [this, g] { hotSpotClicked(g); }));
    }
    // Read once while the window is built, so the tooltip and the click use the same address for
    // as long as the window lives.
    const QString web = Installation::current().makerWeb;
    QToolButton* maker = hotSpot("fabricante", "imgFabricante");
    maker->setToolTip(web);
    connect(maker, &QToolButton::clicked, this, [this, web] { openWeb(this, web); });
}

void FrmPrincipal::buildWindowButtons(QWidget* central) {
    const QRect row = principalZone("botones_ventana");
    struct Def {
        const char* name;
        const char* tooltip;
        const char* icon;
    };
    const Def defs[] = {{"cmdSalir", "Salir", "iconos/salir.png"},
                        {"cmdCambiar", "Cambiar de Usuario", "iconos/cambiar_usuario.png"},
                        {"cmdNavegador", "Navegador", "iconos/navegador.png"},
                        {"cmdCalculadora", "Calculadora", "iconos/calculadora.png"},
                        {"cmdCalendario", "Calendario", "iconos/calendario.png"}};
    // With the default row (16,604, 608 by 64) each button is 56 square with a 48 pixel icon. They
    // start at x 28, 98, 168, 238 and 308, a step of 56 + 14.
    const int size = row.height() - 8;
    int x = row.x() + 12;
    for (const Def& d : defs) {
        QToolButton* b = pictureButton(central, d.name, d.tooltip, d.icon, size - 8);
        b->setGeometry(x, row.y() + 4, size, size);
        x += size + 14;
    }
    // The handlers find their buttons by object name, so the loop above has to run first and the
    // names must match those in defs. Of these five, the calendar alone goes through openScreen
    // and is counted in busy_.
    connect(button("cmdSalir"), &QToolButton::clicked, this, guarded(this, [this] {
                if (Session* s = session()) s->exitCommand(this);
            }));
    connect(button("cmdCambiar"), &QToolButton::clicked, this, guarded(this, [this] {
                if (Session* s = session()) s->changeUser();
            }));
    connect(button("cmdNavegador"), &QToolButton::clicked, this, [this] { navegador(this); });
    connect(button("cmdCalculadora"), &QToolButton::clicked, this, [this] { calculadora(this); });
    connect(button("cmdCalendario"), &QToolButton::clicked, this,
            [this] { openScreen("calendarios"); });
}

// Searches all descendants, so buttons inside the tab pages are found too; gives null when no
// button has the name.
QToolButton* FrmPrincipal::button(const QString& objectName) const {
    return findChild<QToolButton*>(objectName);
}

QList<QToolButton*> FrmPrincipal::pageButtons(Page page) const {
    QList<QToolButton*> out;
    for (const Gate& g : pageButtons_)
        if (g.page == page) out.append(g.button);
    return out;
}

// Changes visibility and leaves the enabled state of the page buttons alone. restringir treats
// hidden buttons like the others, so the half that comes up already shows the user's permissions.
void FrmPrincipal::showMaestrosHalf(bool second) {
    for (QToolButton* b : maestrosFirst_)
        b->setVisible(!second);
    for (QToolButton* b : maestrosSecond_)
        b->setVisible(second);
    cmdDerecha_->setEnabled(!second);
    cmdIzquierda_->setEnabled(second);
}

// While the screen is up, activation returns at once, so the window regaining focus does not
// reapply the flags. Callers that grey buttons, or whose screen may change the flags, therefore
// call restringir themselves afterwards.
void FrmPrincipal::openScreen(const QString& name) {
    Busy busy(busy_);
    Screens::open(name, this);
}

// Clicking cmdClientes leaves it enabled and greys the other seven buttons of FICHAS; the other
// pages keep their state. restringir undoes this once openScreen returns.
void FrmPrincipal::pageButtonClicked(const Gate& g) {
    // The page shows which of its screens is open.
    for (const Gate& other : pageButtons_)
        if (other.page == g.page) other.button->setEnabled(other.button == g.button);
    openScreen(g.screen);
    restringir();
}

void FrmPrincipal::hotSpotClicked(const Gate& g) {
    pages_->setCurrentIndex(g.page);
    if (g.flag == 0) { // the chooser changes no button
        openScreen(g.screen);
        return;
    }
    // The hot-spot's own button is not in pageButtons_, so the match is by screen name: imgVenta
    // carries frmventa, which keeps cmdVenta enabled and greys the other five of VENTAS.
    for (const Gate& b : pageButtons_)
        if (b.page == g.page) b.button->setEnabled(b.screen == g.screen);
    openScreen(g.screen);
    restringir();
}

void FrmPrincipal::activation() {
    if (busy_ > 0) return; // the activation of a screen opened from here
    // Counts this method itself as busy, so an activation that arrives while it is still at work,
    // for instance when a first-run screen closes, returns at the test above.
    Busy busy(busy_);
    if (Session* s = session())
        if (QWidget* frame = s->frame()) frame->hide();
    // CLAV false means that the flags of the present user are not loaded yet. Setting it makes
    // later activations take the cheaper branch; clearing it makes the next one load the flags and
    // the user's name again.
    if (!G().flag("CLAV")) {
        pages_->setCurrentIndex(Fichas);
        G().setFlag("CLAV", true);
        txtUsuario_->setText(G().text("nombrex").trimmed());
        acceso();
    } else {
        restringir();
    }
    // The first configuration of a new installation runs once a user has logged in.
    if (G().num("entrar") == 1 && !G().flag("CONFIGU") && firstRun) {
        firstRun(*this);
        // Its screens may reload the flags (the user accounts and user types do on leaving);
        // the activations while they closed were its own, so the flags are applied here.
        restringir();
    }
}

void FrmPrincipal::acceso() {
    // UCODD: the account found at login.
    velmor::acceso(Store::current().db(), G().num("usu"));
    // This pass can only take buttons away; enabling page buttons again is left to restringir.
    for (const QList<Gate>* list : {&pageButtons_, &hotSpots_})
        for (const Gate& g : *list)
            if (g.flag != 0 && !G().ace(g.flag)) g.button->setEnabled(false);
    if (menu_) menu_->applyFlags();
    update();
}

void FrmPrincipal::restringir() {
    // Enabling everything first undoes the greying done while a screen was open and gives back
    // page buttons whose flag has since been granted. The flags are read from memory as they
    // stand, without going to the database.
    for (const Gate& g : pageButtons_)
        g.button->setEnabled(true);
    // Hot-spots are only ever disabled here; one granted back stays off until the next login.
    for (const QList<Gate>* list : {&pageButtons_, &hotSpots_})
        for (const Gate& g : *list)
            if (g.flag != 0 && !G().ace(g.flag)) g.button->setEnabled(false);
    // menu_ turns null when the menu bar is deleted, and a handler that was waiting on a screen
    // can still return here after that.
    if (menu_) menu_->applyFlags();
    update();
}

bool FrmPrincipal::event(QEvent* e) {
    const bool r = QMainWindow::event(e);
    // The base class handles the event first. activation may run whole screens, so this call can
    // last until the user has closed them.
    if (e->type() == QEvent::WindowActivate) activation();
    return r;
}

void FrmPrincipal::closeEvent(QCloseEvent* e) {
    Session* s = session();
    // The close goes through when the session is absent or already finishing, or when this window
    // is no longer its main window. Asking the exit question in those cases would hold up a
    // shutdown or a change of window.
    if (!s || s->state() == Session::RunState::Ending || s->state() == Session::RunState::Ended ||
        s->mainWindow() != this) {
        e->accept();
        return;
    }
    // A close request from outside the program asks as "Salir" does.
    e->ignore();
    s->exitCommand(this);
}

void FrmPrincipal::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    // Centres at the first show only, so a window that is hidden and shown again stays where the
    // user moved it.
    if (centred_) return;
    centred_ = true;
    if (QScreen* sc = screen()) {
        // The frame rectangle includes the title bar, and move() places the frame, so the whole
        // window is centred. On a free area of 1920 by 1040, a frame of 1000 by 740 goes to
        // 460,150.
        QRect r = frameGeometry();
        r.moveCenter(sc->availableGeometry().center());
        move(r.topLeft());
    }
}

} // namespace velmor
