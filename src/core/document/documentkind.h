#pragma once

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
    QString name;  // the key in Document::lines ("repuestos")
    QString table; // "repuestosp"
    QString key;   // table-assigned line key ("cod_rep")
    QString link;  // the column holding the document's code ("codpresup")
    QString active = QStringLiteral("borrar"); // 1 = active, 0 = struck
    Amount amount = Amount::None;
    QStringList columns; // the columns the document writes (key, link and flag apart)
    QString orderBy;     // order of the lines when read (default: the key)
};

// The description of one kind of document: its header table, code and number, its stock
// direction and its line kinds. The store reads and writes every kind through it.
struct DocumentKind {
    enum class Stock { None, Out, In };
    QString name;        // "presupuesto"
    QString table;       // header table
    QString code;        // header key, taken by first-save numbering ("cod_presu")
    QStringList columns; // the header columns the document writes (code apart)
    Stock stock = Stock::None;
    QList<LineKind> lines;
    // The header fields computed from the lines at each save (the totals): given the document
    // about to be written, the fields to store. Empty: the header is stored as it comes.
    std::function<Row(const Document&)> totals;

    const LineKind* line(const QString& name) const;
};

} // namespace velmor
