#include "catalogue/labourviews.h"

#include "core/store.h"

#include <QSqlQuery>

namespace velmor::LabourViews {

QStringList tipomo() {
    QStringList out;
    try {
        QSqlQuery q = run(Store::current().libres(), "SELECT * FROM tipomo ORDER BY rowid");
        while (q.next())
            out << q.value(0).toString();
    } catch (const StoreError&) {
        // No list: the type cannot be chosen, and "Guardar" asks for it.
    }
    return out;
}

int minutesRule(int minutes) { return minutes <= 0 || minutes >= 60 ? 0 : minutes; }

} // namespace velmor::LabourViews
