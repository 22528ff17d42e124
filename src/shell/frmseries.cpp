#include "shell/frmseries.h"

#include "ui/buttonbars.h"

#include "core/settingslock.h"
#include "ui/formfields.h"
#include "ui/guard.h"
#include "ui/messages.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmor {

namespace {
const QString firstLetter = QStringLiteral("A");
}

FrmSeries::FrmSeries(QWidget* parent)
    : SettingsForm(parent, "frmseries", "SERIES DE FACTURAS",
                   {.refused = Definition::Refused::ShowStored}, false) {
    factura_.kind = Series::Kind::Invoice;
    ticket_.kind = Series::Kind::Ticket;
    albaran_.kind = Series::Kind::DeliveryNote;

    auto* outer = new QVBoxLayout(this);
    outer->addWidget(screenTitle(this, "SERIES DE FACTURAS"));
    auto* heading = new QLabel("Series y Numeración", this);
    heading->setStyleSheet("font-size: 11pt; font-weight: bold; color: #1f3a5f;");
    outer->addWidget(heading);

    // The captions of the three numbers, of one width so that the boxes line up.
    auto caption = [](const QString& text, QWidget* parent) {
        auto* l = new QLabel(text, parent);
        l->setMinimumWidth(120);
        return l;
    };
    auto numberBox = [](QWidget* parent, const QString& name) {
        auto* e = new QLineEdit(parent);
        e->setObjectName(name);
        // Six digits; no other test: any number from 0 to 999999 is taken.
        e->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,6}"), e));
        e->setAlignment(Qt::AlignRight);
        e->setMaximumWidth(120);
        return e;
    };

    auto* facturacion = new QGroupBox("Facturación", this);
    auto* fg = new QHBoxLayout(facturacion);
    cboSerie_ = new QComboBox(facturacion);
    cboSerie_->setObjectName("cboSerie");
    cboSerie_->setToolTip("Serie");
    cboSerie_->addItems(Series::letters());
    factura_.box = numberBox(facturacion, "txtFactura");
    fg->addWidget(caption("Próxima factura", facturacion));
    fg->addWidget(factura_.box);
    fg->addSpacing(16);
    fg->addWidget(new QLabel("Serie", facturacion));
    fg->addWidget(cboSerie_);
    fg->addStretch(1);
    outer->addWidget(facturacion);

    auto* tickets = new QGroupBox("Numeración Tickets", this);
    auto* tg = new QHBoxLayout(tickets);
    ticket_.box = numberBox(tickets, "txtTicket");
    tg->addWidget(caption("Próximo ticket", tickets));
    tg->addWidget(ticket_.box);
    tg->addStretch(1);
    outer->addWidget(tickets);

    auto* albaranes = new QGroupBox("Numeración Albarán", this);
    auto* ag = new QHBoxLayout(albaranes);
    albaran_.box = numberBox(albaranes, "txtAlbaran");
    ag->addWidget(caption("Próximo albarán", albaranes));
    ag->addWidget(albaran_.box);
    ag->addStretch(1);
    outer->addWidget(albaranes);
    outer->addStretch(1);

    connect(cboSerie_, &QComboBox::textActivated, this,
            guarded(this, [this](const QString& letter) { chooseLetter(letter); }));
    for (Counter* c : {&factura_, &ticket_, &albaran_})
        connect(c->box, &QLineEdit::textEdited, this, guarded(this, [this, c] { edited(*c); }));
    setMinimumWidth(480);
    finish(outer);
}

FrmSeries::~FrmSeries() = default; // the locks are released with it

void FrmSeries::open(QWidget* parent) {
    FrmSeries f(parent);
    f.exec();
}

QString FrmSeries::letter() const { return cboSerie_->currentText(); }

void FrmSeries::resetLock(Counter& c) {
    QSqlDatabase db = Store::current().db();
    const QString l = c.kind == Series::Kind::Invoice ? letter() : QString();
    c.lock = std::make_unique<SettingsLock>(db, Series::lockResource(c.kind, l),
                                            Series::lockSubject(c.kind, l));
    c.changed = false;
}

void FrmSeries::showRecord(const Row&) { load(firstLetter); }

void FrmSeries::load(const QString& l) {
    cboSerie_->setCurrentIndex(qMax(0, cboSerie_->findText(l)));
    QSqlDatabase db = Store::current().db();
    for (Counter* c : {&factura_, &ticket_, &albaran_}) {
        resetLock(*c);
        try {
            c->box->setText(QString::number(Series::peek(db, c->kind, letter())));
        } catch (const StoreError& e) {
            c->box->clear();
            Msg::info(this, e.message());
        }
    }
}

void FrmSeries::editingChanged(bool on) {
    for (Counter* c : {&factura_, &ticket_, &albaran_}) {
        c->box->setReadOnly(!on);
        c->box->setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus);
    }
    cboSerie_->setEnabled(on);
}

void FrmSeries::startEditing() { ticket_.box->setFocus(); }

void FrmSeries::edited(Counter& c) {
    if (!editing()) return;
    // The first change of a counter takes its lock; later ones renew it.
    try {
        if (!c.lock->acquire()) {
            Msg::info(this, c.lock->busyText());
            cancelar();
            return;
        }
    } catch (const StoreError& e) {
        Msg::info(this, e.message());
        cancelar();
        return;
    }
    c.changed = true;
}

void FrmSeries::chooseLetter(const QString& l) {
    if (!editing()) return;
    QSqlDatabase db = Store::current().db();
    factura_.lock->release(); // a number typed for the former letter is dropped with it
    cboSerie_->setCurrentIndex(qMax(0, cboSerie_->findText(l)));
    resetLock(factura_);
    try {
        factura_.box->setText(QString::number(Series::peek(db, Series::Kind::Invoice, letter())));
    } catch (const StoreError& e) {
        factura_.box->clear();
        Msg::info(this, e.message());
    }
    factura_.box->setFocus();
}

QString FrmSeries::store(const Row&) {
    QSqlDatabase db = Store::current().db();
    // One transaction: the counters changed here are saved together or not at all. A counter
    // not touched is not written, so numbers that documents took meanwhile stand.
    WriteTxn txn(db);
    for (Counter* c : {&factura_, &ticket_, &albaran_}) {
        if (!c->changed) continue;
        if (!c->lock->confirm()) return c->lock->busyText();
        Series::set(db, c->kind, letter(), c->box->text().trimmed().toLongLong());
    }
    txn.commit();
    return {};
}

} // namespace velmor
