/*
 * Relays FileIo calls to a wrapped object and hands back its statuses and output arguments
 * unchanged. No state is kept here besides the reference, so the handles callers see are the
 * wrapped object's own numbers.
 */
#pragma once
// A FileIo that hands every step to another one, for tests that change one or two steps of
// it: derive, and override those.

#include "data/fileio.h"

namespace corvane {

class ForwardingFileIo : public FileIo {
public:
    // next must outlive this object.
    explicit ForwardingFileIo(FileIo& next) : next_(next) {}

    IoStatus Open(const std::string& path, OpenMode mode, int& handle) override {
        return next_.Open(path, mode, handle);
    }
    IoStatus Size(int handle, std::uint64_t& size) override { return next_.Size(handle, size); }
    IoStatus Seek(int handle, std::uint64_t offset) override { return next_.Seek(handle, offset); }
    IoStatus Read(int handle, std::uint8_t* buffer, std::size_t size, std::size_t& done) override {
        return next_.Read(handle, buffer, size, done);
    }
    IoStatus Write(int handle, const std::uint8_t* buffer, std::size_t size,
                   std::size_t& done) override {
        return next_.Write(handle, buffer, size, done);
    }
    IoStatus Sync(int handle) override { return next_.Sync(handle); }
    IoStatus Close(int handle) override { return next_.Close(handle); }
    IoStatus TryLockForWriting(int handle) override { return next_.TryLockForWriting(handle); }
    // A wrapped object may open the new file itself, as MemoryFileIo::Create does through its own
    // Open. An Open overridden in a derived class is not called then, so override both to catch
    // every new handle.
    IoStatus Create(const std::string& path, int& handle) override {
        return next_.Create(path, handle);
    }
    IoStatus Rename(const std::string& from, const std::string& to) override {
        return next_.Rename(from, to);
    }
    IoStatus Remove(const std::string& path) override { return next_.Remove(path); }
    IoStatus ListFolder(const std::string& folder, std::vector<std::string>& names) override {
        return next_.ListFolder(folder, names);
    }

private:
    // Private, so an override goes on with the real step by calling the base method, for instance
    // ForwardingFileIo::Write.
    FileIo& next_;
};

}  // namespace corvane
