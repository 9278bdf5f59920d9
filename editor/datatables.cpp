/*
 * Defines the shared tables; the three name lists start at full length, holding empty strings
 * until filled.
 */
#include "editor/datatables.h"

#include "data/namelist.h"

namespace corvane {

SquadTableBytes SquadTable{};
ScenarioTableBytes ScenarioTable{};
std::vector<std::string> MusicNames(kMusicNameCount);
std::vector<std::string> EntdNames(kEntdNameCount);
std::vector<std::string> MapNames(kMapNameCount);
std::string DataPath;

}  // namespace corvane
