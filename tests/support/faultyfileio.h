#pragma once
// A FileIo for tests: it forwards every step to another FileIo (the system's files unless
// told otherwise, for instance a MemoryFileIo) and, once armed, makes one chosen step fail.
// It logs every step it is asked for, so a test can run an operation once cleanly to learn
// its steps and then fail each of them in turn.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "data/fileio.h"

namespace corvane {

// One call of FileIo. Size is the size query after opening, Sync the wait for the data to
// reach the device before closing; Create, Rename, Remove and List are the folder steps
// of a backup.
enum class FileStep { Open, Seek, Read, Write, Close, Size, Sync, Create, Rename, Remove, List };
inline constexpr std::size_t kFileStepCount = 11;

// "open", "seek", "read", "write", "close", "size", "sync", "create", "rename", "remove" or
// "list", for test row names and messages.
const char* FileStepName(FileStep step);

struct LoggedStep {
    FileStep step = FileStep::Open;
    std::size_t occurrence = 0;  // steps of the same kind logged before this one
    std::string path;            // the file the step worked on
    bool injected = false;       // the armed fault hit this step
    std::size_t size = 0;        // bytes asked for by a read or a write
};

class FaultyFileIo : public FileIo {
public:
    // How many bytes a short transfer moves, given how many were asked for.
    using ShortLength = std::function<std::size_t(std::size_t asked)>;
    static std::size_t Half(std::size_t asked) { return asked / 2; }
    static std::size_t OneLess(std::size_t asked) { return asked == 0 ? 0 : asked - 1; }

    // next must outlive this object.
    explicit FaultyFileIo(FileIo& next = SystemFileIo()) : next_(next) {}

    // Makes the occurrence-th step of this kind (0 is the first one after this call) report
    // status without doing the step. A failed Open makes no handle; a failed Close still
    // closes the file and then reports status. Clears the log and the step counts.
    void Arm(FileStep step, std::size_t occurrence, IoStatus status);
    // Makes the occurrence-th Read or Write really transfer length(asked) bytes, kept
    // below asked, and report success with done < size. Throws std::invalid_argument for
    // the other kinds. Clears the log and the step counts.
    void ArmShort(FileStep step, std::size_t occurrence, ShortLength length = Half);
    // Makes every write lock taken from now on report status (FileLocked: another program
    // holds it), until Reset. Lock steps are not logged.
    void FailLocks(IoStatus status) { lockStatus_ = status; }
    // Forwards every step again; clears the log and the step counts.
    void Reset();

    // Whether the armed fault has hit a step yet.
    bool fired() const { return fired_; }
    const std::vector<LoggedStep>& log() const { return log_; }

    IoStatus Open(const std::string& path, OpenMode mode, int& handle) override;
    IoStatus Size(int handle, std::uint64_t& size) override;
    IoStatus Seek(int handle, std::uint64_t offset) override;
    IoStatus Read(int handle, std::uint8_t* buffer, std::size_t size, std::size_t& done) override;
    IoStatus Write(int handle, const std::uint8_t* buffer, std::size_t size,
                   std::size_t& done) override;
    IoStatus Sync(int handle) override;
    IoStatus Close(int handle) override;
    IoStatus TryLockForWriting(int handle) override;
    IoStatus Create(const std::string& path, int& handle) override;
    IoStatus Rename(const std::string& from, const std::string& to) override;
    IoStatus Remove(const std::string& path) override;
    IoStatus ListFolder(const std::string& folder, std::vector<std::string>& names) override;

private:
    enum class Mode { Forward, Fail, Short };

    // Counts and logs one step and tells whether the armed fault hits it.
    bool Hit(FileStep step, const std::string& path, std::size_t size = 0);
    std::string PathOf(int handle) const;
    std::size_t ShortOf(std::size_t asked) const;

    FileIo& next_;
    Mode mode_ = Mode::Forward;
    FileStep step_ = FileStep::Open;
    std::size_t occurrence_ = 0;
    IoStatus status_;
    ShortLength length_;
    bool fired_ = false;
    IoStatus lockStatus_;
    std::array<std::size_t, kFileStepCount> counts_{};
    std::map<int, std::string> paths_;
    std::vector<LoggedStep> log_;
};

}  // namespace corvane
