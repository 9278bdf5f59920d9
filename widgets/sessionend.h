#pragma once
// The end of the desktop's session (logging out, shutting down) as a window answers it:
// the session manager asks each program whether the session may end, and a program with
// unsaved work may ask its user first, when the manager lets it, and refuse the end. The
// manager stands behind a small interface, so tests can play its part.

#include <QObject>
#include <functional>

namespace corvane {

class SessionEnd {
public:
    virtual ~SessionEnd() = default;
    // Whether the user may be asked now. The session manager may make the program wait
    // for its turn to ask, as programs ask one at a time.
    virtual bool allowsInteraction() = 0;
    // Refuses the end of the session; it counts only after interaction was allowed.
    virtual void cancel() = 0;

protected:
    SessionEnd() = default;
    SessionEnd(const SessionEnd&) = default;
    SessionEnd& operator=(const SessionEnd&) = default;
};

// Calls handler, while receiver lives, each time the session manager asks whether the
// session may end (QGuiApplication::commitDataRequest), with the manager's request.
void onSessionEnding(QObject* receiver, std::function<void(SessionEnd&)> handler);

}  // namespace corvane
