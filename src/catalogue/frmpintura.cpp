/*
 * Shows the panels of a vehicle as check boxes, most of them on a drawing, and turns the one
 * ticked into a number or a job text. The constructor walks panels(), stands a box on the picture
 * if places gives it a position and otherwise in the column beside it. ticked() keeps at most one
 * box ticked, and aceptar() or cancelar() settles chosen_ before the dialog closes. choose() and
 * open() run the dialog and return that result as text or as number. The position in panels() is
 * what links a box to its job text.
 */
#include "catalogue/frmpintura.h"
#include "ui/guard.h"

#include "core/document/paintjob.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPoint>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmor {

namespace {

// The drawing: a top view of a vehicle, front to the right, so that its left side is at the
// top of the picture and its right side at the bottom.
constexpr int pictureWidth = 860;
constexpr int pictureHeight = 460;

// Where each panel's box stands on the drawing (top-left corner of the box).
struct Place {
    // Must be spelled exactly as the name in panels(), as the constructor matches the two by text.
    const char* name;
    QPoint at;
};
// Positions count from the corner of the drawing. Five panels have no entry and so go to the side
// column: chkCalamina, chkCompuerta, chkFiller, chkMarco and chkPiso. chkTodo has none either, but
// stands in the bottom row.
const Place places[] = {
    // left side, above the body
    {"chkGuardafti", {176, 12}},
    {"chkLaterali", {366, 12}},
    {"chkGuardafdi", {566, 12}},
    {"chkBucheti", {176, 44}},
    {"chkEstriboi", {366, 44}},
    {"chkBuchedi", {566, 44}},
    {"chkPuertati", {326, 128}},
    {"chkParali", {440, 84}},
    {"chkPuertadi", {470, 128}},
    // along the middle, from the rear to the front
    {"chkParatra", {6, 218}},
    {"chkMaleta", {186, 218}},
    {"chkTecho", {396, 218}},
    {"chkCapot", {584, 218}},
    {"chkParrilla", {678, 186}},
    {"chkParadel", {716, 96}},
    // right side, below the body
    {"chkPuertatd", {326, 310}},
    {"chkParald", {440, 354}},
    {"chkPuertadd", {470, 310}},
    {"chkBuchetd", {176, 396}},
    {"chkEstribod", {366, 396}},
    {"chkBuchedd", {566, 396}},
    {"chkGuardaftd", {176, 428}},
    {"chkLaterald", {366, 428}},
    {"chkGuardafdd", {566, 428}},
};

const char* const boxStyle = "QCheckBox { background: rgba(255, 255, 255, 215); "
                             "border: 1px solid #9fb3c8; border-radius: 3px; padding: 1px 3px; }";

} // namespace

// The order is part of the result: position plus one is the number given to PaintJob::text(), from
// 1 for chkTodo to 30 for chkTecho. Moving an entry would make a box return another panel's
// wording.
const QList<FrmPintura::Panel>& FrmPintura::panels() {
    static const QList<Panel> list = {
        {"chkTodo", "Pintar Todo el Vehículo"},
        {"chkBuchedd", "Buche D.D."},
        {"chkBuchedi", "Buche D.I."},
        {"chkBuchetd", "Buche T.D."},
        {"chkBucheti", "Buche T.I. "},
        {"chkCalamina", "Calamina Inf.Stop."},
        {"chkCapot", "Capot"},
        {"chkCompuerta", "Compuerta."},
        {"chkEstribod", "Estribo Der."},
        {"chkEstriboi", "Estribo Izq."},
        {"chkFiller", "Filler Inf. Parrilla"},
        {"chkGuardafdd", "Guarda F.D.D."},
        {"chkGuardafdi", "Guarda F.D.I."},
        {"chkGuardaftd", "Guarda F.T.D."},
        {"chkGuardafti", "Guarda F.T.I. "},
        {"chkLaterald", "Lateral Derecho."},
        {"chkLaterali", "Lateral Izquierdo."},
        {"chkMaleta", "Maleta"},
        {"chkMarco", "Marco del Radiador."},
        {"chkParadel", "Parachoque Del."},
        {"chkParald", "Paral Der."},
        {"chkParali", "Paral Izq."},
        {"chkParatra", "Parachoque Tra."},
        {"chkParrilla", "Parrilla"},
        {"chkPiso", "Piso de la Maleta."},
        {"chkPuertadd", "Puerta D.D."},
        {"chkPuertadi", "Puerta D.I."},
        {"chkPuertatd", "Puerta T.D."},
        {"chkPuertati", "Puerta T.I. "},
        {"chkTecho", "Techo"},
    };
    return list;
}

