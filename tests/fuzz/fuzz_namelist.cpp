// Splits arbitrary bytes as the three name lists are split and checks the result against a
// model built from the positions of the NUL bytes: entry n is the text between the (n-1)-th
// and the n-th NUL, as long as there is an n-th NUL; every later entry is empty (so no
// entry holds a NUL, and the entries with their NULs give back the bytes up to the last NUL
// taken). The bytes after the count-th NUL are poisoned, so a split that looks at them is
// reported by ASan.
// LoadNameList is fed the same bytes as a file held in memory (MemoryFileIo, its steps
// logged by FaultyFileIo) and must keep to its 16384-byte limit.

#include <sanitizer/asan_interface.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "data/namelist.h"
#include "faultyfileio.h"
#include "memoryfileio.h"

namespace {

const std::string kPath = "lists/fuzz.lst";

void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "name list invariant broken: %s\n", what);
        std::abort();
    }
}

// The steps LoadNameList may take on a list file: it opens it, learns its size, reads it
// once from its start (never more than the limit) and closes it; it never positions or
// writes.
void CheckSteps(const std::vector<corvane::LoggedStep>& log, std::size_t size) {
    using corvane::FileStep;
    Check(log.size() == 4 && log[0].step == FileStep::Open && log[1].step == FileStep::Size &&
              log[2].step == FileStep::Read && log[3].step == FileStep::Close,
          "a list is opened, sized, read once and closed");
    Check(log[2].size == std::min(size, corvane::kNameListByteLimit),
          "the read asks for the file's bytes up to the limit");
}

// The model: where the first count NULs lie, found one memchr at a time.
std::vector<std::size_t> NulPositions(const std::uint8_t* bytes, std::size_t size,
                                      std::size_t count) {
    std::vector<std::size_t> ends;
    std::size_t start = 0;
    while (ends.size() < count && start < size) {
        const void* nul = std::memchr(bytes + start, 0, size - start);
        if (nul == nullptr) {
            break;
        }
        ends.push_back(static_cast<std::size_t>(static_cast<const std::uint8_t*>(nul) - bytes));
        start = ends.back() + 1;
    }
    return ends;
}

// Checks names, split into count entries, against the NUL positions: entry n is the text
// before the n-th NUL, every entry after the last NUL is empty.
void CheckEntries(const std::vector<std::string>& names, std::size_t count,
                  const std::uint8_t* bytes, const std::vector<std::size_t>& ends,
                  const char* what) {
    Check(names.size() == count, what);
    const std::size_t taken = std::min(count, ends.size());
    std::size_t start = 0;
    for (std::size_t n = 0; n < taken; ++n) {
        Check(names[n].size() == ends[n] - start &&
                  std::memcmp(names[n].data(), bytes + start, names[n].size()) == 0,
              what);
        start = ends[n] + 1;
    }
    for (std::size_t n = taken; n < count; ++n) {
        Check(names[n].empty(), what);
    }
}

std::vector<std::string> CheckSplit(std::vector<std::uint8_t>& bytes, std::size_t count,
                                    const std::vector<std::size_t>& ends) {
    // Once count entries are taken the rest is never looked at; before that the split must
    // read on to the end to learn that a last text has no NUL.
    const std::size_t seen = ends.size() >= count && count > 0 ? ends[count - 1] + 1
                             : count == 0                      ? 0
                                                               : bytes.size();
    ASAN_POISON_MEMORY_REGION(bytes.data() + seen, bytes.size() - seen);
    const std::vector<std::string> names =
        corvane::SplitNameList(bytes.data(), bytes.size(), count);
    ASAN_UNPOISON_MEMORY_REGION(bytes.data() + seen, bytes.size() - seen);
    CheckEntries(names, count, bytes.data(), ends, "entries match the NUL positions");
    return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Kept from run to run, so their storage is reused.
    static corvane::MemoryFileIo memory;
    static corvane::FaultyFileIo io(memory);
    memory.Assign(kPath, data, size);
    // An exact copy of what a split may look at, so ASan sees any read past it.
    std::vector<std::uint8_t> bytes(data, data + std::min(size, corvane::kNameListByteLimit));
    const std::size_t most = corvane::kEntdNameCount;
    static_assert(corvane::kEntdNameCount > corvane::kMusicNameCount &&
                  corvane::kEntdNameCount > corvane::kMapNameCount);
    const std::vector<std::size_t> ends = NulPositions(bytes.data(), bytes.size(), most);
    CheckSplit(bytes, corvane::kMusicNameCount, ends);
    CheckSplit(bytes, corvane::kMapNameCount, ends);
    const std::vector<std::string> names = CheckSplit(bytes, corvane::kEntdNameCount, ends);

    // Loading splits the same way whatever the count, so one load, with the count that
    // reaches furthest into the file, checks the reading.
    io.Reset();
    const std::vector<std::string> loaded = corvane::LoadNameList(kPath, most, io);
    Check(memory.OpenCount() == 0, "the list file is closed after loading");
    CheckSteps(io.log(), size);
    Check(loaded == names, "LoadNameList splits the first 16384 bytes");
    return 0;
}
