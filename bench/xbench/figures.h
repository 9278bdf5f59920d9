// The figures of paired runs: medians, percentiles, ratios and the rows of the tables.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace xbench {

// NaN for no values.
double Median(std::vector<double> values);

// Nearest rank; NaN for no values.
double Percentile(std::vector<double> values, double fraction);

// One figure measured in pairs: the program's value, its floor's and their ratio.
struct Pairs {
    std::vector<double> subject;
    std::vector<double> floor;
    std::vector<double> ratio;

    void Add(std::optional<double> ours, std::optional<double> theirs) {
        if (!ours || !theirs || *theirs <= 0) {
            ++missing;
            return;
        }
        subject.push_back(*ours);
        floor.push_back(*theirs);
        ratio.push_back(*ours / *theirs);
    }
    int missing = 0;
};

// The median ratio and its p10-p90 range.
std::string FormatRatio(const Pairs& pairs);

// One row of a table: the figure, both programs' medians, the ratio and the goal.
void PrintRow(const char* figure, const Pairs& pairs, const char* unit, double scale, double goal);

// The header of a table of the editor against the program named.
void PrintHeader(const char* against);

}  // namespace xbench
