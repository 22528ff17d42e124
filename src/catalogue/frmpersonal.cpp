/*
 * Builds the staff screen on top of PagedForm. definition() gives the base the table, search keys
 * and list columns; the constructor then builds four pages whose boxes are bound to columns of
 * that table. On the general page a stack holds the occupation check boxes and the search list in
 * one place, and personal() and personalb() flip it as the state, the page or the focus of the
 * search text changes. The photo is stored as a path in txtImagen_, and the frame beside it has to
 * be set separately whenever that path changes. The printed card is made from the record on show,
 * plus the bank panel's fields.
 */
#include "catalogue/frmpersonal.h"

#include "catalogue/catalogueviews.h"
#include "core/clock.h"
#include "core/format.h"
#include "ui/addressblock.h"
#include "ui/formfields.h"
#include "ui/guard.h"
#include "ui/messages.h"
#include "ui/photoframe.h"
#include "ui/printservice.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmor {

namespace {

MasterForm::Definition definition() {
    MasterForm::Definition d;
    d.name = "frmpersonal";
    d.heading = "PERSONAL";
    d.table = "personal";
    d.code = "cod_per";
    // The code comes last, so two people with the same full name still list in a fixed order.
    d.orderBy = "t.nombre, t.apellido1, t.apellido2, t.cod_per";
    d.keys = {{"NOMBRE", "t.nombre"}, {"DNI", "t.dni"}, {"TELEFONO", "t.telefono"}};
    d.columns = {{"NOMBRE", "nombre", 200},
                 {"1º APELLIDO", "apellido1", 160},
                 {"2º APELLIDO", "apellido2", 160},
                 {"D.N.I / N.I.F", "dni", 0}};
    d.deleteQuestion = "¿Está seguro que desea eliminar el Personal seleccionado?";
    d.deleteNothing = "Seleccione el Personal que desee eleminar";
    return d;
}

// "Estado": blank until one of the two is chosen.
QVariant statusFromBox(QWidget* w) {
    auto* c = qobject_cast<QComboBox*>(w);
    // With nothing chosen this hands over an empty text, not a null one.
    return c->currentIndex() < 0 ? QString("") : c->currentText();
}

// Blank or null shows no choice. MatchFixedString ignores case, so a stored "activo" selects
// ACTIVO; a text that is neither of the two makes findText() return -1, which leaves the box blank
// as well.
void statusToBox(QWidget* w, const QVariant& v) {
    auto* c = qobject_cast<QComboBox*>(w);
    const QString t = v.isValid() ? v.toString().trimmed() : QString();
    c->setCurrentIndex(t.isEmpty() ? -1 : c->findText(t, Qt::MatchFixedString));
}

// The social-security number keeps its "/" after the second digit; an empty box stores an
// empty text, not the "/" of the mask alone.
QVariant socialFromBox(QWidget* w) {
    // With an input mask, text() drops the blanks but keeps the separator, so an untouched box
    // reads "/". The slash is removed from a copy just for the test; a number that was typed keeps
    // it.
    const QString t = qobject_cast<QLineEdit*>(w)->text();
    return QString(t).remove('/').trimmed().isEmpty() ? QString("") : t.trimmed();
}

} // namespace

// The one list behind the check boxes, their bindings and the printed occupations. The first text
// is the column in the table and the second the caption, which also forms the box's objectName, as
// in "chkPintor". A new entry therefore needs a column of that name, and its position decides both
// its place in the grid and its turn on the card.
const QList<QPair<QString, QString>>& FrmPersonal::occupations() {
    static const QList<QPair<QString, QString>> list = {
        {"encargado", "Encargado"},     {"vendedor", "Vendedor"}, {"latonero", "Latonero"},
        {"enderezador", "Enderezador"}, {"pintor", "Pintor"},     {"electricista", "Electricista"},
        {"mecanico", "Mecanico"},       {"lijador", "Lijador"},   {"soldador", "Soldador"},
        {"preparador", "Preparador"},   {"lavador", "Lavador"},   {"cauchero", "Cauchero"},
        {"tapicero", "Tapicero"},       {"ayudante", "Ayudante"}, {"otro", "Otro"}};
    return list;
}

FrmPersonal::FrmPersonal(QWidget* parent, Options opts)
    : PagedForm(parent, definition(), std::move(opts)) {
    // The pages stand in the order of the Page enum, because pageChosen() and pageShown() compare
    // the page number with General (0) and Foto (3).
    setPages({buildGeneral(), bankPage("Datos Bancarios del Personal", false, "cod_ban"),
              notes("Observación del Personal"), buildFoto()},
             {.objectName = "tabPaginas",
              .frontIn = {State::KeyChoice, State::Searching, State::NewRecord},
              .searchShowsFirstPage = true,
              .savedShowsFirstPage = true});
    // The search text also brings the search list in the place of the occupations.
    connect(txtBuscar, &UpperLineEdit::focusIn, this, [this] { personal(); });

    addPreviewButton([this] { vistaPreliminar(); });
    // These are column names as bound in buildGeneral(), which has already run as an argument of
    // setPages() above.
    fields().require("nombre", "Introduzca el nombre del personal");
    fields().require("dni", "Introduzca el D.N.I del personal");
    fields().require("telefono", "Introduzca el teléfono del personal");
    setMinimumWidth(860);
    finishSetup();
}

