#pragma once
// File helpers shared by the data tests: whole-file reads and writes, the ways a path can be
// prepared to fail, and a count of this process's open descriptors to catch leaks.

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "faultyfileio.h"
#include "filebytes.h"

namespace corvane::testfiles {

using Bytes = std::vector<std::uint8_t>;

inline Bytes ReadFile(const std::string& path) {
    return filebytes::ReadFileBytes(path);
}

inline void WriteFile(const std::string& path, const Bytes& bytes) {
    filebytes::WriteFileBytes(path, bytes);
}

// What lies at the path a test hands to the file layer.
enum class PathSetup {
    File,           // a regular file with the given bytes
    ReadOnlyFile,   // the same with no write permission bit (mode 0444)
    MissingFile,    // nothing, in an existing folder
    MissingFolder,  // nothing, in a folder that does not exist
    FileOnPath,     // a regular file where the path needs a folder
    Folder,         // a folder with the file's name
    OverlongName,   // a path with a folder name longer than the system allows
    // What is not a regular file; reading any of them never ends or gives nothing useful.
    Fifo,          // a named pipe
    Socket,        // a Unix domain socket
    ZeroLink,      // a symbolic link to /dev/zero
    RandomLink,    // a symbolic link to /dev/urandom
    FullLink,      // a symbolic link to /dev/full
    TerminalLink,  // a symbolic link to /dev/ptmx: opening it makes a new terminal
};

// Whether the setup puts something at the path that is not a regular file (folders apart).
inline bool IsSpecialFile(PathSetup setup) {
    return setup >= PathSetup::Fifo;
}

// Makes a named Unix domain socket at path; throws when it cannot.
inline void MakeSocket(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) {
        throw std::runtime_error("socket path too long: " + path);
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0) {
        throw std::runtime_error(std::string("socket: ") + std::strerror(errno));
    }
    const int bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    const int error = errno;
    ::close(fd);
    if (bound != 0) {
        throw std::runtime_error(std::string("bind: ") + std::strerror(error));
    }
}

// Puts a special file of the kind setup names at path.
inline void MakeSpecialFile(const std::string& path, PathSetup setup) {
    namespace fs = std::filesystem;
    switch (setup) {
        case PathSetup::Fifo:
            if (::mkfifo(path.c_str(), 0644) != 0) {
                throw std::runtime_error(std::string("mkfifo: ") + std::strerror(errno));
            }
            return;
        case PathSetup::Socket:
            MakeSocket(path);
            return;
        case PathSetup::ZeroLink:
            fs::create_symlink("/dev/zero", path);
            return;
        case PathSetup::RandomLink:
            fs::create_symlink("/dev/urandom", path);
            return;
        case PathSetup::FullLink:
            fs::create_symlink("/dev/full", path);
            return;
        case PathSetup::TerminalLink:
            fs::create_symlink("/dev/ptmx", path);
            return;
        default:
            throw std::logic_error("not a special file setup");
    }
}

// Ends the process with SIGALRM when the guarded code takes longer than seconds, so a call
// that blocks on a pipe or a device fails the test instead of hanging it.
class HangGuard {
public:
    explicit HangGuard(unsigned seconds = 60) { ::alarm(seconds); }
    ~HangGuard() { ::alarm(0); }
    HangGuard(const HangGuard&) = delete;
    HangGuard& operator=(const HangGuard&) = delete;
};

// Prepares folder/name (or a path ending in name) as setup says and returns the path.
inline std::string PreparePath(const std::string& folder, const std::string& name, PathSetup setup,
                               const Bytes& bytes) {
    namespace fs = std::filesystem;
    const fs::path base(folder);
    switch (setup) {
        case PathSetup::File:
        case PathSetup::ReadOnlyFile: {
            const std::string path = (base / name).string();
            WriteFile(path, bytes);
            if (setup == PathSetup::ReadOnlyFile) {
                fs::permissions(
                    path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
            }
            return path;
        }
        case PathSetup::MissingFile:
            return (base / name).string();
        case PathSetup::MissingFolder:
            return (base / "nowhere" / name).string();
        case PathSetup::FileOnPath:
            WriteFile((base / "plain").string(), bytes);
            return (base / "plain" / name).string();
        case PathSetup::OverlongName:
            return (base / std::string(300, 'n') / name).string();
        case PathSetup::Folder:
            fs::create_directory(base / name);
            return (base / name).string();
        case PathSetup::Fifo:
        case PathSetup::Socket:
        case PathSetup::ZeroLink:
        case PathSetup::RandomLink:
        case PathSetup::FullLink:
        case PathSetup::TerminalLink:
            MakeSpecialFile((base / name).string(), setup);
            return (base / name).string();
    }
    throw std::logic_error("unknown path setup");
}

// The one step a test makes the file layer fail, if any.
struct Injection {
    enum class How { None, Fail, Short };
    How how = How::None;
    FileStep step = FileStep::Open;
    std::size_t occurrence = 0;
    IoStatus status;
    FaultyFileIo::ShortLength length;

    static Injection Fail(FileStep step, std::size_t occurrence, IoStatus status) {
        return {How::Fail, step, occurrence, status, {}};
    }
    static Injection Short(FileStep step, std::size_t occurrence,
                           FaultyFileIo::ShortLength length) {
        return {How::Short, step, occurrence, {}, std::move(length)};
    }
    void ArmOn(FaultyFileIo& io) const {
        if (how == How::Fail) {
            io.Arm(step, occurrence, status);
        } else if (how == How::Short) {
            io.ArmShort(step, occurrence, length);
        }
    }
};

// How many descriptors this process has open.
inline std::size_t OpenDescriptorCount() {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator("/proc/self/fd")) {
        ++count;
    }
    return count;
}

}  // namespace corvane::testfiles
