// Windows has neither SIGPIPE nor SIGXFSZ nor a per-process file-size limit: a write to a
// closed pipe fails with an error code, which is reported like any other. Nothing to set.

#include "data/writesignals.h"

namespace corvane {

void IgnoreWriteSignals() {}

std::optional<std::uint64_t> FileSizeLimit() {
    return std::nullopt;
}

}  // namespace corvane
