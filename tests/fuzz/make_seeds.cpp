// Writes seed files into a fuzz target's corpus folder, made here rather than kept in the
// repository (too big, or easier read as the code that makes them):
//   make_seeds tables FOLDER    descriptions of files around the sizes that matter to the
//                               two regions (see fuzz_tables.cpp)
//   make_seeds namelist FOLDER  lists that run past the 16384-byte limit
// The bytes come from a fixed linear congruential stream, so every run writes the same seeds.

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "data/namelist.h"
#include "data/tables.h"

namespace {

using Bytes = std::vector<char>;

bool WriteSeed(const std::string& folder, const std::string& name, const Bytes& bytes) {
    const std::string path = folder + "/" + name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

bool TableSeeds(const std::string& folder) {
    using namespace corvane;
    const std::size_t squadEnd = kSquadTableOffset + kSquadTableSize;
    const std::size_t sizes[] = {kSquadTableOffset,
                                 squadEnd - 1,
                                 squadEnd,
                                 kScenarioTableOffset,
                                 kMinimumFileSize - 1,
                                 kMinimumFileSize,
                                 kMinimumFileSize + 1,
                                 100000};
    std::uint32_t state = 0x2545F491u;
    for (const std::size_t size : sizes) {
        // The file's size in three bytes, then a pattern to lay over the file.
        Bytes bytes = {static_cast<char>(size & 0xFF), static_cast<char>((size >> 8) & 0xFF),
                       static_cast<char>((size >> 16) & 0xFF)};
        for (int n = 0; n < 61; ++n) {
            state = state * 1664525u + 1013904223u;
            bytes.push_back(static_cast<char>(state >> 24));
        }
        if (!WriteSeed(folder, "seed-" + std::to_string(size), bytes)) {
            return false;
        }
    }
    return true;
}

bool NameListSeeds(const std::string& folder) {
    // Short names up to past the limit, so the last ones straddle or follow byte 16384.
    Bytes names;
    for (int n = 0; names.size() < corvane::kNameListByteLimit + 600; ++n) {
        const std::string name = "Name " + std::to_string(n);
        names.insert(names.end(), name.begin(), name.end());
        names.push_back('\0');
    }
    // One long name that the limit cuts in two.
    Bytes cut(corvane::kNameListByteLimit - 8, 'x');
    cut.push_back('\0');
    cut.insert(cut.end(), 40, 'y');
    cut.push_back('\0');
    return WriteSeed(folder, "seed-many-names", names) && WriteSeed(folder, "seed-cut-name", cut);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string kind = argc == 3 ? argv[1] : "";
    if (kind == "tables") {
        return TableSeeds(argv[2]) ? 0 : 1;
    }
    if (kind == "namelist") {
        return NameListSeeds(argv[2]) ? 0 : 1;
    }
    std::fprintf(stderr, "usage: %s tables|namelist FOLDER\n", argv[0]);
    return 2;
}
