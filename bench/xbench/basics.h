// The clock and the failure every part of xbench shares.
#pragma once

#include <ctime>
#include <stdexcept>
#include <string>

namespace xbench {

// Milliseconds on the monotonic clock.
inline double NowMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Ends the measurement: main prints the message and exits 1.
[[noreturn]] inline void Fail(const std::string& message) {
    throw std::runtime_error(message);
}

}  // namespace xbench
