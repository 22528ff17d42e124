/*
 * Keeps one table for the whole process, from a screen's name to its opener and the modes it
 * answers to. add() fills it, and a second add() under the same name replaces the first. call()
 * does the opening: it checks name and mode, then runs the opener under guard(); open() is a
 * call() in Mode::Normal.
 */
#include "ui/screenregistry.h"

#include "ui/guard.h"

#include <QHash>

namespace velmor::Screens {

namespace {
struct Entry {
    Opener opener;
    Modes modes;
};
// Built at its first use, so that it exists whenever add() runs, also from a static initialiser
// elsewhere.
QHash<QString, Entry>& table() {
    static QHash<QString, Entry> t;
    return t;
}
} // namespace

Modes allModes() {
    return {Mode::Normal,       Mode::Picker,          Mode::PickerWithoutNew,
            Mode::CreateOnMiss, Mode::Consult,         Mode::ShowOne,
            Mode::PickVehicle,  Mode::ShowOneToChange, Mode::FirstRunStep};
}

Modes masterModes() {
    return {Mode::Normal, Mode::Picker, Mode::PickerWithoutNew, Mode::CreateOnMiss, Mode::Consult};
}

void add(const QString& name, Opener opener, Modes modes) {
    table().insert(name, {std::move(opener), std::move(modes)});
}

void add(const QString& name, std::function<void(QWidget*)> opener) {
    // Fits an opener that takes no Call to the common signature; its code is always 0.
    add(name, Opener([opener = std::move(opener)](QWidget* parent, const Call&) {
            opener(parent);
            return qint64(0);
        }),
        {Mode::Normal});
}

bool has(const QString& name) { return table().contains(name); }

QStringList names() {
    QStringList n = table().keys();
    n.sort();
    return n;
}

Opener opener(const QString& name) { return table().value(name).opener; }

Modes modes(const QString& name) { return table().value(name).modes; }

void remove(const QString& name) { table().remove(name); }

qint64 call(const QString& name, QWidget* parent, const Call& c) {
    auto it = table().constFind(name);
    if (it == table().constEnd() || !it->modes.contains(c.mode)) return 0;
    const Opener op = it->opener; // a copy: the opener may register further screens
    // A screen that cannot be had (its lists cannot be read) is told, not thrown on.
    qint64 result = 0;
    // An opener that throws never reaches the assignment, so the result stays 0, as when nothing
    // was chosen.
    guard(parent, [&] { result = op(parent, c); });
    return result;
}

bool open(const QString& name, QWidget* parent) {
    if (!modes(name).contains(Mode::Normal)) return false;
    // The code is dropped: true tells that the screen has the mode, not how its opener ended.
    call(name, parent, {});
    return true;
}

} // namespace velmor::Screens
