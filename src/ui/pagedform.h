#pragma once

#include "ui/bankpage.h"
#include "ui/linkbox.h"
#include "ui/masterform.h"
#include "ui/photopage.h"

#include <QList>

class QGridLayout;
class QPlainTextEdit;
class QTabWidget;

namespace velmor {

// A record screen whose boxes stand on tabbed pages (customers, suppliers, staff, insurers,
// assessors, vehicles, parts). It owns how the pages follow the screen's states and the
// user's clicks on their tabs, and the pages that several records share: the notes, the bank
// (IBAN, BIC, "Asistente de Bancos" and the bank's panel), the photo, and the e-mail and web
// boxes that act as links outside editing.
//
//   setPages({buildGeneral(), bankPage("Datos Bancarios del Cliente", true, "codbanco"),
//             notes("Observación del Cliente"), photoPage("108mm x 84mm")},
//            {.frontIn = {State::Idle, State::KeyChoice}, .savedShowsFirstPage = true});
class PagedForm : public MasterForm {
    Q_OBJECT
public:
    struct Tab {
        QString title;
        QWidget* widget;
        // Where a click on the page's tab puts the cursor (none: it stays).
        QWidget* entry = nullptr;
    };
    // How the pages follow the screen.
    struct Pages {
        QString objectName = QStringLiteral("tabs");
        // What a click on a tab does besides bringing its page forward: it ends a search in
        // progress (the results stay) and puts the cursor on the page's entry; it only puts
        // the search text away while searching; or nothing more.
        enum class TabClick {
            EndsSearch,
            HidesSearchText,
            Nothing
        } tabClick = TabClick::EndsSearch;
        // The states that bring the first page forward (unless the user has just chosen one).
        QList<State> frontIn = {};
        // The search results are shown on the first page only.
        bool listOnFirstPage = false;
        // The cursor entering the search text brings the first page forward.
        bool searchShowsFirstPage = false;
        // A save brings the first page forward with the cursor on "Nuevo".
        bool savedShowsFirstPage = false;
    };

    QTabWidget* pages() const { return tabs_; }

    // A click on a page's tab, as the user makes it (what it does follows Pages::tabClick).
    void choosePage(int page);
    // The bank of the record on screen (as it will be saved), 0 = none.
    qint64 bank() const { return bank_; }
    // "Asistente de Bancos": the bank picker's answer is the record's bank as it comes
    // ("Volver", 0, leaves the record without a bank until "Guardar"; "Cancelar" brings the
    // former one back). Only while editing.
    void asistenteBancos();
    // "Examinar" of the photo page: the chooser's answer replaces the photo (a cancelled
    // chooser removes it). Only while editing.
    void examinar();

protected:
    PagedForm(QWidget* parent, Definition def, Options opts);

    // The pages, in this order, below the search bar. Call once in the constructor, before
    // finishSetup().
    void setPages(const QList<Tab>& pages, Pages how);
    void setEntry(int page, QWidget* entry) { entries_[page] = entry; }
    // While a click on a tab is handled, the page chosen stays forward whatever the state.
    bool keepsPage() const { return keepPage_; }
    // The first page forward (unless the user has just chosen another).
    void showFirstPage();

    // The shared pages. The bank page stores the chosen bank in `column`; the notes page
    // shows `column` in a text area named `objectName`; the photo page shows `imagen`.
    Tab bankPage(const QString& heading, bool panelFirst, const QString& column);
    Tab notes(const QString& caption, const QString& objectName = QStringLiteral("txtObservacion"),
              const QString& column = QStringLiteral("observacion"));
    Tab photoPage(const QString& sizeHint);
    // An "Email" or "Web" box at (row, col) of a two-column-per-field grid; after it acted
    // as a link the cursor goes to "Nuevo".
    LinkBox* linkBox(QWidget* parent, QGridLayout* g, int row, int col, const QString& label,
                     const QString& name, LinkBox::Kind kind, int maxLength, int span = 1);

    BankPanel* bankPanel() const { return bankPage_.panel; }

    // After a page came forward (by a click or by the program).
    virtual void pageShown(int page) { Q_UNUSED(page); }
    // After a click on a tab brought its page forward (EndsSearch): by default the cursor
    // goes to the page's entry when it can take it.
    virtual void pageChosen(int page);

    // An instance that overrides these calls them first.
    void gather(Row& r) override;
    void loaded(const Row& r) override;
    void stateChanged(State s) override;
    void saved(qint64 code, bool wasNew) override;

private:
    void onPageShown(int page);

    QTabWidget* tabs_ = nullptr;
    Pages how_;
    QList<QWidget*> entries_;
    bool keepPage_ = false;
    int photoIndex_ = -1;
    PhotoPage photo_{};
    BankPage bankPage_{};
    QString bankColumn_;
    qint64 bank_ = 0;
};

} // namespace velmor
