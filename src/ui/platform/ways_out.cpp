#include "ui/platform/ways_out.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <QWidget>

#include <cstdint>
#include <cstring>
#include <iterator>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace ign::ui {

// The native window watched, kept out of the header with the system's types.
class WaysOut::Watch final : public QAbstractNativeEventFilter {
public:
    explicit Watch(WaysOut& owner) : owner_(owner) { }

    WId window = 0;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (window == 0 || eventType != "xcb_generic_event_t")
            return false;
        // The protocol's DestroyNotify: response type 17 (the top bit marks
        // a sent event), the window destroyed at byte 8.
        const auto* bytes = static_cast<const unsigned char*>(message);
        constexpr unsigned kDestroyNotify = 17;
        if ((bytes[0] & 0x7F) != kDestroyNotify)
            return false;
        std::uint32_t destroyed = 0;
        std::memcpy(&destroyed, bytes + 8, sizeof destroyed);
        if (destroyed == window) {
            window = 0;
            emit owner_.endRequested();
        }
        return false;
    }

private:
    WaysOut& owner_;
};

namespace {

#ifdef Q_OS_UNIX
constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};
struct sigaction previousActions[std::size(kSignals)];
int signalWriteEnd = -1;
int signalReadEnd = -1;
QSocketNotifier* signalNotifier = nullptr;

// Only what is async-signal-safe: one byte into the socket, which the event
// loop reads.
extern "C" void onEndSignal(int signal)
{
    const int saved = errno;
    const char byte = static_cast<char>(signal);
    [[maybe_unused]] const auto written = ::write(signalWriteEnd, &byte, 1);
    errno = saved;
}

void listenForSignals()
{
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0)
        return;
    for (const int end : ends)
        ::fcntl(end, F_SETFD, FD_CLOEXEC);
    // A burst of signals must not block the handler.
    ::fcntl(ends[1], F_SETFL, O_NONBLOCK);
    signalReadEnd = ends[0];
    signalWriteEnd = ends[1];
    struct sigaction action{};
    action.sa_handler = onEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(kSignals); ++i)
        ::sigaction(kSignals[i], &action, &previousActions[i]);
}

// A signal caught before now waits in the socket and is reported at once.
void reportSignals(WaysOut& owner)
{
    if (signalReadEnd < 0 || signalNotifier)
        return;
    signalNotifier = new QSocketNotifier(signalReadEnd, QSocketNotifier::Read, &owner);
    QObject::connect(signalNotifier, &QSocketNotifier::activated, &owner, [&owner] {
        char byte = 0;
        if (::read(signalReadEnd, &byte, 1) == 1)
            emit owner.endRequested();
    });
}

void stopListening()
{
    if (signalReadEnd < 0)
        return;
    for (std::size_t i = 0; i < std::size(kSignals); ++i)
        ::sigaction(kSignals[i], &previousActions[i], nullptr);
    delete signalNotifier;
    signalNotifier = nullptr;
    ::close(signalReadEnd);
    ::close(signalWriteEnd);
    signalReadEnd = signalWriteEnd = -1;
}
#else
void listenForSignals() { }
void reportSignals(WaysOut&) { }
void stopListening() { }
#endif

}  // namespace

WaysOut::WaysOut(QObject* parent) : QObject(parent), watch_(new Watch(*this))
{
    QCoreApplication::instance()->installNativeEventFilter(watch_);
    listenForSignals();
}

WaysOut::~WaysOut()
{
    stopListening();
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(watch_);
    delete watch_;
}

void WaysOut::watchWindow(const QWidget& window)
{
    watch_->window = window.winId();
    reportSignals(*this);
}

}  // namespace ign::ui
