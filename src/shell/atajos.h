#pragma once

#include <QString>

class QWidget;

namespace velmor {

// The small tools that the main window and the menu "Otros" start. Each hands a fixed or
// stored address to the platform and returns at once; nothing typed reaches a shell. When the
// program cannot be started, a message over `parent` says so.

// calculadora: the system calculator, started without waiting for it.
void calculadora(QWidget* parent);
// navegador: the web browser on the installation's start page.
void navegador(QWidget* parent);
// A stored web address in the browser, "http://" in front when it has no scheme.
void openWeb(QWidget* parent, const QString& address);
// "mailto:" and the trimmed address with the system's open action (nothing when empty).
void openMail(QWidget* parent, const QString& address);

} // namespace velmor
