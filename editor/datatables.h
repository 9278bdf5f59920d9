#pragma once
// The process-wide tables: filled at start-up, kept until the program ends.

#include <string>
#include <vector>

#include "data/tables.h"

namespace corvane {

extern SquadTableBytes SquadTable;
extern ScenarioTableBytes ScenarioTable;
extern std::vector<std::string> MusicNames;
extern std::vector<std::string> EntdNames;
extern std::vector<std::string> MapNames;
// The full name of ATTACK.OUT, fixed once at start-up; used by load and save.
extern std::string DataPath;

}  // namespace corvane
