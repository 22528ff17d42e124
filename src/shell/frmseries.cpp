/*
 * Shows and changes the next number of three counters: invoices for the chosen series letter,
 * tickets and delivery notes. load fills the boxes and gives each Counter a fresh lock, edited
 * takes that lock at the first keystroke and marks the counter as changed, and store writes the
 * marked ones. The invoice lock belongs to one letter, so chooseLetter has to replace it whenever
 * the letter changes.
 */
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

    // One group per counter; the invoice numbers run per series letter, chosen beside the number.
    const struct {
        const char *title, *caption, *box;
        Counter* counter;
        Series::Kind kind;
    } groups[] = {
        {"Facturación", "Próxima factura", "txtFactura", &factura_, Series::Kind::Invoice},
        {"Numeración Tickets", "Próximo ticket", "txtTicket", &ticket_, Series::Kind::Ticket},
        {"Numeración Albarán", "Próximo albarán", "txtAlbaran", &albaran_,
         Series::Kind::DeliveryNote}};
    for (const auto& g : groups) {
        auto* group = new QGroupBox(g.title, this);
        auto* row = new QHBoxLayout(group);
        // The invoice counter is recognised by its address; its group alone gets the letter box.
        // Kind and box are filled in by this loop, and the connections below and load use them
        // without a test.
        const bool perSeries = g.counter == &factura_;
        if (perSeries) {
            cboSerie_ = new QComboBox(group);
            cboSerie_->setObjectName("cboSerie");
            cboSerie_->setToolTip("Serie");
            cboSerie_->addItems(Series::letters());
        }
        g.counter->kind = g.kind;
        g.counter->box = numberBox(group, g.box);
        row->addWidget(caption(g.caption, group));
        row->addWidget(g.counter->box);
        if (perSeries) {
            row->addSpacing(16);
            row->addWidget(new QLabel("Serie", group));
            row->addWidget(cboSerie_);
        }
        row->addStretch(1);
        outer->addWidget(group);
    }
    outer->addStretch(1);

    // textActivated and textEdited report what the user does, not changes made by code. So
    // setCurrentIndex and setText in load and chooseLetter neither start another load nor take a
    // lock.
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

// Reads the letter from the combo box, so the box must already show the new one. Tickets and
// delivery notes have one counter each and use an empty letter.
void FrmSeries::resetLock(Counter& c) {
    QSqlDatabase db = Store::current().db();
    const QString l = c.kind == Series::Kind::Invoice ? letter() : QString();
    c.lock = std::make_unique<SettingsLock>(db, Series::lockResource(c.kind, l),
                                            Series::lockSubject(c.kind, l));
    c.changed = false;
}

void FrmSeries::showRecord(const Row&) { load(firstLetter); }

void FrmSeries::load(const QString& l) {
    // findText gives -1 for a letter that is not listed, and qMax turns that into the first entry.
    // The code below therefore asks letter() for what is really shown instead of using l.
    cboSerie_->setCurrentIndex(qMax(0, cboSerie_->findText(l)));
    QSqlDatabase db = Store::current().db();
    for (Counter* c : {&factura_, &ticket_, &albaran_}) {
        resetLock(*c);
        // Caught per counter: one that cannot be read is shown empty with its message, and the
        // others still load.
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
        // Outside editing a box leaves the Tab order but can still be clicked, for instance to
        // copy its number.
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
    // Reached only with the lock held, so store does not write a counter whose lock was refused.
    c.changed = true;
}

void FrmSeries::chooseLetter(const QString& l) {
    if (!editing()) return;
    QSqlDatabase db = Store::current().db();
    // The order matters: this lock still stands for the former letter, and resetLock below builds
    // the next one from the letter shown. With 1500 typed under A and then B chosen, the lock of A
    // is freed, changed goes back to false and the box shows the number of B.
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

// An empty text means saved; any other is the reason for the refusal.
QString FrmSeries::store(const Row&) {
    QSqlDatabase db = Store::current().db();
    // One transaction: the counters changed here are saved together or not at all. A counter
    // not touched is not written, so numbers that documents took meanwhile stand.
    WriteTxn txn(db);
    for (Counter* c : {&factura_, &ticket_, &albaran_}) {
        if (!c->changed) continue;
        // A lock that is no longer held ends the save before the commit, so numbers set earlier in
        // this loop are not committed either.
        if (!c->lock->confirm()) return c->lock->busyText();
        Series::set(db, c->kind, letter(), c->box->text().trimmed().toLongLong());
    }
    txn.commit();
    return {};
}

} // namespace velmor
