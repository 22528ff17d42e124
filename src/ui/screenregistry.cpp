#include "ui/screenregistry.h"

#include <QHash>

namespace velmor::Screens {

namespace {
QHash<QString, Opener>& table() {
    static QHash<QString, Opener> t;
    return t;
}
} // namespace

void add(const QString& name, Opener opener) { table().insert(name, std::move(opener)); }
bool has(const QString& name) { return table().contains(name); }

bool open(const QString& name, QWidget* parent) {
    auto it = table().constFind(name);
    if (it == table().constEnd()) return false;
    const Opener op = *it; // a copy: the opener may register further screens
    op(parent);
    return true;
}

} // namespace velmor::Screens
