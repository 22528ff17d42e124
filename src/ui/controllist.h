#pragma once

#include "core/decimal.h"
#include "core/view.h"
#include "ui/printservice.h"
#include "ui/screen.h"
#include "ui/screenregistry.h"

#include <QFlags>
#include <QList>
#include <QStringList>
#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QTableView;
class QToolButton;

namespace velmor {

class RecordListModel;

// The design of the control lists (pending notes, tickets, collections, issued and received
// invoices, payments, pending purchase notes): the filter boxes, a list that stays empty until a
// filter is given, its sums, a row opened alone in its document screen, and the list printed
// with its sums. An instance declares its view, filters, filter groups, columns, sums, layout
// and the screen its rows open; no instance repeats the design.
//
// The filter boxes: "Desde Fecha" and "Hasta Fecha" (typed dd/mm/yyyy, or filled by their
// calendar buttons), a party box that shows "TODOS" until a customer or supplier is chosen in
// its picker, and drop-downs whose first entry ("TODAS", "TODOS") gives no filter. Each change
// of a filter runs the search again from scratch; entering a date box runs it only when the
// filters shown are not those of the rows shown.
//
// The filter groups are data: each group names the filters it needs, and the search takes the
// first group, in the declared order, whose filters are all given (and none of its `unless`
// filters). The view is ONE parameterised SELECT whose optional conditions are bound values:
//   :grupo          the number of the group taken (from 1); NULL when none: no row at all
//   :desde, :hasta  the date range (store form), both days included
//   :parte          the customer's or supplier's code
//   :serie, :estado, :fpago   the chosen entries of the drop-downs
// each NULL unless the group taken holds its filter, so a condition reads
// "(:desde IS NULL OR fecha >= :desde)". A date box that holds a text that is no real date
// (one still being typed) makes a group with dates select nothing.
class ControlList : public Screen {
    Q_OBJECT
public:
    enum class Filter {
        Dates = 0x01,   // both date boxes filled
        OneDate = 0x02, // exactly one date box filled
        Party = 0x04,   // a customer or supplier chosen
        Series = 0x08,
        State = 0x10,
        Payment = 0x20
    };
    Q_DECLARE_FLAGS(Filters, Filter)

    struct Group {
        Filters when;        // the filters the group takes
        Filters unless = {}; // filters that, given, keep the group from being taken
    };

    // A drop-down: its first entry gives no filter.
    struct Choice {
        Filter filter; // Series, State or Payment
        QString objectName;
        QString caption;
        QStringList items;
        bool shown = true; // a list that is filled but not shown never filters
    };

    // The party box and its picker.
    struct Party {
        QString caption;    // "D.N.I/N.I.F"
        QString tooltip;    // "Asistente de Clientes"
        QString icon;       // a picture of "fotos e iconos"
        QString picker;     // the master form opened as a picker, by name
        Screens::Mode mode; // its picker mode
        // The tax id the box shows for a chosen code; empty when there is no such party.
        std::function<QString(QSqlDatabase, qint64)> taxId;
        // Where the focus goes once a party was chosen (empty: stays on the button).
        QString focusAfter;
    };
    static Party customers(); // frmclientes; the box shows the customer's dni
    static Party suppliers(); // frmproveedor; the box shows the supplier's nif

    struct Column {
        enum class Kind { Text, Number, Date, Amount };
        QString caption;
        QString field;
        Kind kind = Kind::Text;
        int width = 90;
    };

    // A sum for the print: the name the layout reads, over one column.
    struct Sum {
        QString name;
        QString field;
    };

    // The screen a row opens: alone, in show-one-document mode, with the working year of the
    // row's date for the length of the call.
    struct Opening {
        QString screen;
        QString key;       // Call::key (the caller's flag for that screen)
        QString codeField; // the row's field that is the document's code
        bool reselect;     // the search runs again when that screen closes
        // ShowOne, or ShowOneToChange for a document still to be completed from the list
        Screens::Mode mode = Screens::Mode::ShowOne;
    };

    struct Definition {
        QString name;                          // "frmcontrola"
        QString heading;                       // the title band
        View view;                             // the one SELECT, with the parameters above
        int fromPosition = 1, toPosition = 14; // the date picker's positions
        std::optional<Party> party;
        QList<Choice> choices;
        QList<Group> groups;
        QList<Column> columns;
        QString dateField = "fecha"; // the row's date: its year is the working year of the call
        QList<Sum> sums;
        QString layout; // the print, in informes/
        QString title;  // its heading
        Opening opening;
    };

    ControlList(QWidget* parent, Definition def);

    const Definition& definition() const { return def_; }

    // The search from the filters shown (what every change of a filter runs).
    void buscar();
    // "CALENDARIO" beside "Desde Fecha" (1) or "Hasta Fecha" (2).
    void calendario(int box);
    // The party picker ("Asistente de Clientes" / "Asistente de Proveedores").
    void pickParty();
    // A click on a listed row: its document, alone.
    void openRow(int row);
    // "Imprimir".
    void imprimir();
    void volver();

    // The group the last search took (from 1; 0 = none) and the rows it listed so far (the
    // list reads a page at a time, as it is scrolled).
    int group() const { return group_; }
    Rows listed() const;
    // The sums of the declared columns over every row the last search found (the store sums
    // them).
    QList<QPair<QString, Decimal>> sums() const;
    // The print of the listed rows as "Imprimir" hands it to the print service.
    PrintJob job() const;
    PrintOutcome lastOutcome() const { return outcome_; }

    // The parameters of the view for the given filters (the group taken in "grupo").
    struct Given {
        QString from, to; // the date boxes' texts
        qint64 party = 0;
        QHash<Filter, QString> chosen; // the chosen entries that filter
    };
    static QVariantMap parameters(const Definition& def, const Given& given);

protected:
    void reject() override; // Escape acts as "Volver"
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    Given given() const;
    QString shown(const Column& c, const QVariant& v) const;
    // The sums of the last search, with its count under "registros".
    Row totals() const;
    // The declared sums, by name, out of those totals.
    QList<QPair<QString, Decimal>> sumsOf(const Row& totals) const;

    Definition def_;
    QLineEdit *txtDesde_, *txtHasta_;
    QLineEdit* txtParte_ = nullptr;
    QToolButton* cmdParte_ = nullptr;
    qint64 party_ = 0;
    QList<QComboBox*> choices_;
    QTableView* list_;
    RecordListModel* model_;
    QToolButton *cmdImprimir_, *cmdVolver_;
    int group_ = 0;
    QVariantMap searched_; // the view's parameters of the rows shown
    PrintOutcome outcome_ = PrintOutcome::Failed;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(ControlList::Filters)

} // namespace velmor