// Lays out the personal data above the stack, then binds boxes to columns. It needs list1 to exist
// already, since the base's search list is moved into the stack here.
PagedForm::Tab FrmPersonal::buildGeneral() {
    auto* page = new QWidget(this);
    auto* v = new QVBoxLayout(page);
    v->addWidget(pageHeading(page, "Datos Generales del Personal"));
    auto* box = new QGroupBox(page);
    auto* g = new QGridLayout(box);
    auto* code = addBox(box, g, 0, 0, "Código Personal", "txtCodigo", 10, false);
    auto* fecha = addBox(box, g, 0, 1, "Fecha de alta", "txtFecha", 10, false);
    fecha->setInputMask("99/99/9999");
    txtNombre_ = addBox(box, g, 1, 0, "Nombre", "txtNombre", 20);
    auto* dni = addBox(box, g, 1, 1, "D.N.I", "txtDni", 9);
    auto* ape1 = addBox(box, g, 2, 0, "1º Apellido", "txtApellido1", 15);
    auto* ape2 = addBox(box, g, 2, 1, "2º Apellido", "txtApellido2", 15);
    auto* social = addBox(box, g, 3, 0, "Nº Seguridad Social", "txtSeguridad", 13, false);
    social->setInputMask("99/9999999999");
    AddressBlock address(box, g, 4, {.postalFirst = true});
    address.direccion->setMaxLength(30);
    auto* telefono = addBox(box, g, 7, 0, "Teléfono", "txtTelefono", 10);
    digitsOnly(telefono, 10);
    auto* movil = addBox(box, g, 7, 1, "Movil", "txtMovil", 9);
    digitsOnly(movil, 9);
    auto* email = addBox(box, g, 8, 0, "Email", "txtEmail", 30, false);
    auto* estado = addCombo(box, g, 8, 1, "Estado", "cboEstado", {"ACTIVO", "INACTIVO"});
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    v->addWidget(box);

    // The occupations, and the search list that takes their place while searching.
    stack_ = new QStackedWidget(page);
    stack_->setObjectName("stkOcupaciones");
    auto* panel = new QGroupBox(page);
    panel->setObjectName("pnlOcupaciones");
    auto* pv = new QVBoxLayout(panel);
    auto* nota = new QLabel("<b>NOTA:</b><br>Seleccione una o varias de las ocupaciones que "
                            "tiene este empleado en el taller,<br>tantas como aplique:",
                            panel);
    pv->addWidget(nota);
    auto* grid = new QGridLayout;
    QList<QCheckBox*> flags;
    // The number of boxes made so far gives the cell, five to a row: the sixth box finds
    // flags.size() at 5 and goes to row 1, column 0. The fifteen occupations fill three rows.
    for (const auto& [column, caption] : occupations()) {
        auto* chk = new QCheckBox(caption, panel);
        chk->setObjectName("chk" + caption);
        grid->addWidget(chk, flags.size() / 5, flags.size() % 5);
        flags << chk;
    }
    pv->addLayout(grid);
    pv->addStretch(1);
    // The order matters: the occupations become index 0 and the search list index 1, the numbers
    // that personalb() and personal() use. Adding list1 to the stack also makes the stack its
    // parent.
    stack_->addWidget(panel);
    stack_->addWidget(list1);
    v->addWidget(stack_, 1);

    fields().bind("cod_per", code, {}, Binder::Shown);
    fields().bind("nombre", txtNombre_);
    fields().bind("fecha", fecha, Binder::date());
    fields().bind("apellido1", ape1);
    fields().bind("apellido2", ape2);
    fields().bind("dni", dni);
    // Just the reading side has a converter of its own, to turn a lone "/" into an empty text; the
    // other side is left empty.
    fields().bind("segu_social", social, {socialFromBox, {}});
    fields().bind("direccion", address.direccion);
    fields().bind("poblacion", address.poblacion);
    fields().bind("c_postal", address.postal);
    fields().bind("provincia", address.provincia, {}, Binder::Shown);
    fields().bind("telefono", telefono);
    fields().bind("movil", movil);
    fields().bind("email", email);
    fields().bind("estado", estado, {statusFromBox, statusToBox});
    // Box and column are paired by position. This holds because the loop above added one box per
    // occupation, in the same order and without skipping any.
    for (int i = 0; i < flags.size(); ++i)
        fields().bind(occupations()[i].first, flags[i]);
    return {"Datos Generales", page, txtNombre_};
}

