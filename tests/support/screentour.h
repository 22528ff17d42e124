#pragma once

#include "ui/screenregistry.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QComboBox;
class QDialog;
class QWidget;

namespace velmor::test {

// Opens every screen of the registry in each mode it opens in, one after the other, as its
// callers open it (the main window, a picker button, a list, the first configuration), and
// runs `visit` on it once it is up, from inside its own event loop; the screen is closed
// afterwards, by force when it refuses. Gives "name (mode n)" of each call that showed no
// screen, and fails the test on each. The screens stand over `parent`
// (the main window) when one is given.
using Visit = std::function<void(const QString& name, Screens::Mode mode, QDialog* screen)>;
QStringList forEachScreen(const Visit& visit, QWidget* parent = nullptr);
// The same for one screen in one mode; false when the call showed no screen.
bool onScreen(const QString& name, Screens::Mode mode, const std::function<void(QDialog*)>& visit,
              QWidget* parent = nullptr);

// The states a screen goes through from its own buttons, in order, each with the name of its
// command ("Buscar", "Nuevo", "Cancelar"...): for the master forms, the documents, the simple
// lists and the settings screens; none for other screens.
QList<std::pair<const char*, std::function<void()>>> screenStates(QDialog* screen);

// Opens the drop-down's list and tells whether it stands over or under its box, its left edge
// at the box's.
bool opensAtItsBox(QComboBox* box);

// "frmtipusu (mode 1)": how a failure names the screen and its mode.
QString screenAndMode(const QString& name, Screens::Mode mode);

// Whether the widget lies whole inside each of its parents up to `screen`, so that none of it
// is cut off.
bool wholeIn(const QWidget* w, const QWidget* screen);

} // namespace velmor::test
