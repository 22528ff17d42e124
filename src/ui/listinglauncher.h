#pragma once

#include "core/store.h"
#include "ui/printservice.h"
#include "ui/smalldialog.h"

#include <QStringList>
#include <functional>

namespace velmor {

// The design of every listing launcher: a small screen with its heading and three picture
// buttons with captions. The first opens the table's master form in consult mode (search,
// view and print only), the second prints the listing of every record (page-count run,
// printer and logo tests, preview), the third goes back. Each button ends with the launcher
// closed. An instance declares its texts, its consult screen and its listing.
class ListingLauncher : public SmallDialog {
    Q_OBJECT
public:
    struct Definition {
        QString name;           // "frmlclientes"
        QStringList heading;    // {"LISTADO DE CLIENTES"}, one item per line
        QString oneTooltip;     // "Listado de Cliente"
        QStringList oneCaption; // {"CLIENTE"}
        QString allTooltip;     // "Listado de Clientes"
        QStringList allCaption; // {"CLIENTES"}
        // The master form opened in consult mode, by its name in the screen registry.
        QString consultScreen;
        // The listing of every record: its layout, rows and values (the master view in the
        // query state "all rows").
        std::function<PrintJob()> listing;
    };

    ListingLauncher(QWidget* parent, Definition def);

    // The buttons' actions, as the user triggers them.
    void unaFicha(); // one record: the master form in consult mode
    void todas();    // every record: the listing
    void volver();

    // What the last listing came to (tests and callers).
    PrintOutcome lastOutcome() const { return outcome_; }

    // The listing of every record in `layout`: its title (titulo), the number of records
    // (registros) and the records (filas).
    static PrintJob listOf(const QString& layout, const QString& title, const Rows& rows);

protected:
    void reject() override; // Escape acts as "Volver"

private:
    Definition def_;
    PrintOutcome outcome_ = PrintOutcome::Failed;
};

} // namespace velmor
