/*
 * Derives the usage line, the wording of argument errors and the sets of option names from one
 * CommandFacts, so these agree with each other. It also opens the files a running command works
 * on. The context methods record in the shared field "file" which input is in hand, and each call
 * replaces the one before, so a message should be written before the next input is opened.
 */
#include "tool/command.h"

#include "tool/toolfiles.h"

namespace corvane::tool {

TableSet CommandContext::OpenTables(const std::string& path, OpenMode mode) const {
    // Set before loading, so the name is already in place if LoadTableSet throws.
    file = DataFile(path);
    return LoadTableSet(file, mode, io);
}

WriteTurn CommandContext::TakeWriteTurn(const std::string& path) const {
    file = DataFile(path);
    return WriteTurn(file, io, writeWait);
}

namespace {

// The positional arguments as the usage line shows them: "PATH [FILE]", "[PATH] SQUAD",
// "[PATH] FIELD=VALUE...".
std::string PositionalUsage(const CommandFacts& facts) {
    std::string usage;
    const std::size_t count = facts.positional.size();
    // With the first left out, the required ones are the ones after it.
    const std::size_t firstRequired = facts.firstMayBeLeftOut ? 1 : 0;
    for (std::size_t k = 0; k < count; ++k) {
        std::string shown(facts.positional[k]);
        if (facts.lastRepeats && k + 1 == count) {
            shown += "...";
        }
        // With [PATH] left out and one required, firstRequired is 1: k = 0 gets brackets and k = 1
        // does not. Without that, one required of two gives "PATH [FILE]".
        const bool required = k >= firstRequired && k < firstRequired + facts.required;
        usage += usage.empty() ? "" : " ";
        usage += required ? shown : "[" + shown + "]";
    }
    return usage;
}

}  // namespace

std::string UsageOf(const CommandFacts& facts) {
    std::string usage;
    const auto add = [&usage](std::string_view part) {
        usage += usage.empty() ? "" : " ";
        usage += part;
    };
    add(PositionalUsage(facts));
    for (const OptionGroup& group : facts.options) {
        std::string shown;
        for (const OptionFacts& option : group) {
            // Options of one group are alternatives in a single pair of brackets: "[--a | --b N]".
            // A companion nests inside, as in "[--b N [--c]]".
            shown += shown.empty() ? "[" : " | ";
            shown += option.name;
            if (!option.value.empty()) {
                shown += " " + std::string(option.value);
            }
            if (!option.companion.empty()) {
                shown += " [" + std::string(option.companion) + "]";
            }
        }
        add(shown + "]");
    }
    return usage;
}

// The text fits after "expected " in ExpectPositional's message.
std::string ExpectedArguments(const CommandFacts& facts) {
    const auto& names = facts.positional;
    if (facts.firstMayBeLeftOut || facts.lastRepeats) {
        return PositionalUsage(facts);
    }
    if (facts.required == 0 && names.size() == 1) {
        return "at most one " + std::string(names[0]);
    }
    // Two arguments are two things; more read as the pattern the usage line shows.
    std::string expected;
    for (std::size_t k = 0; k < names.size(); ++k) {
        if (k > 0) {
            // "PATH and PATCH.json" for two names, but "A B C" for three.
            expected += names.size() == 2 ? " and " : " ";
        }
        expected += names[k];
    }
    return expected;
}

std::set<std::string> FlagsOf(const CommandFacts& facts) {
    std::set<std::string> flags;
    for (const OptionGroup& group : facts.options) {
        for (const OptionFacts& option : group) {
            if (option.value.empty()) {
                flags.emplace(option.name);
            }
            // A companion counts as a flag even when its option takes a value, so it never appears
            // in ValuedOptionsOf.
            if (!option.companion.empty()) {
                flags.emplace(option.companion);
            }
        }
    }
    return flags;
}

// Takes the option names that FlagsOf passes over, by the same test on the value.
std::set<std::string> ValuedOptionsOf(const CommandFacts& facts) {
    std::set<std::string> valued;
    for (const OptionGroup& group : facts.options) {
        for (const OptionFacts& option : group) {
            if (!option.value.empty()) {
                valued.emplace(option.name);
            }
        }
    }
    return valued;
}

std::string CommandContext::ReadInput(std::size_t index, std::string_view kind) const {
    // at() throws std::out_of_range when the argument is absent, so index must lie within the
    // positional arguments. Unlike the data file's path, the argument is kept as typed, without
    // going through DataFile.
    file = args.positional.at(index);
    return ReadInputText(file, kind, in);
}

}  // namespace corvane::tool
