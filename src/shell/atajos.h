#pragma once

#include <QString>

namespace velmor {

// The small tools that the main window and the menu "Otros" start. Each hands a fixed or
// stored address to the platform and returns at once; nothing typed reaches a shell.

// calculadora: the system calculator, started without waiting for it.
void calculadora();
// navegador: the web browser on the installation's start page.
void navegador();
// A stored web address in the browser, "http://" in front when it has no scheme.
void openWeb(const QString& address);
// "mailto:" and the trimmed address with the system's open action (nothing when empty).
void openMail(const QString& address);

} // namespace velmor
