/*
 * Stands between a caller and another file layer, next_, and makes one chosen step go wrong.
 * Arming picks a kind of step and which occurrence of it to hit; Hit then counts and logs the
 * steps and tells the calling method when that one has come. A hit returns the armed status or,
 * for a short read or write, passes on a smaller size. Other calls go through to next_. Taking the
 * write lock stays outside this counting and has its own status.
 */
#include "faultyfileio.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace corvane {

const char* FileStepName(FileStep step) {
    switch (step) {
        case FileStep::Open:
            return "open";
        case FileStep::Seek:
            return "seek";
        case FileStep::Read:
            return "read";
        case FileStep::Write:
            return "write";
        case FileStep::Close:
            return "close";
        case FileStep::Size:
            return "size";
        case FileStep::Sync:
            return "sync";
        case FileStep::Create:
            return "create";
        case FileStep::Rename:
            return "rename";
        case FileStep::Remove:
            return "remove";
        case FileStep::List:
            return "list";
    }
    return "?";
}

// Occurrences count from 0 and from the arming: with Write and 1, the first write passes and the
// second fails. Reset must run first, since it would undo the fields set here; it also drops a
// lock status set earlier.
void FaultyFileIo::Arm(FileStep step, std::size_t occurrence, IoStatus status) {
    Reset();
    mode_ = Mode::Fail;
    step_ = step;
    occurrence_ = occurrence;
    status_ = status;
}

// The check comes before Reset, so a refused call leaves the earlier arming, counts and log as
// they were.
void FaultyFileIo::ArmShort(FileStep step, std::size_t occurrence, ShortLength length) {
    if (step != FileStep::Read && step != FileStep::Write) {
        throw std::invalid_argument("only a read or a write can be short");
    }
    Reset();
    mode_ = Mode::Short;
    step_ = step;
    occurrence_ = occurrence;
    length_ = std::move(length);
}

// Leaves paths_ alone, so handles opened before a reset still log under their paths.
void FaultyFileIo::Reset() {
    mode_ = Mode::Forward;
    fired_ = false;
    lockStatus_ = IoStatus::Ok();
    counts_.fill(0);
    log_.clear();
}

// Compares the count before raising it, which makes occurrences zero-based. The log entry holds
// the size asked for, not the shortened one, and is made before next_ is called.
bool FaultyFileIo::Hit(FileStep step, const std::string& path, std::size_t size) {
    std::size_t& count = counts_[static_cast<std::size_t>(step)];
    const bool hit = mode_ != Mode::Forward && !fired_ && step == step_ && count == occurrence_;
    log_.push_back({step, count, path, hit, size});
    ++count;
    fired_ = fired_ || hit;
    return hit;
}

std::string FaultyFileIo::PathOf(int handle) const {
    const auto found = paths_.find(handle);
    return found == paths_.end() ? std::string() : found->second;
}

std::size_t FaultyFileIo::ShortOf(std::size_t asked) const {
    const std::size_t wanted = length_ ? length_(asked) : Half(asked);
    // Stays below what was asked: for 10, a wanted 10 becomes 9, and for 1 the result is 0. Zero
    // is handled apart because asked - 1 would wrap around.
    return asked == 0 ? 0 : std::min(wanted, asked - 1);
}

IoStatus FaultyFileIo::Open(const std::string& path, OpenMode mode, int& handle) {
    if (Hit(FileStep::Open, path)) {
        return status_;
    }
    const IoStatus status = next_.Open(path, mode, handle);
    if (status.ok()) {
        paths_[handle] = path;
    }
    return status;
}

IoStatus FaultyFileIo::Size(int handle, std::uint64_t& size) {
    if (Hit(FileStep::Size, PathOf(handle))) {
        return status_;
    }
    return next_.Size(handle, size);
}

IoStatus FaultyFileIo::Seek(int handle, std::uint64_t offset) {
    if (Hit(FileStep::Seek, PathOf(handle))) {
        return status_;
    }
    return next_.Seek(handle, offset);
}

IoStatus FaultyFileIo::Read(int handle, std::uint8_t* buffer, std::size_t size, std::size_t& done) {
    done = 0;
    if (Hit(FileStep::Read, PathOf(handle), size)) {
        if (mode_ == Mode::Fail) {
            return status_;
        }
        // Still a real read, only smaller, so done and the status come from next_.
        size = ShortOf(size);
    }
    return next_.Read(handle, buffer, size, done);
}

IoStatus FaultyFileIo::Write(int handle, const std::uint8_t* buffer, std::size_t size,
                             std::size_t& done) {
    done = 0;
    if (Hit(FileStep::Write, PathOf(handle), size)) {
        if (mode_ == Mode::Fail) {
            return status_;
        }
        size = ShortOf(size);
    }
    return next_.Write(handle, buffer, size, done);
}

IoStatus FaultyFileIo::Sync(int handle) {
    if (Hit(FileStep::Sync, PathOf(handle))) {
        return status_;
    }
    return next_.Sync(handle);
}

IoStatus FaultyFileIo::Close(int handle) {
    const bool hit = Hit(FileStep::Close, PathOf(handle));
    // Erased only after Hit has looked up the path for the log.
    paths_.erase(handle);
    // The file is closed even when the step is to fail, so no descriptor is left open.
    const IoStatus status = next_.Close(handle);
    return hit ? status_ : status;
}

IoStatus FaultyFileIo::TryLockForWriting(int handle) {
    // Applies to every attempt while set, not just one.
    if (!lockStatus_.ok()) {
        return lockStatus_;
    }
    return next_.TryLockForWriting(handle);
}

IoStatus FaultyFileIo::Create(const std::string& path, int& handle) {
    if (Hit(FileStep::Create, path)) {
        return status_;
    }
    const IoStatus status = next_.Create(path, handle);
    if (status.ok()) {
        paths_[handle] = path;
    }
    return status;
}

// A rename is logged under its new name.
IoStatus FaultyFileIo::Rename(const std::string& from, const std::string& to) {
    if (Hit(FileStep::Rename, to)) {
        return status_;
    }
    return next_.Rename(from, to);
}

IoStatus FaultyFileIo::Remove(const std::string& path) {
    if (Hit(FileStep::Remove, path)) {
        return status_;
    }
    return next_.Remove(path);
}

IoStatus FaultyFileIo::ListFolder(const std::string& folder, std::vector<std::string>& names) {
    if (Hit(FileStep::List, folder)) {
        names.clear();
        return status_;
    }
    return next_.ListFolder(folder, names);
}

}  // namespace corvane
