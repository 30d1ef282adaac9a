// Everything the program does from its first line to the shown window, kept
// apart from main() so the start-up benchmark times exactly the same steps.
#pragma once

#include <memory>

#include <QTranslator>

#include "ui/form/main_window.h"
#include "ui/platform/ways_out.h"

namespace ign::ui {

struct RunningProgram {
    std::unique_ptr<QTranslator> translation;
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<WaysOut> waysOut;
};

// Needs the application object; shows the window and returns at once. Every
// way the program is ended writes the inputs: the window's own close asks
// what it must, a termination signal, the session's end, the native window
// destroyed or the X server gone (Qt then calls exit()) write them quietly.
RunningProgram startProgram(MainWindowOptions options = {});

}  // namespace ign::ui
