/*
 * Scans the text files under /proc/PID line by line. A file that cannot be opened, for instance
 * because the process is gone, gives -1 or an empty list instead of a failure.
 */
#include "processmemory.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

namespace xbench {

long ReadHwmKb(pid_t pid) {
    const std::string path = "/proc/" + std::to_string(pid) + "/status";
    std::FILE* status = std::fopen(path.c_str(), "r");
    if (status == nullptr) {
        return -1;
    }
    long kb = -1;
    char line[256];
    while (std::fgets(line, sizeof line, status) != nullptr) {
        if (std::strncmp(line, "VmHWM:", 6) == 0) {
            // strtol skips the blanks before the number and stops at the unit after it.
            kb = std::strtol(line + 6, nullptr, 10);
            break;
        }
    }
    std::fclose(status);
    return kb;
}

std::vector<std::pair<long, std::string>> ResidentByMapping(pid_t pid) {
    const std::string path = "/proc/" + std::to_string(pid) + "/smaps";
    std::FILE* smaps = std::fopen(path.c_str(), "r");
    std::vector<std::pair<long, std::string>> sizes;
    if (smaps == nullptr) {
        return sizes;
    }
    std::string name;
    char line[1024];
    while (std::fgets(line, sizeof line, smaps) != nullptr) {
        // The Rss line comes after its mapping's address line, so name already holds the mapping
        // it belongs to.
        if (std::strncmp(line, "Rss:", 4) == 0) {
            const long kb = std::strtol(line + 4, nullptr, 10);
            const auto at = std::find_if(sizes.begin(), sizes.end(), [&name](const auto& entry) {
                return entry.second == name;
            });
            if (at == sizes.end()) {
                sizes.emplace_back(kb, name);
            } else {
                // A file is often mapped in several pieces: 100 kB and 40 kB of one library end as
                // a single entry of 140.
                at->first += kb;
            }
        } else if ((line[0] >= '0' && line[0] <= '9') || (line[0] >= 'a' && line[0] <= 'f')) {
            // A mapping's first line: address range, permissions, offset, device, inode, path.
            int fields = 0;
            // Steps over the five fields before the path instead of splitting the line, so a path
            // with spaces stays whole.
            const char* at = line;
            while (*at != '\0' && fields < 5) {
                while (*at != '\0' && *at != ' ') {
                    ++at;
                }
                while (*at == ' ') {
                    ++at;
                }
                ++fields;
            }
            name = at;
            while (!name.empty() && (name.back() == '\n' || name.back() == ' ')) {
                name.pop_back();
            }
            // Mappings without a path share this name and so add up to one entry.
            if (name.empty()) {
                name = "(anonymous)";
            }
        }
    }
    std::fclose(smaps);
    // Pairs compare by size first; equal sizes fall back to the name, in descending order.
    std::sort(sizes.begin(), sizes.end(), std::greater<>());
    return sizes;
}

}  // namespace xbench
