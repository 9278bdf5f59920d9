#pragma once
// The arguments after a command's name, split once into positional ones and options.

#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::tool {

// A command line that cannot be carried out; the message says why.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Arguments {
    std::vector<std::string> positional;
    std::map<std::string, std::string, std::less<>> options;
    bool help = false;

    bool Has(std::string_view option) const { return options.find(option) != options.end(); }
    std::optional<std::string> Value(std::string_view option) const {
        const auto found = options.find(option);
        return found == options.end() ? std::nullopt : std::optional(found->second);
    }
    // The positional argument at index, or empty text when there are fewer.
    std::string PositionalOr(std::size_t index, const std::string& otherwise) const {
        return index < positional.size() ? positional[index] : otherwise;
    }
};

// Splits args (args[0] is the command's name) into positional ones and the options allowed:
// flags, and options that take a value ("--csv squads" or "--csv=squads"). "--help" and
// "-h" set help; "--" ends the options; "-" alone is positional. Throws UsageError for an
// unknown option, a missing value or an option given twice.
Arguments ParseArguments(const std::vector<std::string>& args, const std::set<std::string>& flags,
                         const std::set<std::string>& valued);

// Throws UsageError("expected " + what) unless there are least to most positional arguments.
void ExpectPositional(const Arguments& args, std::size_t least, std::size_t most,
                      const std::string& what);

}  // namespace corvane::tool
