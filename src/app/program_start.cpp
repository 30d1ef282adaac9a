#include "app/program_start.h"

#include <QApplication>
#include <QStyle>
#ifndef QT_NO_SESSIONMANAGER
#include <QSessionManager>
#endif

#include <cstdlib>

#include "ui/platform/qt_translation.h"
#include "ui/platform/start_style.h"

namespace ign::ui {
namespace {

// The window while it exists, for the way out that leaves no event loop: Qt
// calls exit() when the connection to the X server breaks.
MainWindow* windowAtExit = nullptr;

void endAtExit()
{
    if (windowAtExit)
        windowAtExit->endWithoutQuestions();
}

void endQuietlyOnEveryWay(MainWindow& window, WaysOut& waysOut)
{
    QObject::connect(&waysOut, &WaysOut::endRequested, &window, &MainWindow::endWithoutQuestions);
#ifndef QT_NO_SESSIONMANAGER
    // Logout or shutdown: the session may end right after, so nothing is asked.
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, &window,
                     [&window](QSessionManager&) { window.endWithoutQuestions(); });
#endif
    static const bool registered = std::atexit(endAtExit) == 0;
    if (registered)
        windowAtExit = &window;
    QObject::connect(&window, &QObject::destroyed, [] { windowAtExit = nullptr; });
}

}  // namespace

RunningProgram startProgram(MainWindowOptions options)
{
    // Names the user's data folder, used when the program's own folder is read-only.
    QApplication::setApplicationName(QStringLiteral("igncalc"));
    if (QStyle* style = makeStartStyle())
        QApplication::setStyle(style);
    RunningProgram program;
    program.translation = installQtTranslation();
    program.waysOut = std::make_unique<WaysOut>();
    program.window = std::make_unique<MainWindow>(options);
    // Ending the program closes every window at once.
    QObject::connect(program.window.get(), &MainWindow::programEnded, qApp, &QApplication::quit,
                     Qt::QueuedConnection);
    program.window->show();
    // Without a window manager, and on some desktops, a new window does not
    // take the keyboard by itself and the shortcuts would do nothing until a
    // click.
    program.window->activateWindow();
    endQuietlyOnEveryWay(*program.window, *program.waysOut);
    program.waysOut->watchWindow(*program.window);
    return program;
}

}  // namespace ign::ui
