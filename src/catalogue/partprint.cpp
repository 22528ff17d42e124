/*
 * Turns one row of the parts inventory into label, sheet or poster jobs and sends them to the
 * print service. The job builders only fill in names, values and images; the functions with a
 * parent widget ask, report and run. Every job carries the row under "repuesto", formatted by the
 * same helper, so the three layouts agree on amounts. The sheet and the label's cost word need the
 * store, and a StoreError there becomes a message.
 */
#include "catalogue/partprint.h"

#include "catalogue/catalogueviews.h"
#include "catalogue/frmetiquetas.h"
#include "catalogue/frmimprep.h"
#include "core/credentials.h"
#include "core/document/costcode.h"
#include "core/document/partprices.h"
#include "core/format.h"
#include "core/globals.h"
#include "core/masterviews.h"
#include "report/barcode.h"
#include "ui/messages.h"

namespace velmor {

namespace {

constexpr int noticeMs = 4000;
const QSize barsSize(560, 240); // pixels of the label's bar-code image

// Amounts are stored as whole hundredths: 1250 reads as 12,50. A field absent from the row counts
// as 0.
Decimal stored(const Row& r, const char* f) {
    return Decimal::fromStored(r.value(f).toLongLong(), 2);
}

// The VAT-inclusive price of the default kind, as the label and the poster print it.
QString labelPrice(const Row& part) {
    const auto p = PartPrices::fromRow(part).labelPrice();
    return p ? fmt::money(*p) : QString();
}

// The part's fields as the layouts read them: the amounts in Spanish form with the euro.
QVariantMap partValues(const Row& part) {
    // Works on a copy of the row and overwrites fields under their own names, so a layout asking
    // for costo1 gets formatted text, not the stored 1250.
    QVariantMap v = part;
    for (const char* f : {"costo1", "costo2", "costo3", "costototal1", "costototal2", "precioms",
                          "preciomc", "precioos", "preciooc", "precioys", "precioyc", "pfinal"})
        v[f] = fmt::money(stored(part, f));
    v["impuestos"] = fmt::number(stored(part, "impuestos"), 2);
    v["precio"] = labelPrice(part);
    v["exento"] = part.value("e_impuestos").toInt() != 0;
    v["sin_existencias"] = part.value("existn").toInt() != 0;
    return v;
}

} // namespace

PrintJob PartPrint::labelJob(const Row& part, const QString& costWord, QString* barError) {
    PrintJob job{"etiqueta"};
    job.purpose = PrintPurpose::Label;
    job.needsLogo = false;
    job.preview = false;
    job.pageCountRun = false;
    QVariantMap v = partValues(part);
    // The true asks for the thirteen plain digits, not the bar-code font string. When the code is
    // refused the result is empty and the job goes on without the image "barras".
    const QString ean = strToEan13(part.value("cod_barras").toString().trimmed(), true, barError);
    v["lcCodBar"] = ean;
    job.values["repuesto"] = v;
    job.values["precio"] = labelPrice(part);
    job.values["cote"] = CostCode::encode(stored(part, "costototal2"), costWord);
    job.values["lcCodBar"] = ean;
    if (!ean.isEmpty()) {
        const QImage bars = ean13Image(ean, barsSize);
        if (!bars.isNull()) job.images["barras"] = bars;
    }
    return job;
}

PrintJob PartPrint::sheetJob(QSqlDatabase db, const Row& part) {
    PrintJob job{"lrepuesto"};
    job.pageCountRun = false;
    job.values["repuesto"] = partValues(part);
    const qint64 supplier = part.value("cod_pro").toLongLong();
    // Key 0 means no supplier. For 0, or a supplier with no row, "proveedor" is left out of the
    // values altogether.
    if (supplier != 0) {
        const Row s = CatalogueViews::supplier(db, supplier);
        if (!s.isEmpty()) job.values["proveedor"] = s;
    }
    job.values["color"] = MasterViews::colourName(db, part.value("cod_col").toLongLong());
    job.values["titulo"] = "FICHA DEL REPUESTO";
    return job;
}

PrintJob PartPrint::posterJob(const Row& part) {
    // A price kind of MINIMO picks the layout cartelv, and OFERTA sets VER on cartel; the
    // comparison is exact after trimming, so any other kind prints cartel with VER false.
    const QString kind = part.value("precioventa").toString().trimmed();
    PrintJob job{kind == "MINIMO" ? "cartelv" : "cartel"};
    job.needsLogo = false;
    job.pageCountRun = false;
    job.values["repuesto"] = partValues(part);
    job.values["precio"] = labelPrice(part);
    job.values["VER"] = kind == "OFERTA";
    return job;
}

int PartPrint::labels(QWidget* parent, const Row& part) {
    const int count = FrmEtiquetas::ask(parent);
    // The printer is tested after the count, whatever was chosen.
    if (PrintService::printerFor(PrintPurpose::Label).isEmpty()) {
        G().setText("IMPRIMIR", Globals::blank);
        Msg::info(parent, PrintService::noPrinterText(PrintPurpose::Label), noticeMs);
        return 0;
    }
    if (count <= 0) return 0;
    QString barError;
    PrintJob job;
    // The cost word is read from the free tables, and a failure there stops the labels before
    // anything is printed.
    try {
        job = labelJob(part, CostCode::word(Store::current().libres()), &barError);
    } catch (const StoreError& e) {
        Msg::info(parent, e.message());
        return 0;
    }
    // A code that is not twelve digits: said once, and the labels go without bars.
    if (!barError.isEmpty()) Msg::info(parent, barError);
    // One print a label on the label printer; one file of every label for PDF output.
    job.copies = count;
    // A run that ends in any outcome but Shown counts as no labels, even if five were asked for.
    return PrintService::run(parent, job) == PrintOutcome::Shown ? count : 0;
}

PrintOutcome PartPrint::sheet(QWidget* parent, const Row& part) {
    try {
        return PrintService::run(parent, sheetJob(Store::current().db(), part));
    } catch (const StoreError& e) {
        Msg::info(parent, e.message());
        return PrintOutcome::Failed;
    }
}

PrintOutcome PartPrint::poster(QWidget* parent, const Row& part) {
    return PrintService::run(parent, posterJob(part));
}

void PartPrint::vistaPreliminar(QWidget* parent, const Row& part) {
    switch (FrmImpRep::choose(parent)) {
    case FrmImpRep::Etiquetas: labels(parent, part); break;
    case FrmImpRep::Repuesto: sheet(parent, part); break;
    case FrmImpRep::Cartel: poster(parent, part); break;
    case FrmImpRep::Nada: break;
    }
}

} // namespace velmor
