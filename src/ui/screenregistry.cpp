#include "ui/screenregistry.h"

#include "ui/guard.h"

#include <QHash>

namespace velmor::Screens {

namespace {
struct Entry {
    Opener opener;
    Picking picking = Picking::Offered;
};
QHash<QString, Entry>& table() {
    static QHash<QString, Entry> t;
    return t;
}
} // namespace

bool picks(Mode mode) {
    return mode == Mode::Picker || mode == Mode::PickerWithoutNew || mode == Mode::CreateOnMiss ||
           mode == Mode::PickVehicle;
}

void add(const QString& name, Opener opener, Picking picking) {
    table().insert(name, {std::move(opener), picking});
}

void add(const QString& name, std::function<void(QWidget*)> opener) {
    add(name, Opener([opener = std::move(opener)](QWidget* parent, const Call&) {
            opener(parent);
            return qint64(0);
        }),
        Picking::Never);
}

bool has(const QString& name) { return table().contains(name); }

QStringList names() {
    QStringList n = table().keys();
    n.sort();
    return n;
}

Opener opener(const QString& name) { return table().value(name).opener; }
Picking picking(const QString& name) { return table().value(name).picking; }

void remove(const QString& name) { table().remove(name); }

qint64 call(const QString& name, QWidget* parent, const Call& c) {
    auto it = table().constFind(name);
    if (it == table().constEnd()) return 0;
    if (picks(c.mode) && it->picking == Picking::Never) return 0;
    const Opener op = it->opener; // a copy: the opener may register further screens
    // A screen that cannot be had (its lists cannot be read) is told, not thrown on.
    qint64 result = 0;
    guard(parent, [&] { result = op(parent, c); });
    return result;
}

bool open(const QString& name, QWidget* parent) {
    if (!has(name)) return false;
    call(name, parent, {});
    return true;
}

} // namespace velmor::Screens
