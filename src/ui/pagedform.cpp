/*
 * Shows a master form's record on tabbed pages and keeps the front page, the list and the focus in
 * step with the form's state. The instance builds its bank, notes and photo pages first, then
 * passes them to setPages(), which must run before a state hook needs the tab widget. Page changes
 * by user or code reach onPageShown(), while clicks on the tab bar can also end a search through
 * choosePage(). The bank code is held in bank_: loaded() fills it, asistenteBancos() replaces it
 * and gather() writes it to the row.
 */
#include "ui/pagedform.h"

#include "ui/formfields.h"
#include "ui/guard.h"
#include "ui/upperlineedit.h"

#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmor {

PagedForm::PagedForm(QWidget* parent, Definition def, Options opts)
    : MasterForm(parent, std::move(def), std::move(opts)) {}

void PagedForm::setPages(const QList<Tab>& pages, Pages how) {
    how_ = std::move(how);
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(how_.objectName);
    for (const Tab& p : pages) {
        // The photo page is matched by pointer, so photoPage() has to be called before this.
        // count() is read before addTab(), giving the index the page is about to take: 2 when two
        // tabs are already in.
        if (photo_.page && p.widget == photo_.page) photoIndex_ = tabs_->count();
        tabs_->addTab(p.widget, p.title);
        entries_ << p.entry;
    }
    contentLayout()->addWidget(tabs_);

    // Connected after the tabs are added, because adding the first one makes it current and would
    // already run onPageShown().
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int page) { onPageShown(page); });
    switch (how_.tabClick) {
    case Pages::TabClick::EndsSearch:
        // tabBarClicked comes from clicks only, so setCurrentIndex() in code never ends a search
        // this way.
        connect(tabs_, &QTabWidget::tabBarClicked, this,
                guarded(this, [this](int page) { choosePage(page); }));
        break;
    case Pages::TabClick::HidesSearchText:
        connect(tabs_, &QTabWidget::tabBarClicked, this, [this] {
            if (state() == State::Searching) txtBuscar->hide();
        });
        break;
    case Pages::TabClick::Nothing: break;
    }
    if (how_.searchShowsFirstPage)
        connect(txtBuscar, &UpperLineEdit::focusIn, this, [this] { tabs_->setCurrentIndex(0); });
}

void PagedForm::onPageShown(int page) {
    if (how_.listOnFirstPage) list1->setVisible(page == 0);
    if (page == photoIndex_) photo_.photo->reload();
    pageShown(page);
}

void PagedForm::showFirstPage() {
    if (!keepPage_) tabs_->setCurrentIndex(0);
}

void PagedForm::choosePage(int page) {
    // Bringing a page forward ends a search in progress; its results stay.
    if (state() == State::KeyChoice || state() == State::Searching) {
        // If Idle is among how_.frontIn, stateChanged() would bring page 0 forward; the flag holds
        // the page still during the change.
        keepPage_ = true;
        setState(State::Idle);
        keepPage_ = false;
    }
    tabs_->setCurrentIndex(page);
    pageChosen(page);
}

void PagedForm::pageChosen(int page) {
    // A click on the bar outside the tabs gives -1, and a page may have no entry widget; both
    // leave the focus alone.
    QWidget* target = page >= 0 && page < entries_.size() ? entries_[page] : nullptr;
    if (target)
        QTimer::singleShot(0, target, [target] {
            if (target->isVisible() && target->isEnabled()) target->setFocus();
        });
}

PagedForm::Tab PagedForm::bankPage(const QString& heading, bool panelFirst, const QString& column) {
    bankPage_ = BankPage::build(this, heading, panelFirst, fields());
    bankColumn_ = column;
    connect(bankPage_.bancos, &QToolButton::clicked, this,
            guarded(this, [this] { asistenteBancos(); }));
    return {QStringLiteral("Datos Bancarios"), bankPage_.page, bankPage_.cuenta};
}

PagedForm::Tab PagedForm::notes(const QString& caption, const QString& objectName,
                                const QString& column) {
    QPlainTextEdit* box = nullptr;
    QWidget* page = notesPage(this, caption, objectName, &box);
    fields().bind(column, box);
    return {QStringLiteral("Observaciones"), page, box};
}

PagedForm::Tab PagedForm::photoPage(const QString& sizeHint) {
    photo_ = PhotoPage::build(this, sizeHint, fields());
    connect(photo_.examinar, &QToolButton::clicked, this, guarded(this, [this] { examinar(); }));
    return {QStringLiteral("Foto"), photo_.page, photo_.examinar};
}

LinkBox* PagedForm::linkBox(QWidget* parent, QGridLayout* g, int row, int col, const QString& label,
                            const QString& name, LinkBox::Kind kind, int maxLength, int span) {
    auto* e = labelled(parent, g, row, col, label, new LinkBox(parent, kind, maxLength), span);
    e->setObjectName(name);
    // Outside editing the box is a link; after it the focus goes to "Nuevo".
    connect(e, &LinkBox::followed, this, [this] {
        if (cmdNuevo->isEnabled()) cmdNuevo->setFocus();
    });
    return e;
}

void PagedForm::asistenteBancos() {
    // Outside editing bank_ must keep the shown record's bank.
    if (!editing() || !bankPage_.panel) return;
    bank_ = bankPage_.panel->choose();
    bankPage_.cuenta->setFocus();
}

void PagedForm::examinar() {
    if (editing() && photo_.page) photo_.choose(this);
}

void PagedForm::gather(Row& r) {
    if (!bankColumn_.isEmpty()) r[bankColumn_] = bank_;
}

void PagedForm::loaded(const Row& r) {
    if (!bankColumn_.isEmpty()) {
        // A null value reads as 0, so clearing the record also drops the previous record's bank.
        bank_ = r.value(bankColumn_).toLongLong();
        bankPage_.panel->showBank(bank_);
    }
    if (photo_.page) photo_.photo->setPath(r.value("imagen").toString());
}

void PagedForm::stateChanged(State s) {
    if (photo_.page) photo_.examinar->setVisible(editing());
    if (how_.frontIn.contains(s)) showFirstPage();
    // Follows any move to the first page, and is needed because onPageShown() does not run when
    // the page stays the same.
    if (how_.listOnFirstPage) list1->setVisible(tabs_->currentIndex() == 0);
}

void PagedForm::saved(qint64, bool) {
    if (!how_.savedShowsFirstPage) return;
    tabs_->setCurrentIndex(0);
    cmdNuevo->setFocus();
}

} // namespace velmor
