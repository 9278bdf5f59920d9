// makesample [--force] FOLDER: writes the sample ATTACK.OUT and name lists into FOLDER.

#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>

#include "samplegen.h"

namespace {

// Reads the arguments, refuses to replace earlier output unless forced, and hands the folder to
// WriteSampleFolder. Nothing is written before the argument checks and the look for existing files
// have passed. The exit status tells the outcomes apart: 0 for success or help, 1 for files in the
// way or a failed write, 2 for a wrong command line.
constexpr std::string_view kUsage =
    "Usage: makesample [--force] FOLDER\n"
    "Writes made-up sample data into FOLDER (made when missing): ATTACK.OUT and\n"
    "lists/music.lst, lists/entd.lst and lists/maps.lst. A file of these already there\n"
    "is left alone and nothing is written, unless --force is given.\n"
    "\n"
    "  --force    replace the files already there\n"
    "  --help     show this help\n";

// The first of the files the sample would replace, or empty text.
std::string ExistingFile(const std::filesystem::path& folder) {
    // These names must match what WriteSampleFolder writes, or a file could be replaced without
    // --force.
    for (const char* name : {"ATTACK.OUT", "lists/music.lst", "lists/entd.lst", "lists/maps.lst"}) {
        std::error_code error;
        const std::filesystem::path path = folder / name;
        // symlink_status does not follow links, so a dangling link counts as there. A path that
        // cannot be examined gives another type than not_found and counts too.
        if (std::filesystem::symlink_status(path, error).type() !=
            std::filesystem::file_type::not_found) {
            return path.string();
        }
    }
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    bool force = false;
    bool optionsEnd = false;
    std::string folder;
    int folders = 0;
    for (int k = 1; k < argc; ++k) {
        const std::string_view arg = argv[k];
        if (!optionsEnd && (arg == "--help" || arg == "-h")) {
            std::cout << kUsage;
            return 0;
        }
        if (!optionsEnd && arg == "--force") {
            force = true;
        } else if (!optionsEnd && arg == "--") {
            // From here on even --force is taken as a folder name.
            optionsEnd = true;
        } else if (!optionsEnd && arg.starts_with("-") && arg != "-") {
            std::cerr << "makesample: unknown option " << arg << "\n" << kUsage;
            return 2;
        } else {
            folder = arg;
            ++folders;
        }
    }
    if (folders != 1) {
        std::cerr << kUsage;
        return 2;
    }
    if (const std::string existing = ExistingFile(folder); !force && !existing.empty()) {
        std::cerr << "makesample: " << existing
                  << " is there already; nothing written (--force replaces it)\n";
        return 1;
    }
    try {
        corvane::sample::WriteSampleFolder(folder);
    } catch (const std::exception& error) {
        std::cerr << "makesample: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
