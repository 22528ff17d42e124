#pragma once

#include "core/document/documentcolumns.h"
#include "core/document/documenttotals.h"
#include "core/store.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace velmor {

class WriteTxn;
struct Document;

// The description of one kind of line of a document (the part lines of an estimate, the
// labour lines of a delivery note, the attached notes of an invoice, ...).
struct LineKind {
    // How the store recomputes a line's own amounts when it writes it.
    enum class Amount {
        None,  // no amount (staff lines, attached notes)
        Part,  // pretotal = precio × cantidad − discount; coste = cost × cantidad
        Labour // total = (horas + minutos / 60) × precio
    };
    QString name;                      // the key in Document::lines ("repuestos")
    QString table;                     // "repuestosp"
    QString key;                       // table-assigned line key ("cod_rep")
    QString link;                      // the column holding the document's code ("codpresup")
    QString active = LineCols::borrar; // 1 = active, 0 = struck
    Amount amount = Amount::None;
    QStringList columns; // the columns the document writes (key, link and flag apart)
    QString orderBy;     // order of the lines when read (default: the key)
    // The columns of a line without amounts of its own that the document's figures read
    // (the attached notes of an invoice: subtotal, des); see summedColumns().
    QStringList summed = {};

    // The columns of a line that the document's figures read besides its struck flag: the
    // inputs of a part or labour line's amounts, or `summed`. Empty: the line's kind takes no
    // part in the figures (staff lines, payments).
    QStringList summedColumns() const;
    // The columns holding the line's own amounts (pretotal and coste; total).
    QStringList amountColumns() const;
};

// The description of one kind of document: its header table and code, its line kinds, its
// figures and its guard. The store reads and writes every kind through it. What a kind's
// save numbers, moves in stock and marks elsewhere are the steps of its save
// (DocumentStore::SaveSteps), in its rules class.
struct DocumentKind {
    QString name;        // "presupuesto"
    QString table;       // header table
    QString code;        // header key, taken by first-save numbering ("cod_presu")
    QStringList columns; // the header columns the document writes (code apart)
    QList<LineKind> lines;
    // The header's figures computed from the lines (the totals): given the document, the
    // fields to store. Empty: the header is stored as it comes. DocumentStore::refigure()
    // calls it only when the lines the figures read or the VAT % have changed.
    std::function<Row(const Document&)> totals;
    // The header fields that follow the figures and the other lines, worked out after them on
    // every save (an invoice's pagado and state from its payments and total). Empty: none.
    std::function<Row(const Document&)> settled = {};
    // The guard of a save of a stored document, its first step, inside the save's write
    // transaction: given the header as stored now and the copy to be saved (its header as
    // read in Document::read), what has happened to the stored document meanwhile that
    // forbids the save (an estimate accepted, a note invoiced, an order received at another
    // workstation), or an empty text when the save may go on. None: every save goes on.
    std::function<QString(WriteTxn&, const Row& stored, const Document& copy)> guard = {};

    const LineKind* line(const QString& name) const;
};

} // namespace velmor
