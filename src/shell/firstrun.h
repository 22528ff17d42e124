#pragma once

class QWidget;

namespace velmor {

// The first configuration of a new installation: company data, user accounts, printers and
// the backup folder, one screen after the other with a notice before each; then this
// workstation is recorded as the one that runs the exit maintenance and the installation is
// marked configured.
class FirstRun {
public:
    static void run(QWidget* parent);
};

} // namespace velmor
