#include "core/document/documentkind.h"

namespace velmor {

QStringList LineKind::summedColumns() const {
    switch (amount) {
    case Amount::Part: return {"precio", "cantidad", "descuento", "cost"};
    case Amount::Labour: return {"precio", "horas", "minutos"};
    case Amount::None: break;
    }
    return summed;
}

QStringList LineKind::amountColumns() const {
    switch (amount) {
    case Amount::Part: return {"pretotal", "coste"};
    case Amount::Labour: return {"total"};
    case Amount::None: break;
    }
    return {};
}

const LineKind* DocumentKind::line(const QString& n) const {
    for (const LineKind& l : lines)
        if (l.name == n) return &l;
    return nullptr;
}

} // namespace velmor
