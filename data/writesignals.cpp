#include "data/writesignals.h"

#include <signal.h>

namespace corvane {

void IgnoreWriteSignals() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    // sigaction fails only for a signal that cannot be caught or ignored; these two can.
    ::sigaction(SIGXFSZ, &ignore, nullptr);
    ::sigaction(SIGPIPE, &ignore, nullptr);
}

}  // namespace corvane
