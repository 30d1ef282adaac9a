// The ways a running program is ended from outside its window: the system's
// termination signals (logout, shutdown, kill, Ctrl+C in a terminal) and the
// native window destroyed under it. Each is reported once, in the event loop,
// where the inputs can be written safely. Where a way does not exist (no
// signals on Windows, which ends a session through the session manager) it
// is simply never reported.
#pragma once

#include <QObject>

class QWidget;

namespace ign::ui {

class WaysOut final : public QObject {
    Q_OBJECT

public:
    // Catches SIGTERM, SIGHUP and SIGINT until destroyed; one object at a
    // time. Made before the window, so that a signal during its start-up
    // (a message box may wait there) is kept for watchWindow to report.
    explicit WaysOut(QObject* parent = nullptr);
    ~WaysOut() override;
    WaysOut(const WaysOut&) = delete;
    WaysOut& operator=(const WaysOut&) = delete;

    // Reports `window`'s native window destroyed by someone else (X11: a
    // DestroyNotify, which Qt itself ignores, leaving a program without a
    // window), and from now on the signals.
    void watchWindow(const QWidget& window);

signals:
    void endRequested();

private:
    class Watch;
    Watch* watch_ = nullptr;
};

}  // namespace ign::ui
