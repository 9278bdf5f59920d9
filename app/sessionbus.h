#pragma once
// Connects to the session bus on a thread of its own while the window is being built.
//
// Qt connects to the session bus for screen readers the first time a control asks whether
// one is listening, which the first label of the window does, and that call waits until
// the connection is made or has failed: a round trip to the bus on a desktop, and several
// milliseconds where no bus runs and the D-Bus library first tries to start one. Asked
// for here, right after the application is made, the connection is ready (or known to be
// missing) by the time the window asks, and the window is built meanwhile. It is the
// same connection either way, so what a screen reader finds does not change.

#include <thread>

namespace corvane {

class SessionBusInBackground {
public:
    SessionBusInBackground();
    ~SessionBusInBackground();  // waits for the connection's attempt to end
    SessionBusInBackground(const SessionBusInBackground&) = delete;
    SessionBusInBackground& operator=(const SessionBusInBackground&) = delete;

private:
    std::thread thread_;
};

}  // namespace corvane
