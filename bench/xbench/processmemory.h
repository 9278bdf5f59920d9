// What a running process holds in memory, read from /proc.
#pragma once

#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

namespace xbench {

// VmHWM, the peak resident memory, in KiB; -1 when it cannot be read.
long ReadHwmKb(pid_t pid);

// Resident memory of each mapped file (and of the anonymous mappings together) in KiB,
// largest first: where the peak memory of a settled process lies.
std::vector<std::pair<long, std::string>> ResidentByMapping(pid_t pid);

}  // namespace xbench
