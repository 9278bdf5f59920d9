#pragma once
// The signals a write can raise. A write past the file-size limit (ulimit -f) raises
// SIGXFSZ and a write to a pipe that nobody reads (stderr, say) raises SIGPIPE; either
// ends the process by default, losing every unsaved edit. Ignored, the write fails
// instead (EFBIG, EPIPE) and the failure is reported like any other.

#include <cstdint>
#include <optional>

namespace corvane {

// Sets SIGXFSZ and SIGPIPE to be ignored for the whole process. Called first thing in
// main, before any file is written or any message printed.
void IgnoreWriteSignals();

// The size up to which this process may write into a file (the file-size limit, ulimit -f),
// or none when no limit is set. A write that crosses it stores only the bytes below it.
std::optional<std::uint64_t> FileSizeLimit();

}  // namespace corvane
