/*
 * Reduces samples to medians and nearest-rank percentiles and prints them as rows of a table. The
 * ratio column comes from the per-pair ratios, so it need not equal the quotient of the two
 * medians beside it. PrintHeader and PrintRow repeat the same column widths and have to change
 * together.
 */
#include "figures.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>

namespace xbench {

double Median(std::vector<double> values) {
    if (values.empty()) {
        return NAN;
    }
    std::sort(values.begin(), values.end());
    // For 4 sorted values middle is 2, and the result is the mean of values[1] and values[2].
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

double Percentile(std::vector<double> values, double fraction) {
    if (values.empty()) {
        return NAN;
    }
    std::sort(values.begin(), values.end());
    // The fraction has to lie in 0 to 1, or the index leaves the vector. With 10 values, 0.9 gives
    // 8.1, rounded to index 8.
    const auto at =
        static_cast<std::size_t>(std::lround(fraction * static_cast<double>(values.size() - 1)));
    return values[at];
}

std::string FormatRatio(const Pairs& pairs) {
    char text[96];
    std::snprintf(text, sizeof text, "%.3f (%.3f-%.3f)", Median(pairs.ratio),
                  Percentile(pairs.ratio, 0.1), Percentile(pairs.ratio, 0.9));
    return text;
}

void PrintRow(const char* figure, const Pairs& pairs, const char* unit, double scale, double goal) {
    const double ratio = Median(pairs.ratio);
    char goalText[32] = "-";
    const char* result = "-";
    if (goal > 0) {
        std::snprintf(goalText, sizeof goalText, "<= %.2f", goal);
        // Without pairs the ratio is NaN, which compares false, so a row with a goal reads
        // "missed".
        result = ratio <= goal ? "met" : "missed";
    }
    std::printf("| %-44s | %9.2f %-3s | %9.2f %-3s | %-22s | %-7s | %-6s |", figure,
                Median(pairs.subject) * scale, unit, Median(pairs.floor) * scale, unit,
                FormatRatio(pairs).c_str(), goalText, result);
    if (pairs.missing > 0) {
        std::printf(" %d pairs without a figure", pairs.missing);
    }
    std::printf("\n");
}

void PrintHeader(const char* against) {
    std::printf("| %-44s | %-13s | %-13s | %-22s | %-7s | %-6s |\n", "figure", "editor", against,
                "ratio (p10-p90)", "goal", "result");
    // Each rule is its column's width plus the two spaces around it: 44 + 2 = 46.
    std::printf("|%s|%s|%s|%s|%s|%s|\n", std::string(46, '-').c_str(), std::string(15, '-').c_str(),
                std::string(15, '-').c_str(), std::string(24, '-').c_str(),
                std::string(9, '-').c_str(), std::string(8, '-').c_str());
}

}  // namespace xbench
