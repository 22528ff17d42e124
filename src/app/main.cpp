/*
 * Keeps the QApplication alive around runProgram, whose result becomes the exit code.
 */
#include "app/start.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    return velmor::runProgram(app);
}