FrmPintura::FrmPintura(QWidget* parent) : Screen(parent, "frmpintura") {
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(screenTitle(this, "Seleccione la pieza a pintar"));

    auto* row = new QHBoxLayout;
    auto* picture = new QLabel(this);
    picture->setObjectName("imgVehiculo");
    picture->setFixedSize(pictureWidth, pictureHeight);
    picture->setPixmap(QPixmap(picturePath("fondos/pintura.png")));
    picture->setStyleSheet("background: white; border: 1px solid #dde3ea;");
    row->addWidget(picture, 0, Qt::AlignTop);

    auto* others = new QVBoxLayout;
    auto* lblOtras = new QLabel("OTRAS PIEZAS", this);
    lblOtras->setObjectName("lblOtras");
    lblOtras->setStyleSheet("font-weight: bold; color: #1f3a5f;");
    others->addWidget(lblOtras);
    row->addLayout(others);
    outer->addLayout(row);

    // Set when the loop meets chkTodo and used after it without a test, so that entry has to stay
    // in panels().
    QCheckBox* todo = nullptr;
    for (const Panel& p : panels()) {
        auto* box = new QCheckBox(QString::fromUtf8(p.caption), this);
        box->setObjectName(p.name);
        // Every box is appended here, before the whole-vehicle box leaves the loop early, so that
        // boxes_ has the same positions as panels().
        boxes_.append(box);
        // A click (mouse or keyboard) that ticks a box unticks the others.
        connect(box, &QCheckBox::clicked, this, [this, box](bool on) { ticked(box, on); });
        const QString name = p.name;
        if (name == "chkTodo") {
            todo = box;
            continue;
        }
        bool placed = false;
        for (const Place& pl : places)
            if (name == pl.name) {
                // As a child of the drawing, the box is placed by coordinates of the drawing and
                // not of the dialog.
                box->setParent(picture);
                box->setStyleSheet(boxStyle);
                // No layout sizes this box, so it takes its own size, after the style sheet
                // because padding and border count towards it.
                box->adjustSize();
                box->move(pl.at);
                placed = true;
            }
        if (!placed) others->addWidget(box);
    }
    // The boxes without a place on the drawing stand beside it, under "OTRAS PIEZAS".
    others->addStretch(1);

    auto* bottom = new QHBoxLayout;
    todo->setStyleSheet("font-weight: bold;");
    bottom->addWidget(todo);
    bottom->addStretch(1);
    auto* cmdAceptar = pictureButton(this, "cmdAceptar", "Aceptar", "iconos/aceptar.png");
    auto* cmdCancelar = pictureButton(this, "cmdCancelar", "Cancelar", "iconos/cancelar.png");
    bottom->addWidget(cmdAceptar);
    bottom->addWidget(cmdCancelar);
    outer->addLayout(bottom);
    connect(cmdAceptar, &QToolButton::clicked, this, guarded(this, [this] { aceptar(); }));
    connect(cmdCancelar, &QToolButton::clicked, this, &FrmPintura::cancelar);
}

// Unticking is left alone, so no box at all may be ticked. The others are cleared with
// setChecked(), which does not emit clicked, so this method is not called again for them.
void FrmPintura::ticked(QCheckBox* box, bool checked) {
    if (!checked) return;
    for (QCheckBox* other : boxes_)
        if (other != box) other->setChecked(false);
}

// Takes the first ticked box: chkCapot, at index 6, gives 7. With none ticked chosen_ stays 0, and
// the dialog is accepted all the same.
void FrmPintura::aceptar() {
    for (int i = 0; i < boxes_.size(); ++i)
        if (boxes_[i]->isChecked()) {
            chosen_ = i + 1;
            break;
        }
    accept();
}

void FrmPintura::cancelar() {
    chosen_ = 0;
    // The base method is named outright because reject() is overridden below to call cancelar(); a
    // plain reject() here would never end.
    QDialog::reject();
}

QString FrmPintura::result() const {
    // Number 0 has no panel, so it is answered here with one blank and does not reach PaintJob.
    return chosen_ == 0 ? QStringLiteral(" ") : PaintJob::text(chosen_);
}

// Leads the dialog's own way of rejecting, such as the Escape key, through cancelar(), so chosen_
// is 0 there too.
void FrmPintura::reject() { cancelar(); }

QString FrmPintura::choose(QWidget* parent) {
    // Every opening starts with every box unticked and nothing chosen.
    FrmPintura f(parent);
    // The return value of exec() is not needed: after cancelling, chosen_ is 0 and result() gives
    // the blank.
    f.exec();
    return f.result();
}

qint64 FrmPintura::open(QWidget* parent, const Screens::Call&) {
    FrmPintura f(parent);
    f.exec();
    return f.chosen();
}

} // namespace velmor
