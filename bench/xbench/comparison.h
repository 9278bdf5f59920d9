// The whole comparison: the editor beside the stock window, its floor programs and a peer
// in paired interleaved runs, printed as tables.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "session.h"
#include "xserver.h"

namespace xbench {

struct Settings {
    std::string editor;
    std::string label;
    std::string listgrid;
    std::string stock;  // empty: none
    bool floors = true;
    std::string dataDir;
    std::string peer;  // empty: none
    std::string log = "/dev/null";
    int pairs = 15;
    int reps = 8;
    Timing timing;
};

// One start-up of the program until its window settled.
StartUp StartOnce(XServer& x, const Launch& launch, const Timing& timing);

// Start-up, then every interaction; the median of each interaction's repetitions.
std::vector<std::optional<double>> DriveOnce(XServer& x, const Launch& launch, const Timing& timing,
                                             int reps);

// Runs the comparison the settings describe and prints its tables; the exit status.
int RunAll(const Settings& settings);

}  // namespace xbench
