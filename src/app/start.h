#pragma once

class QApplication;

namespace velmor {

// The program's run: its environment, the store of the install folder (the current folder),
// the application frame, the login and the event loop until the session ends; gives back the
// exit code. main() makes the application and hands it over.
int runProgram(QApplication& app);

} // namespace velmor
