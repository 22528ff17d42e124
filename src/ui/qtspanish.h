#pragma once

class QCoreApplication;

namespace velmor {

// Qt's own texts (file and folder choosers, print preview, the right-click menu of a box) in
// Spanish, from the translations of the system's Qt.
class QtSpanish {
public:
    // Installs the translation into the application; false when it could not be loaded.
    static bool install(QCoreApplication& app);
};

} // namespace velmor
