#pragma once
// The clock that times typed keys for a list's typed search: milliseconds on a clock that
// never goes back; only differences are used. Tests replace it to type at chosen times.

#include <QtGlobal>
#include <chrono>
#include <functional>

namespace corvane {

using KeyClock = std::function<qint64()>;

inline qint64 SteadyMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace corvane
