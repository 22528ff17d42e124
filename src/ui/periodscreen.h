#pragma once

#include "core/decimal.h"
#include "core/period.h"
#include "core/store.h"
#include "core/searchviews.h"
#include "ui/chartsheet.h"
#include "ui/printservice.h"
#include "ui/recordlistmodel.h"
#include "ui/screen.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;

namespace velmor {

// The design of the screens that sum the documents of a period (profit, expenses): the
// period buttons "DIARIO", "MENSUAL", "TRIMESTRAL" and "ANUAL" (today, the month, the
// quarter or the year that holds today), the payment-method box ("TODAS" or one method),
// the list of the period's documents, three read-only figure boxes, "GRAFICA" (the chart of
// the period, month by month for a quarter or a year), "IMPRIMIR" (the list through the
// print service) and "VOLVER". A click on a line opens that document alone in its screen,
// through the screen registry, with the working year of the document for that call. The
// screen only reads. An instance declares its view, columns, figures, chart and print.
class PeriodScreen : public Screen {
    Q_OBJECT
public:
    using Figures = std::array<Decimal, 3>;

    struct Box {
        QString caption; // "Importe Venta :"
        QString name;    // objectName of the read-only box
    };

    struct Definition {
        QString name;    // "frmganancias"
        QString heading; // "GANANCIAS"
        QList<RecordListModel::Column> columns;
        QList<int> widths; // of the columns but the last, which takes the rest
        std::array<Box, 3> boxes;
        // The documents of a period paid by a method (or by any): the list, read a page at a
        // time, and the sums, which the store adds up.
        PeriodView documents;
        // The three boxes' figures from the sums of a period (each sum by its name, in cents).
        std::function<Figures(const Row& sums)> figures;
        // The chart: the names of the sheet's data rows, the value of each of them from the
        // sums of a day, a month or one month of a quarter or a year, and the screen that
        // draws the sheet (modal).
        QStringList chartRows;
        std::function<QList<Decimal>(const Row& sums)> chartValues;
        std::function<void(QWidget* parent, const ChartSheet& sheet)> showChart;
        // The print of the list: the layout with every row of the period, the boxes'
        // figures, the period and the payment method ("" for every method).
        std::function<PrintJob(const Rows& rows, const Figures& figures, const Period& period,
                               const QString& method)>
            print;
        // The notices of "GRAFICA" and "IMPRIMIR" while there is nothing to show.
        QString nothingToChart;
        QString nothingToPrint;
        // The screen that shows one listed document: its name in the registry, the key given
        // in the call (a caller's flag) and the column that holds the document's code.
        QString documentScreen;
        QString documentKey;
        QString codeField;
    };

    PeriodScreen(QWidget* parent, Definition def);

    // The commands, as the user triggers them.
    void grafica();
    void imprimir();
    void abrir(int row); // a click on a line of the list
    void volver();

    // What is shown (tests and callers): the rows the list has read so far.
    const Period& period() const { return period_; }
    Rows shownRows() const;
    const Figures& figures() const { return figures_; }
    // The payment method the box chooses ("" for "TODAS").
    QString method() const;
    PrintOutcome lastOutcome() const { return outcome_; }

    static constexpr int noticeMs = 1500;

protected:
    void reject() override; // Escape acts as "VOLVER"
    // A sum of the period, kept in cents.
    static Decimal sum(const Row& sums, const char* name);

private:
    void choose(Period::Kind kind);
    // Reads the period shown again with the method of the box (nothing before a period).
    void requery();
    // Shows nothing: no rows, 0 in the boxes.
    void clearShown();
    void showFigures();

    Definition def_;
    Period period_;
    QVariantMap params_; // of the period shown
    Row sums_;           // of the period shown; empty before a period
    Figures figures_;
    ChartSheet sheet_;
    PrintOutcome outcome_ = PrintOutcome::Failed;

    QComboBox* cboPago = nullptr;
    QTableView* list1 = nullptr;
    RecordListModel* model_ = nullptr;
    std::array<QLineEdit*, 3> boxes_{};
    QPushButton* cmdVolver = nullptr;
};

} // namespace velmor
