#pragma once

#include "core/document/document.h"
#include "ui/linemodel.h"

#include <QList>
#include <optional>

class QWidget;

namespace velmor {

// The line entry of the estimate and sales-order screens: the columns of their parts grid and
// the lines that their pickers and their scan box make (the estimate's rules of entry). The
// screen adds the line to its document; nothing here writes.
class SalesLines {
public:
    // The parts grid, its sale description `saleWidth` wide.
    static QList<LineModel::Column> partColumns(int saleWidth);
    // "Asistente de Repuestos de Inventario": the line of the part picked. None when nothing
    // was picked, and, silently, for a stock-managed part without stock (the picker warned).
    static std::optional<Line> pickPart(QWidget* screen);
    // The line of a scanned product code, after its notice: an unknown code as information,
    // the stock warnings with the exclamation.
    static std::optional<Line> scanned(QWidget* screen, qint64 productCode);
    // "Asistente de Mano de Obra": the line of the job picked.
    static std::optional<Line> pickJob(QWidget* screen);
    // "Asistente de Pintura": the line of the panel job chosen.
    static std::optional<Line> pickPaint(QWidget* screen);
};

} // namespace velmor
