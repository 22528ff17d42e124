#include "core/document/documentkind.h"

namespace velmor {

const LineKind* DocumentKind::line(const QString& n) const {
    for (const LineKind& l : lines)
        if (l.name == n) return &l;
    return nullptr;
}

} // namespace velmor
