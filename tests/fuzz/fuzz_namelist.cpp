// Splits arbitrary bytes as the three name lists are split and checks the result against a
// model built from the positions of the NUL bytes: entry n is the text between the (n-1)-th
// and the n-th NUL, as long as there is an n-th NUL; every later entry is empty. The bytes
// after the count-th NUL are poisoned, so a split that looks at them is reported by ASan.
// LoadNameList is fed the same bytes as a file and must keep to its 16384-byte limit.

#include <sanitizer/asan_interface.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "data/namelist.h"

namespace {

using corvane::FileIo;
using corvane::IoStatus;

void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "name list invariant broken: %s\n", what);
        std::abort();
    }
}

// One read-only file in memory: the fuzz input. Reads beyond the limit are reported.
class MemoryFileIo final : public FileIo {
public:
    MemoryFileIo(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    IoStatus Open(const std::string&, int& handle) override {
        Check(!open_, "a second file opened while the list is open");
        open_ = true;
        position_ = 0;
        handle = 3;
        return IoStatus::Ok();
    }
    IoStatus Seek(int, std::uint64_t) override {
        Check(false, "a name list is read from its start, never positioned");
        return IoStatus::Ok();
    }
    IoStatus Read(int, std::uint8_t* buffer, std::size_t size, std::size_t& done) override {
        Check(open_, "read from a closed file");
        Check(size <= corvane::kNameListByteLimit, "a read asked for more than the limit");
        done = std::min(size, size_ - position_);
        if (done > 0) {
            std::memcpy(buffer, data_ + position_, done);
        }
        position_ += done;
        return IoStatus::Ok();
    }
    IoStatus Write(int, const std::uint8_t*, std::size_t, std::size_t& done) override {
        Check(false, "a name list is never written");
        done = 0;
        return IoStatus::Ok();
    }
    IoStatus Close(int) override {
        Check(open_, "closed twice");
        open_ = false;
        return IoStatus::Ok();
    }
    bool open() const { return open_; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t position_ = 0;
    bool open_ = false;
};

// The entries the NUL positions give; used receives the bytes up to the last NUL taken and
// taken the number of entries ended by a NUL.
std::vector<std::string> Model(const std::uint8_t* bytes, std::size_t size, std::size_t count,
                               std::size_t& used, std::size_t& taken) {
    std::vector<std::string> names(count);
    std::size_t start = 0;
    used = 0;
    taken = 0;
    for (std::size_t n = 0; n < count && start < size; ++n) {
        const void* nul = std::memchr(bytes + start, 0, size - start);
        if (nul == nullptr) {
            break;
        }
        const std::size_t end =
            static_cast<std::size_t>(static_cast<const std::uint8_t*>(nul) - bytes);
        names[n].assign(reinterpret_cast<const char*>(bytes + start), end - start);
        start = end + 1;
        used = start;
        taken = n + 1;
    }
    return names;
}

void CheckSplit(const std::uint8_t* data, std::size_t size, std::size_t count) {
    const std::size_t limited = std::min(size, corvane::kNameListByteLimit);
    // An exact copy, so ASan sees any read past the bytes handed over.
    std::vector<std::uint8_t> bytes(data, data + limited);
    std::size_t used = 0;
    std::size_t taken = 0;
    const std::vector<std::string> expected = Model(bytes.data(), bytes.size(), count, used, taken);

    // Once count entries are taken the rest is never looked at; before that the split must
    // read on to the end to learn that a last text has no NUL.
    const std::size_t seen = taken == count ? used : bytes.size();
    ASAN_POISON_MEMORY_REGION(bytes.data() + seen, bytes.size() - seen);
    const std::vector<std::string> names =
        corvane::SplitNameList(bytes.data(), bytes.size(), count);
    ASAN_UNPOISON_MEMORY_REGION(bytes.data() + seen, bytes.size() - seen);

    Check(names.size() == count, "the table has count entries");
    for (const std::string& name : names) {
        Check(name.find('\0') == std::string::npos, "no entry holds a NUL");
    }
    Check(names == expected, "entries match the NUL positions");
    // The kept entries, each with its NUL, give back exactly the bytes that were used.
    std::string encoded;
    for (std::size_t n = 0; n < count && encoded.size() < used; ++n) {
        encoded += names[n];
        encoded += '\0';
    }
    Check(encoded.size() == used &&
              std::equal(encoded.begin(), encoded.end(), bytes.begin(),
                         [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; }),
          "re-encoded entries reproduce the input up to the last NUL taken");

    MemoryFileIo io(data, size);
    const std::vector<std::string> loaded = corvane::LoadNameList("lists/fuzz.lst", count, io);
    Check(!io.open(), "the list file is closed after loading");
    Check(loaded == expected, "LoadNameList splits the first 16384 bytes");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    for (const std::size_t count :
         {corvane::kMusicNameCount, corvane::kEntdNameCount, corvane::kMapNameCount}) {
        CheckSplit(data, size, count);
    }
    return 0;
}
