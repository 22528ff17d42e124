#include "catalogue/frmmanoobra.h"

#include "catalogue/catalogueviews.h"
#include "catalogue/frmpintura.h"
#include "core/document/labourline.h"
#include "core/document/paintjob.h"
#include "ui/formfields.h"
#include "ui/guard.h"
#include "ui/messages.h"
#include "ui/upperlineedit.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmor {

namespace {

constexpr int textWidth = 240; // descripcio and detalle

MasterForm::Definition definition() {
    MasterForm::Definition d;
    d.name = "frmmanoobra";
    d.heading = "TRABAJOS DE MANO DE OBRA";
    d.table = "mano";
    d.code = "cod_obra";
    d.orderBy = "t.tipo, t.descripcio, t.cod_obra";
    d.keys = {{"TIPO", "t.tipo"}, {"DESCRIPCION", "t.descripcio"}};
    d.columns = {{"TIPO", "tipo", 180}, {"DESCRIPCION", "descripcio", 0}};
    d.deleteQuestion = "¿Está seguro que desea eliminar la Mano de Obra seleccionada?";
    d.deleteNothing = "Seleccione la Mano de Obra que desee eleminar";
    return d;
}

// The type list: a stored type that tipomo no longer offers is shown and kept by a save, as
// one extra item that goes again when another job is shown.
constexpr char storedOnly[] = "storedOnly";

QVariant typeFromBox(QWidget* w) {
    auto* c = qobject_cast<QComboBox*>(w);
    return c->currentIndex() < 0 ? QString("") : c->currentText();
}

void typeToBox(QWidget* w, const QVariant& v) {
    auto* c = qobject_cast<QComboBox*>(w);
    const int extra = c->findData(storedOnly);
    if (extra >= 0) c->removeItem(extra);
    const QString t = v.isValid() ? v.toString().trimmed() : QString();
    int i = t.isEmpty() ? -1 : c->findText(t, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (i < 0 && !t.isEmpty()) {
        c->addItem(t, QString(storedOnly));
        i = c->count() - 1;
    }
    c->setCurrentIndex(i);
}

// Loaded values are shown as stored: the minutes rule acts on the user's changes only.
void spinToBox(QWidget* w, const QVariant& v) {
    auto* s = qobject_cast<QSpinBox*>(w);
    const QSignalBlocker quiet(s);
    s->setValue(v.toInt());
}

} // namespace

FrmManoObra::FrmManoObra(QWidget* parent, Options opts)
    : MasterForm(parent, definition(), std::move(opts)) {
    auto* box = new QGroupBox(this);
    auto* g = new QGridLayout(box);
    auto* code = addBox(box, g, 0, 0, "Código Mano de Obra", "txtCodigo", 10, false);

    auto* lblTipo = new QLabel("Tipo", box);
    cboTipo_ = new QComboBox(box);
    cboTipo_->setObjectName("cboTipo");
    try {
        cboTipo_->addItems(CatalogueViews::vtipomo(Store::current().libres()));
    } catch (const StoreError& e) {
        // No list: no type can be chosen, and "Guardar" asks for one.
        Msg::info(this, e.message());
    }
    cboTipo_->setCurrentIndex(-1);
    lblTipo->setBuddy(cboTipo_);
    g->addWidget(lblTipo, 1, 0, Qt::AlignRight);
    g->addWidget(cboTipo_, 1, 1);
    cmdPintura_ =
        pictureButton(box, "cmdPintura", "Asistente de Pintura", "iconos/pintura.png", 32);
    // Its place is kept while it is hidden, so the boxes below do not move when it shows.
    QSizePolicy keep = cmdPintura_->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    cmdPintura_->setSizePolicy(keep);
    cboTipo_->setMinimumWidth(200);
    g->addWidget(cmdPintura_, 1, 2, Qt::AlignLeft);

    txtDescripcion_ = addBox(box, g, 2, 0, "Descripción", "txtDescripcion", textWidth, true, 2);

    auto* times = new QHBoxLayout;
    spnHoras_ = new QSpinBox(box);
    spnHoras_->setObjectName("spnHoras");
    spnHoras_->setRange(0, 999);
    spnMinutos_ = new QSpinBox(box);
    spnMinutos_->setObjectName("spnMinutos");
    // One step beyond each end, so that spinning past 59 or below 0 reaches the rule.
    spnMinutos_->setRange(-1, 99);
    txtPrecio_ = new QLineEdit(box);
    txtPrecio_->setObjectName("txtPrecio");
    txtPrecio_->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,3}([.,][0-9]{0,2})?")), txtPrecio_));
    txtPrecio_->setMaximumWidth(90);
    txtPrecio_->setAlignment(Qt::AlignRight);
    auto* lblHoras = new QLabel("Nº de Horas", box);
    lblHoras->setBuddy(spnHoras_);
    auto* lblMinutos = new QLabel("Minutos", box);
    lblMinutos->setBuddy(spnMinutos_);
    auto* lblPrecio = new QLabel("Precio Hora", box);
    lblPrecio->setBuddy(txtPrecio_);
    g->addWidget(lblHoras, 3, 0, Qt::AlignRight);
    times->addWidget(spnHoras_);
    times->addSpacing(16);
    times->addWidget(lblMinutos);
    times->addWidget(spnMinutos_);
    times->addSpacing(16);
    times->addWidget(lblPrecio);
    times->addWidget(txtPrecio_);
    times->addWidget(new QLabel("€", box));
    times->addStretch(1);
    g->addLayout(times, 3, 1, 1, 3);

