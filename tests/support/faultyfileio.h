#pragma once
// A FileIo for tests: it forwards every step to the system's files and, once armed, makes
// one chosen step fail. It logs every step it is asked for, so a test can run an operation
// once cleanly to learn its steps and then fail each of them in turn.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "data/fileio.h"

namespace corvane {

enum class FileStep { Open, Seek, Read, Write, Close };

// "open", "seek", "read", "write" or "close", for test row names and messages.
const char* FileStepName(FileStep step);

struct LoggedStep {
    FileStep step = FileStep::Open;
    std::size_t occurrence = 0;  // steps of the same kind logged before this one
    std::string path;            // the file the step worked on
    bool injected = false;       // the armed fault hit this step
};

class FaultyFileIo : public FileIo {
public:
    // How many bytes a short transfer moves, given how many were asked for.
    using ShortLength = std::function<std::size_t(std::size_t asked)>;
    static std::size_t Half(std::size_t asked) { return asked / 2; }
    static std::size_t OneLess(std::size_t asked) { return asked == 0 ? 0 : asked - 1; }

    // Makes the occurrence-th step of this kind (0 is the first one after this call) report
    // status without doing the step. A failed Open makes no handle; a failed Close still
    // closes the file and then reports status. Clears the log and the step counts.
    void Arm(FileStep step, std::size_t occurrence, IoStatus status);
    // Makes the occurrence-th Read or Write really transfer length(asked) bytes, kept
    // below asked, and report success with done < size. Throws std::invalid_argument for
    // the other kinds. Clears the log and the step counts.
    void ArmShort(FileStep step, std::size_t occurrence, ShortLength length = Half);
    // Forwards every step again; clears the log and the step counts.
    void Reset();

    // Whether the armed fault has hit a step yet.
    bool fired() const { return fired_; }
    const std::vector<LoggedStep>& log() const { return log_; }

    IoStatus Open(const std::string& path, int& handle) override;
    IoStatus Seek(int handle, std::uint64_t offset) override;
    IoStatus Read(int handle, std::uint8_t* buffer, std::size_t size, std::size_t& done) override;
    IoStatus Write(int handle, const std::uint8_t* buffer, std::size_t size,
                   std::size_t& done) override;
    IoStatus Close(int handle) override;

private:
    enum class Mode { Forward, Fail, Short };

    // Counts and logs one step and tells whether the armed fault hits it.
    bool Hit(FileStep step, const std::string& path);
    std::string PathOf(int handle) const;
    std::size_t ShortOf(std::size_t asked) const;

    FileIo& system_ = SystemFileIo();
    Mode mode_ = Mode::Forward;
    FileStep step_ = FileStep::Open;
    std::size_t occurrence_ = 0;
    IoStatus status_;
    ShortLength length_;
    bool fired_ = false;
    std::array<std::size_t, 5> counts_{};
    std::map<int, std::string> paths_;
    std::vector<LoggedStep> log_;
};

}  // namespace corvane
