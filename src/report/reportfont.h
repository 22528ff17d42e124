#pragma once

#include <QString>

namespace velmor {

// The one font family the layouts name. The program carries its files in the folder "fuentes"
// of its install folder (copied there at install time) and registers them at start, so that a
// page breaks in the same place on every workstation whatever fonts the machine has.
class ReportFont {
public:
    static QString family(); // "DejaVu Sans"

    // Registers every font file of "fuentes" in the program's folder (or, failing that, in the
    // current folder) with the application. False when no file of the family could be added.
    static bool registerCarried();
};

} // namespace velmor