    auto* lblDetalle = new QLabel("Detalle", box);
    txtDetalle_ = new QPlainTextEdit(box);
    txtDetalle_->setObjectName("txtDetalle");
    txtDetalle_->setMaximumHeight(90);
    lblDetalle->setBuddy(txtDetalle_);
    g->addWidget(lblDetalle, 4, 0, Qt::AlignRight | Qt::AlignTop);
    g->addWidget(txtDetalle_, 4, 1, 1, 3);
    g->setColumnStretch(3, 1);
    contentLayout()->addWidget(box);

    fields().bind("cod_obra", code, {}, Binder::Shown);
    fields().bind("tipo", cboTipo_, {typeFromBox, typeToBox});
    fields().bind("descripcio", txtDescripcion_);
    fields().bind("hora", spnHoras_, {{}, spinToBox});
    fields().bind("minuto", spnMinutos_, {{}, spinToBox});
    // The price shows blank while no job is shown.
    fields().bind("phora", txtPrecio_, {Binder::decimal(2).get, [](QWidget* w, const QVariant& v) {
                                            if (v.isValid())
                                                Binder::decimal(2).set(w, v);
                                            else
                                                qobject_cast<QLineEdit*>(w)->clear();
                                        }});
    fields().bind("detalle", txtDetalle_);

    connect(cboTipo_, qOverload<int>(&QComboBox::activated), this,
            guarded(this, [this](int index) { chooseType(index); }));
    connect(spnMinutos_, qOverload<int>(&QSpinBox::valueChanged), this, [this](int m) {
        const int kept = LabourLine::minutesRule(m);
        if (kept != m) spnMinutos_->setValue(kept);
    });
    connect(txtDetalle_, &QPlainTextEdit::textChanged, this, [this] {
        // The detail holds at most 240 characters.
        const QString t = txtDetalle_->toPlainText();
        if (t.size() <= textWidth) return;
        const QSignalBlocker quiet(txtDetalle_);
        txtDetalle_->setPlainText(t.left(textWidth));
        txtDetalle_->moveCursor(QTextCursor::End);
    });
    connect(cmdPintura_, &QToolButton::clicked, this,
            guarded(this, [this] { asistentePintura(); }));
    txtDetalle_->installEventFilter(this);
    txtDetalle_->viewport()->installEventFilter(this);

    fields().require("tipo", "Introduzca el tipo del trabajo de mano de obra");
    fields().require("descripcio", "Introduzca la descripción del trabajo de mano de obra");
    fields().require(
        txtPrecio_, [this] { return value("phora").toLongLong() != 0; },
        "Introduzca el precio por hora del trabajo de mano de obra");
    finishSetup();
}

void FrmManoObra::stateChanged(State) {
    // Offered only once "CHAPA/PINTURA" is chosen during an edit; every change of state
    // (a clearing, a save, "Modificar") puts it away until a type is chosen again.
    cmdPintura_->hide();
}

void FrmManoObra::chooseType(int index) {
    if (!editing()) return;
    cmdPintura_->setVisible(index >= 0 && cboTipo_->itemText(index) == PaintJob::labourType);
    // A type chosen after the detail was refused gives the description and the detail back.
    txtDescripcion_->setReadOnly(false);
    txtDescripcion_->setEnabled(true);
    txtDetalle_->setEnabled(true);
}

void FrmManoObra::detalleTouched() {
    if (!editing() || !txtDetalle_->isEnabled() || cboTipo_->currentIndex() >= 0) return;
    txtDescripcion_->setEnabled(false);
    txtDetalle_->setEnabled(false);
    Msg::info(this, "Introduzca el Tipo");
}

bool FrmManoObra::eventFilter(QObject* o, QEvent* e) {
    if ((o == txtDetalle_ && e->type() == QEvent::FocusIn) ||
        (o == txtDetalle_->viewport() && e->type() == QEvent::MouseButtonPress)) {
        detalleTouched();
        if (!txtDetalle_->isEnabled()) return e->type() == QEvent::MouseButtonPress;
    }
    return MasterForm::eventFilter(o, e);
}

void FrmManoObra::asistentePintura() {
    if (!editing() || cmdPintura_->isHidden()) return;
    const QString d = FrmPintura::choose(this);
    if (d.trimmed().isEmpty()) {
        txtDescripcion_->setFocus();
        return;
    }
    const QString now = txtDescripcion_->text().trimmed();
    QString joined = now.isEmpty() ? d : now + "+" + d;
    if (joined.size() > textWidth) {
        // The description holds 240 characters: the joined text is cut there, and the user
        // is told so that the end of the wording is not lost unseen.
        joined = joined.left(textWidth);
        Msg::info(this,
                  QStringLiteral("La descripción no admite más de %1 caracteres: el texto "
                                 "añadido se ha cortado.")
                      .arg(textWidth),
                  4000);
    }
    txtDescripcion_->setText(joined);
    txtDescripcion_->setCursorPosition(joined.size());
    txtPrecio_->setFocus();
}

} // namespace velmor
