#pragma once
// Values of records read from a text (a JSON dump, the clipboard, a sheet), each for a field
// of a record, and the problems that kept the text from reading.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/fieldcatalog.h"

namespace corvane::ui {

// How many problems of a refused input are listed one by one; the rest are only counted, so
// that a sheet wrong in every row says what is wrong without flooding the terminal.
inline constexpr std::size_t kListedProblems = 20;

struct RecordValue {
    const ToolField* field = nullptr;
    int record = 0;
    std::uint32_t value = 0;
};

struct RecordReading {
    TableKind table = TableKind::Scenarios;
    std::vector<RecordValue> values;
    // One line per problem, naming its row and column or its record; empty when the text is
    // sound. Past kListedProblems the problems are only counted, in unlisted.
    std::vector<std::string> errors;
    std::size_t unlisted = 0;

    bool Sound() const { return errors.empty(); }
    void Refuse(std::string problem);
};

}  // namespace corvane::ui
