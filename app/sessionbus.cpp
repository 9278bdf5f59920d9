/*
 * Construction starts a thread that asks for the session bus; destruction joins that thread.
 */
#include "app/sessionbus.h"

#include <QDBusConnection>

namespace corvane {

SessionBusInBackground::SessionBusInBackground()
    : thread_([] { static_cast<void>(QDBusConnection::sessionBus()); }) {}

SessionBusInBackground::~SessionBusInBackground() {
    thread_.join();
}

}  // namespace corvane
