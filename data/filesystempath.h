#pragma once
// The program's paths at the system's library calls. Inside the program a path is a string
// of bytes: UTF-8 on Windows (the system takes UTF-16 there, and a narrow string would be
// read in the ANSI code page, losing letters), the file system's own bytes elsewhere.

#include <cstdio>
#include <filesystem>
#include <string>

namespace corvane {

std::filesystem::path FileSystemPath(const std::string& path);
std::string PathText(const std::filesystem::path& path);

// std::fopen for such a path; nullptr with errno set when it fails.
std::FILE* OpenStdioFile(const std::string& path, const char* mode);

}  // namespace corvane