PagedForm::Tab FrmPersonal::buildFoto() {
    auto* page = new QWidget(this);
    auto* v = new QVBoxLayout(page);
    v->addWidget(pageHeading(page, "Foto"));
    auto* row = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    // The frame keeps the proportion given below it: 320 x 84 / 108 is 248.9, hence 249.
    imgFoto_ = new PhotoFrame(page, QSize(320, 249)); // 108 mm x 84 mm
    imgFoto_->setObjectName("imgFoto");
    imgFoto_->setFixedSize(320, 249);
    left->addWidget(imgFoto_);
    left->addWidget(new QLabel("108mm x 84mm", page), 0, Qt::AlignHCenter);
    left->addStretch(1);
    row->addLayout(left);
    auto* right = new QGridLayout;
    right->addWidget(new QLabel("Fotografía", page), 0, 0, Qt::AlignRight);
    txtImagen_ = new QLineEdit(page);
    txtImagen_->setObjectName("txtImagen");
    txtImagen_->setMaxLength(200);
    right->addWidget(txtImagen_, 0, 1);
    cmdExaminar_ = pictureButton(page, "cmdExaminar", "Examinar", "iconos/examinar.png", 32);
    right->addWidget(cmdExaminar_, 1, 1, Qt::AlignLeft);
    auto* nota = new QLabel("<b>NOTA:</b><br>Asegurese que el archivo de la fotografía se "
                            "encuentre en la misma unidad donde<br>están las bases de datos "
                            "compartidas.",
                            page);
    right->addWidget(nota, 2, 0, 1, 2);
    right->setRowStretch(3, 1);
    right->setColumnStretch(1, 1);
    row->addLayout(right, 1);
    v->addLayout(row, 1);
    // What is bound is the path, not the picture, so loaded(), pageShown() and examinar() each
    // have to pass the path on to the frame.
    fields().bind("imagen", txtImagen_, {}, Binder::Shown);
    connect(cmdExaminar_, &QToolButton::clicked, this, guarded(this, [this] { examinar(); }));
    return {"Foto", page, cmdExaminar_};
}

// Both may be called repeatedly; they set an index and leave the list and the check boxes as they
// are.
void FrmPersonal::personal() { stack_->setCurrentIndex(1); }
void FrmPersonal::personalb() { stack_->setCurrentIndex(0); }

// Coming to the general page, a picker gets the search list and the other modes get the
// occupations. The stack is set before the base does its own part.
void FrmPersonal::pageChosen(int page) {
    if (page == General) {
        if (mode() == Mode::Picker)
            personal();
        else
            personalb();
    }
    PagedForm::pageChosen(page);
}

void FrmPersonal::pageShown(int page) {
    // Nothing ties the frame to the box, so the picture is set again from the path now in the box
    // each time this page is shown.
    if (page == Foto) imgFoto_->setPath(txtImagen_->text());
}

// A new employee starts with today as the joining date, in the ISO form that vistaPreliminar()
// later reads back.
void FrmPersonal::defaults(Row& r) { r["fecha"] = fmt::isoDate(Clock::today()); }

// The base goes first with the record; the frame is not a bound field and takes its path from the
// row. A row without "imagen" gives an empty path.
void FrmPersonal::loaded(const Row& r) {
    PagedForm::loaded(r);
    imgFoto_->setPath(r.value("imagen").toString());
}

void FrmPersonal::stateChanged(State s) {
    PagedForm::stateChanged(s);
    // This stands before the keepsPage() return, so the button follows the editing state even when
    // the page and the stack are to stay as they are.
    cmdExaminar_->setVisible(editing());
    if (keepsPage()) return;
    // The search list stands in the place of the occupations while searching.
    if (s == State::KeyChoice || s == State::Searching)
        personal();
    else
        personalb();
}

void FrmPersonal::examinar() {
    // The method is public and can be called without the button, so it checks for itself that the
    // record is being edited.
    if (!editing()) return;
    // The chooser's answer replaces the path: cancelled, it removes the photo.
    const QString path = PhotoFrame::choose(this);
    txtImagen_->setText(path);
    imgFoto_->setPath(path);
}

// Prints the card of the record on show. In any other state, or with code 0, it does nothing.
void FrmPersonal::vistaPreliminar() {
    if (state() != State::RecordShown || currentCode() == 0) return;
    QVariantMap card = record();
    // The date is rewritten for display in the copy; the record itself keeps its ISO text.
    card["fecha"] = fmt::date(fmt::dateFromIso(record().value("fecha").toString()));
    QStringList jobs;
    // Nonzero flags become captions in the order of occupations(): with pintor and encargado set,
    // the card reads "Encargado, Pintor".
    for (const auto& [column, caption] : occupations())
        if (record().value(column).toInt() != 0) jobs << caption;
    PrintJob job("lempleado");
    job.values["personal"] = card;
    job.values["ocupaciones"] = jobs.join(", ");
    Row bank;
    // The local row hides the method of the same name, hence this->. Without a bank code, or with
    // a blank bank name, the job gets no "banco" value at all.
    if (this->bank() != 0) {
        bank["nombre"] = bankPanel()->field("nombre");
        for (const char* c :
             {"direccion", "poblacion", "provincia", "postal", "telefono1", "telefono2", "gerente"})
            bank[c] = bankPanel()->field(c);
        if (!bank.value("nombre").toString().isEmpty()) job.values["banco"] = bank;
    }
    job.pageCountRun = false;
    PrintService::run(this, job);
}

} // namespace velmor
