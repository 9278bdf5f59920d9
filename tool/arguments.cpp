/*
 * Sorts a command's arguments into positional ones and options in a single pass from left to
 * right, where a valued option may use up the argument after it. Anything that does not fit throws
 * UsageError at once, so a caller gets a complete result or none. The count of positional
 * arguments is a separate check, made on the finished result.
 */
#include "tool/arguments.h"

namespace corvane::tool {

Arguments ParseArguments(const std::vector<std::string>& args, const std::set<std::string>& flags,
                         const std::set<std::string>& valued) {
    Arguments parsed;
    bool optionsEnd = false;
    for (std::size_t k = 1; k < args.size(); ++k) {
        const std::string& arg = args[k];
        // A negative number is a value, not an option, so that it meets the range message
        // of its record or field.
        const bool negativeNumber =
            arg.size() > 1 && arg[0] == '-' && arg[1] >= '0' && arg[1] <= '9';
        // An empty argument also lands here, and after "--" so does "--help".
        if (optionsEnd || arg == "-" || !arg.starts_with("-") || negativeNumber) {
            parsed.positional.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnd = true;
            continue;
        }
        if (arg == "--help" || arg == "-h") {
            parsed.help = true;
            continue;
        }
        const auto equals = arg.find('=');
        // Without '=' the position is npos and substr takes the whole argument. Only the first '='
        // splits: "--csv=a=b" gives the value "a=b".
        const std::string name = arg.substr(0, equals);
        std::string value;
        // A flag written with '=' does not match here, so "--dry-run=yes" ends as an unknown
        // option.
        if (flags.contains(name) && equals == std::string::npos) {
        } else if (valued.contains(name)) {
            if (equals != std::string::npos) {
                value = arg.substr(equals + 1);
            } else if (k + 1 < args.size()) {
                // The next argument is taken whatever it looks like, even "--", and the loop then
                // skips it.
                value = args[++k];
            } else {
                throw UsageError(name + " needs a value");
            }
        } else {
            throw UsageError("unknown option " + arg);
        }
        // emplace keeps the first entry and reports false for a repeat.
        if (!parsed.options.emplace(name, value).second) {
            throw UsageError(name + " is given twice");
        }
    }
    return parsed;
}

void ExpectPositional(const Arguments& args, std::size_t least, std::size_t most,
                      const std::string& what) {
    if (args.positional.size() < least || args.positional.size() > most) {
        throw UsageError("expected " + what);
    }
}

}  // namespace corvane::tool
