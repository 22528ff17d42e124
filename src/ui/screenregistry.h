#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace velmor::Screens {

// Screens are opened by name, with a mode; a screen opened to choose or create a record gives
// back its code (0 = nothing). This is the one way a screen reaches a screen of another
// subsystem, and the way record links open their pickers, so that tests can put doubles here.
enum class Mode {
    Normal,           // maintenance
    Picker,           // choose a record (or save a new one); its code comes back
    PickerWithoutNew, // as Picker, with "Nuevo" withheld
    CreateOnMiss,     // a new record carrying Call::key; the saved code comes back
    Consult,          // search, view and print only
    ShowOne,          // the read-only card of the record Call::code
    PickVehicle,      // a vehicle chosen through its owner (the customer screen)
    ShowOneToChange,  // the document Call::code alone, still to be changed, invoiced or
                      // deleted (from a list of pending documents); closes after Cancelar
                      // or Eliminar
    FirstRunStep      // a step of the first configuration of a new installation
};
using Modes = QList<Mode>;
// Every mode: what a stand-in of a test answers to.
Modes allModes();
// The modes of a master form opened through runMaster (ui/mastercall.h).
Modes masterModes();

struct Call {
    Call(Mode m = Mode::Normal, QString k = {}, qint64 c = 0)
        : mode(m), key(std::move(k)), code(c) {}
    Mode mode;
    QString key; // CreateOnMiss: the key typed in the caller
    qint64 code; // ShowOne: the record to show
};

// Builds the screen as a modal screen without a title bar inside `parent`, runs it until it
// closes and gives back the code it chose or created (0 = nothing, or a mode it has not).
using Opener = std::function<qint64(QWidget* parent, const Call& call)>;

// The screen opens in each of `modes`, each the way that mode asks; a call in another mode
// opens nothing.
void add(const QString& name, Opener opener, Modes modes = allModes());
// A screen that is only ever opened for maintenance (Mode::Normal).
void add(const QString& name, std::function<void(QWidget* parent)> opener);
bool has(const QString& name);
// Every registered name, in alphabetical order.
QStringList names();
// The opener registered under the name (empty when none): tests keep it to put it back.
Opener opener(const QString& name);
// The modes the screen of that name opens in (empty when none is registered).
Modes modes(const QString& name);
// Removes the name: opening it then opens nothing.
void remove(const QString& name);

// Opens the named screen for maintenance; a name not registered, or a screen that does not
// open for maintenance, opens nothing and gives false.
bool open(const QString& name, QWidget* parent);
// Opens the named screen in a mode and gives back its code; 0 for a name not registered or a
// mode it does not open in.
qint64 call(const QString& name, QWidget* parent, const Call& call);

// Called once at start-up (and by tests): every subsystem registers its screens.
void registerAll();

} // namespace velmor::Screens
