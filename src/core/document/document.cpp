/*
 * Picks the unstruck lines of one kind; an unknown kind gives an empty list.
 */
#include "core/document/document.h"

namespace velmor {

QVector<Line> Document::active(const QString& lineKind) const {
    QVector<Line> out;
    for (const Line& l : lines.value(lineKind))
        if (l.active) out << l;
    return out;
}

} // namespace velmor
