#pragma once

#include "core/store.h"
#include "ui/printservice.h"

class QWidget;

namespace velmor {

// The prints of one part of the inventory (a row of vrepuestos): shelf labels straight to the
// label printer, the part sheet and the shop poster previewed for the listings printer.
class PartPrint {
public:
    // "Vista Preliminar" of the parts screen: the print choice, then what was chosen.
    static void vistaPreliminar(QWidget* parent, const Row& part);

    // The labels: the count asked first, then the label printer tested (its notice whatever
    // the count), then the label printed that many times without preview, each a print of its
    // own on a printer, all of them in one file for PDF output. Gives the number of labels
    // printed.
    static int labels(QWidget* parent, const Row& part);
    // The part sheet (needs the logo) and the poster (cartelv for a part sold at its minimum
    // price, cartel otherwise; no logo needed).
    static PrintOutcome sheet(QWidget* parent, const Row& part);
    static PrintOutcome poster(QWidget* parent, const Row& part);

    // The jobs as they are printed. The label's bar-code image is "barras" (none when the
    // stored code is not twelve digits: `barError` then receives the notice).
    static PrintJob labelJob(const Row& part, const QString& costWord, QString* barError);
    static PrintJob sheetJob(QSqlDatabase db, const Row& part);
    static PrintJob posterJob(const Row& part);
};

} // namespace velmor
