#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace velmor::Screens {

// Screens are opened by name. A screen registers an opener that builds it as a modal screen
// without a title bar inside `parent` and runs it until it closes.
using Opener = std::function<void(QWidget* parent)>;

void add(const QString& name, Opener opener);
bool has(const QString& name);
// Opens the named screen; a name not registered opens nothing and gives false.
bool open(const QString& name, QWidget* parent);

// Called once at start-up (and by tests): every subsystem registers its screens.
void registerAll();

} // namespace velmor::Screens
